#include "registrations/records/instrutor.h"

#include "platform/dates.h"
#include "shell/common/rules/taxpayer.h"

namespace registrations {

using platform::Database;
using platform::DataError;
using platform::DataStatus;

namespace {

const QString tabela = QStringLiteral("INSTRUTOR");
const QString colunas = QStringLiteral("A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15");

Instrutor lido(const platform::Row &row)
{
    const auto t = [&row](const char *field) { return row.text(QString::fromLatin1(field)); };
    return {t("A1"), t("A2"), row.date(QStringLiteral("A3")), t("A4"), t("A5"), t("A6"), t("A7"), t("A8"),
            t("A9"), t("A10"), t("A11"), t("A12"), t("A13"), t("A14"), t("A15")};
}

QVariantList campos(const Instrutor &i)
{
    return {i.A1, i.A2, i.A3, i.A4, i.A5, i.A6, i.A7, i.A8, i.A9, i.A10, i.A11, i.A12, i.A13, i.A14, i.A15};
}

bool temNumero(Database &db, const QString &numero)
{
    return db.first(QStringLiteral("SELECT A1 FROM INSTRUTOR WHERE A1 = ? LIMIT 1"), {numero}).has_value();
}

Gravacao falha(const Database &db, DataStatus *status)
{
    return platform::reportStatus(db.status(), status, Gravacao::Falhou);
}

} // namespace

const QString consultaDaListaDeInstrutores = QStringLiteral("SELECT A1, A2, A7 FROM INSTRUTOR ORDER BY A2, rowid");

platform::DataFileSchema esquemaInstrutores()
{
    const QString text = QString::fromLatin1(platform::textType);
    QStringList columns;
    for (int c = 1; c <= 15; ++c)
        columns << QStringLiteral("A%1 %2").arg(c).arg(text);
    return {arquivoInstrutores,
            {{QStringLiteral("CREATE TABLE INSTRUTOR (%1)").arg(columns.join(QStringLiteral(", "))),
              QStringLiteral("CREATE UNIQUE INDEX INSTRUTOR_numero ON INSTRUTOR (A1)"),
              QStringLiteral("CREATE INDEX INSTRUTOR_nome ON INSTRUTOR (A2)")}}};
}

QString numeroDoInstrutor(const QString &digitado)
{
    const QString numero = digitado.trimmed();
    if (numero.isEmpty() || numero.size() > 18)
        return digitado;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return digitado;
    }
    return QStringLiteral("%1").arg(numero.toLongLong(), 4, 10, QLatin1Char('0'));
}

QDate dataDeEntrada(const QString &digitos, const QDate &hoje)
{
    if (digitos.size() == 8) {
        const QDate data = platform::fromScreenDate(
            QStringLiteral("%1/%2/%3").arg(digitos.left(2), digitos.mid(2, 2), digitos.mid(4)));
        if (data.isValid())
            return data;
    }
    return hoje;
}

RegraCpf regraDoCpf(const QString &digitos)
{
    if (digitos.size() != 11)
        return RegraCpf::Apaga;
    return shell::ValidaCPF(digitos) == u"False" ? RegraCpf::Recusa : RegraCpf::Mantem;
}

QString proximoNumeroInstrutor(DataStatus *status)
{
    Database db(arquivoInstrutores);
    const QString numero = db.isOpen() ? db.nextKey(tabela, QStringLiteral("A1"), 4, digitosDoNumero) : QString();
    return platform::reportStatus(db.status(), status, db.ok() ? numero : QString());
}

std::optional<Instrutor> instrutorPorNumero(const QString &numero, DataStatus *status)
{
    Database db(arquivoInstrutores);
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT * FROM INSTRUTOR WHERE A1 = ? ORDER BY rowid LIMIT 1"), {numero});
    return platform::reportStatus(db.status(), status, row ? std::optional(lido(*row)) : std::nullopt);
}

std::optional<Instrutor> instrutorPorNome(const QString &nome, DataStatus *status)
{
    Database db(arquivoInstrutores);
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT * FROM INSTRUTOR WHERE A2 = ? ORDER BY rowid LIMIT 1"), {nome});
    return platform::reportStatus(db.status(), status, row ? std::optional(lido(*row)) : std::nullopt);
}

QStringList ListaFuncionarios(DataStatus *status)
{
    Database db(arquivoInstrutores);
    const QStringList nomes = db.texts(QStringLiteral("SELECT A2 FROM INSTRUTOR ORDER BY A2, rowid"));
    return platform::reportStatus(db.status(), status, db.ok() ? nomes : QStringList());
}

Gravacao incluiInstrutor(const Instrutor &instrutor, DataStatus *status, OrigemDoNumero origem,
                         QString *numeroGravado)
{
    Database db(arquivoInstrutores);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falha(db, status);
    Instrutor novo = instrutor;
    const bool existe = temNumero(db, novo.A1);
    if (!db.ok())
        return falha(db, status);
    if (existe) {
        if (origem == OrigemDoNumero::Digitado)
            return platform::reportStatus(db.status(), status, Gravacao::NumeroJaExiste);
        // The write lock is held from the start of the transaction: the next number stays free
        // until this row takes it.
        novo.A1 = db.nextKey(tabela, QStringLiteral("A1"), 4, digitosDoNumero);
        if (novo.A1.isEmpty())
            return falha(db, status);
    }
    if (!db.exec(QStringLiteral("INSERT INTO INSTRUTOR (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(colunas),
                 campos(novo))) {
        // Another computer may have taken the number since it was looked at.
        if (db.status().error == DataError::Duplicate)
            return platform::reportStatus(db.status(), status, Gravacao::NumeroJaExiste);
        return falha(db, status);
    }
    if (!tx.commit())
        return falha(db, status);
    if (numeroGravado)
        *numeroGravado = novo.A1;
    return platform::reportStatus(db.status(), status, Gravacao::Feita);
}

Gravacao alteraInstrutor(const Instrutor &instrutor, DataStatus *status)
{
    Database db(arquivoInstrutores);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falha(db, status);
    QVariantList valores = campos(instrutor);
    valores << instrutor.A1;
    if (!db.exec(QStringLiteral("UPDATE INSTRUTOR SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A7 = ?, A8 = ?, "
                                "A9 = ?, A10 = ?, A11 = ?, A12 = ?, A13 = ?, A14 = ?, A15 = ? WHERE A1 = ?"),
                 valores))
        return falha(db, status);
    if (db.rowsAffected() == 0)
        return platform::reportStatus(db.status(), status, Gravacao::NumeroNaoExiste);
    if (!tx.commit())
        return falha(db, status);
    return platform::reportStatus(db.status(), status, Gravacao::Feita);
}

Gravacao excluiInstrutor(const QString &numero, const QString &nome, DataStatus *status)
{
    Database db(arquivoInstrutores);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falha(db, status);
    if (!db.exec(QStringLiteral("DELETE FROM INSTRUTOR WHERE A1 = ? AND A2 = ?"), {numero, nome}))
        return falha(db, status);
    if (db.rowsAffected() == 0) {
        const bool existe = temNumero(db, numero);
        if (!db.ok())
            return falha(db, status);
        return platform::reportStatus(db.status(), status, existe ? Gravacao::OutroNome : Gravacao::NumeroNaoExiste);
    }
    if (!tx.commit())
        return falha(db, status);
    return platform::reportStatus(db.status(), status, Gravacao::Feita);
}

} // namespace registrations
