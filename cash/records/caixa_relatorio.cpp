#include "cash/records/caixa_relatorio.h"

#include "platform/computer_folder.h"

namespace cash {

using accounts::Lancamento;
using platform::Column;
using platform::Database;

const platform::RecordTable<LinhaRelatorioCaixa> &tabelaRelatorioCaixa()
{
    using L = LinhaRelatorioCaixa;
    static const platform::RecordTable<L> tabela{arquivoRelatorioCaixa,
                                                 QStringLiteral("Rela2"),
                                                 {
                                                     {"CODIGO", &L::CODIGO},
                                                     {"A1", &L::A1},
                                                     Column<L>::exact("A2", &L::A2),
                                                     {"A3", &L::A3},
                                                     {"A4", &L::A4},
                                                     {"A6", &L::A6},
                                                     {"DI", &L::DI},
                                                     {"DF", &L::DF},
                                                     {"NOME", &L::NOME},
                                                     {"SALDO", &L::SALDO},
                                                     {"L", &L::L},
                                                     {"DE", &L::DE},
                                                     {"CR", &L::CR},
                                                 }};
    return tabela;
}

QString caminhoDoRelatorioCaixa()
{
    return platform::computerFile(arquivoRelatorioCaixa);
}

platform::DataFileSchema esquemaRelatorioCaixa()
{
    return {caminhoDoRelatorioCaixa(), {{tabelaRelatorioCaixa().createStatement()}}};
}

QString diaDoPeriodo(const QDate &dia)
{
    return QStringLiteral("%1/%2/%3").arg(dia.day()).arg(dia.month(), 2, 10, QLatin1Char('0')).arg(dia.year(), 4, 10,
                                                                                                   QLatin1Char('0'));
}

QString textoDoSaldo(const platform::Money &saldo)
{
    QString texto = saldo.formatPlain();
    if (texto.contains(QLatin1Char(','))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char(',')))
            texto.chop(1);
    }
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

QList<LinhaRelatorioCaixa> linhasDoRelatorioCaixa(TipoRelatorioCaixa tipo, const QList<Lancamento> &periodo,
                                                  const QString &plano, const QDate &inicio, const QDate &fim,
                                                  const QString &saldo)
{
    QList<LinhaRelatorioCaixa> linhas;
    for (const Lancamento &l : periodo) {
        const bool debito = l.A2 == accounts::lancamentoDebito;
        const bool credito = l.A2 == accounts::lancamentoCredito;
        switch (tipo) {
        case TipoRelatorioCaixa::Completo:
            break;
        case TipoRelatorioCaixa::SomenteDebitos:
            if (!debito)
                continue;
            break;
        case TipoRelatorioCaixa::SomenteCreditos:
            if (!credito)
                continue;
            break;
        case TipoRelatorioCaixa::PorPlano:
            if (l.PLANO != plano)
                continue;
            break;
        }
        LinhaRelatorioCaixa linha;
        linha.CODIGO = l.codigo;
        linha.A1 = l.A1;
        linha.A2 = l.A2;
        linha.A3 = l.A3;
        linha.A4 = l.A4;
        linha.A6 = l.A6;
        linha.DI = diaDoPeriodo(inicio);
        linha.DF = diaDoPeriodo(fim);
        linha.NOME = l.NOME;
        linha.SALDO = saldo;
        if (debito)
            linha.DE = l.A5;
        if (credito)
            linha.CR = l.A5;
        if (tipo == TipoRelatorioCaixa::PorPlano)
            linha.L = plano;
        else if (debito)
            linha.L = QStringLiteral("D");
        else if (credito)
            linha.L = QStringLiteral("C");
        linhas << linha;
    }
    return linhas;
}

platform::WriteResult preparaRelatorioCaixa(TipoRelatorioCaixa tipo, const QString &plano, const QDate &inicio,
                                            const QDate &fim, QString *saldo)
{
    const platform::DataFileSchema esquema = esquemaRelatorioCaixa();
    if (esquema.fileName.isEmpty())
        return platform::DataStatus{platform::DataError::ReadOnly, QStringLiteral("no folder of this computer")};

    // The cash book is only read; the staging file is written in one transaction.
    QList<LinhaRelatorioCaixa> linhas;
    {
        Database caixa(accounts::arquivoCaixa);
        const platform::ReadResult<accounts::TotaisDoCaixa> totais =
            accounts::totaisDoCaixa(caixa, inicioDoSaldo, fim);
        if (!totais.ok())
            return totais.status();
        const QString texto = textoDoSaldo(*totais->saldo());
        if (saldo)
            *saldo = texto;
        const platform::ReadResult<QList<Lancamento>> periodo =
            tipo == TipoRelatorioCaixa::PorPlano ? accounts::lancamentosDoPeriodo(caixa, inicio, fim, plano)
                                                 : accounts::lancamentosDoPeriodo(caixa, inicio, fim);
        if (!periodo.ok())
            return periodo.status();
        linhas = linhasDoRelatorioCaixa(tipo, *periodo, plano, inicio, fim, texto);
    }

    return platform::stageAfresh(esquema, [&]() -> platform::DataStatus {
        Database db(esquema.fileName);
        platform::Transaction tx(db);
        if (!tx.ok())
            return db.status();
        const platform::RecordTable<LinhaRelatorioCaixa> &tabela = tabelaRelatorioCaixa();
        if (!db.exec(QStringLiteral("DELETE FROM %1").arg(tabela.table)))
            return db.status();
        for (const LinhaRelatorioCaixa &linha : std::as_const(linhas)) {
            if (!db.exec(tabela.insertStatement(), tabela.values(linha)))
                return db.status();
        }
        if (!tx.commit())
            return db.status();
        return {};
    });
}

platform::ReadResult<QList<LinhaRelatorioCaixa>> linhasPreparadas()
{
    Database db(caminhoDoRelatorioCaixa());
    if (!db.ok())
        return platform::ReadResult<QList<LinhaRelatorioCaixa>>::failed(db.status());
    const platform::Rows rows = db.select(tabelaRelatorioCaixa().select() + QStringLiteral(" ORDER BY rowid"));
    return {db, tabelaRelatorioCaixa().readAll(rows)};
}

} // namespace cash
