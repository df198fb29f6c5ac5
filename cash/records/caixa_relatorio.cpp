/*
 * Stages the cash-book reports and reads them back. preparaRelatorioCaixa empties this computer's
 * Rela2 table and refills it, in one transaction, with a single INSERT…SELECT over the attached
 * cash book's entries; each row also carries the period's bounds and the balance text.
 * tabelaRelatorioCaixa supplies the column names, create statement, select and row reading that
 * both the writing and the reading use. linhasPreparadas and escolaDasLinhasPreparadas read only
 * what the last successful staging left.
 */
#include "cash/records/caixa_relatorio.h"

#include "platform/computer_folder.h"

namespace cash {

using accounts::Lancamento;
using platform::Column;
using platform::Database;

const platform::RecordTable<LinhaRelatorioCaixa> &tabelaRelatorioCaixa()
{
    using L = LinhaRelatorioCaixa;
    // The column order here sets writtenNames(), which must line up one for one with the SELECT
    // list built in preparaRelatorioCaixa. A2 alone is declared through Column::exact.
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
    // The day is unpadded, the month padded to two digits and the year to four: 5 March 2026 gives
    // "5/03/2026".
    return QStringLiteral("%1/%2/%3").arg(dia.day()).arg(dia.month(), 2, 10, QLatin1Char('0')).arg(dia.year(), 4, 10,
                                                                                                   QLatin1Char('0'));
}

QString textoDoSaldo(const platform::Money &saldo)
{
    QString texto = saldo.formatPlain();
    // Zeros are trimmed only after a comma, so a whole amount such as "80" keeps its zero.
    if (texto.contains(QLatin1Char(','))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char(',')))
            texto.chop(1);
    }
    // For example, "22,50" becomes "22,5", and "-70,00" becomes "-70," and then "-70". A negative
    // zero that trims to "-0" is written "0".
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

platform::WriteResult preparaRelatorioCaixa(TipoRelatorioCaixa tipo, const QString &plano, const QDate &inicio,
                                            const QDate &fim, QString *saldo)
{
    const platform::DataFileSchema esquema = esquemaRelatorioCaixa();
    // An empty file name means this computer's folder could not be made, so nothing is staged.
    if (esquema.fileName.isEmpty())
        return platform::DataStatus{platform::DataError::ReadOnly, QStringLiteral("no folder of this computer")};

    QString textoLido;
    // textoLido is filled inside the lambda but reaches the caller only when the whole write
    // succeeds.
    const platform::WriteResult escrito = platform::stageAfresh(esquema, [&]() -> platform::DataStatus {
        Database db(esquema.fileName);
        platform::Transaction tx(db);
        if (!tx.ok())
            return db.status();
        // Attached inside the transaction, so the balance and the rows come from one state of the
        // cash book, which is only read: another computer may write it again once this ends.
        if (!db.attach(accounts::arquivoCaixa))
            return db.status();
        const platform::ReadResult<accounts::TotaisDoCaixa> totais =
            accounts::totaisDoCaixa(db, inicioDoSaldo, fim);
        if (!totais.ok())
            return totais.status();
        const std::optional<platform::Money> doCaixa = totais->saldo();
        // A balance that cannot be held as Money refuses the print instead of staging a wrong
        // total.
        if (!doCaixa)
            return {platform::DataError::Refused, QStringLiteral("cash-book balance beyond the largest amount")};
        textoLido = textoDoSaldo(*doCaixa);

        const platform::RecordTable<LinhaRelatorioCaixa> &tabela = tabelaRelatorioCaixa();
        const QString destino = db.table(esquema.fileName, tabela.table);
        const QString origem = accounts::tabelaLancamento().nameIn(db);
        if (destino.isEmpty() || origem.isEmpty())
            return tabela.notOnConnection();
        // The table is emptied before the period is checked, so an invalid or reversed period
        // commits an empty table.
        if (!db.exec(QStringLiteral("DELETE FROM %1").arg(destino)))
            return db.status();
        if (!inicio.isValid() || !fim.isValid() || inicio > fim)
            return tx.commit() ? platform::DataStatus{} : db.status();

        // One statement copies the period's entries, column for column as reading each entry and
        // writing its row would store it: a print of a busy month stages thousands of rows.
        const auto texto = platform::columnReadAsText;
        // The kind as reading it compares it: exactly.
        const QString doTipo = QStringLiteral("A2 = ? COLLATE BINARY");
        // Values are bound in the order their placeholders appear in the final statement: DI, DF
        // and SALDO first, then L, DE, CR, the period, and the kind's filter. Each append below
        // must keep that order.
        QVariantList valores{diaDoPeriodo(inicio), diaDoPeriodo(fim), textoLido};
        QString tipoDaLinha;
        if (tipo == TipoRelatorioCaixa::PorPlano) {
            tipoDaLinha = QStringLiteral("?");
            // In the plan report, L carries the plan itself, and a null plan is bound as an empty
            // string.
            valores << (plano.isNull() ? QStringLiteral("") : plano);
        } else {
            // %1 appears twice, so this adds two placeholders. They take the debit kind and then
            // the credit kind, and any other A2 leaves L empty.
            tipoDaLinha = QStringLiteral("CASE WHEN %1 THEN 'D' WHEN %1 THEN 'C' ELSE '' END").arg(doTipo);
            valores << accounts::lancamentoDebito << accounts::lancamentoCredito;
        }
        const QString valor = platform::columnReadAsMoney(QStringLiteral("A5"));
        // These two values feed the doTipo placeholders of DE and CR. A debit entry therefore
        // fills DE and leaves CR null, and a credit entry does the reverse.
        valores << accounts::lancamentoDebito << accounts::lancamentoCredito;
        const QStringList linha{
            texto(QStringLiteral("codigo")),
            platform::columnReadAsDate(QStringLiteral("A1")),
            texto(QStringLiteral("A2")),
            texto(QStringLiteral("A3")),
            texto(QStringLiteral("A4")),
            texto(QStringLiteral("A6")),
            QStringLiteral("?"), // DI
            QStringLiteral("?"), // DF
            texto(QStringLiteral("NOME")),
            QStringLiteral("?"), // SALDO
            tipoDaLinha,
            QStringLiteral("CASE WHEN %1 THEN %2 END").arg(doTipo, valor), // DE
            QStringLiteral("CASE WHEN %1 THEN %2 END").arg(doTipo, valor), // CR
        };
        QString condicao = QStringLiteral("A1 BETWEEN ? AND ?");
        // Both bounds are inclusive, so an entry on the last day is kept.
        valores << platform::isoDate(inicio) << platform::isoDate(fim);
        switch (tipo) {
        case TipoRelatorioCaixa::Completo:
            break;
        case TipoRelatorioCaixa::SomenteDebitos:
            condicao += QStringLiteral(" AND ") + doTipo;
            valores << accounts::lancamentoDebito;
            break;
        case TipoRelatorioCaixa::SomenteCreditos:
            condicao += QStringLiteral(" AND ") + doTipo;
            valores << accounts::lancamentoCredito;
            break;
        case TipoRelatorioCaixa::PorPlano:
            // Compared exactly: the column itself ignores letter case.
            condicao += QStringLiteral(" AND PLANO = ? COLLATE BINARY");
            valores << (plano.isNull() ? QStringLiteral("") : plano);
            break;
        }
        // Ordering by day and then code makes the insertion order the report order, which
        // linhasPreparadas recovers through rowid.
        const QString inclui = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 ORDER BY A1, codigo")
                                   .arg(destino, tabela.writtenNames().join(QStringLiteral(", ")),
                                        linha.join(QStringLiteral(", ")), origem, condicao);
        if (!db.exec(inclui, valores))
            return db.status();
        if (!tx.commit())
            return db.status();
        return {};
    });
    // The balance is written only on success, and only when a pointer was given.
    if (escrito.ok() && saldo)
        *saldo = textoLido;
    return escrito;
}

platform::ReadResult<QList<LinhaRelatorioCaixa>> linhasPreparadas()
{
    Database db(caminhoDoRelatorioCaixa());
    if (!db.ok())
        return platform::ReadResult<QList<LinhaRelatorioCaixa>>::failed(db.status());
    // rowid order reproduces the order in which the rows were inserted: by day, then by code.
    const platform::Rows rows = db.select(tabelaRelatorioCaixa().select() + QStringLiteral(" ORDER BY rowid"));
    return {db, tabelaRelatorioCaixa().readAll(rows)};
}

platform::ReadResult<std::optional<QString>> escolaDasLinhasPreparadas()
{
    // Scans the staged rows for the first one whose NOME is filled.
    return platform::firstFilledText(caminhoDoRelatorioCaixa(), tabelaRelatorioCaixa(), QStringLiteral("NOME"));
}

} // namespace cash
