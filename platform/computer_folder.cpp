#include "platform/computer_folder.h"

#include "platform/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString computerFolder()
{
    QString folder = overriddenFolder();
    if (folder.isEmpty()) {
        // Two installations on one computer keep their files apart.
        const QByteArray installation = QCryptographicHash::hash(QDir(programFolder()).absolutePath().toUtf8(),
                                                                 QCryptographicHash::Sha256)
                                            .toHex()
                                            .left(16);
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                     .filePath(QString::fromLatin1(installation));
    }
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

QString computerFile(const QString &name)
{
    const QString folder = computerFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

void setComputerFolder(const QString &folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

} // namespace platform
