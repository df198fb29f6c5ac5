/*
 * Tests the student search window as the student window drives it. Each test stores students with
 * registrations::incluiAluno into the folder that begin() prepares. It then opens ALUNOS by name,
 * clicks its button to open PESALUNO, types into NOME and presses Enter. Finally it checks the
 * list in DBGrid1, what was copied back into ALUNOS, and the messages recorded by services(). The
 * window factories are registered in init, after begin(), and every lookup by name depends on
 * them.
 */
#include "platform/database.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/desktop/window_registry.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "registrations/pesaluno.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using platform::windows;
using registrations::ALUNOS;
using registrations::Aluno;
using registrations::PESALUNO;

namespace {

// Sets only the number (C1) and the name (C2); every other field keeps its default, so a test sets
// just the fields it checks.
Aluno aluno(const QString &numero, const QString &nome)
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    return a;
}

// A result other than Feita records a failure, but QCOMPARE only returns from this helper, so the
// calling test goes on.
void guarda(const Aluno &a)
{
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// Column 1 holds the names under the header "Nome do Aluno(a)"; rows are read in display order, so
// comparisons also check the order.
QStringList nomesListados(const platform::BoundList *lista)
{
    QStringList nomes;
    for (int r = 0; r < lista->rows(); ++r)
        nomes << lista->shownText(r, 1);
    return nomes;
}

// Aims at the centre of the name cell of that row; the single click first makes the row current,
// as a user's first click would, before the double click.
void duploClique(platform::BoundList *lista, int linha)
{
    const QPoint ponto = lista->visualRect(lista->model()->index(linha, 1)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
}

} // namespace

class PesalunoTest : public QObject, public WindowTest {
    Q_OBJECT

    // Opened as the student window opens it.
    static PESALUNO *abrePesquisa(ALUNOS *alunos)
    {
        // The click must register PESALUNO, or the lookup by name returns nullptr and the caller's
        // QVERIFY or use fails; a window that does not become active only warns, since some checks
        // need no focus.
        QTest::mouseClick(alunos->SSCommand3, Qt::LeftButton);
        auto *w = windows().find<PESALUNO>(QStringLiteral("PESALUNO"));
        if (!w)
            return nullptr;
        if (!showActive(w))
            qWarning("the search window did not become active");
        return w;
    }

    // Types into NOME and leaves it with Enter, which puts the focus on the list.
    static void pesquisa(PESALUNO *w, const QString &texto)
    {
        // typeOver replaces whatever NOME held, so a search never appends to the previous text.
        typeOver(w->NOME, texto);
        QTest::keyClick(w->NOME, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // The date check in pickCopiesEveryField depends on this locale: 3 Feb 2001 must show as
        // 03/02/2001.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Only the student and options schemas exist, so no other register's files are present.
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes()}));
        // The factories let openByName create the windows, and let a pick recreate ALUNOS after it
        // was closed.
        windows().add(QStringLiteral("ALUNOS"), [] { return new ALUNOS; });
        windows().add(QStringLiteral("PESALUNO"), [] { return new PESALUNO; });
    }

    void cleanup() { finish(); }

    void opensEmptyAndAnEmptyNameChangesNothing()
    {
        // A student exists, yet the list starts with 0 rows: it is filled only by a search, and an
        // empty NOME searches nothing.
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        PESALUNO *w = abrePesquisa(openByName<ALUNOS>(QStringLiteral("ALUNOS")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pesquisa"));
        QCOMPARE(w->DBGrid1->rows(), 0);
        QCOMPARE(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Número"));
        QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Aluno(a)"));
        QCOMPARE(QApplication::focusWidget(), w->NOME);
        QTest::keyClick(w->NOME, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->DBGrid1);
        QCOMPARE(w->DBGrid1->rows(), 0);

        // After a search, leaving NOME empty keeps the list.
        pesquisa(w, QStringLiteral("an"));
        // "an" matches "Ana" regardless of case, giving the single row that the empty NOME must
        // then keep.
        QCOMPARE(w->DBGrid1->rows(), 1);
        w->NOME->setFocus();
        w->NOME->clear();
        leave(w->NOME);
        QCOMPARE(w->DBGrid1->rows(), 1);
        QVERIFY(services().messages().isEmpty());
    }

    // The typed text is found anywhere in a name; letter case does not count, accented capitals
    // included; accents do; the typed wildcards keep their meaning; quotes are mere characters.
    void contains_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("listados");
        QTest::newRow("lower case finds capitals") << "joão" << QStringList{"JOÃO DA SILVA", "Maria João", "joão pedro"};
        // "JOAO" has no tilde, so it misses the three names with "ã" and finds only the unaccented
        // one.
        QTest::newRow("accents count") << "JOAO" << QStringList{"Joao Sem Acento"};
        QTest::newRow("inside a name") << "ria" << QStringList{"Maria João", "Valéria O'Brien"};
        // "?" stands for exactly one character, so "j?ão" matches the "joão" in three names,
        // whatever the case.
        QTest::newRow("one character") << "j?ão" << QStringList{"JOÃO DA SILVA", "Maria João", "joão pedro"};
        // "#" stands for one digit; "Turma 2 Aluno" is the only name with a digit.
        QTest::newRow("a digit") << "#" << QStringList{"Turma 2 Aluno"};
        // The set matches a "b" or a "z" anywhere, ignoring case: "O'Brien" by its B, and "Zé
        // \"Bola\"" by its Z and its b.
        QTest::newRow("a set") << "[bz]" << QStringList{"Valéria O'Brien", "Zé \"Bola\""};
        QTest::newRow("a single quote") << "o'b" << QStringList{"Valéria O'Brien"};
        QTest::newRow("a double quote") << "\"bola\"" << QStringList{"Zé \"Bola\""};
        // No stored name contains this text, so an empty list shows the quotes were matched as
        // characters.
        QTest::newRow("injection is text") << "' OR '1'='1" << QStringList{};
        QTest::newRow("nothing found") << "xyz" << QStringList{};
    }

    void contains()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, listados);
        // The same seven students are stored for every data row, numbered 0001 to 0007.
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("JOÃO DA SILVA")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Maria João")));
        guarda(aluno(QStringLiteral("0003"), QStringLiteral("Joao Sem Acento")));
        guarda(aluno(QStringLiteral("0004"), QStringLiteral("Valéria O'Brien")));
        guarda(aluno(QStringLiteral("0005"), QStringLiteral("Zé \"Bola\"")));
        guarda(aluno(QStringLiteral("0006"), QStringLiteral("joão pedro")));
        guarda(aluno(QStringLiteral("0007"), QStringLiteral("Turma 2 Aluno")));
        PESALUNO *w = abrePesquisa(openByName<ALUNOS>(QStringLiteral("ALUNOS")));
        pesquisa(w, digitado);
        // Focus moves to the list even when nothing is found.
        QCOMPARE(QApplication::focusWidget(), w->DBGrid1);
        QCOMPARE(nomesListados(w->DBGrid1), listados);
        QVERIFY(services().messages().isEmpty());
    }

    // Enter on the list, or a double click, copies the student of that row into the student
    // window (every field, the empty ones too, and the photograph) and closes the search. The
    // student window keeps its tab, its focus and its tabs' grids.
    void pickCopiesEveryField_data()
    {
        QTest::addColumn<bool>("duplo");
        QTest::newRow("enter") << false;
        QTest::newRow("double click") << true;
    }

    void pickCopiesEveryField()
    {
        QFETCH(bool, duplo);
        Aluno ana = aluno(QStringLiteral("0001"), QStringLiteral("Ana Souza"));
        // These fields are set only for Ana; once Beatriz is picked they must come back empty,
        // which proves empty fields are copied too.
        ana.C6 = QStringLiteral("Recife");
        ana.C39 = QStringLiteral("Pai da Ana");
        ana.C40 = QStringLiteral("Mãe da Ana");
        ana.M29 = QStringLiteral("ana.jpg");
        guarda(ana);
        Aluno bia = aluno(QStringLiteral("0002"), QStringLiteral("Ana Beatriz"));
        bia.C3 = QDate(2001, 2, 3);
        bia.C11 = QStringLiteral("123.456.789-09");
        bia.C13 = QStringLiteral("FEM.");
        bia.C20 = QStringLiteral("Rádio");
        bia.C21 = QStringLiteral("uma\nduas");
        guarda(bia);
        // The photograph is written as PNG data under the name ana.jpg; it must load, since
        // loading Ana has to show a picture.
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        QImage foto(10, 10, QImage::Format_RGB32);
        foto.fill(Qt::green);
        QVERIFY(foto.save(folder().filePath(QStringLiteral("fotos/ana.jpg")), "PNG"));

        ALUNOS *alunos = openByName<ALUNOS>(QStringLiteral("ALUNOS"));
        alunos->C1->setText(QStringLiteral("0001"));
        alunos->carregaPorNumero();
        QVERIFY(!alunos->IMG1->pixmap().isNull());
        // The extra row must still be there after the pick, which the later check of 2 rows shows:
        // picking leaves the tabs' grids alone.
        alunos->Grid2->addItem({QStringLiteral("da busca anterior")});
        // The tab is changed and brought back to 0, so a later index of 0 is the kept value, not a
        // fresh default.
        alunos->SSTab1->setCurrentIndex(2);
        alunos->SSTab1->setCurrentIndex(0);
        alunos->C9->setFocus();

        PESALUNO *w = abrePesquisa(alunos);
        pesquisa(w, QStringLiteral("ana"));
        // Row 1 is Ana Beatriz (0002), the student that both the double click and Down then Enter
        // pick.
        QCOMPARE(nomesListados(w->DBGrid1), (QStringList{"Ana Souza", "Ana Beatriz"}));
        // The Enter that left NOME picked nothing.
        QVERIFY(w->isVisible());
        if (duplo) {
            duploClique(w->DBGrid1, 1);
        } else {
            // Down moves from row 0 to row 1, so the list starts on its first row.
            QTest::keyClick(w->DBGrid1, Qt::Key_Down);
            QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        }
        // QTRY waits, because the registry may drop the window only after the event loop runs.
        QTRY_VERIFY(!windows().find(QStringLiteral("PESALUNO")));

        QCOMPARE(alunos->C1->text(), QStringLiteral("0002"));
        QCOMPARE(alunos->C2->currentText(), QStringLiteral("Ana Beatriz"));
        QCOMPARE(alunos->C3->text(), QStringLiteral("03/02/2001"));
        QCOMPARE(alunos->C11->text(), QStringLiteral("123.456.789-09"));
        QCOMPARE(alunos->C13->currentText(), QStringLiteral("FEM."));
        QCOMPARE(alunos->C20->currentText(), QStringLiteral("Rádio"));
        QCOMPARE(alunos->C21->toPlainText(), QStringLiteral("uma\nduas"));
        QCOMPARE(alunos->C6->text(), QString());
        QCOMPARE(alunos->C39->text(), QString());
        QCOMPARE(alunos->C40->text(), QString());
        QCOMPARE(alunos->M29->text(), QString());
        QVERIFY(alunos->IMG1->pixmap().isNull());
        QCOMPARE(alunos->Grid2->rows(), 2);
        QCOMPARE(alunos->SSTab1->currentIndex(), 0);
        QVERIFY(services().messages().isEmpty());
    }

    // The list was filled before the student was deleted: nothing is copied, the user is told, and
    // the search stays.
    void aDeletedStudentIsNotCopied()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS *alunos = openByName<ALUNOS>(QStringLiteral("ALUNOS"));
        alunos->C2->setEditText(QStringLiteral("antes"));
        PESALUNO *w = abrePesquisa(alunos);
        pesquisa(w, QStringLiteral("ana"));
        QCOMPARE(w->DBGrid1->rows(), 1);
        // Deleting after the search leaves a stale row that points to no stored student.
        QCOMPARE(registrations::excluiAluno(QStringLiteral("0001"), QStringLiteral("Ana")).resultado,
                 registrations::GravacaoAluno::Feita);
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        // Letting queued events run makes sure the window truly stays open, rather than a deferred
        // close not having run yet.
        QCoreApplication::processEvents();
        QCOMPARE(windows().find(QStringLiteral("PESALUNO")), w);
        QVERIFY(w->isVisible());
        QCOMPARE(alunos->C2->currentText(), QStringLiteral("antes"));
        QCOMPARE(services().messages().size(), 1);
        // Only this one message is shown, and the edited name "antes" is not touched.
        QCOMPARE(services().lastMessage(), shell::linhaMudouEmOutroComputador);
    }

    void voltaClosesWithoutCopying()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS *alunos = openByName<ALUNOS>(QStringLiteral("ALUNOS"));
        // The number that ALUNOS shows on opening is kept to prove leaving puts nothing back.
        const QString proposto = alunos->C1->text();
        PESALUNO *w = abrePesquisa(alunos);
        pesquisa(w, QStringLiteral("ana"));
        // Command1 closes the search; neither field in ALUNOS changes.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QTRY_VERIFY(!windows().find(QStringLiteral("PESALUNO")));
        QCOMPARE(alunos->C1->text(), proposto);
        QCOMPARE(alunos->C2->currentText(), QString());
    }

    // Picking after the student window was closed opens it again with the student.
    void pickWithTheStudentWindowClosed()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS *alunos = openByName<ALUNOS>(QStringLiteral("ALUNOS"));
        PESALUNO *w = abrePesquisa(alunos);
        // The student window is closed while the search stays; QTRY waits until the registry has
        // dropped it.
        alunos->close();
        QTRY_VERIFY(!windows().find(QStringLiteral("ALUNOS")));
        // Closing ALUNOS can take activation away, so the search is made active again before
        // typing.
        QVERIFY(showActive(w));
        pesquisa(w, QStringLiteral("ana"));
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        // The pick opened a new ALUNOS through the factory registered in init and loaded Ana into
        // it.
        auto *reaberta = windows().find<ALUNOS>(QStringLiteral("ALUNOS"));
        QVERIFY(reaberta);
        QVERIFY(reaberta->isVisible());
        QCOMPARE(reaberta->C2->currentText(), QStringLiteral("Ana"));
    }

    void aMissingFileIsTold()
    {
        ALUNOS *alunos = openByName<ALUNOS>(QStringLiteral("ALUNOS"));
        PESALUNO *w = abrePesquisa(alunos);
        // The file is removed after both windows opened, so the failure comes at search time, not
        // on opening.
        QVERIFY(QFile::remove(folder().filePath(registrations::arquivoAlunos)));
        pesquisa(w, QStringLiteral("ana"));
        QCOMPARE(services().messages().size(), 1);
        // Only the start of the message is fixed; what follows is not checked, and the list stays
        // at 0 rows.
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível pesquisar os alunos.")));
        QCOMPARE(w->DBGrid1->rows(), 0);
    }
};

// Provides main, running init before and cleanup after each test and each data row.
QTEST_MAIN(PesalunoTest)
#include "tst_pesaluno.moc"
