#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// The repair and compaction of the program folder's data files.

// The temporary files of the two repairs, in the program folder.
inline const QString temporarioDoReparoGeral = QStringLiteral("TMPZ.Mdb");
inline const QString temporarioDoReparoDeUm = QStringLiteral("TMP.Mdb");

// The files the maintenance window lists: every file of the program folder whose name ends in
// ".Mdb" in any case, hidden and system files left out, sorted by name.
QStringList arquivosParaReparar();

// Removes what repairs cut short left in the program folder (their temporary files), unless a
// repair is under way; false when something of it stays.
bool limpaSobrasDeReparos();

// The files the repair of all files never touches, whatever the case of their names.
bool ficaForaDoReparoGeral(const QString &nomeDoArquivo);

struct Reparo {
    bool reparado = false;
    QString falha; // when not repaired: why, for the user (the file is as it was)
    QString aviso; // when repaired: what the user should still know (a temporary file left behind)
};

// Checks and compacts one file of the program folder through the temporary file; the compacted
// copy takes the file's place only when it is whole and nobody has the file open. One repair runs
// at a time over the folder; the temporary file a repair cut short left is removed first, and a
// file of that name no repair made makes the repair fail, the file left where it is.
Reparo reparaArquivo(const QString &nomeDoArquivo, const QString &temporario);

} // namespace maintenance
