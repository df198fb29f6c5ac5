// The students: the records' look-ups, the next number, the contains-search and a grid's sort,
// then the student window as a person uses it.

#include "bench/group.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "app/programa.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/grid.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/numeracao.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace bench {

namespace {

// ---- A grid of many rows, sorted by a column of amounts.

constexpr int gridRows = 10000;

// Amounts as the account windows show them, with a few cells that are not numbers.
QStringList gridAmounts()
{
    QStringList cells;
    quint32 seed = 12345;
    for (int r = 0; r < gridRows; ++r) {
        seed = seed * 1103515245u + 12345u;
        const qint64 centavos = qint64((seed >> 8) % 10000000u);
        cells << (r % 97 == 0 ? QStringLiteral("isento") : platform::Money::fromUnits(centavos).format());
    }
    return cells;
}

// The sort the grid makes, done once per cell on plain texts: the floor a grid sort is compared with.
struct PlainKey {
    std::optional<platform::Money> number;
    QString text;
};

QList<int> plainSort(const QStringList &cells, Qt::SortOrder order)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
    QList<PlainKey> keys;
    keys.reserve(cells.size());
    for (const QString &cell : cells) {
        const QString t = cell.trimmed();
        const bool digit = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
        keys.append({digit && number.match(t).hasMatch() ? platform::Money::parse(t) : std::nullopt, cell});
    }
    QList<int> sequence(cells.size());
    for (int r = 0; r < sequence.size(); ++r)
        sequence[r] = r;
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        const PlainKey &x = keys.at(a);
        const PlainKey &y = keys.at(b);
        int c;
        if (x.number && y.number)
            c = *x.number < *y.number ? -1 : *y.number < *x.number ? 1 : 0;
        else if (x.number || y.number)
            c = x.number ? -1 : 1;
        else
            c = x.text.localeAwareCompare(y.text);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return sequence;
}

class RegistrationRecords : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        grid.setCols(1);
        grid.setRows(gridRows);
        for (int r = 0; r < gridRows; ++r)
            grid.setTextMatrix(r, 0, amounts.at(r));
        return {
            {"look-up by number (record)",
             [&](int i) {
                 const auto aluno = registrations::AlunoPorNumero(studentNumber(someStudent(i)));
                 return aluno.ok() && *aluno && (*aluno)->C2 == studentName(someStudent(i));
             },
             {}, 1},
            {"  same by the C API, open connection",
             [&](int i) { return oneRowNamed(studentByNumber.rows({studentNumber(someStudent(i))}), studentName(someStudent(i))); },
             {}, -1},
            {"  before: the file opened for each call",
             [&](int i) {
                 platform::closeDataFiles();
                 const auto aluno = registrations::AlunoPorNumero(studentNumber(someStudent(i)));
                 return aluno.ok() && *aluno;
             },
             {}, 1},
            {"look-up by name (record)",
             [&](int i) {
                 const auto aluno = registrations::AlunoPorNome(studentName(someStudent(i)));
                 return aluno.ok() && *aluno && (*aluno)->C1 == studentNumber(someStudent(i));
             },
             {}, 4},
            {"  same by the C API, open connection",
             [&](int i) { return oneRowNamed(studentByName.rows({studentName(someStudent(i))}), studentName(someStudent(i))); },
             {}, -1},
            {"< Busca: 200 accounts among all (record)",
             [&](int) {
                 const platform::ReadResult<QList<accounts::Conta>> lidas = accounts::contasEmNomeDe(busy);
                 return lidas.ok() && lidas->size() == accountsOfBusyStudent;
             },
             {}, 6},
            {"  same by the C API, open connection",
             [&](int) { return withBusyStudentsCount(accountsByName.rows({busy, busy})); }, {}, -1},
            {"  before: IFNULL(D9,'') = ?, C API",
             [&](int) { return withBusyStudentsCount(accountsByNameBefore.rows({busy})); }, {}, 6},
            {"next number (record)",
             [&](int) {
                 const platform::ReadResult<QString> numero = registrations::proximoNumeroDeAluno();
                 return numero.ok() && *numero == expectedNumber;
             },
             {}, 9},
            {"  same by the C API, open connection",
             [&](int) { return isNextNumber(highestNumber.rows({largestNumber})); }, {}, -1},
            {"  before: no index, C API", [&](int) { return isNextNumber(highestNumberBefore.rows({largestNumber})); },
             {}, 9},
            {"contains-search, every name (record)",
             [&](int) {
                 platform::Database db(registrations::arquivoAlunos);
                 return db.select(registrations::consultaAlunosPorPadrao, {searchPattern}).size() == searchedCount;
             },
             {}, 13},
            {"  our LIKE by the C API, open connection",
             [&](int) { return searchFound(ourLike.rows({searchPattern})); }, {}, 13},
            {"  SQLite's own LIKE, C API", [&](int) { return searchFound(sqliteLike.rows({sqlitePattern})); }, {}, -1},
            {"sort of a 10 000-row grid (Grid::sort)",
             [&](int i) {
                 grid.sort(0, orderOf(i));
                 return grid.rows() == gridRows;
             },
             {}, 15},
            {"  parse-once sort of the texts",
             [&](int i) { return plainSort(amounts, orderOf(i)).size() == gridRows; }, {}, -1},
        };
    }

private:
    bool isNextNumber(const std::optional<QList<QStringList>> &rows) const
    {
        return rows && rows->size() == 1 && rows->first().first().toLongLong() == students;
    }
    // Each repetition sorts the other way, so that every sort moves the rows.
    static Qt::SortOrder orderOf(int i) { return i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder; }

    const QString expectedNumber = studentNumber(students);
    const qint64 largestNumber = [] {
        qint64 n = 1;
        for (int d = 0; d < registrations::digitosDoNumero; ++d)
            n *= 10;
        return n - 1;
    }();
    Prepared accountsByNameBefore{
        contas, QStringLiteral("SELECT %1 FROM Cada WHERE IFNULL(D9, '') = ? COLLATE BINARY ORDER BY D3, rowid")
                    .arg(contaColumns)};
    Prepared highestNumber{shared.alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER) COLLATE BINARY) FROM ALUNOS "
                                                        "WHERE CAST(C1 AS INTEGER) COLLATE BINARY BETWEEN 0 AND ?")};
    Prepared highestNumberBefore{shared.alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER)) FROM ALUNOS "
                                                              "WHERE CAST(C1 AS INTEGER) BETWEEN 0 AND ?")};
    // The search's own statement, with the program's LIKE (SQLite's is the bench's).
    Prepared ourLike{shared.alunos, registrations::consultaAlunosPorPadrao};
    const QString searchPattern = registrations::padraoContendo(searchedText);
    const QStringList amounts = gridAmounts();
    platform::Grid grid;
};

// The student window stays open for the look-ups; the search window is opened from it.
class StudentWindow : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        alunosWindow = platform::windows().show(janelas::ALUNOS);
        if (!alunosWindow || !showActive(alunosWindow) || !services.quiet())
            return notReady("the student window did not open");
        C1 = child<QLineEdit>(alunosWindow, "C1");
        C2 = child<QComboBox>(alunosWindow, "C2");
        busca = child<QAbstractButton>(alunosWindow, "Command1");
        proximo = child<QAbstractButton>(alunosWindow, "Command11");
        grid2 = child<platform::Grid>(alunosWindow, "Grid2");
        if (!C1 || !C2 || !busca || !proximo || !grid2)
            return notReady("a control of the student window is missing");
        // Qt's own completer over the same names: an editable combo box whose completer finds the
        // typed prefix, letter case ignored, and completes it in the box (as the name box does),
        // searching its names sorted the same way.
        QStringList names;
        names.reserve(C2->count());
        for (int i = 0; i < C2->count(); ++i)
            names << C2->itemText(i);
        if (names.size() < students)
            return notReady("the name box does not hold every student's name");
        completerBox.setEditable(true);
        completerBox.setInsertPolicy(QComboBox::NoInsert);
        completerBox.addItems(names);
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        completerNames.setStringList(names);
        auto *completer = new QCompleter(&completerNames, &completerBox);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
        completerBox.setCompleter(completer);
        completerBox.resize(C2->size());
        // Shown, so that their keys are painted as the name box's are; the student window stays active.
        plainBox.show();
        completerBox.show();
        if (!QTest::qWaitForWindowExposed(&plainBox) || !QTest::qWaitForWindowExposed(&completerBox)
            || !showActive(alunosWindow))
            return notReady("the plain line edit or the completer's box did not show");
        const int keysOfName = int(studentName(0).size());
        // After an action that opened a popup or another window, the student window is the one a
        // person works in again.
        const auto backToStudents = [window = alunosWindow] {
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *search = platform::windows().find(janelas::PESALUNO))
                search->close();
            showActive(window);
        };
        return {
            {"ALUNOS: number typed, Tab",
             [&](int i) {
                 typeOver(C1, studentNumber(someStudent(i)), Qt::Key_Tab);
                 return shows(someStudent(i)) && services.quiet();
             },
             {}, 1, backToStudents},
            {"  C API look-up by number, open connection",
             [&](int i) { return oneRowNamed(studentByNumber.rows({studentNumber(someStudent(i))}), studentName(someStudent(i))); },
             {}, -1},
            {"ALUNOS: name given, \"< Busca\" (200 accounts)",
             [&](int) {
                 C2->setFocus();
                 C2->setEditText(busy);
                 busca->click();
                 return shows(busyStudent) && grid2->rows() > accountsOfBusyStudent && services.quiet();
             },
             {}, 3, backToStudents},
            {"  C API: student, enrolments, accounts",
             [&](int) {
                 return oneRowNamed(studentByName.rows({busy}), busy)
                        && enrolmentsByName.rows({busy, busy}).value_or(QList<QStringList>()).size() == enrolmentsOfBusyStudent
                        && withBusyStudentsCount(accountsByName.rows({busy, busy}));
             },
             {}, -1},
            {"ALUNOS: navigator, \"Próximo\"",
             [&](int i) {
                 const int from = someStudent(i) == students - 1 ? 0 : someStudent(i);
                 C1->setText(studentNumber(from));
                 proximo->click();
                 return shows(from + 1) && services.quiet();
             },
             {}, 1, backToStudents},
            // Each key is timed until the box and what it opened are painted, as a person sees it; the
            // name's keys are timed together and printed per key. Each box is emptied and given the
            // focus in the active window before the clock starts: entering a box is not a key, and
            // the completer completes only in the focused box of the active window.
            {"ALUNOS: a name typed in C2, per key, painted",
             [&](int i) {
                 const QString name = studentName(someStudent(i));
                 for (const QChar c : name) {
                     QTest::sendKeyEvent(QTest::Click, C2, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
                     QCoreApplication::processEvents();
                 }
                 return C2->currentText() == name && services.quiet();
             },
             {}, 6, backToStudents, keysOfName,
             [&] {
                 C2->setFocus();
                 C2->setEditText(QString());
                 QCoreApplication::processEvents();
             }},
            {"  Qt's completer: an editable combo box, the same names, inline, painted",
             [&](int i) {
                 QLineEdit *edit = completerBox.lineEdit();
                 const QString name = studentName(someStudent(i));
                 bool completed = false;
                 for (qsizetype k = 0; k < name.size(); ++k) {
                     const QChar c = name.at(k);
                     QTest::sendKeyEvent(QTest::Click, &completerBox, Qt::Key(c.toUpper().unicode()), QString(c),
                                         Qt::NoModifier);
                     QCoreApplication::processEvents();
                     completed = completed || edit->text().size() > k + 1;
                 }
                 // The completer did complete a name on the way, and the box ends on the name typed.
                 return completed && edit->text().compare(name, Qt::CaseInsensitive) == 0;
             },
             {}, -1, backToStudents, keysOfName,
             [&] {
                 showActive(&completerBox);
                 completerBox.setFocus();
                 completerBox.lineEdit()->clear();
                 QCoreApplication::processEvents();
             }},
            {"  the same keys into a plain line edit, painted",
             [&](int i) {
                 const QString name = studentName(someStudent(i));
                 for (const QChar c : name) {
                     QTest::sendKeyEvent(QTest::Click, &plainBox, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
                     QCoreApplication::processEvents();
                 }
                 return plainBox.text() == name;
             },
             {}, -1, backToStudents, keysOfName,
             [&] {
                 plainBox.clear();
                 QCoreApplication::processEvents();
             }},
            {"PESALUNO: part of a name typed, Enter",
             [&](int) {
                 auto *search = qobject_cast<QAbstractButton *>(child<QAbstractButton>(alunosWindow, "SSCommand3"));
                 if (!search)
                     return false;
                 search->click();
                 QWidget *w = platform::windows().find(janelas::PESALUNO);
                 auto *nome = child<QLineEdit>(w, "NOME");
                 auto *list = child<QAbstractItemView>(w, "DBGrid1");
                 if (!nome || !list || !showActive(w))
                     return false;
                 typeOver(nome, searchedText, Qt::Key_Return);
                 return list->model()->rowCount() == searchedCount && services.quiet();
             },
             {}, 9, backToStudents},
            {"  SQLite's own LIKE, C API", [&](int) { return searchFound(sqliteLike.rows({sqlitePattern})); }, {}, -1},
            // The record's look-up while a window holding every name is open, the others opened and
            // put away before it: the heap then holds what they left as well as the names.
            {"look-up by name (record), the student window open",
             [&](int i) {
                 const auto aluno = registrations::AlunoPorNome(studentName(someStudent(i)));
                 return aluno.ok() && *aluno && (*aluno)->C1 == studentNumber(someStudent(i));
             },
             {}, 11},
            {"  same by the C API, open connection",
             [&](int i) { return oneRowNamed(studentByName.rows({studentName(someStudent(i))}), studentName(someStudent(i))); },
             {}, -1},
        };
    }

    bool after() override
    {
        platform::windows().discardAll();
        return true;
    }

private:
    bool shows(int student) const
    {
        return C1->text() == studentNumber(student) && C2->currentText() == studentName(student);
    }

    QWidget *alunosWindow = nullptr;
    QLineEdit *C1 = nullptr;
    QComboBox *C2 = nullptr;
    QAbstractButton *busca = nullptr;
    QAbstractButton *proximo = nullptr;
    platform::Grid *grid2 = nullptr;
    QLineEdit plainBox;
    QComboBox completerBox;
    QStringListModel completerNames;
};

// The name box's first key after the student window opened, as a person meets it: whatever the
// box makes ready for its keys is made then. Beside it the first key into a new editable combo box
// of the same names with Qt's own completer (as in the student window's lines above). Each window
// or box is made anew before the clock and put away after it.
class NameBoxFirstKey : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        QWidget *alunos = platform::windows().show(janelas::ALUNOS);
        auto *box = child<QComboBox>(alunos, "C2");
        if (!box)
            return notReady("the student window did not open");
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        platform::windows().discardAll();
        if (names.size() < students)
            return notReady("the name box does not hold every student's name");
        sortedNames = names;
        std::sort(sortedNames.begin(), sortedNames.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return {
            {"ALUNOS: the first key in C2 after the window opened, painted",
             [&](int i) { return firstKey(C2, i) && services.quiet(); }, {}, 1, [] { platform::windows().discardAll(); },
             1,
             [&] {
                 QWidget *w = platform::windows().show(janelas::ALUNOS);
                 C2 = child<QComboBox>(w, "C2");
                 if (w && C2 && showActive(w))
                     emptied(C2);
             }},
            {"  Qt's completer: the first key into a new combo box of the same names, inline, painted",
             [&](int i) { return firstKey(completerBox.get(), i) && completerBox->lineEdit()->text().size() > 1; }, {},
             -1, [&] { completerBox.reset(); }, 1,
             [&] {
                 completerBox = std::make_unique<QComboBox>();
                 completerBox->setEditable(true);
                 completerBox->setInsertPolicy(QComboBox::NoInsert);
                 completerBox->addItems(names);
                 auto *model = new QStringListModel(sortedNames, completerBox.get());
                 auto *completer = new QCompleter(model, completerBox.get());
                 completer->setCaseSensitivity(Qt::CaseInsensitive);
                 completer->setCompletionMode(QCompleter::InlineCompletion);
                 completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
                 completerBox->setCompleter(completer);
                 completerBox->resize(240, 22);
                 if (showActive(completerBox.get()))
                     emptied(completerBox.get());
             }},
        };
    }

    bool after() override
    {
        platform::windows().discardAll();
        return true;
    }

private:
    static void emptied(QComboBox *box)
    {
        box->setFocus();
        box->setEditText(QString());
        QCoreApplication::processEvents();
    }
    // The first letter of a student's name typed, until the box and what it opened are painted.
    bool firstKey(QComboBox *box, int i) const
    {
        if (!box || !box->hasFocus())
            return false;
        const QChar c = studentName(someStudent(i)).at(0);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
        return box->currentText().startsWith(c, Qt::CaseInsensitive);
    }

    QStringList names;
    QStringList sortedNames;
    QComboBox *C2 = nullptr;
    std::unique_ptr<QComboBox> completerBox;
};

} // namespace

std::unique_ptr<Group> registrationRecords(Bench &bench)
{
    return std::make_unique<RegistrationRecords>(bench);
}

std::unique_ptr<Group> studentWindow(Bench &bench)
{
    return std::make_unique<StudentWindow>(bench);
}

} // namespace bench

namespace bench {

std::unique_ptr<Group> nameBoxFirstKey(Bench &bench)
{
    return std::make_unique<NameBoxFirstKey>(bench);
}

} // namespace bench
