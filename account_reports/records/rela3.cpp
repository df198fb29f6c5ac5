#include "account_reports/records/rela3.h"

#include "platform/computer_folder.h"

#include "platform/program_folder.h"

namespace account_reports {

using platform::Column;
using platform::Database;

QString arquivoRela3()
{
    return platform::computerFile(nomeDoArquivoRela3);
}

const platform::RecordTable<Rela3> &tabelaRela3()
{
    static const platform::RecordTable<Rela3> tabela{
        nomeDoArquivoRela3,
        QStringLiteral("Rela3"),
        {
            {"D2", &Rela3::D2},
            {"D3", &Rela3::D3},
            {"D4", &Rela3::D4},
            {"D5", &Rela3::D5},
            {"D6", &Rela3::D6},
            {"D7", &Rela3::D7},
            {"D8", &Rela3::D8},
            {"D9", &Rela3::D9},
            {"D10", &Rela3::D10},
            {"EMPRESA", &Rela3::EMPRESA},
            {"RELA", &Rela3::RELA},
            {"DI", &Rela3::DI},
            {"DF", &Rela3::DF},
            {"TIPO", &Rela3::TIPO},
            {"PG", &Rela3::PG},
            {"VP", &Rela3::VP},
            {"DVP", &Rela3::DVP},
        }};
    return tabela;
}

platform::DataFileSchema esquemaRela3()
{
    return {arquivoRela3(), {{tabelaRela3().createStatement()}}};
}

namespace {

QString coluna(DataDoPeriodo data)
{
    switch (data) {
    case DataDoPeriodo::Emissao:
        return QStringLiteral("D2");
    case DataDoPeriodo::Pagamento:
        return QStringLiteral("PG");
    case DataDoPeriodo::Vencimento:
        break;
    }
    return QStringLiteral("D3");
}

// Each column of the staged row as a read of the account gives it.
constexpr auto &data = platform::columnReadAsDate;
constexpr auto &texto = platform::columnReadAsText;
constexpr auto &valor = platform::columnReadAsMoney;

// A step over a staging file begun afresh (platform::stageAfresh), in one transaction of its own.
template <class Step>
platform::WriteResult numaTransacaoDoRela3(Step step)
{
    return platform::stageAfresh(esquemaRela3(), [&]() -> platform::DataStatus {
        Database db(arquivoRela3());
        platform::Transaction tx(db);
        if (!tx.ok())
            return db.status();
        const platform::WriteResult escrito = step(db);
        if (!escrito.ok())
            return escrito.status();
        if (!tx.commit())
            return db.status();
        return {};
    });
}


} // namespace

platform::WriteResult substituiPelasEscolhidas(Database &db, const Escolha &escolha, const Cabecalho &cabecalho)
{
    const auto &staged = tabelaRela3();
    const QString destino = db.table(arquivoRela3(), staged.table);
    if (destino.isEmpty())
        return staged.notOnConnection();
    const auto &contas = accounts::tabelaConta();
    const QString origem = contas.nameIn(db);
    if (origem.isEmpty())
        return contas.notOnConnection();
    if (!db.exec(QStringLiteral("DELETE FROM %1").arg(destino)))
        return db;
    if (!escolha.inicio.isValid() || !escolha.fim.isValid() || escolha.inicio > escolha.fim)
        return db;

    // The staged row, column for column in the table's order: D2 to D10, EMPRESA, the heading's
    // four texts (bound), then the settlement of the settled kinds.
    const QStringList linha{
        data(cabecalho.emissaoEhPagamento ? QStringLiteral("PG") : QStringLiteral("D2")),
        data(QStringLiteral("D3")),
        texto(QStringLiteral("D4")),
        valor(QStringLiteral("D5")),
        texto(QStringLiteral("D6")),
        texto(QStringLiteral("D7")),
        texto(QStringLiteral("D8")),
        texto(QStringLiteral("D9")),
        texto(QStringLiteral("D10")),
        texto(QStringLiteral("NOME")),
        QStringLiteral("?"),
        QStringLiteral("?"),
        QStringLiteral("?"),
        QStringLiteral("?"),
        cabecalho.quitadas ? data(QStringLiteral("PG")) : QStringLiteral("NULL"),
        cabecalho.quitadas ? valor(QStringLiteral("VP")) : QStringLiteral("NULL"),
        cabecalho.quitadas ? texto(QStringLiteral("DVP")) : QStringLiteral("''"),
    };
    const auto vazioComoTexto = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t; };
    QVariantList valores{vazioComoTexto(cabecalho.RELA), vazioComoTexto(cabecalho.DI), vazioComoTexto(cabecalho.DF),
                         vazioComoTexto(cabecalho.TIPO)};

    // Each text test twice: as the file compares (letter case ignored), which the indexes serve,
    // and exactly, which is what the report asks.
    const QString periodo = coluna(escolha.data);
    QString condicao = QStringLiteral("%1 BETWEEN ? AND ? AND %2 IS NOT NULL AND D1 = ? AND D1 = ? COLLATE BINARY "
                                      "AND BX = ? AND BX = ? COLLATE BINARY")
                           .arg(periodo, data(periodo));
    valores << platform::isoDate(escolha.inicio) << platform::isoDate(escolha.fim) << escolha.operacao
            << escolha.operacao << escolha.situacao << escolha.situacao;
    if (escolha.plano) {
        condicao += QStringLiteral(" AND D8 = ? AND D8 = ? COLLATE BINARY");
        valores << *escolha.plano << *escolha.plano;
    }
    if (escolha.cliente) {
        condicao += QStringLiteral(" AND D9 = ? AND D9 = ? COLLATE BINARY");
        valores << *escolha.cliente << *escolha.cliente;
    }
    const QString inclui = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 ORDER BY %6, rowid")
                               .arg(destino, staged.writtenNames().join(QStringLiteral(", ")),
                                    linha.join(QStringLiteral(", ")), origem, condicao, coluna(escolha.ordem));
    db.exec(inclui, valores);
    return db;
}

platform::WriteResult substituiPelasEscolhidas(const Escolha &escolha, const Cabecalho &cabecalho)
{
    return numaTransacaoDoRela3([&](Database &db) -> platform::WriteResult {
        // Attached inside the transaction, which so holds the write lock of this computer's file
        // alone: the shared accounts are only read, and another computer may go on writing them
        // as soon as this statement ends.
        if (!db.attach(accounts::arquivoContas))
            return db;
        return substituiPelasEscolhidas(db, escolha, cabecalho);
    });
}

platform::WriteResult substituiLinhas(Database &db, const QList<Rela3> &linhas)
{
    const auto &tabela = tabelaRela3();
    // The file lies in this computer's folder, so the connection knows it by its whole path.
    const QString nome = db.table(arquivoRela3(), tabela.table);
    if (nome.isEmpty())
        return tabela.notOnConnection();
    if (!db.exec(QStringLiteral("DELETE FROM %1").arg(nome)))
        return db;
    const QString inclui = tabela.insertInto(nome);
    for (const Rela3 &linha : linhas) {
        if (!db.exec(inclui, tabela.values(linha)))
            return db;
    }
    return db;
}

platform::WriteResult substituiLinhas(const QList<Rela3> &linhas)
{
    return numaTransacaoDoRela3([&](Database &db) { return substituiLinhas(db, linhas); });
}

platform::ReadResult<QList<Rela3>> linhasDeRela3()
{
    Database db(arquivoRela3());
    if (!db.ok())
        return platform::ReadResult<QList<Rela3>>::failed(db.status());
    const platform::Rows rows = db.select(tabelaRela3().selectFrom(tabelaRela3().table, QStringLiteral("ORDER BY rowid")));
    return {db, tabelaRela3().readAll(rows)};
}

platform::ReadResult<std::optional<QString>> escolaDasLinhas()
{
    return platform::firstFilledText(arquivoRela3(), tabelaRela3(), QStringLiteral("EMPRESA"));
}

} // namespace account_reports
