/*
 * Turns SQLite's extended result codes into the program's DataError kinds, and those kinds into
 * the Portuguese messages a user reads. dataErrorOf sorts a code by its primary code and refines a
 * few cases by the full extended code. Database::fail gets the code from the open connection's
 * handle, or else from the error's native code, and stores the resulting status. failureMessage
 * words a status after a write. readFailureMessage words it after a read, and reuses
 * failureMessage where the wording is the same.
 */
#include "platform/database.h"

#include "platform/database_connection.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

DataError dataErrorOf(int extendedCode)
{
    // The low eight bits of an extended code are its primary code. For example,
    // SQLITE_CONSTRAINT_UNIQUE is 2067, which is 19 plus 8×256; its low byte 19 is
    // SQLITE_CONSTRAINT, so it reaches that case.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DataError::Locked;
    case SQLITE_CONSTRAINT:
        // Only a unique or primary-key clash counts as a duplicate key. Every other constraint
        // failure, such as NOT NULL or CHECK, becomes Refused.
        if (extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY)
            return DataError::Duplicate;
        return DataError::Refused;
    case SQLITE_CANTOPEN:
        return DataError::Missing;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DataError::Damaged;
    case SQLITE_READONLY:
        // The engine's word for a journal that the folder refused to take.
        if (extendedCode == SQLITE_READONLY_DIRECTORY)
            return DataError::FolderReadOnly;
        // Any other read-only subcode means the data file itself cannot be written.
        return DataError::ReadOnly;
    case SQLITE_FULL:
        return DataError::DiskFull;
    default:
        // This covers SQLITE_ERROR, which fail() uses when it can read no code at all.
        return DataError::Failed;
    }
}

// Every kind but DiskErrorAfterWrite tells the user that nothing was written. That one warns the
// user not to repeat the operation, because the data did reach the file.
QString failureMessage(const DataStatus &status)
{
    switch (status.error) {
    case DataError::None:
        return {};
    case DataError::Missing:
        return QStringLiteral("O arquivo de dados não foi encontrado na pasta do programa.");
    case DataError::Locked:
        return QStringLiteral("O arquivo de dados está em uso em outro computador. Tente novamente em instantes.");
    case DataError::Duplicate:
        return QStringLiteral("Este código já foi gravado, talvez em outro computador. Nada foi gravado; repita a operação.");
    case DataError::Refused:
        return QStringLiteral("O arquivo de dados recusou um dos valores. Nada foi gravado.");
    case DataError::Damaged:
        return QStringLiteral("O arquivo de dados está danificado. Nada foi gravado. Feche o programa e recoloque o "
                              "arquivo a partir do backup mais recente (pasta \"Backup\" com a data, na pasta do "
                              "programa).");
    case DataError::ReadOnly:
        return QStringLiteral("O arquivo de dados está sem permissão de gravação neste computador. Nada foi gravado.");
    case DataError::FolderReadOnly:
        // The folder is shown with the platform's own separators, so on Windows it reads as the
        // user sees it.
        return QStringLiteral("A pasta do programa (%1) está sem permissão de gravação neste computador. Nada foi "
                              "gravado. Peça a liberação da gravação na pasta e repita a operação.")
            .arg(QDir::toNativeSeparators(programFolder()));
    case DataError::DiskFull:
        return QStringLiteral("O disco da pasta do programa (%1) está cheio. Nada foi gravado. Libere espaço nesse "
                              "disco e repita a operação.")
            .arg(QDir::toNativeSeparators(programFolder()));
    case DataError::DiskErrorAfterWrite:
        return QStringLiteral("Os dados foram gravados, mas o disco informou um erro ao concluir a gravação. "
                              "Verifique o disco antes de continuar; não repita a operação.");
    case DataError::Failed:
        // Failed leaves the switch and gets the general message after it.
        break;
    }
    return QStringLiteral("Não foi possível ler ou gravar o arquivo de dados. Nada foi gravado.");
}

// Missing and Locked reuse the write wording. Damaged and the two read-only kinds get wording
// about reading. The write-only kinds and Failed fall to the general read message at the end.
QString readFailureMessage(const DataStatus &status)
{
    switch (status.error) {
    case DataError::None:
        return {};
    case DataError::Missing:
    case DataError::Locked:
        return failureMessage(status);
    case DataError::Damaged:
        return QStringLiteral("O arquivo de dados está danificado e não pôde ser lido. Recoloque o arquivo a partir "
                              "do backup mais recente (pasta \"Backup\" com a data, na pasta do programa).");
    case DataError::ReadOnly:
    case DataError::FolderReadOnly:
        return QStringLiteral("O arquivo de dados não pôde ser aberto para leitura neste computador. Confira a "
                              "permissão da pasta do programa.");
    case DataError::Duplicate:
    case DataError::Refused:
    case DataError::DiskFull:
    case DataError::DiskErrorAfterWrite:
    case DataError::Failed:
        break;
    }
    return QStringLiteral("O arquivo de dados informou um erro na leitura. Tente de novo; se o erro continuar, "
                          "recoloque o arquivo a partir do backup mais recente.");
}

// The status a statement's failure leaves, from the engine's extended code of it.
void Database::fail(const QSqlError &error)
{
    // SQLITE_ERROR is the fallback whenever no better code can be found.
    int code = SQLITE_ERROR;
    // An open connection's handle gives the extended code of its last failure. Without one, the
    // error's native code text is parsed instead.
    if (sqlite3 *handle = m_db.isOpen() ? detail::handleOf(m_db) : nullptr)
        code = sqlite3_extended_errcode(handle);
    else if (bool ok = false; (code = error.nativeErrorCode().toInt(&ok)), !ok)
        code = SQLITE_ERROR;
    // The engine's own text is kept alongside the kind as the detail.
    m_status = {dataErrorOf(code), error.text()};
    // On a read-only disk the engine cannot tell a journal it may not make from a file it cannot
    // find; the file is open, so it was the journal.
    if ((code & 0xff) == SQLITE_CANTOPEN && m_db.isOpen() && !QFileInfo(QFileInfo(m_path).absolutePath()).isWritable())
        m_status.error = DataError::FolderReadOnly;
}

} // namespace platform
