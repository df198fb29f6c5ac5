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

// This computer's own folder, outside the shared program folder, for the few files that must not
// be shared: a staging table that two computers printing at once would otherwise fill together.
// The user's local data folder; while tests point the program at a folder of their own, a
// sub-folder of it, so that no test writes beside a real installation. Made when first asked for.
QString computerFolder();
// The path of a file in that folder.
QString computerFile(const QString &name);

// Same lookup inside any folder.
QString findFileNoCase(const QString &folder, const QString &name);

// The name of the newest backup folder ("Backup dd.mm.yyyy", directly in the program folder) that
// holds a non-empty copy of the file; empty when there is none.
QString latestBackupHolding(const QString &name);

} // namespace platform
