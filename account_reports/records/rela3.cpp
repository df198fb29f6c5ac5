#include "account_reports/records/rela3.h"

#include "platform/computer_folder.h"

#include "platform/program_folder.h"

namespace account_reports {

using accounts::Conta;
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

const QDate &dataDa(const Conta &conta, DataDoPeriodo data)
{
    switch (data) {
    case DataDoPeriodo::Emissao:
        return conta.D2;
    case DataDoPeriodo::Pagamento:
        return conta.PG;
    case DataDoPeriodo::Vencimento:
        break;
    }
    return conta.D3;
}

bool igual(const QString &guardado, const QString &pedido)
{
    return guardado.compare(pedido, Qt::CaseSensitive) == 0;
}

// The tests of a report, each exact; the query before them only narrows the rows read (its text
// comparisons ignore case), so that a year of accounts is not read whole for one client.
bool escolhida(const Conta &conta, const Escolha &escolha)
{
    const QDate &data = dataDa(conta, escolha.data);
    return data.isValid() && data >= escolha.inicio && data <= escolha.fim && igual(conta.D1, escolha.operacao)
           && igual(conta.BX, escolha.situacao) && (!escolha.plano || igual(conta.D8, *escolha.plano))
           && (!escolha.cliente || igual(conta.D9, *escolha.cliente));
}

} // namespace

platform::ReadResult<QList<Conta>> contasEscolhidas(Database &db, const Escolha &escolha)
{
    const auto &contas = accounts::tabelaConta();
    const QString tabela = contas.nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Conta>>::failed(contas.notOnConnection());
    if (!escolha.inicio.isValid() || !escolha.fim.isValid() || escolha.inicio > escolha.fim)
        return QList<Conta>{};
    const QString data = coluna(escolha.data);
    QString condicao = QStringLiteral("%1 BETWEEN ? AND ? AND D1 = ? AND BX = ?").arg(data);
    QVariantList valores{platform::isoDate(escolha.inicio), platform::isoDate(escolha.fim), escolha.operacao,
                         escolha.situacao};
    if (escolha.plano) {
        condicao += QStringLiteral(" AND D8 = ?");
        valores << *escolha.plano;
    }
    if (escolha.cliente) {
        condicao += QStringLiteral(" AND D9 = ?");
        valores << *escolha.cliente;
    }
    const platform::Rows rows =
        db.select(contas.selectFrom(tabela, QStringLiteral("WHERE %1 ORDER BY %2, rowid").arg(condicao, coluna(escolha.ordem))),
                  valores);
    if (!db.ok())
        return {db, {}};
    QList<Conta> escolhidas;
    for (const platform::Row &row : rows) {
        Conta conta = contas.read(row);
        if (escolhida(conta, escolha))
            escolhidas << std::move(conta);
    }
    return {db, escolhidas};
}

platform::ReadResult<QList<Conta>> contasEscolhidas(const Escolha &escolha)
{
    Database db(accounts::arquivoContas);
    if (!db.ok())
        return platform::ReadResult<QList<Conta>>::failed(db.status());
    return contasEscolhidas(db, escolha);
}

Rela3 linhaDoRelatorio(const Conta &conta, const Cabecalho &cabecalho)
{
    Rela3 linha;
    linha.D2 = cabecalho.emissaoEhPagamento ? conta.PG : conta.D2;
    linha.D3 = conta.D3;
    linha.D4 = conta.D4;
    linha.D5 = conta.D5;
    linha.D6 = conta.D6;
    linha.D7 = conta.D7;
    linha.D8 = conta.D8;
    linha.D9 = conta.D9;
    linha.D10 = conta.D10;
    linha.EMPRESA = conta.NOME;
    linha.RELA = cabecalho.RELA;
    linha.DI = cabecalho.DI;
    linha.DF = cabecalho.DF;
    linha.TIPO = cabecalho.TIPO;
    if (cabecalho.quitadas) {
        linha.PG = conta.PG;
        linha.VP = conta.VP;
        linha.DVP = conta.DVP;
    }
    return linha;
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
    const platform::DataStatus feito = platform::prepareDataFile(esquemaRela3());
    if (!feito.ok())
        return feito;
    Database db(arquivoRela3());
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    const platform::WriteResult escrito = substituiLinhas(db, linhas);
    if (!escrito.ok())
        return escrito;
    if (!tx.commit())
        return db;
    return {};
}

platform::ReadResult<QList<Rela3>> linhasDeRela3()
{
    Database db(arquivoRela3());
    if (!db.ok())
        return platform::ReadResult<QList<Rela3>>::failed(db.status());
    const platform::Rows rows = db.select(tabelaRela3().selectFrom(tabelaRela3().table, QStringLiteral("ORDER BY rowid")));
    return {db, tabelaRela3().readAll(rows)};
}

} // namespace account_reports
