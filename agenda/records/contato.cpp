/*
 * Stores and searches the agenda's contacts and the names of its follow-up actions. Contacts are
 * rows of table TELE, each row repeating a contact's fields plus one history line. Reads select a
 * contact's rows by name in rowid order, and camposDoContato folds those rows back into one set of
 * fields. substituiContato writes a contact out again by deleting every row of the name and
 * inserting one row per history line. gravaContato and excluiContatoMostrado read the rows again
 * inside their transaction and compare them with what the window loaded before they write or
 * delete. The searches build SQL text plus a RowQuery that lists one line per distinct field
 * combination.
 */
#include "agenda/records/contato.h"

namespace agenda {

using platform::Database;
using platform::DataError;
using platform::DataStatus;

namespace {

// The five fields the lists group by, so that each contact gives one line.
const QString camposDaLista = QStringLiteral("A5, A2, A1, A9, A10");

// `condicao` names the table's columns through %1, its prefix ("TELE." or an alias's).
ConsultaDeContatos consultaDaLista(const QString &condicao, const QString &ordem, const QVariantList &valores)
{
    // Here %1 is filled with nothing, so the plain query names bare columns. For example,
    // contatosPeloNome("SI") gives "SELECT A5, A2, A1, A9, A10 FROM TELE WHERE A2 LIKE ? GROUP BY
    // A5, A2, A1, A9, A10 ORDER BY A2", bound to "SI*".
    const QString onde = condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao.arg(QString());
    // A contact is left out when one stored before it, found by the same search, gives the same
    // line: the lines GROUP BY gives, each read by a rowid. The first comparison is the one the
    // index on the name serves (a contact's lines share its name); the others are the columns' own,
    // as the grouping's are.
    const QString repetida =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM TELE AS antes WHERE antes.A2 IS TELE.A2 AND antes.rowid < TELE.rowid "
                       "AND +antes.A5 IS TELE.A5 AND +antes.A1 IS TELE.A1 AND +antes.A9 IS TELE.A9 "
                       "AND +antes.A10 IS TELE.A10");
    // With no condition, the subquery only needs its closing parenthesis.
    QString condicaoDasLinhas = repetida + u')';
    QVariantList valoresDasLinhas = valores;
    if (!condicao.isEmpty()) {
        // The condition appears twice: once on TELE, and once on antes inside the subquery, whose
        // closing parenthesis ends this format. So an earlier row counts as a repeat only if it
        // also matches the search.
        condicaoDasLinhas = QStringLiteral("%1 AND %2 AND %3)")
                                .arg(condicao.arg(QStringLiteral("TELE.")), repetida,
                                     condicao.arg(QStringLiteral("antes.")));
        // One set of values goes to the ? marks of the condition on TELE, then a second set to its
        // copy inside the subquery.
        valoresDasLinhas += valores;
    }
    // The plain query binds the values once. The RowQuery orders by the chosen column and then by
    // all five grouped fields, e.g. "A2, A5, A2, A1, A9, A10", so lines that tie on the first
    // column keep a fixed order.
    return {QStringLiteral("SELECT %1 FROM TELE%2 GROUP BY %1 ORDER BY %3").arg(camposDaLista, onde, ordem),
            valores,
            {arquivoAgenda, QStringLiteral("TELE"), condicaoDasLinhas, valoresDasLinhas,
             ordem + QStringLiteral(", ") + camposDaLista, camposDaLista, {}}};
}

} // namespace

// Built once, on the first call, and shared by every caller. The columns listed here are the ones
// excluiContatoMostrado compares one by one.
const platform::RecordTable<Contato> &tabelaContato()
{
    // In the order a save has always written them.
    static const platform::RecordTable<Contato> tabela{
        arquivoAgenda,
        QStringLiteral("TELE"),
        {
            {"A2", &Contato::A2},
            {"A5", &Contato::A5},
            {"Ax5", &Contato::Ax5},
            {"Ax1", &Contato::Ax1},
            {"A3", &Contato::A3},
            {"A1", &Contato::A1},
            {"A8", &Contato::A8},
            {"A13", &Contato::A13},
            {"A14", &Contato::A14},
            {"A15", &Contato::A15},
            {"A6", &Contato::A6},
            {"A9", &Contato::A9},
            {"A10", &Contato::A10},
            {"a4", &Contato::a4},
            {"a7", &Contato::a7},
            {"a11", &Contato::a11},
        }};
    return tabela;
}

platform::DataFileSchema esquemaAgenda()
{
    // Creates the table plus indexes on A2, A5 and A1: the columns that reads by name, searches by
    // date and searches by telephone filter on.
    return {arquivoAgenda,
            {{tabelaContato().createStatement(), QStringLiteral("CREATE INDEX TELE_A2 ON TELE (A2)"),
              QStringLiteral("CREATE INDEX TELE_A5 ON TELE (A5)"), QStringLiteral("CREATE INDEX TELE_A1 ON TELE (A1)")}}};
}

platform::ReadResult<QList<Contato>> leContato(Database &db, const QString &nome)
{
    // An empty table name from nameIn ends the read with notOnConnection's status, and no SELECT
    // runs.
    const QString tabela = tabelaContato().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Contato>>::failed(tabelaContato().notOnConnection());
    // The history shows its lines in the order they were saved.
    const platform::Rows rows =
        db.select(tabelaContato().selectFrom(tabela, QStringLiteral("WHERE A2 = ? ORDER BY rowid")), {nome});
    // readAll turns each row into a Contato. An empty list means no contact of that name is
    // stored.
    return {db, tabelaContato().readAll(rows)};
}

platform::ReadResult<QList<Contato>> leContato(const QString &nome)
{
    Database db(arquivoAgenda);
    return leContato(db, nome);
}

ResultadoDaSubstituicao substituiContato(Database &db, const Contato &dados, const QList<LinhaDoHistorico> &historico)
{
    // Returning before the DELETE leaves the stored rows as they were.
    if (historico.isEmpty())
        return {Substituicao::SemHistorico, {}};
    const QString tabela = tabelaContato().nameIn(db);
    if (tabela.isEmpty())
        return {Substituicao::Falhou, tabelaContato().notOnConnection()};
    // All rows of the name are removed first and rebuilt below. A failure part-way returns Falhou
    // at once, and only a surrounding transaction undoes the rows already changed.
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE A2 = ?").arg(tabela), {dados.A2}))
        return {Substituicao::Falhou, db.status()};
    for (const LinhaDoHistorico &linha : historico) {
        // Each row starts from dados, so every row carries the same contact fields, then takes the
        // line's own date, time and comment.
        Contato row = dados;
        row.a4 = linha.a4;
        row.a7 = linha.a7;
        row.a11 = linha.a11;
        // An empty comment is left unset, as it always was.
        const auto parte = tabelaContato().part(row, [&](const platform::Column<Contato> &c) {
            // Column a11 is left out of the INSERT when the comment is empty; every other column
            // is written.
            return !(c.name() == u"a11" && row.a11.isEmpty());
        });
        if (!db.exec(platform::RecordTable<Contato>::insertInto(tabela, parte.names), parte.values))
            return {Substituicao::Falhou, db.status()};
    }
    return {Substituicao::Feita, db.status()};
}

namespace {

template <typename Passo>
ResultadoDaSubstituicao numaTransacao(Passo passo)
{
    // Hands the step to inOwnTransaction on the agenda file. The test passed with it counts only
    // Feita as success, and the last lambda turns a failure status into a Falhou result.
    return platform::inOwnTransaction(
        arquivoAgenda, passo, [](const ResultadoDaSubstituicao &r) { return r.resultado == Substituicao::Feita; },
        [](const DataStatus &falha) { return ResultadoDaSubstituicao{Substituicao::Falhou, falha}; });
}

} // namespace

ResultadoDaSubstituicao substituiContato(const Contato &dados, const QList<LinhaDoHistorico> &historico)
{
    // Checked here as well, so an empty history returns before any transaction is begun.
    if (historico.isEmpty())
        return {Substituicao::SemHistorico, {}};
    return numaTransacao([&](Database &db) { return substituiContato(db, dados, historico); });
}

Contato camposDoContato(const QList<Contato> &linhas)
{
    if (linhas.isEmpty())
        return {};
    // The last row supplies the name and every field other than the six contact-data ones, such as
    // A5, A9 and A10.
    Contato c = linhas.last();
    // Each contact-data field takes the first non-empty value in row order, or stays empty. For
    // example, rows with A1 "", "555" and "777" give A1 "555".
    for (QString Contato::*campo : {&Contato::A3, &Contato::A1, &Contato::A8, &Contato::A13, &Contato::A14,
                                    &Contato::A15}) {
        c.*campo = QString();
        for (const Contato &linha : linhas) {
            if (!(linha.*campo).isEmpty()) {
                c.*campo = linha.*campo;
                break;
            }
        }
    }
    // The history fields are cleared because the result stands for the contact, not for one of its
    // lines.
    c.a4.clear();
    c.a7.clear();
    c.a11.clear();
    return c;
}

namespace {

// The fields alone: the name as the window writes it (the key, compared without regard to letter
// case when the rows are found), no line of the history.
Contato soOsCampos(Contato c, const QString &nome)
{
    // Putting the window's spelling of the name on every compared record means a stored name that
    // differs only in letter case does not count as a changed field.
    c.A2 = nome;
    c.a4.clear();
    c.a7.clear();
    c.a11.clear();
    return c;
}

} // namespace

GravacaoDoContato gravaContato(const Contato &carregado, const Contato &meu, const QList<LinhaDoHistorico> &lidas,
                               const QList<LinhaDoHistorico> &novas)
{
    GravacaoDoContato g;
    platform::RewriteResult<Contato> &r = g.campos;
    Database db(arquivoAgenda);
    // Every read and write below runs inside this transaction; each early return leaves without
    // calling commit.
    platform::Transaction tx(db);
    if (!tx.ok()) {
        r.status = db.status();
        return g;
    }
    // The rows are read again by the current name, inside the transaction, to see what other
    // computers saved since the window loaded them.
    const platform::ReadResult<QList<Contato>> guardado = leContato(db, meu.A2);
    if (!guardado.ok()) {
        r.status = guardado.status();
        return g;
    }
    // No rows are stored, yet the window had read lines: another computer deleted the contact, and
    // storing it would bring it back. No rows and no lines read means a new contact, and the save
    // goes on.
    if (guardado->isEmpty() && !lidas.isEmpty()) {
        r.outcome = platform::AsLoaded::Deleted;
        r.status = db.status();
        return g;
    }
    // For a new contact, noArquivo is the empty contact carrying only the name.
    const Contato noArquivo = soOsCampos(camposDoContato(*guardado), meu.A2);
    r.stored = noArquivo;
    // This is a three-way merge of the loaded, current and stored fields. All three have the same
    // name and cleared history, so only contact fields can differ.
    r.merge = tabelaContato().merge(soOsCampos(carregado, meu.A2), soOsCampos(meu, meu.A2), noArquivo);
    // Any field both sides changed stops the save before anything is written.
    if (!r.merge.bothChanged.isEmpty()) {
        r.outcome = platform::AsLoaded::BothChanged;
        r.status = db.status();
        return g;
    }

    QList<LinhaDoHistorico> guardadas;
    for (const Contato &c : *guardado)
        guardadas.append({c.a4, c.a7, c.a11});
    // The flag is set only when stored lines exist and differ from those read, so a new contact
    // never sets it. For example, read [L1], stored [L1, L2] and new [N] give [L1, L2, N] and set
    // the flag.
    g.historicoDeOutroComputador = !guardadas.isEmpty() && guardadas != lidas;
    const QList<LinhaDoHistorico> historico = (g.historicoDeOutroComputador ? guardadas : lidas) + novas;
    // No line at all is no contact: nothing to store (the window refuses such a save).
    if (!historico.isEmpty()) {
        const ResultadoDaSubstituicao feita = substituiContato(db, r.merge.record, historico);
        if (feita.resultado != Substituicao::Feita || !tx.commit()) {
            // The status reported is the commit's when the replace succeeded, otherwise the
            // replace's own.
            r.status = feita.resultado == Substituicao::Feita ? db.status() : feita.status;
            return g;
        }
    }
    // Written is also reported when the history was empty and nothing was stored.
    r.outcome = platform::AsLoaded::Written;
    r.status = db.status(); // a disk error after the commit: written all the same
    return g;
}

platform::WriteResult excluiContato(Database &db, const QString &nome)
{
    const QString tabela = tabelaContato().nameIn(db);
    if (tabela.isEmpty())
        return tabelaContato().notOnConnection();
    // Deleting a name that has no rows changes nothing. The result is built from db after the
    // DELETE, not from exec's return value.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE A2 = ?").arg(tabela), {nome});
    return db;
}

platform::WriteResult excluiContato(const QString &nome)
{
    Database db(arquivoAgenda);
    // A failure to open the file is returned before the step runs.
    if (!db.ok())
        return db;
    return excluiContato(db, nome);
}

platform::RewriteResult<Contato> excluiContatoMostrado(Database &db, const QString &nome, const Contato &campos,
                                                       const QList<LinhaDoHistorico> &lidas)
{
    platform::RewriteResult<Contato> r;
    // The rows are read again by the window's name, inside whatever transaction the caller holds.
    const platform::ReadResult<QList<Contato>> guardado = leContato(db, nome);
    if (!guardado.ok()) {
        r.status = guardado.status();
        return r;
    }
    // From here on the status is the read's, replaced only by the delete's.
    r.status = db.status();
    // Nothing is stored under the name, so there is nothing to delete: reported as Deleted whether
    // or not the window had shown it.
    if (guardado->isEmpty()) {
        r.outcome = platform::AsLoaded::Deleted;
        return r;
    }
    const Contato noArquivo = soOsCampos(camposDoContato(*guardado), nome);
    r.stored = noArquivo;
    // merge.record is set to the stored fields so the caller sees what the file holds.
    r.merge.record = noArquivo;
    // Rows this window never showed are another contact's, whatever they hold.
    r.outcome = lidas.isEmpty() ? platform::AsLoaded::Taken : platform::AsLoaded::Refused;
    if (lidas.isEmpty())
        return r;
    const Contato mostrado = soOsCampos(campos, nome);
    // Both records carry the same name and empty history fields, so only contact fields can land
    // in refused. For example, a telephone changed elsewhere adds "A1".
    for (const platform::Column<Contato> &c : tabelaContato().columns) {
        if (!c.same(noArquivo, mostrado))
            r.merge.refused << c.name();
    }
    QList<LinhaDoHistorico> guardadas;
    for (const Contato &c : *guardado)
        guardadas.append({c.a4, c.a7, c.a11});
    // The history is compared whole and in order: any added, removed or edited line refuses the
    // delete under colunaDoHistorico.
    if (guardadas != lidas)
        r.merge.refused << colunaDoHistorico;
    if (!r.merge.refused.isEmpty())
        return r;
    // Every check passed, so the rows are deleted on the same connection.
    const platform::WriteResult apagado = excluiContato(db, nome);
    r.status = apagado.status();
    if (!apagado.ok()) {
        r.outcome = platform::AsLoaded::Failed;
        return r;
    }
    r.outcome = platform::AsLoaded::Written;
    return r;
}

platform::RewriteResult<Contato> excluiContatoMostrado(const QString &nome, const Contato &campos,
                                                       const QList<LinhaDoHistorico> &lidas)
{
    Database db(arquivoAgenda);
    // The step runs in a transaction of its own on db, so the read and the delete happen in one
    // transaction.
    return platform::rewriteInOwnTransaction<Contato>(
        db, [&] { return excluiContatoMostrado(db, nome, campos, lidas); });
}

ConsultaDeContatos todosOsContatos()
{
    // No condition and no values: every contact, ordered by return date.
    return consultaDaLista({}, QStringLiteral("A5"), {});
}

ConsultaDeContatos contatosPeloNome(const QString &inicio)
{
    // The typed text gets "*" appended, e.g. "SI" binds "SI*". In the RowQuery, %1 takes the table
    // or alias prefix.
    return consultaDaLista(QStringLiteral("%1A2 LIKE ?"), QStringLiteral("A2"), {inicio + u'*'});
}

ConsultaDeContatos contatosPeloTelefone(const QString &inicio)
{
    return consultaDaLista(QStringLiteral("%1A1 LIKE ?"), QStringLiteral("A1"), {inicio + u'*'});
}

ConsultaDeContatos contatosDoDia(const QDate &dia)
{
    // The day is bound as platform::isoDate gives it, and the list is ordered by telephone (A1).
    return consultaDaLista(QStringLiteral("%1A5 = ?"), QStringLiteral("A1"), {platform::isoDate(dia)});
}

platform::ReadResult<QList<ContatoAgendado>> contatosAgendados(Database &db, const QDate &inicio, const QDate &fim,
                                                               const QString &padrao)
{
    const QString tabela = tabelaContato().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<ContatoAgendado>>::failed(tabelaContato().notOnConnection());
    // Grouping by the six shown columns lists a line repeated by several rows once. The pattern is
    // bound exactly as given, and BETWEEN includes both bounds.
    const platform::Rows rows = db.select(
        QStringLiteral("SELECT A5, Ax1, A2, A3, A1, A9 FROM %1 WHERE A5 BETWEEN ? AND ? AND A10 LIKE ? "
                       "GROUP BY A5, Ax1, A2, A3, A1, A9 ORDER BY A5 DESC")
            .arg(tabela),
        {platform::isoDate(inicio), platform::isoDate(fim), padrao});
    QList<ContatoAgendado> achados;
    achados.reserve(rows.size());
    for (const platform::Row &row : rows)
        achados.append(contatoAgendado(row));
    return {db, achados};
}

ContatoAgendado contatoAgendado(const platform::Row &row)
{
    // Columns are read by name, so any row carrying these six columns gives a line.
    return {row.date(QStringLiteral("A5")), row.text(QStringLiteral("Ax1")), row.text(QStringLiteral("A2")),
            row.text(QStringLiteral("A3")), row.text(QStringLiteral("A1")), row.text(QStringLiteral("A9"))};
}

platform::RowQuery consultaContatosAgendados(const QDate &inicio, const QDate &fim, const QString &padrao)
{
    const QString tabela = tabelaContato().table;
    // A contact is left out when one stored before it, found by the same search, shows the same
    // line: the lines GROUP BY gives, each read by a rowid. The first comparison is the one the
    // index on the name serves; the others are the columns' own, as the grouping's are.
    const QString condicao =
        QStringLiteral("A5 BETWEEN ? AND ? AND A10 LIKE ? AND NOT EXISTS (SELECT 1 FROM %1 AS antes WHERE "
                       "antes.A2 IS %1.A2 AND antes.rowid < %1.rowid AND +antes.A5 = %1.A5 AND antes.A10 LIKE ? "
                       "AND +antes.Ax1 IS %1.Ax1 AND +antes.A3 IS %1.A3 AND +antes.A1 IS %1.A1 AND +antes.A9 IS %1.A9)")
            .arg(tabela);
    // The values follow the ? marks in order: start, end, the pattern for the outer test, and the
    // pattern again for the subquery. The order ends with every grouped column, so ties within one
    // date sort by time, name and so on.
    return {arquivoAgenda,
            tabela,
            condicao,
            {platform::isoDate(inicio), platform::isoDate(fim), padrao, padrao},
            QStringLiteral("A5 DESC, Ax1, A2, A3, A1, A9"),
            QStringLiteral("A5, Ax1, A2, A3, A1, A9"),
            {}};
}

platform::ReadResult<QList<ContatoAgendado>> contatosAgendados(const QDate &inicio, const QDate &fim,
                                                               const QString &padrao)
{
    Database db(arquivoAgenda);
    return contatosAgendados(db, inicio, fim, padrao);
}

const platform::RecordTable<Providencia> &tabelaProvidencia()
{
    // The table and its only column are both named A1.
    static const platform::RecordTable<Providencia> tabela{
        arquivoProvidencias, QStringLiteral("A1"), {platform::Column<Providencia>("A1", &Providencia::A1)}};
    return tabela;
}

platform::DataFileSchema esquemaProvidencias()
{
    // The unique index makes a second insert of the same name fail as a duplicate.
    return {arquivoProvidencias,
            {{QStringLiteral("CREATE TABLE A1 (A1 %1)").arg(QLatin1String(platform::textType)),
              QStringLiteral("CREATE UNIQUE INDEX A1_A1 ON A1 (A1)")}}};
}

platform::ReadResult<QStringList> listaProvidencias()
{
    Database db(arquivoProvidencias);
    // The ReadResult carries db's status along with whatever names the query gave.
    const QStringList nomes = db.texts(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1"));
    return {db, nomes};
}

platform::ReadResult<bool> existeProvidencia(const QString &nome)
{
    Database db(arquivoProvidencias);
    // The action is found when the query gives any row.
    const bool achou = db.first(QStringLiteral("SELECT A1 FROM A1 WHERE A1 = ?"), {nome}).has_value();
    return {db, achou};
}

platform::WriteResult incluiProvidencia(const QString &nome)
{
    Database db(arquivoProvidencias);
    if (!db.ok())
        return db;
    // Stored in capitals, e.g. "ligar" becomes "LIGAR". A Duplicate failure from the unique index
    // returns a default WriteResult; any other outcome returns db.
    if (!db.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {nome.toUpper()}) &&
        db.status().error == DataError::Duplicate)
        return platform::WriteResult();
    return db;
}

platform::WriteResult excluiProvidencia(const QString &nome)
{
    Database db(arquivoProvidencias);
    if (!db.ok())
        return db;
    db.exec(QStringLiteral("DELETE FROM A1 WHERE A1 = ?"), {nome});
    return db;
}

platform::ReadResult<std::optional<QString>> providenciaGravada(const QString &nome)
{
    // Looks up the stored spelling through the table's A1 column.
    return platform::storedName(tabelaProvidencia(), QStringLiteral("A1"), &Providencia::A1, nome);
}

platform::RewriteResult<Providencia> excluiProvidenciaMostrada(const QString &gravada)
{
    // deleteAsLoaded checks only column A1 against the stored name before deleting.
    return platform::deleteAsLoaded(tabelaProvidencia(), {QStringLiteral("A1")}, Providencia{gravada});
}

} // namespace agenda
