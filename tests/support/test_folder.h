#pragma once

#include "platform/data_files.h"

#include <QTemporaryDir>

// A fresh program folder for one test: the program's files are looked for there and nowhere else.
// Data files are made quickly (short busy wait, cheap password hashes).
class TestFolder {
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Makes these data files in the folder; fails the test when one cannot be made.
    bool prepare(const QList<platform::DataFileSchema> &schemas);
    void writeText(const QString &name, const QString &content);

private:
    QTemporaryDir m_dir;
};
