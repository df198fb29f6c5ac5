/*
 * Builds and saves an unsent e-mail draft addressed to one recipient. The draft is a fixed
 * multipart/alternative MIME message: its plain-text part only says HTML must be enabled, and its
 * HTML part holds a style sheet and an empty body. rascunhoEmail assembles the header and body as
 * lines and joins them into Latin-1 bytes with CRLF endings. caractereForaDaMensagem finds a
 * character those bytes cannot hold, and gravaRascunhoEmail refuses such an address. Otherwise
 * gravaRascunhoEmail writes the bytes to a file in the program folder and returns its path, or an
 * empty string on any failure.
 */
#include "agenda/records/rascunho_email.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

namespace agenda {

namespace {

// The boundary between the parts, as the header names it and as each part's first line and the
// message's last line write it.
const QString fronteira = QStringLiteral("----=_NextPart_000_0008_01C02C02.AC122180");
// Each part opens with the boundary after two more hyphens, and the message ends with that line
// plus two trailing hyphens, as MIME delimits parts.
const QString inicioDaParte = QStringLiteral("------=_NextPart_000_0008_01C02C02.AC122180");
const QString fimDaMensagem = QStringLiteral("------=_NextPart_000_0008_01C02C02.AC122180--");
// Ten blanks continue a header on the line below.
const QString continuacao = QString(10, u' ');

} // namespace

QByteArray rascunhoEmail(const QString &endereco, const QDate &dia, const QTime &hora)
{
    // CR and LF are removed so the address cannot end the To line and start header lines of its
    // own.
    QString destino = endereco;
    destino.remove(u'\r');
    destino.remove(u'\n');
    const QString dq = QStringLiteral("\"");
    // The date is in the current locale's long format and the time on a 24-hour clock, e.g. 9:05
    // gives "09:05".
    const QString data = QLocale().toString(dia, QLocale::LongFormat) + u' ' + hora.toString(QStringLiteral("HH:mm"));
    const QStringList linhas = {
        QStringLiteral("To: ") + dq + destino + dq,
        QStringLiteral("Subject:Contato"),
        QStringLiteral("Date: ") + data,
        QStringLiteral("MIME-Version: 1.0"),
        QStringLiteral("Content-Type: multipart/alternative;"),
        continuacao + QStringLiteral("boundary=") + dq + fronteira + dq,
        QStringLiteral("X-Priority: 3"),
        QStringLiteral("X-MSMail-Priority: Normal"),
        QStringLiteral("X-Unsent: 1"),
        QStringLiteral("X-MimeOLE: Produced By Software Brisal - Norvati Informatica"),
        QString(),
        QStringLiteral("This is a multi-part message in MIME format."),
        QString(),
        inicioDaParte,
        QStringLiteral("Content-Type: text/plain;"),
        continuacao + QStringLiteral("charset=") + dq + QStringLiteral("iso-8859-1") + dq,
        QStringLiteral("Content-Transfer-Encoding: quoted-printable"),
        QString(),
        QStringLiteral("Este documento só poderá ser visualizado com a opção de HTML ativada."),
        QString(),
        inicioDaParte,
        QStringLiteral("Content-Type: text/html;"),
        continuacao + QStringLiteral("charset=") + dq + QStringLiteral("iso-8859-1") + dq,
        QStringLiteral("Content-Transfer-Encoding: quoted-printable"),
        QString(),
        QStringLiteral("<!DOCTYPE HTML PUBLIC ") + dq + QStringLiteral("-//W3C/DTD HTML 4.0 Transitional//EN") + dq +
            QStringLiteral(">"),
        QStringLiteral("<HTML><HEAD>"),
        QStringLiteral("<META Content=") + dq + QStringLiteral("text/html; charset=3Diso-8859-1") + dq +
            QStringLiteral(" = http-equiv=Content-Type>"),
        QStringLiteral("<META content=") + dq + QStringLiteral("MSHTML 5.00.2614.3500") + dq +
            QStringLiteral("name=GENERATOR>"),
        QStringLiteral("<STYLE>"),
        // Each style line whole, as the message holds it.
        QStringLiteral(".AY {COLOR: #000000; FONT-FAMILY: TAHOMA, ARIAL, HELVETIVA; FONT-SIZE: 08px; TEXT-DECORATION:NONE}"),
        QStringLiteral("td {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 11px; TEXT-DECORATION: none}"),
        QStringLiteral(".AY2 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 13px; TEXT-DECORATION: none}"),
        QStringLiteral(".AY3 {COLOR: #000000; FONT-FAMILY: Tahoma, Arial, Helvetica; FONT-SIZE: 14px; TEXT-DECORATION: none}"),
        QStringLiteral("a:hover {COLOR:#FF0000}"),
        QStringLiteral("</STYLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BR>"),
        QStringLiteral("</body></html>"),
        QString(),
        fimDaMensagem,
    };
    // Each line is encoded as Latin-1 and ended with CRLF, the line ending mail uses.
    QByteArray bytes;
    for (const QString &linha : linhas)
        bytes += linha.toLatin1() + "\r\n";
    return bytes;
}

QChar caractereForaDaMensagem(const QString &endereco)
{
    // Returns the first character above 0xFF, for which Latin-1 has no code. It returns a null
    // QChar when every character fits, an empty address included.
    for (const QChar c : endereco) {
        if (c.unicode() > 0xFF)
            return c;
    }
    return {};
}

QString gravaRascunhoEmail(const QString &endereco, const QDate &dia, const QTime &hora)
{
    if (!caractereForaDaMensagem(endereco).isNull())
        return {};
    const QString pasta = platform::programFile(pastaEmail);
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(pasta))
        return {};
    const QString caminho = QDir(pasta).filePath(arquivoEmail);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier draft whole.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return {};
    arquivo.write(rascunhoEmail(endereco, dia, hora));
    // The path is returned only once the commit has succeeded.
    return arquivo.commit() ? caminho : QString();
}

} // namespace agenda
