/*
 * Resolves names in the program folder, which is the executable's folder unless tests redirect it.
 * Names match without regard to case, with the exact spelling preferred. The backup search applies
 * the same lookup inside each dated backup folder.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

namespace {
QString &overriddenFolder()
{
    // A function-local static, created empty on first use; empty means no override.
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overriddenFolder() = QDir(folder).absolutePath();
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact spelling wins even when another spelling of the name also exists.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Sorted so that, should two spellings exist side by side, the choice never changes.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                              QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

QString programFile(const QString &name)
{
    return findFileNoCase(programFolder(), name);
}

bool programFileExists(const QString &name)
{
    return QFileInfo::exists(programFile(name));
}

QString latestBackupHolding(const QString &name)
{
    static const QRegularExpression backupName(QStringLiteral("^Backup (\\d\\d\\.\\d\\d\\.\\d{4})$"));
    QString latest;
    QDate latestDate;
    const QStringList folders = QDir(programFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        const QRegularExpressionMatch match = backupName.match(folder);
        if (!match.hasMatch())
            continue;
        const QDate date = QDate::fromString(match.captured(1), QStringLiteral("dd.MM.yyyy"));
        // Folders are compared by the date they name, since a day-first name does not sort by age.
        // An impossible day fails to parse and is skipped, and an equal date keeps the first
        // folder found.
        if (!date.isValid() || (latestDate.isValid() && date <= latestDate))
            continue;
        // An empty copy was taken after the file was lost and would restore nothing.
        const QFileInfo copy(findFileNoCase(QDir(programFolder()).filePath(folder), name));
        // Only here is a folder chosen, so a newer backup without a usable copy never hides an
        // older one that has it.
        if (copy.isFile() && copy.size() > 0) {
            latest = folder;
            latestDate = date;
        }
    }
    return latest;
}

QString userPicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace platform
