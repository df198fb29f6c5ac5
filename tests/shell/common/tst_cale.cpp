/*
 * Tests the calendar dialog Cale and the free functions behind it: moving the selected date by
 * key, laying a month out on a seven-column sheet, finding the day under a point, and placing the
 * dialog under the field it serves. Before each test, WindowTest's begin() must succeed and
 * services() fixes today at 15 March 2024; finish() runs after each test. The widget tests drive
 * Cale with QTest key and mouse events on picMonth and on the month labels. They then read
 * dataSelecionada, the lblMonth heading, aceito and resultado.
 */
#include "shell/common/cale.h"
#include "window_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using shell::Cale;
using shell::CelulaDoDia;

// Lets CelulaDoDia serve as a QTest data column. The toString below lets QCOMPARE print a failing
// cell readably.
Q_DECLARE_METATYPE(shell::CelulaDoDia)

namespace shell {
// QTest finds this overload in shell's namespace when a comparison of two cells fails. qstrdup
// gives it a heap copy, which QTest deletes after printing.
char *toString(const CelulaDoDia &celula)
{
    return qstrdup(QStringLiteral("dia %1 (coluna %2, linha %3%4%5)")
                       .arg(celula.dia)
                       .arg(celula.coluna)
                       .arg(celula.linha)
                       .arg(celula.negrito ? QStringLiteral(", negrito") : QString(),
                            celula.vermelho ? QStringLiteral(", vermelho") : QString())
                       .toUtf8()
                       .constData());
}
} // namespace shell

namespace {

// The centre of a day's cell on the sheet, in the sheet's pixels.
QPoint centroDoDia(const Cale &cale, int dia)
{
    // posicao counts cells from the sheet's top-left. March 2024 starts in column 5, so day 20 is
    // position 24, which is column 3, row 3. With 274x200 cells this gives x (822+137)/15 = 63 and
    // y (600+100)/15 = 46. The division by 15 turns the cell's units into the sheet's pixels.
    const int posicao = shell::posicaoDoPrimeiroDia(cale.dataSelecionada()) + dia - 1;
    const QSize c = cale.celula();
    return QPoint((posicao % 7 * c.width() + c.width() / 2) / 15, (posicao / 7 * c.height() + c.height() / 2) / 15);
}

// A real double click as a widget receives it: the first press and release, then the double click.
void duploClique(QWidget *widget, const QPoint &ponto = QPoint())
{
    // mouseDClick alone sends only the double-click event. The click before it supplies the press
    // and release that a widget receives first.
    QTest::mouseClick(widget, Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, ponto);
}

QLineEdit *campoEm(QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    // The field sits at a fixed place in its parent, so the placement checks differ only by what
    // surrounds it.
    campo->setGeometry(200, 80, 81, 21);
    return campo;
}

} // namespace

class CaleTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(begin());
        // Fixing today matters wherever a missing date falls back to today, as in
        // aFieldWithoutADateOpensOnToday.
        services().setToday(QDate(2024, 3, 15));
    }

    void cleanup() { finish(); }

    void keysMoveTheSelection_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QDate>("esperada");
        // PageDown and PageUp keep the day of the month but clamp it to the new month's length: 31
        // January 2024 gives 29 February, and 31 January 2023 gives 28 February. Arrows move a day
        // left or right and a week up or down, crossing months and years.
        QTest::newRow("PgDn into a leap February") << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << QDate(2024, 2, 29);
        QTest::newRow("PgDn into a common February") << QDate(2023, 1, 31) << int(Qt::Key_PageDown) << QDate(2023, 2, 28);
        QTest::newRow("PgUp into February") << QDate(2024, 3, 31) << int(Qt::Key_PageUp) << QDate(2024, 2, 29);
        QTest::newRow("PgDn to a shorter month") << QDate(2024, 5, 31) << int(Qt::Key_PageDown) << QDate(2024, 6, 30);
        QTest::newRow("PgDn across the year") << QDate(2023, 12, 31) << int(Qt::Key_PageDown) << QDate(2024, 1, 31);
        QTest::newRow("PgUp across the year") << QDate(2024, 1, 15) << int(Qt::Key_PageUp) << QDate(2023, 12, 15);
        QTest::newRow("Right within the month") << QDate(2024, 1, 10) << int(Qt::Key_Right) << QDate(2024, 1, 11);
        QTest::newRow("Right on the month's last day") << QDate(2024, 2, 29) << int(Qt::Key_Right) << QDate(2024, 3, 1);
        QTest::newRow("Right on New Year's Eve") << QDate(2023, 12, 31) << int(Qt::Key_Right) << QDate(2024, 1, 1);
        QTest::newRow("Left on New Year's Day") << QDate(2024, 1, 1) << int(Qt::Key_Left) << QDate(2023, 12, 31);
        QTest::newRow("Down a week into March") << QDate(2024, 2, 28) << int(Qt::Key_Down) << QDate(2024, 3, 6);
        QTest::newRow("Up a week across the year") << QDate(2024, 1, 3) << int(Qt::Key_Up) << QDate(2023, 12, 27);
        // At the last date QDate can hold, the answer is the same date as a value, not an empty
        // optional.
        QTest::newRow("no move past the year 9999") << QDate(9999, 12, 31) << int(Qt::Key_Right) << QDate(9999, 12, 31);
    }

    void keysMoveTheSelection()
    {
        QFETCH(QDate, inicio);
        QFETCH(int, tecla);
        QFETCH(QDate, esperada);
        // A key that moves the date gives the new date in an optional; other keys give an empty
        // optional (next test).
        QCOMPARE(shell::dataAposTecla(inicio, tecla), std::optional<QDate>(esperada));
    }

    void otherKeysMoveNothing()
    {
        for (int tecla : {int(Qt::Key_A), int(Qt::Key_Home), int(Qt::Key_End), int(Qt::Key_Space)})
            QVERIFY(!shell::dataAposTecla(QDate(2024, 1, 10), tecla));
    }

    void keysOnTheSheetRepaintTheHeading()
    {
        Cale cale;
        cale.prepara(QDate(2024, 1, 31));
        cale.show();
        QCOMPARE(cale.lblMonth->text(), QStringLiteral("janeiro 2024"));
        QTest::keyClick(cale.picMonth, Qt::Key_PageDown);
        // After each move the heading shows the month name in small letters, followed by the year.
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 2, 29));
        QCOMPARE(cale.lblMonth->text(), QStringLiteral("fevereiro 2024"));
        // Shift, Ctrl and Alt are not looked at.
        QTest::keyClick(cale.picMonth, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 3, 1));
        QCOMPARE(cale.lblMonth->text(), QStringLiteral("março 2024"));
        // Home and a digit key leave the date as it was and do not close the dialog.
        QTest::keyClick(cale.picMonth, Qt::Key_Home);
        QTest::keyClick(cale.picMonth, Qt::Key_5);
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 3, 1));
        QVERIFY(cale.isVisible());
    }

    void monthSheetLayout_data()
    {
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<CelulaDoDia>("primeiro");
        QTest::addColumn<CelulaDoDia>("ultimo");
        // September 2024 starts on a Sunday, March 2025 (31 days) on a Saturday.
        QTest::newRow("first day a Sunday") << QDate(2024, 9, 10) << CelulaDoDia{1, 0, 0, false, true}
                                            << CelulaDoDia{30, 1, 4, false, false};
        QTest::newRow("31 days from a Saturday") << QDate(2025, 3, 1) << CelulaDoDia{1, 6, 0, false, false}
                                                 << CelulaDoDia{31, 1, 5, false, false};
        QTest::newRow("February in four rows") << QDate(2015, 2, 1) << CelulaDoDia{1, 0, 0, false, true}
                                               << CelulaDoDia{28, 6, 3, false, false};
    }

    void monthSheetLayout()
    {
        QFETCH(QDate, mes);
        QFETCH(CelulaDoDia, primeiro);
        QFETCH(CelulaDoDia, ultimo);
        // celulasDoMes returns one cell per day, with its fields in the order dia, coluna, linha,
        // negrito, vermelho. Column 0 is Sunday and rows count from 0. February 2015 starts on a
        // Sunday and fills exactly four rows.
        const QList<CelulaDoDia> celulas = shell::celulasDoMes(mes, QDate(2024, 3, 15));
        QCOMPARE(celulas.size(), mes.daysInMonth());
        QCOMPARE(celulas.first(), primeiro);
        QCOMPARE(celulas.last(), ultimo);
        // A cell is red exactly when it is in column 0.
        for (const CelulaDoDia &celula : celulas)
            QCOMPARE(celula.vermelho, celula.coluna == 0);
    }

    void todayIsBoldOnlyInItsOwnMonth()
    {
        const QDate hoje(2024, 3, 15);
        // Collects the bold days. Today is bold only in its own month of its own year, so April
        // 2024 and March 2023 have none.
        const auto negritos = [&](const QDate &mes) {
            QList<int> dias;
            for (const CelulaDoDia &celula : shell::celulasDoMes(mes, hoje))
                if (celula.negrito)
                    dias.append(celula.dia);
            return dias;
        };
        QCOMPARE(negritos(QDate(2024, 3, 2)), QList<int>{15});
        QVERIFY(negritos(QDate(2024, 4, 15)).isEmpty());
        QVERIFY(negritos(QDate(2023, 3, 15)).isEmpty());
    }

    void cellsAreSplitFromTheSheet()
    {
        // A fresh Cale's cell must be the split of a 1935x1215 sheet.
        QCOMPARE(shell::tamanhoDaCelula(QSize(1935, 1215)), QSize(274, 200));
        Cale cale;
        QCOMPARE(cale.celula(), QSize(274, 200));
    }

    void dayUnderAPoint_data()
    {
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<int>("dia");
        // March 2024 starts on a Friday (column 5) and its 31st falls in row 5, column 0.
        QTest::newRow("first day") << QPoint(5 * 274 + 10, 10) << 1;
        // Points fall into cells by integer division, so the last pixel of column 4, at
        // (4*274+273, 199), is still the empty cell before the 1st.
        QTest::newRow("cell before the first day") << QPoint(4 * 274 + 273, 199) << 0;
        // The point (0, 200) is row 1, column 0, position 7. With the first day in column 5 that
        // is day 7 - 5 + 1 = 3.
        QTest::newRow("top-left corner of a row") << QPoint(0, 200) << 3;
        QTest::newRow("last day") << QPoint(10, 5 * 200 + 10) << 31;
        QTest::newRow("cell after the last day") << QPoint(274, 5 * 200 + 10) << 0;
        // Points past the seventh column or below the sixth row give 0, as empty cells do.
        QTest::newRow("sliver right of the seventh column") << QPoint(7 * 274 + 2, 210) << 0;
        QTest::newRow("strip below the sixth row") << QPoint(10, 6 * 200 + 5) << 0;
    }

    void dayUnderAPoint()
    {
        QFETCH(QPoint, ponto);
        QFETCH(int, dia);
        // The date only picks the month; any day in March 2024 gives the same layout.
        QCOMPARE(shell::diaNoPonto(QDate(2024, 3, 20), ponto, QSize(274, 200)), dia);
    }

    void pressOnTheSheetSelectsADay()
    {
        Cale cale;
        cale.prepara(QDate(2024, 3, 10));
        cale.show();
        // A right-button press selects a day just as a left one does. A click on the empty cell at
        // (2, 2) keeps the selection, and neither accepts the dialog.
        QTest::mousePress(cale.picMonth, Qt::RightButton, {}, centroDoDia(cale, 20));
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 3, 20));
        QCOMPARE(cale.lblMonth->text(), QStringLiteral("março 2024"));
        QTest::mouseClick(cale.picMonth, Qt::LeftButton, {}, QPoint(2, 2)); // before the 1st
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 3, 20));
        QVERIFY(!cale.aceito());
    }

    void monthLabelsMoveOneMonthPerPressAndPerDoubleClick()
    {
        Cale cale;
        cale.prepara(QDate(2024, 3, 31));
        cale.show();
        // Each press on a month label moves one month and clamps the day: 31 March goes back to 29
        // February. The double click on lblNext counts twice, once for its click and once for the
        // double click, so 29 February becomes 29 April. A right click on the label does nothing.
        QTest::mouseClick(cale.lblPrev, Qt::LeftButton);
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 2, 29));
        QCOMPARE(cale.lblMonth->text(), QStringLiteral("fevereiro 2024"));
        duploClique(cale.lblNext);
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 4, 29));
        QTest::mouseClick(cale.lblNext, Qt::RightButton);
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 4, 29));
        QVERIFY(!cale.aceito());
    }

    void closingTheCalendar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QDate>("data");
        QTest::newRow("Enter") << "Enter" << true << QDate(2024, 1, 11);
        QTest::newRow("keypad Enter") << "keypad Enter" << true << QDate(2024, 1, 11);
        QTest::newRow("double click on a day") << "double click on the 20th" << true << QDate(2024, 1, 20);
        // A double click on an empty cell still accepts, keeping the 11th selected by Right.
        QTest::newRow("double click on an empty cell") << "double click on an empty cell" << true
                                                       << QDate(2024, 1, 11);
        QTest::newRow("Esc") << "Esc" << false << QDate(2024, 1, 10);
        QTest::newRow("close box") << "close box" << false << QDate(2024, 1, 10);
    }

    void closingTheCalendar()
    {
        QFETCH(QString, como);
        QFETCH(bool, aceito);
        QFETCH(QDate, data);

        // doCampo stands for the field's date. Right first moves the selection to the 11th, so
        // accepting ends on the 11th (or on the double-clicked 20th), while Esc and the close box
        // leave the 10th.
        QDate doCampo(2024, 1, 10);
        Cale cale;
        cale.prepara(doCampo);
        cale.show();
        QTest::keyClick(cale.picMonth, Qt::Key_Right);
        if (como == u"Enter")
            QTest::keyClick(cale.picMonth, Qt::Key_Return);
        else if (como == u"keypad Enter")
            QTest::keyClick(cale.picMonth, Qt::Key_Enter, Qt::KeypadModifier);
        else if (como == u"double click on the 20th")
            duploClique(cale.picMonth, centroDoDia(cale, 20));
        else if (como == u"double click on an empty cell")
            duploClique(cale.picMonth, QPoint(2, 2));
        else if (como == u"Esc")
            QTest::keyClick(cale.picMonth, Qt::Key_Escape);
        else
            cale.close();

        QVERIFY(!cale.isVisible());
        // resultado writes the selected date into its argument only when the dialog was accepted,
        // and returns whether it was.
        QCOMPARE(cale.resultado(doCampo), aceito);
        QCOMPARE(doCampo, data);
    }

    void captionAndStoredPlaceWithoutAField()
    {
        Cale cale;
        cale.prepara(QDate(2024, 1, 10));
        QCOMPARE(cale.windowTitle(), QStringLiteral("Calendário"));
        // Without a field, the dialog takes a stored place and a fixed size. Its caption is
        // "Calendário" unless one is given.
        QCOMPARE(cale.pos(), QPoint(271, 152));
        QCOMPARE(cale.size(), QSize(150, 132));

        Cale retorno;
        retorno.prepara(QDate(2024, 1, 10), QStringLiteral("Data Retorno"));
        QCOMPARE(retorno.windowTitle(), QStringLiteral("Data Retorno"));
    }

    void aFieldWithoutADateOpensOnToday()
    {
        Cale cale;
        cale.prepara(QDate());
        // An invalid date opens the dialog on today from services. When the dialog is not
        // accepted, the caller's date stays invalid.
        QCOMPARE(cale.dataSelecionada(), QDate(2024, 3, 15));
        QDate vazia;
        QVERIFY(!cale.resultado(vazia));
        QVERIFY(!vazia.isValid());
    }

    void placementUnderAField_data()
    {
        QTest::addColumn<QRect>("campo");
        QTest::addColumn<QPoint>("lugar");
        // The calendar's right edge meets the field's right edge and its top meets the field's
        // bottom: 3000+1215 - 2025 and 600+3000 - 1410 both give a width of 2190, and 1500+285
        // gives 1785.
        QTest::newRow("narrow field") << QRect(3000, 1500, 1215, 285) << QPoint(2025, 1785);
        QTest::newRow("field wider than the calendar") << QRect(600, 900, 3000, 300) << QPoint(1410, 1200);
    }

    void placementUnderAField()
    {
        QFETCH(QRect, campo);
        QFETCH(QPoint, lugar);
        QCOMPARE(shell::posicaoSobCampo(campo), lugar);
    }

    void opensUnderItsFieldWithAndWithoutAMenuBar()
    {
        QWidget semMenu;
        semMenu.setGeometry(100, 100, 400, 300);
        QLineEdit *campoSemMenu = campoEm(&semMenu);
        semMenu.show();

        QMainWindow comMenu;
        comMenu.menuBar()->addMenu(QStringLiteral("&Arquivo"));
        comMenu.setCentralWidget(new QWidget);
        QLineEdit *campoComMenu = campoEm(comMenu.centralWidget());
        comMenu.setGeometry(100, 100, 400, 300);
        comMenu.show();

        QWidget emGrupo;
        emGrupo.setGeometry(100, 100, 400, 300);
        auto *grupo = new QGroupBox(QStringLiteral("Período"), &emGrupo);
        grupo->setGeometry(40, 60, 320, 200);
        QLineEdit *campoEmGrupo = campoEm(grupo);
        emGrupo.show();

        for (QLineEdit *campo : {campoSemMenu, campoComMenu, campoEmGrupo}) {
            Cale cale;
            cale.prepara(QDate(2024, 1, 10), std::nullopt, campo);
            const QRect tela(campo->mapToGlobal(QPoint(0, 0)), campo->size());
            // In screen pixels the calendar's right edge sits 4 px past the field's and its top
            // lies just under the field. This holds in a plain window, under a menu bar and inside
            // a group box, because mapToGlobal adds each parent's offset.
            QCOMPARE(cale.pos(), QPoint(tela.right() + 1 - cale.width() + 4, tela.bottom() + 1));
        }

        Cale soltoSemMenu, soltoComMenu;
        soltoSemMenu.prepara(QDate(2024, 1, 10), std::nullopt, campoSemMenu);
        soltoComMenu.prepara(QDate(2024, 1, 10), std::nullopt, campoComMenu);
        QVERIFY(comMenu.menuBar()->height() > 0);
        // For fields at the same local place, the two calendars differ only by the menu bar's
        // height in y.
        QCOMPARE(soltoComMenu.y() - soltoSemMenu.y(), comMenu.menuBar()->height());
        QCOMPARE(soltoComMenu.x(), soltoSemMenu.x());
    }

    void getDateReplacesTheDateOnlyWhenAccepted_data()
    {
        QTest::addColumn<int>("fecho");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QDate>("data");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true << QDate(2024, 2, 10);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << QDate(2024, 1, 10);
    }

    void getDateReplacesTheDateOnlyWhenAccepted()
    {
        QFETCH(int, fecho);
        QFETCH(bool, aceito);
        QFETCH(QDate, data);

        QWidget janela;
        QLineEdit *campo = campoEm(&janela);
        janela.show();

        QString titulo;
        // GetDate runs modally, so this timer fires inside its event loop. It finds the Cale as
        // the active modal widget, records the caption, moves one month with PageDown, then closes
        // with the row's key. If no Cale is modal, it closes every window so the test cannot hang.
        QTimer::singleShot(0, this, [&] {
            auto *cale = qobject_cast<Cale *>(QApplication::activeModalWidget());
            if (!cale) {
                QApplication::closeAllWindows();
                return;
            }
            titulo = cale->windowTitle();
            QTest::keyClick(cale->picMonth, Qt::Key_PageDown);
            QTest::keyClick(cale->picMonth, Qt::Key(fecho));
        });
        QDate doCampo(2024, 1, 10);
        // GetDate returns whether the dialog was accepted and replaces doCampo only then: Enter
        // gives 10 February, while Esc keeps 10 January.
        QCOMPARE(Cale::GetDate(doCampo, QStringLiteral("Data Retorno"), campo), aceito);
        QCOMPARE(titulo, QStringLiteral("Data Retorno"));
        QCOMPARE(doCampo, data);
    }
};

QTEST_MAIN(CaleTest)
#include "tst_cale.moc"
