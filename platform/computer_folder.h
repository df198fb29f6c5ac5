#pragma once

#include "platform/data_files.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// A folder of this computer's own, outside the shared program folder, for files no other computer
// may see: a staging table that two computers printing at the same moment would otherwise mix.
// One per installation (the program folder's path picks it), made when first asked for; empty
// when it cannot be made.
QString computerFolder();

// The path of a file there.
QString computerFile(const QString &name);

// A file this computer keeps from one run to the next to spare work it can always do again (the
// style's pictures, the table texts a start compares the files with): written whole or not at all,
// and followed by a digest of what it holds, so that a file cut short or changed on the disk reads
// as none. A check of damage, not a seal: whoever writes this folder can write the data files too.
std::optional<QByteArray> readKeptFile(const QString &path);
void writeKeptFile(const QString &path, const QByteArray &body);

// Tests point it at a temporary folder, as they do the program folder.
void setComputerFolder(const QString &folder);

// A print's staging begun afresh. Emptying the staging table would read every page the last print
// filled (a year's report stages hundreds of thousands of rows) before the first new row is
// written, so the last print's file (`schema`, a file of this computer's folder) is set aside, a
// new empty one made from the schema in its place, and `step` run: the print's emptying and
// refilling in one transaction, as on any staging file. Once the step has written, the last
// print's file is let go whole, whatever its size; when it has not, the new file goes and the last
// one is put back, so the staging holds this print whole or the previous one. The answer is the
// step's, or why the new file could not be made. No other computer sees these files, so nobody
// else reads the last print's rows as they go; this program's own reader of a report already
// shown keeps the file it opened.
// One staging of a file runs at a time on this computer (a second run of the program waits for
// the first, then is told the file is in use), and it first removes what runs cut short left of
// that file here: the last print's file set aside, and new files begun under a passing name, with
// their journals.
DataStatus stageAfresh(const DataFileSchema &schema, const std::function<DataStatus()> &step);

} // namespace platform
