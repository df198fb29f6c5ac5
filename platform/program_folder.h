#pragma once

#include <QString>

namespace platform {

// The program folder holds the data files, report templates, site.txt, fotos/, E-mail/ and the
// backups. It is the executable's own folder, so several computers can share one installation.
QString programFolder();

// Tests point the whole program at a temporary folder; there is deliberately no option or
// environment variable a user could set for this.
void setProgramFolder(const QString &folder);

// The path of a file in the program folder. Names are matched without regard to case because the
// same file is spelt several ways ("ALUNOS.Mdb", "alunos.mdb"); when no file matches, the path is
// built from the name as given, so that creating it uses that spelling.
QString programFile(const QString &name);
bool programFileExists(const QString &name);

// Same lookup inside any folder.
QString findFileNoCase(const QString &folder, const QString &name);

// The user's own pictures folder, where photographs are usually kept, or the home folder when the
// desktop names none that exists.
QString userPicturesFolder();

// The name of the newest backup folder ("Backup dd.mm.yyyy", directly in the program folder) that
// holds a non-empty copy of the file; empty when there is none.
QString latestBackupHolding(const QString &name);

} // namespace platform
