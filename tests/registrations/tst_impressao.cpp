// The student window's prints: the five templates as they lay out a few students, and the menu
// "Impressão" with its printer dialog, its question and the destination the identity card takes.

#include "platform/desktop/printing.h"
#include "platform/program_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "shell/common/sessao.h"
#include "golden_pages.h"
#include "window_test.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using platform::Answer;
using platform::ReportDestination;
using registrations::ALUNOS;
using registrations::Aluno;

Q_DECLARE_METATYPE(platform::Selection)

namespace {

// School name set into the session by init; the window's prints are expected to carry it as
// formula X1, and theTemplates passes it there directly.
const QString escola = QStringLiteral("Escola Modelo de Cursos");
// Question asked once the printer dialog is accepted; when a print fails after that, it is the
// only message the user sees.
const QString visualizar = QStringLiteral("Deseja visualizar a impressão?");
// The five templates every print draws on. instalaModelos copies each one in upper case, and the
// failure test removes each by this spelling, so that test expects programFile to reach the
// upper-cased copy.
const QStringList modelos{"Ficha.rpt", "Carte.rpt", "R3.rpt", "R1.rpt", "R4.rpt"};

// Builds a student whose fields are fixed except the four given, and stores it. C4 takes the
// number's last two characters, so "0005" gives "Rua das Flores, 05". A failing QCOMPARE returns
// only from this helper, but the failure is still recorded for the test.
void guarda(const QString &numero, const QString &nome, const QString &cidade, const QString &foto = {})
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(2001, 3, 5);
    a.C4 = QStringLiteral("Rua das Flores, ") + numero.right(2);
    a.C5 = QStringLiteral("Centro");
    a.C6 = cidade;
    a.C7 = QStringLiteral("SP");
    a.C8 = QStringLiteral("13010-000");
    a.C9 = QStringLiteral("(19) 3232-0000");
    a.C10 = QStringLiteral("aluno@exemplo.com.br");
    a.C11 = QStringLiteral("123.456.789-09");
    a.C12 = QStringLiteral("12.345.678-9");
    a.C13 = QStringLiteral("FEM.");
    a.C14 = QStringLiteral("Vendedora");
    a.C15 = QStringLiteral("SIM");
    a.C16 = QStringLiteral("Loja Central");
    a.C17 = QStringLiteral("(19) 3232-1111");
    a.C18 = QStringLiteral("Médio");
    a.C19 = QStringLiteral("NÃO");
    a.C20 = QStringLiteral("Jornal");
    a.C21 = QStringLiteral("Prefere aulas à noite.\nTraz o irmão no próximo semestre.");
    // Only the file name; init saves the picture under "fotos" in the program folder. Students
    // stored without one keep it empty, which the record sheet without a photograph relies on.
    a.M29 = foto;
    a.C39 = QStringLiteral("Pai de ") + nome;
    a.C40 = QStringLiteral("Mãe de ") + nome;
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// Collects the report previews now open as top-level windows. A hidden preview is not counted, so
// a test can compare the count right after triggering a print.
QList<platform::ReportPreview *> previews()
{
    QList<platform::ReportPreview *> abertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
            abertas.append(p);
    return abertas;
}

// Lists the files in the program folder's "Impressos". When that folder does not exist yet, QDir
// gives an empty list, so "nothing printed" reads as zero.
QStringList impressos()
{
    return QDir(platform::programFile(QStringLiteral("Impressos"))).entryList(QDir::Files);
}

// The five prints by their menu entries, as the user finds them.
QAction *acaoDoMenu(ALUNOS &w, const QString &texto)
{
    // Matches the whole entry text exactly and returns null when no entry has it.
    for (QAction *a : w.mnuImpressao->actions())
        if (a->text() == texto)
            return a;
    return nullptr;
}

} // namespace

// Every test runs against a fresh program folder that init prepares with four students, the
// templates and one photograph. cleanup closes any preview first, so none is counted by the next
// test.
class ImpressaoTest : public QObject, public WindowTest {
    Q_OBJECT


    // The product's templates, under another spelling, as a school's folder may hold them.
    void instalaModelos()
    {
        // QFINDTESTDATA finds the repository's templates next to this source. Each is written into
        // the program folder as UTF-8 text under its upper-case name.
        for (const QString &modelo : modelos) {
            QFile file(QFINDTESTDATA("../../templates/" + modelo));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
            folder().writeText(modelo.toUpper(), QString::fromUtf8(file.readAll()));
        }
    }

    // What a report of the window's settings prints, laid out as the engine lays it out.
    static QString impresso(const platform::ReportSettings &settings)
    {
        // A failed render returns the engine's message instead of the page description, so a
        // golden comparison fails showing why.
        platform::RenderedReport rendered;
        const platform::ReportResult r = platform::renderReport(settings, &rendered);
        return r.ok() ? rendered.describe() : r.message;
    }

private slots:
    void initTestCase()
    {
        // Fixes the locale so that locale-dependent formatting in the rendered pages is the same
        // on every machine that runs the goldens.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Whatever printers a developer's computer has, the printer road ends in "Impressos".
        platform::ignorePrinters(true);
    }

    void init()
    {
        // Both schemas are created before anything is stored, because guarda writes through
        // incluiAluno.
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes()}));
        shell::estadoDaSessao().defineNomeEscola(escola);
        instalaModelos();
        // The photograph lives in a "fotos" subfolder that has to exist before the JPEG can be
        // saved; only Ana's record names it.
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        QImage foto(60, 80, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        QVERIFY(foto.save(folder().filePath(QStringLiteral("fotos/ana.jpg")), "JPG"));
        // Students 0001, 0002, 0003 and 0005 are stored, with no 0004.
        guarda(QStringLiteral("0001"), QStringLiteral("Ana Beatriz Souza"), QStringLiteral("Campinas"),
               QStringLiteral("ana.jpg"));
        guarda(QStringLiteral("0002"), QStringLiteral("Bruno Lima"), QStringLiteral("Valinhos"));
        guarda(QStringLiteral("0003"), QStringLiteral("Álvaro Dias"), QStringLiteral("Sumaré"));
        guarda(QStringLiteral("0005"), QStringLiteral("Carla Mendes"), QStringLiteral("Vinhedo"));
    }

    void cleanup()
    {
        // Previews are closed before finish tears the folder down.
        closeReportPreviews();
        finish();
    }

    void theMenuHoldsTheFivePrints()
    {
        ALUNOS w;
        QStringList textos;
        for (QAction *a : w.mnuImpressao->actions())
            textos << a->text();
        // Order matters: the menu is compared entry by entry as it is laid out.
        QCOMPARE(textos, (QStringList{"Ficha Cadastral", "Carteira de Identificação", "Etiqueta Individual",
                                      "Lista de Alunos", "Etiquetas p/ Mala Direta"}));
    }

    // Each template laid out with the students above: the golden files show what is printed and
    // where, the photograph and the school's name included.
    void theTemplates_data()
    {
        QTest::addColumn<QString>("modelo");
        // Needs the Q_DECLARE_METATYPE above so QFETCH can carry a Selection.
        QTest::addColumn<platform::Selection>("selecao");
        QTest::addColumn<QString>("esperado");
        // C1 equal to one number picks a single student; the default Selection in the rows below
        // is used for the prints that take every student.
        const platform::Selection ana = platform::Selection::equal(QStringLiteral("C1"), QStringLiteral("0001"));
        const platform::Selection bruno = platform::Selection::equal(QStringLiteral("C1"), QStringLiteral("0002"));
        QTest::newRow("record sheet with the photograph") << "Ficha.rpt" << ana << "ficha.expected";
        QTest::newRow("record sheet without one") << "Ficha.rpt" << bruno << "ficha-sem-foto.expected";
        QTest::newRow("identity card") << "Carte.rpt" << ana << "carte.expected";
        QTest::newRow("single label") << "R3.rpt" << bruno << "r3.expected";
        QTest::newRow("student list in name order") << "R1.rpt" << platform::Selection() << "r1.expected";
        QTest::newRow("mailing labels, three across") << "R4.rpt" << platform::Selection() << "r4.expected";
    }

    void theTemplates()
    {
        QFETCH(QString, modelo);
        QFETCH(platform::Selection, selecao);
        QFETCH(QString, esperado);
        platform::ReportSettings settings;
        // Settings are built the way the window fills them, so the golden shows the same pages the
        // menu would produce.
        settings.templateName = modelo;
        settings.dataFile = registrations::arquivoAlunos;
        settings.selection = selecao;
        settings.formulas.insert(QStringLiteral("X1"), escola);
        verifyGolden(impresso(settings), QStringLiteral(VESDRA_TEST_DIR "/impressao/") + esperado);
    }

    // Thirty labels fill a sheet; the thirty-first starts the next.
    void mailingLabelsThirtyToASheet()
    {
        // Adds 0006 to 0032, 27 students, making 31 with the four from init. arg(n, 4, 10, '0')
        // pads 6 to "0006".
        for (int n = 6; n <= 32; ++n)
            guarda(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("Aluno %1").arg(n),
                   QStringLiteral("Campinas"));
        platform::ReportSettings settings;
        settings.templateName = QStringLiteral("R4.rpt");
        settings.dataFile = registrations::arquivoAlunos;
        platform::RenderedReport rendered;
        QVERIFY(platform::renderReport(settings, &rendered).ok());
        QCOMPARE(rendered.pages.size(), 2);
        // Counts bold items on a page. The test relies on each mailing label having exactly one
        // bold item, its name, so 31 students give 30 on the first sheet and 1 on the second.
        const auto nomes = [](const platform::ReportPage &page) {
            return std::count_if(page.items.cbegin(), page.items.cend(),
                                 [](const platform::PlacedItem &i) { return i.font.bold; });
        };
        QCOMPARE(nomes(rendered.pages.at(0)), 30);
        QCOMPARE(nomes(rendered.pages.at(1)), 1);
    }

    // The four prints that show the printer dialog, each with every way through it.
    void printsWithTheDialog_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<bool>("deUmAluno");
        QTest::addColumn<bool>("dialogo");  // the printer dialog accepted
        QTest::addColumn<Answer>("resposta"); // to the question

        // One row per print that shows the dialog; deUm marks the prints of the single student
        // whose number is in C1.
        struct Impressao {
            const char *texto;
            const char *modelo;
            bool deUm;
        };
        const QList<Impressao> impressoes{
            {"Ficha Cadastral", "Ficha.rpt", true},
            {"Etiqueta Individual", "R3.rpt", true},
            {"Lista de Alunos", "R1.rpt", false},
            {"Etiquetas p/ Mala Direta", "R4.rpt", false},
        };
        for (const Impressao &i : impressoes) {
            // Returns the row so the two remaining columns can be appended, giving names such as
            // "Lista de Alunos, preview". Four prints with four cases each make 16 rows.
            const auto linha = [&i](const char *caso) -> QTestData & {
                return QTest::addRow("%s, %s", i.texto, caso)
                       << QString::fromUtf8(i.texto) << QString::fromUtf8(i.modelo) << i.deUm;
            };
            // The Cancel here is never scripted, because the test answers the question only when
            // the dialog is accepted.
            linha("dialog cancelled") << false << Answer::Cancel;
            linha("preview") << true << Answer::Yes;
            linha("printer") << true << Answer::No;
            linha("question cancelled") << true << Answer::Cancel;
        }
    }

    void printsWithTheDialog()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, modelo);
        QFETCH(bool, deUmAluno);
        QFETCH(bool, dialogo);
        QFETCH(Answer, resposta);

        ALUNOS w;
        // The number as it stands in the box, typed and not yet left.
        w.C1->setText(QStringLiteral("0002"));
        // Scripted answers are queued before the trigger, since the dialog and the question both
        // come up inside it.
        services().printSetupAnswer(dialogo);
        if (dialogo)
            services().answer(resposta);
        acaoDoMenu(w, entrada)->trigger();

        // A refused dialog must leave Report1 untouched: an empty templateName proves no settings
        // were filled in.
        if (!dialogo) {
            // Nothing set, nothing asked, nothing printed.
            QVERIFY(services().messages().isEmpty());
            QVERIFY(w.Report1.templateName.isEmpty());
            QVERIFY(previews().isEmpty());
            QVERIFY(impressos().isEmpty());
            return;
        }
        // The question must come first and offer three buttons, which the three remaining cases
        // depend on.
        const ScriptedServices::Message &pergunta = services().messages().first();
        QCOMPARE(pergunta.text, visualizar);
        QCOMPARE(pergunta.icon, platform::Icon::Question);
        QCOMPARE(pergunta.buttons, platform::Buttons::YesNoCancel);

        // The settings are filled before the answer is known, so these checks also hold when the
        // question is cancelled.
        QCOMPARE(w.Report1.templateName, modelo);
        QCOMPARE(w.Report1.dataFile, registrations::arquivoAlunos);
        QCOMPARE(w.Report1.formulas.value(QStringLiteral("X1")), escola);
        // Renders Report1 again on its own to check the selection. Bruno (0002, the number in C1)
        // is always printed; Ana and Carla appear only in the prints of every student.
        const QString folha = impresso(w.Report1);
        QVERIFY2(folha.contains(QStringLiteral("\"Bruno Lima\"")), qPrintable(folha));
        QCOMPARE(folha.contains(QStringLiteral("\"Ana Beatriz Souza\"")), !deUmAluno);
        QCOMPARE(folha.contains(QStringLiteral("\"Carla Mendes\"")), !deUmAluno);

        switch (resposta) {
        case Answer::Yes: {
            // The preview must show exactly the pages rendered above, and nothing may be written
            // to "Impressos".
            QCOMPARE(w.Report1.destination, ReportDestination::Preview);
            const QList<platform::ReportPreview *> abertas = previews();
            QCOMPARE(abertas.size(), 1);
            QCOMPARE(abertas.first()->report().describe(), folha);
            QCOMPARE(services().messages().size(), 1);
            QVERIFY(impressos().isEmpty());
            break;
        }
        case Answer::No:
            // The printer destination writes one PDF and adds a second message after the question.
            QCOMPARE(w.Report1.destination, ReportDestination::Printer);
            QVERIFY(previews().isEmpty());
            // Without a printer the engine writes a PDF and says where.
            QCOMPARE(impressos().size(), 1);
            QCOMPARE(services().messages().size(), 2);
            QVERIFY(services().lastMessage().startsWith(QStringLiteral("Nenhuma impressora está instalada.")));
            break;
        default:
            // A cancelled question leaves the destination at its starting value, Preview, yet
            // shows and writes nothing.
            QCOMPARE(w.Report1.destination, ReportDestination::Preview);
            QVERIFY(previews().isEmpty());
            QVERIFY(impressos().isEmpty());
            QCOMPARE(services().messages().size(), 1);
            break;
        }
    }

    // The number exactly as C1 shows it: "2" is not the stored "0002", and an empty box is no one.
    void oneStudentByTheTextOfC1_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("numero");
        // Three prints of one student, each with a short number and with an empty box: six rows.
        for (const char *texto : {"Ficha Cadastral", "Carteira de Identificação", "Etiqueta Individual"}) {
            QTest::addRow("%s, short number", texto) << QString::fromUtf8(texto) << "2";
            QTest::addRow("%s, empty", texto) << QString::fromUtf8(texto) << "";
        }
    }

    void oneStudentByTheTextOfC1()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, numero);
        ALUNOS w;
        w.C1->setText(numero);
        // The card asks nothing, so it gets no scripted answers; with no print run yet in this
        // window it goes to the preview.
        if (entrada != u"Carteira de Identificação") {
            services().printSetupAnswer(true);
            services().answer(Answer::Yes);
        }
        acaoDoMenu(w, entrada)->trigger();
        // A preview still opens, but none of the four stored names may be in it, because "2"
        // matches no stored "0002".
        const QList<platform::ReportPreview *> abertas = previews();
        QCOMPARE(abertas.size(), 1);
        const QString folha = abertas.first()->report().describe();
        for (const char *nome : {"Ana Beatriz Souza", "Bruno Lima", "Álvaro Dias", "Carla Mendes"})
            QVERIFY2(!folha.contains(QString::fromUtf8(nome)), qPrintable(folha));
    }

    void theAllStudentPrintsIgnoreTheStudentShown()
    {
        for (const QString &texto : {QStringLiteral("Lista de Alunos"), QStringLiteral("Etiquetas p/ Mala Direta")}) {
            QStringList folhas;
            // Three numbers in C1: a stored one, an empty box and one nobody has. The pages must
            // come out identical each time.
            for (const QString &numero : {QStringLiteral("0001"), QStringLiteral(""), QStringLiteral("9")}) {
                ALUNOS w;
                w.C1->setText(numero);
                services().printSetupAnswer(true);
                services().answer(Answer::Yes);
                acaoDoMenu(w, texto)->trigger();
                QCOMPARE(previews().size(), 1);
                folhas << previews().first()->report().describe();
                // Deleting the previews lets the next pass find exactly one.
                qDeleteAll(previews());
            }
            QCOMPARE(folhas.at(1), folhas.at(0));
            QCOMPARE(folhas.at(2), folhas.at(0));
        }
    }

    // The identity card shows no dialog and asks nothing: it goes where the window's last print
    // went, the preview while none has run.
    void theCardGoesWhereTheLastPrintWent()
    {
        {
            ALUNOS w;
            w.C1->setText(QStringLiteral("0001"));
            // First card in a new window: preview, no question.
            w.mnuCarteira->trigger();
            QCOMPARE(previews().size(), 1);
            QVERIFY(previews().first()->report().describe().contains(QStringLiteral("\"Ana Beatriz Souza\"")));
            QVERIFY(services().messages().isEmpty());
            qDeleteAll(previews());

            // A list sent to the printer: the card follows it there.
            services().printSetupAnswer(true);
            services().answer(Answer::No);
            // Answer No sends the list to the printer, which writes the first PDF; the card that
            // follows writes the second.
            w.mnuLista->trigger();
            QCOMPARE(impressos().size(), 1);
            w.mnuCarteira->trigger();
            QCOMPARE(w.Report1.templateName, QStringLiteral("Carte.rpt"));
            QCOMPARE(impressos().size(), 2);
            QVERIFY(previews().isEmpty());

            // A print whose question was cancelled changes nothing.
            services().printSetupAnswer(true);
            services().answer(Answer::Cancel);
            // The record sheet's cancelled question leaves the printer destination in place, so
            // the card writes the third PDF.
            w.mnuFicha->trigger();
            w.mnuCarteira->trigger();
            QCOMPARE(impressos().size(), 3);

            // A sheet shown in the preview: the card follows it there.
            services().printSetupAnswer(true);
            services().answer(Answer::Yes);
            // The sheet goes to the preview and the card follows, giving two previews and still
            // three PDFs.
            w.mnuFicha->trigger();
            w.mnuCarteira->trigger();
            QCOMPARE(previews().size(), 2);
            QCOMPARE(impressos().size(), 3);
            qDeleteAll(previews());

            services().printSetupAnswer(true);
            services().answer(Answer::No);
            // The label to the printer writes the fourth PDF. The window's choice ends with it, as
            // the fresh window below shows.
            w.mnuEtiqueta->trigger();
            QCOMPARE(impressos().size(), 4);
        }
        // A window opened afresh starts with the preview again.
        ALUNOS w;
        w.C1->setText(QStringLiteral("0001"));
        // A new window's card goes to the preview, and no PDF is added.
        w.mnuCarteira->trigger();
        QCOMPARE(previews().size(), 1);
        QCOMPARE(impressos().size(), 4);
    }

    void failuresAfterTheDialogAreQuiet_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("falta"); // the file taken away
        // Four prints, each with its template missing and with its data file missing: eight rows.
        for (const char *texto : {"Ficha Cadastral", "Etiqueta Individual", "Lista de Alunos",
                                  "Etiquetas p/ Mala Direta"}) {
            QTest::addRow("%s, template", texto) << QString::fromUtf8(texto) << "template";
            QTest::addRow("%s, data file", texto) << QString::fromUtf8(texto) << "alunos.mdb";
        }
    }

    void failuresAfterTheDialogAreQuiet()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, falta);
        ALUNOS w;
        w.C1->setText(QStringLiteral("0001"));
        services().printSetupAnswer(true);
        services().answer(Answer::Yes);
        // The entry is looked up while everything is still in place; the file is removed just
        // before the trigger.
        QAction *acao = acaoDoMenu(w, entrada);
        if (falta == u"template") {
            // All five templates are removed, so whichever print is chosen lacks its own.
            for (const QString &modelo : modelos)
                QVERIFY(QFile::remove(platform::programFile(modelo)));
        } else {
            QVERIFY(QFile::remove(platform::programFile(falta)));
        }
        acao->trigger();
        // After the accepted dialog, the question is the only message: the failure itself says
        // nothing.
        QCOMPARE(services().messageTexts(), QStringList{visualizar});
        QVERIFY(previews().isEmpty());
    }

    void theCardsFailuresAreTold_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensagem");
        // The card shows no dialog, so its failures are the only messages, each naming the missing
        // file.
        QTest::newRow("template") << "Carte.rpt"
                                  << "O modelo de relatório Carte.rpt não foi encontrado na pasta do programa. "
                                     "Nada foi impresso.";
        QTest::newRow("data file") << "alunos.mdb"
                                   << "O arquivo de dados alunos.mdb não foi encontrado na pasta do programa. "
                                      "Nada foi impresso.";
    }

    void theCardsFailuresAreTold()
    {
        QFETCH(QString, falta);
        QFETCH(QString, mensagem);
        ALUNOS w;
        w.C1->setText(QStringLiteral("0001"));
        QVERIFY(QFile::remove(platform::programFile(falta)));
        w.mnuCarteira->trigger();
        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        // The card's failure is shown as a warning.
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QVERIFY(previews().isEmpty());
    }
};

QTEST_MAIN(ImpressaoTest)
#include "tst_impressao.moc"
