#pragma once

#include "platform/database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

namespace agenda {

// RascunhoEmail: the unsent e-mail message the agenda hands to the desktop's mail program. It is
// addressed to the contact's e-mail text and holds nothing else of the contact: a fixed subject and
// an empty HTML page, which the user completes in the mail program.

// The folder of the program folder that holds the message, and the message file's name in it.
inline const QString pastaEmail = QStringLiteral("E-mail");
inline const QString arquivoEmail = QStringLiteral("E-mail 1.eml");

// The message's bytes: ISO 8859-1, every line ended by CR LF. The address is written as typed
// between double quotes, but without its line breaks, which would end the header and let the text
// after them become headers of its own. The date line is the day in the desktop's long date form
// and the time as hours and minutes.
QByteArray rascunhoEmail(const QString &endereco, const QDate &dia, const QTime &hora);

// The first character of the address that the message, written in ISO 8859-1, cannot carry
// (it would arrive as "?"), or null when every one fits.
QChar caractereForaDaMensagem(const QString &endereco);

// Writes the message into E-mail/E-mail 1.eml of the program folder, making the folder when it is
// missing and replacing an earlier message whole (never left half written). The file's path, or
// empty when it could not be written or the address holds a character the message cannot carry.
QString gravaRascunhoEmail(const QString &endereco, const QDate &dia, const QTime &hora);

} // namespace agenda
