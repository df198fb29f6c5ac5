#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace maintenance {

// The backup of the program folder: a folder "Backup dd.mm.yyyy" in the program folder holding a
// copy of every file directly in it, one folder per day, the last backup of a day replacing the
// earlier one.

// "Backup 05.03.2024" for 5 March 2024.
QString nomeDaPastaDeBackup(const QDate &dia);

// The two names left out of every backup, compared exactly (letter case included).
bool ficaForaDoBackup(const QString &nomeDoArquivo);

struct Backup {
    bool feito = false;
    QString pasta;  // the day's folder, full path
    int listados = 0; // files of the program folder listed, copied or not
    QString falha;  // when not done: what failed, for the user (the day's folder is as it was)
};

// Puts right what a backup cut short left in the program folder: its copy under way is removed,
// and a day's earlier backup it had set aside goes back to its place. Nothing is done while a
// backup runs on this or another computer; false when something of it stays.
bool arrumaSobrasDeBackup();

// Copies the program folder's files into the folder of `dia`. The copy is made whole in a folder
// of its own first (data files through the engine, so a file another computer is writing is copied
// as last committed; the engine's journals and other side files are left out) and only then
// takes the place of the day's folder, so a failure at any file leaves the day's earlier backup,
// and the program folder, as they were. `aCadaArquivo` is called once for each listed file, after
// it was dealt with.
Backup fazBackup(const QDate &dia, const std::function<void()> &aCadaArquivo = {});

} // namespace maintenance
