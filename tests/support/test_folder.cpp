/*
 * Gives each test its own temporary program folder and fills it. The constructor points the
 * program and computer folders into the temporary directory and makes database waits and password
 * hashing cheap, so every later call sees only this folder. `prepare` makes data files there and
 * `writeText` writes plain text files there.
 */
#include "test_folder.h"

#include "platform/computer_folder.h"
#include "platform/database.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QTest>

TestFolder::TestFolder()
{
    platform::setProgramFolder(m_dir.path());
    // This computer's own files stay inside the test's folder too.
    platform::setComputerFolder(m_dir.filePath(QStringLiteral("este-computador")));
    platform::Database::setBusyWait(200);
    platform::setPasswordHashCost(platform::HashCost::Minimum);
}

bool TestFolder::prepare(const QList<platform::DataFileSchema> &schemas)
{
    for (const auto &schema : schemas) {
        const platform::DataStatus status = platform::prepareDataFile(schema);
        if (!status.ok()) {
            QTest::qFail(qPrintable(QStringLiteral("could not make %1: %2").arg(schema.fileName, status.detail)),
                         __FILE__, __LINE__);
            // Stops at the first schema that fails, so the schemas after it in the list are not
            // made.
            return false;
        }
    }
    return true;
}

void TestFolder::writeText(const QString &name, const QString &content)
{
    QFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.toUtf8());
}
