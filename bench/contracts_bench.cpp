// The contracts: the contract window open, a contract composed, saved, reopened by the search's
// hand-over, and the search of a month.

#include "bench/group.h"
#include "bench/school.h"

#include "contracts/contra.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "platform/dates.h"
#include "platform/sqlite_handle.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace bench {

namespace {

// Times the contract window's look-up, save and hand-over, and the search window's month, each
// beside C API statements on the program's own connection to the contracts file.
class ContractWindows : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        contrato = platform::windows().show<contracts::contra>(janelas::contra);
        if (!contrato || !showActive(contrato) || !services.quiet())
            return notReady("the contract window did not open");
        // Closes every popup still open, then the search window if there is one, before bringing
        // the contract window back. The copied pointer keeps the restorer on this window.
        const auto backToContract = [contrato = contrato] {
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *search = platform::windows().find(janelas::peconsi))
                search->close();
            showActive(contrato);
        };
        return {
            {"contra: student's name given, Tab (look-up)",
             [&](int i) {
                 // A1 takes focus first, so the Tab key leaves it as it would after typing.
                 contrato->A1->setFocus();
                 contrato->A1->setEditText(studentName(someStudent(i)));
                 QTest::keyClick(contrato->A1, Qt::Key_Tab);
                 // The look-up fills A4 with the student's address: student 1234 gives "Rua das
                 // Flores, 334".
                 return contrato->A4->text() == QStringLiteral("Rua das Flores, %1").arg(someStudent(i) % 900)
                        && services.quiet();
             },
             {}, 1, backToContract},
            {"  C API look-up by name, open connection",
             [&](int i) { return oneRowNamed(studentByName.rows({studentName(someStudent(i))}), studentName(someStudent(i))); },
             {}, -1},
            {"contra: \"> Novo\", a name, \"> Grava\" (new code)",
             [&](int i) {
                 // NovoContrato proposes a code. The save must keep that code, report only
                 // "Operação realizada" and show the saved contract.
                 contrato->NovoContrato();
                 contrato->A1->setEditText(studentName(someStudent(i)));
                 const QString proposed = contrato->CODIGO->text();
                 contrato->Grava();
                 return services.toldOnly(QStringLiteral("Operação realizada")) && contrato->CODIGO->text() == proposed
                        && contrato->mostraContratoGravado();
             },
             {}, 3, backToContract},
            {"  C API: highest code, insert, in one transaction",
             [&](int i) {
                 // Uses the connection the Prepared members run on, so the transaction covers
                 // reading the highest code and the insert.
                 if (sqlite3_exec(consiHandle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                     return false;
                 const auto highest = highestCode.rows({});
                 contracts::Contrato c = contractOf(someContract(i));
                 // Dated as the window dates its save, on the bench's today: a stored contract's own
                 // day may fall in the month the search counts, and each repetition would add one.
                 c.DATA = services.today();
                 // The next code, padded with zeros to digitosDoCodigo digits. An empty file reads
                 // MAX as an empty text, that is 0, so its first code is 1.
                 c.CODIGO = QStringLiteral("%1").arg(highest ? highest->first().first().toLongLong() + 1 : 1,
                                                     contracts::digitosDoCodigo, 10, QLatin1Char('0'));
                 // Nothing is inserted after a failed read; the transaction is rolled back and the
                 // row fails.
                 const bool inserted = highest && insertContract.rows(contracts::tabelaContrato().values(c)).has_value();
                 return sqlite3_exec(consiHandle, inserted ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK
                        && inserted;
             },
             {}, -1},
            {"contra: a contract handed over by its code",
             [&](int i) {
                 // The window must show student c × studentsPerContract for contract c: with 2
                 // students per contract, contract 5 shows student 10.
                 contrato->recebeContrato(codeOf(someContract(i)));
                 return contrato->CODIGO->text() == codeOf(someContract(i))
                        && contrato->A1->currentText() == studentName(someContract(i) * studentsPerContract)
                        && services.quiet();
             },
             {}, 5},
            {"  C API: the contract by its code",
             [&](int i) {
                 const auto rows = contractByCode.rows({codeOf(someContract(i))});
                 return rows && rows->size() == 1;
             },
             {}, -1},
            {"peconsi: a month, \"< BUSCA\", painted",
             [&](int) {
                 // Pesquisa opens the search window, found here by name. Its grid must hold one
                 // row more than the month's contracts.
                 contrato->Pesquisa();
                 auto *search = platform::windows().find<contracts::peconsi>(janelas::peconsi);
                 if (!search)
                     return false;
                 search->D1->setDate(contractMonthStart);
                 search->D2->setDate(contractMonthEnd);
                 search->Command1->click();
                 return paintedNow(search) && search->Grid1->rows() == contractsOfMonth + 1 && services.quiet();
             },
             {}, 7, backToContract},
            {"  C API: the contracts of a month",
             [&](int) {
                 const auto rows = contractsOfPeriod.rows({platform::isoDate(contractMonthStart), platform::isoDate(contractMonthEnd)});
                 return rows && rows->size() == contractsOfMonth;
             },
             {}, -1},
        };
    }

private:
    // With 50 contracts, i = 0 gives 13 and i = 1 gives 7932 % 50 = 32.
    int someContract(int i) const { return (i * 7919 + 13) % contractCount; }
    // Codes count from 1, so contract 0 has code 1, padded with zeros.
    static QString codeOf(int c)
    {
        return QStringLiteral("%1").arg(c + 1, contracts::digitosDoCodigo, 10, QLatin1Char('0'));
    }

    // At least 1, so someContract never divides by zero. Integer division drops the leftover
    // students.
    const int contractCount = std::max(1, students / studentsPerContract);
    contracts::contra *contrato = nullptr;
    platform::Database consi{contracts::arquivoContratos};
    Prepared contractByCode{consi, contracts::tabelaContrato().select() + QStringLiteral(" WHERE CODIGO = ?")};
    Prepared contractsOfPeriod{consi, contracts::tabelaContrato().select()
                                          + QStringLiteral(" WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid")};
    // CAST makes MAX compare the codes as numbers.
    Prepared highestCode{consi, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER)) FROM consi")};
    Prepared insertContract{consi, contracts::tabelaContrato().insertStatement()};
    // A month before the bench's today, so that the contracts the bench saves stay out of it.
    const QDate contractMonthStart{2023, 6, 1};
    const QDate contractMonthEnd{2023, 6, 30};
    // Counts the generated contracts dated within June 2023, both ends included.
    const int contractsOfMonth = [this] {
        int n = 0;
        for (int c = 0; c < contractCount; ++c)
            n += contractDay(c) >= contractMonthStart && contractDay(c) <= contractMonthEnd ? 1 : 0;
        return n;
    }();
    // Declared after consi, so the handle comes from a connection already built. It is the same
    // connection the Prepared members run on.
    sqlite3 *const consiHandle = platform::sqliteHandle(consi);
};

} // namespace

std::unique_ptr<Group> contractWindows(Bench &bench)
{
    return std::make_unique<ContractWindows>(bench);
}

} // namespace bench
