#include "platform/computer_folder.h"

#include "platform/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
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

namespace {

// A journal travels with its file: left beside the new file, a journal of a print cut short would
// be played back into it.
const QString journal = QStringLiteral("-journal");

void removeWithJournal(const QString &path)
{
    QFile::remove(path + journal);
    QFile::remove(path);
}

bool renameWithJournal(const QString &from, const QString &to)
{
    if (!QFile::rename(from, to))
        return false;
    if (QFile::exists(from + journal) && !QFile::rename(from + journal, to + journal)) {
        QFile::rename(to, from);
        return false;
    }
    return true;
}

} // namespace

DataStatus stageAfresh(const DataFileSchema &schema, const std::function<DataStatus()> &step)
{
    const QString path = schema.fileName;
    const QString aside = path + QStringLiteral(".anterior");
    // Left by a run cut short after setting the last print aside.
    removeWithJournal(aside);
    // Where the file cannot be moved (opened elsewhere on a system that forbids it), the print
    // empties it in place, as it would an old one.
    const bool setAside = QFile::exists(path) && renameWithJournal(path, aside);
    const DataStatus made = prepareDataFile(schema);
    const DataStatus done = made.ok() ? step() : made;
    if (setAside) {
        if (done.written()) {
            removeWithJournal(aside);
        } else {
            removeWithJournal(path);
            renameWithJournal(aside, path);
        }
    }
    return done;
}

namespace {

constexpr QCryptographicHash::Algorithm keptDigest = QCryptographicHash::Blake2b_256;
constexpr qsizetype keptDigestSize = 32;

} // namespace

std::optional<QByteArray> readKeptFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= keptDigestSize)
        return std::nullopt;
    QByteArray body = bytes.left(bytes.size() - keptDigestSize);
    if (QCryptographicHash::hash(body, keptDigest) != bytes.right(keptDigestSize))
        return std::nullopt;
    return body;
}

void writeKeptFile(const QString &path, const QByteArray &body)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(body);
    file.write(QCryptographicHash::hash(body, keptDigest));
    file.commit();
}

} // namespace platform
