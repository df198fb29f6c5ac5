// One office day, as a secretary lives it, through the real windows: a student registered and
// enrolled with a fee and four instalments, her payment booklet printed, the first instalment paid
// twelve days late with its interest on a receipt that reaches the cash book, the rent settled from
// the account search, the day's cash book, the report of the open instalments, and the backup.
// After every step the data files themselves are compared with the text kept for that step in
// golden/ beside this test; VESDRA_UPDATE_ROAD=1 rewrites those texts, to be read line by line
// before they are committed.

#include "account_reports/Impecon.h"
#include "account_reports/impressao.h"
#include "account_reports/records/rela3.h"
#include "account_search/buscon.h"
#include "accounts/bxx.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "cash/caixa.h"
#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "enrolment/matri.h"
#include "enrolment/records/carne.h"
#include "enrolment/records/matricula.h"
#include "maintenance/auto.h"
#include "platform/desktop/printing.h"
#include "platform/program_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/navegacao.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "carne_fixtures.h"
#include "carne_prompt.h"
#include "class_fixtures.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using platform::Answer;

namespace {

const QDate diaDaMatricula(2024, 3, 15);
const QDate diaDoPagamento(2024, 4, 1); // twelve days after the first instalment fell due
const QString aluna = QStringLiteral("Beatriz Nogueira Lima");
const QString curso = QStringLiteral("INFORMÁTICA BÁSICA");
const QString turma = QStringLiteral("INF-01");
const QString senhaDaSecretaria = QStringLiteral("sec2024");

// What a secretary may open: no permissions window, no deletion in the cash book.
const QStringList modulosDaSecretaria = {QStringLiteral("Alunos"), QStringLiteral("Horários"),
                                         QStringLiteral("Matricula"), QStringLiteral("Recibo"),
                                         QStringLiteral("Caixa"), QStringLiteral("Contas a pagar e receber"),
                                         QStringLiteral("Contatos")};

// A file's rows, one a line, each field that holds something as NAME=value in the table's own
// column order (dates ISO, amounts in centavos, as stored).
template <class R>
QString linhasDe(const platform::RecordTable<R> &tabela, const QString &ordem, const QString &pasta)
{
    platform::Database db(pasta + tabela.file);
    QString texto = QStringLiteral("== %1 %2\n").arg(tabela.file, tabela.table);
    const platform::Rows linhas = db.select(tabela.select() + QStringLiteral(" ORDER BY ") + ordem);
    for (const platform::Row &linha : linhas) {
        QStringList campos;
        for (int i = 0; i < linha.record().count(); ++i) {
            const QString valor = linha.record().value(i).toString();
            if (!valor.isEmpty())
                campos << linha.record().fieldName(i) + u'=' + valor;
        }
        texto += campos.join(QStringLiteral(" | ")) + u'\n';
    }
    if (!db.ok())
        texto += QStringLiteral("!! leitura falhou: %1\n").arg(db.status().detail);
    else if (linhas.isEmpty())
        texto += QStringLiteral("(vazio)\n");
    return texto;
}

// What every file the road writes holds, as the golden texts keep it; those of the program folder,
// or of `pasta` ("Backup 01.04.2024/") inside it.
QString estadoDosArquivos(const QString &pasta = {})
{
    QString texto;
    {
        platform::Database db(pasta + registrations::arquivoAlunos);
        texto += QStringLiteral("== %1 alunos\n").arg(registrations::arquivoAlunos);
        for (const platform::Row &a : db.select(QStringLiteral("SELECT C1, C2 FROM %1 ORDER BY C1")
                                                    .arg(registrations::tabelaAluno().table)))
            texto += QStringLiteral("C1=%1 | C2=%2\n").arg(a.text(QStringLiteral("C1")), a.text(QStringLiteral("C2")));
        if (!db.ok())
            texto += QStringLiteral("!! leitura falhou: %1\n").arg(db.status().detail);
    }
    {
        platform::Database db(pasta + registrations::arquivoHorarios);
        texto += QStringLiteral("== %1 vagas das turmas\n").arg(registrations::arquivoHorarios);
        for (const platform::Row &t : db.select(QStringLiteral("SELECT A1, A4, QT1 FROM %1 ORDER BY A4")
                                                    .arg(registrations::tabelaTurma().table)))
            texto += QStringLiteral("A1=%1 | A4=%2 | QT1=%3\n")
                         .arg(t.text(QStringLiteral("A1")), t.text(QStringLiteral("A4")), t.text(QStringLiteral("QT1")));
        if (!db.ok())
            texto += QStringLiteral("!! leitura falhou: %1\n").arg(db.status().detail);
    }
    texto += linhasDe(enrolment::tabelaMatricula(), QStringLiteral("Codigo"), pasta);
    {
        platform::Database db(pasta + enrolment::arquivoCarne);
        texto += QStringLiteral("== %1 contador do carnê\n").arg(enrolment::arquivoCarne);
        for (const platform::Row &c : db.select(QStringLiteral("SELECT Codigo FROM Carne")))
            texto += QStringLiteral("Codigo=%1\n").arg(c.text(QStringLiteral("Codigo")));
        if (!db.ok())
            texto += QStringLiteral("!! leitura falhou: %1\n").arg(db.status().detail);
    }
    texto += linhasDe(accounts::tabelaConta(), QStringLiteral("CODIGO"), pasta);
    texto += linhasDe(cash::tabelaRecibo(), QStringLiteral("CODIGO"), pasta);
    texto += linhasDe(accounts::tabelaLancamento(), QStringLiteral("codigo"), pasta);
    return texto;
}

// The booklet's coupons as staged in this computer's own folder (not the program folder, so no
// backup copies them); the file is made by the first booklet.
QString cuponsDesteComputador()
{
    QString texto = QStringLiteral("== %1 cupons preparados neste computador\n").arg(enrolment::arquivoImCarne);
    if (!QFile::exists(enrolment::caminhoImCarne()))
        return texto + QStringLiteral("(vazio)\n");
    const platform::ReadResult<QList<enrolment::Cupom>> cupons = enrolment::cuponsPreparados();
    for (const enrolment::Cupom &c : *cupons)
        texto += QStringLiteral("Codigo=%1 | Vencimento=%2\n").arg(c.Codigo, c.Vencimento.toString(Qt::ISODate));
    if (!cupons.ok())
        texto += QStringLiteral("!! leitura falhou: %1\n").arg(cupons.status().detail);
    else if (cupons->isEmpty())
        texto += QStringLiteral("(vazio)\n");
    return texto;
}

// The text kept for a step, or written there when VESDRA_UPDATE_ROAD=1.
bool confereComOGuardado(const QString &passo, const QString &atual, QString *relatorio)
{
    const QString caminho = QStringLiteral(VESDRA_TEST_DIR "/golden/") + passo + QStringLiteral(".txt");
    QFile guardado(caminho);
    if (atual.contains(QStringLiteral("!! leitura falhou"))) {
        *relatorio = QStringLiteral("a file could not be read after \"%1\":\n%2").arg(passo, atual);
        return false;
    }
    if (qEnvironmentVariableIntValue("VESDRA_UPDATE_ROAD") == 1) {
        if (!guardado.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *relatorio = QStringLiteral("could not write ") + caminho;
            return false;
        }
        guardado.write(atual.toUtf8());
        return true;
    }
    if (!guardado.open(QIODevice::ReadOnly)) {
        *relatorio = QStringLiteral("no golden text %1; run with VESDRA_UPDATE_ROAD=1 and read it").arg(caminho);
        return false;
    }
    const QStringList esperadas = QString::fromUtf8(guardado.readAll()).split(u'\n');
    const QStringList atuais = atual.split(u'\n');
    if (esperadas == atuais)
        return true;
    QString diferencas;
    for (int i = 0; i < std::max(esperadas.size(), atuais.size()); ++i) {
        const QString e = esperadas.value(i);
        const QString a = atuais.value(i);
        if (e != a)
            diferencas += QStringLiteral("line %1\n  expected: %2\n  actual:   %3\n").arg(i + 1).arg(e, a);
    }
    qWarning().noquote() << QStringLiteral("The files after \"%1\" differ from %2:\n%3").arg(passo, caminho, diferencas);
    *relatorio = QStringLiteral("the files after \"%1\" differ from their golden text (see the warning)").arg(passo);
    return false;
}

QStringList linhasDaGrade(const platform::Grid *g)
{
    QStringList linhas;
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g->cols(); ++c)
            celulas << g->textMatrix(r, c);
        linhas << celulas.join(u'|');
    }
    return linhas;
}

void clicaNaLinha(platform::Grid *grade, int linha, bool duplo = false)
{
    QTableWidgetItem *celula = grade->item(linha - grade->fixedRows(), 0);
    grade->scrollToItem(celula);
    const QPoint ponto = grade->visualItemRect(celula).center();
    if (duplo)
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    else
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
}

} // namespace

#define CONFERE_ARQUIVOS(passo)                                                                                      \
    do {                                                                                                             \
        QString falhaDoPasso;                                                                                         \
        QVERIFY2(confereComOGuardado(QStringLiteral(passo), estadoDosArquivos() + cuponsDesteComputador(), &falhaDoPasso), \
                 qPrintable(falhaDoPasso));                                                                       \
    } while (false)

class DiaNoEscritorioTest : public QObject, public WindowTest {
    Q_OBJECT

    // A window opened as the menus open it for the user signed in: only with its module.
    template <class W> W *abre(const QString &janela)
    {
        const QString modulo = shell::moduloDaJanela(janela);
        if (!modulo.isEmpty() && !shell::TemPermissao(modulo)) {
            QTest::qFail(qPrintable(QStringLiteral("the secretary may not open %1").arg(janela)), __FILE__, __LINE__);
            return nullptr;
        }
        return openByName<W>(janela);
    }

    // The school as it stands before the day: its name, the secretary (no administrator), the
    // staff member who signs receipts, the class, the account plan and the rent falling due.
    bool umaEscola()
    {
        if (!instalaOProgramaTodo(folder()))
            return false;
        {
            platform::Database db(shell::arquivoEscola);
            if (!db.exec(QStringLiteral("UPDATE C15 SET NOME = ?, FONE = ?, CIDADE = ?, UF = ?"),
                         {QStringLiteral("Escola Modelo"), QStringLiteral("3232-0000"), QStringLiteral("Campinas"),
                          QStringLiteral("SP")}))
                return false;
        }
        QList<shell::ModuloAcesso> acessos;
        for (const QString &modulo : shell::modulos())
            acessos.append({modulo, modulosDaSecretaria.contains(modulo) ? QStringLiteral("Sim") : QStringLiteral("Não")});
        if (!shell::gravaUsuario(QStringLiteral("Carla"), shell::hashSenha(senhaDaSecretaria), acessos).ok())
            return false;
        registrations::Instrutor carla;
        carla.A1 = QStringLiteral("0001");
        carla.A2 = QStringLiteral("Carla");
        if (registrations::incluiInstrutor(carla).resultado != registrations::Gravacao::Feita)
            return false;
        registrations::CamposDaTurma informatica = umaTurma(curso, turma);
        if (registrations::gravaTurma(informatica).resultado != registrations::GravacaoTurma::Resultado::Incluida)
            return false;
        accounts::Conta aluguel;
        aluguel.D1 = accounts::operacaoPagar;
        aluguel.D2 = QDate(2024, 3, 1);
        aluguel.D3 = diaDoPagamento;
        aluguel.D4 = QStringLiteral("NF 881");
        aluguel.D5 = platform::Money::fromUnits(80000);
        aluguel.D6 = QStringLiteral("Aluguel da sala de abril");
        aluguel.D7 = QStringLiteral("BOLETO");
        aluguel.D8 = QStringLiteral("Despesas fixas");
        aluguel.D9 = QStringLiteral("Imobiliária Sol");
        aluguel.NOME = QStringLiteral("Escola Modelo");
        aluguel.BX = accounts::contaAberta;
        if (!accounts::incluiConta(aluguel).ok())
            return false;
        const QDir modelos(QStringLiteral(VESDRA_SOURCE_DIR "/templates"));
        for (const QString &modelo : modelos.entryList({QStringLiteral("R*.rpt"), QStringLiteral("Carne.rpt")}))
            if (!QFile::copy(modelos.filePath(modelo), folder().filePath(modelo)))
                return false;
        return true;
    }

    void semMensagensAlem(const QStringList &esperadas)
    {
        QCOMPARE(services().messageTexts(), esperadas);
        services().reset();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        QVERIFY(begin());
        QVERIFY(umaEscola());
        services().setToday(diaDaMatricula);
        services().setNow(QTime(8, 30));
    }

    void cleanup()
    {
        shell::estadoDaSessao().esvaziaPermissoes();
        finish();
    }

    void umDiaNoEscritorio()
    {
        CONFERE_ARQUIVOS("00-antes-do-dia");

        // 1. The secretary signs in; the permissions window stays closed to her.
        QCOMPARE(shell::sessao().login(senhaDaSecretaria), shell::Sessao::Resultado::Entrou);
        QVERIFY(!shell::TemPermissao(QStringLiteral("Permissões")));
        QVERIFY(!shell::TemPermissao(QStringLiteral("Caixa - Apaga")));
        shell::abrePeloMenu(janelas::uso);
        QVERIFY(!platform::windows().find(janelas::uso) || !platform::windows().find(janelas::uso)->isVisible());

        // 2. A new student registered.
        QVERIFY(abre<QWidget>(janelas::ALUNOS));
        QCOMPARE(qobject_cast<QLineEdit *>(control(QStringLiteral("C1")))->text(), QStringLiteral("0001"));
        control(QStringLiteral("C2"))->setFocus();
        type(QStringLiteral("C2"), aluna);
        click(QStringLiteral("SSCommand1"));
        semMensagensAlem({QStringLiteral("Inclusão realizada com sucesso.")});
        window()->close();
        CONFERE_ARQUIVOS("01-aluna-cadastrada");

        // 3. Enrolled in the class with its fee and four instalments every 30 days from 20/03.
        auto *matri = abre<enrolment::MATRI>(janelas::MATRI);
        QVERIFY(matri);
        matri->SSTab1->setCurrentIndex(0);
        typeOver(matri->A1, curso);
        leave(matri->A1);
        matri->A2->setCurrentIndex(matri->A2->findText(turma));
        leave(matri->A2);
        QCOMPARE(matri->A7->formattedText(), QStringLiteral("50,00"));
        QCOMPARE(matri->A8->clipText(), QStringLiteral("4"));
        QCOMPARE(matri->A9->formattedText(), QStringLiteral("150,00"));
        QCOMPARE(matri->Text1->text(), QStringLiteral("30"));
        matri->a12->setDate(QDate(2024, 3, 20));
        matri->K1->setEditText(QStringLiteral("BOLETO"));
        matri->K2->setEditText(QStringLiteral("Carla"));
        matri->Check1->setChecked(true);
        matri->SSTab1->setCurrentIndex(1);
        typeOver(matri->a10, QStringLiteral("1"));
        QTest::mouseClick(matri->Command3, Qt::LeftButton);
        QCOMPARE(matri->Grid1->rows(), 2);
        services().answer(Answer::Yes);
        choose(matri->fghrt);
        semMensagensAlem({QStringLiteral("Confirma operação?"), QStringLiteral("Operação realizada com sucesso.")});
        CONFERE_ARQUIVOS("02-matricula-com-parcelas");

        // 4. Her payment booklet, still in the enrolment window: the number prompt proposes the one
        // after the last booklet (none yet), kept with Enter; one coupon per instalment, each on
        // the first one's day, goes to the preview, and printing it there (no printer here) writes
        // a PDF. The counter keeps the number after the last coupon.
        QCOMPARE(matri->a11->currentText(), aluna);
        matri->SSTab1->setCurrentIndex(2);
        QCOMPARE(matri->SSTab1->tabText(2), QStringLiteral("03- Impressões"));
        QString proposto;
        respondeNumero(this, QStringLiteral("1"), &proposto);
        QTest::mouseClick(matri->Command5, Qt::LeftButton);
        QCOMPARE(proposto, QStringLiteral("1"));
        const platform::ReadResult<QList<enrolment::Cupom>> cupons = enrolment::cuponsPreparados();
        QVERIFY(cupons.ok());
        QStringList preparados;
        for (const enrolment::Cupom &c : *cupons)
            preparados << c.Codigo + u' ' + platform::screenDate(c.Vencimento);
        QCOMPARE(preparados, (QStringList{"00001 20/03/2024", "00002 20/04/2024", "00003 20/05/2024", "00004 20/06/2024"}));
        QCOMPARE(contadorDoCarne(), 5);
        platform::ReportPreview *previa = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
                previa = p;
        QVERIFY(previa);
        QVERIFY(previa->pageCount() >= 1);
        const QString impresso = previa->report().describe();
        for (const QString cupom : {"00001", "00002", "00003", "00004"})
            QVERIFY2(impresso.contains(cupom), qPrintable(cupom));
        QVERIFY(impresso.contains(aluna));
        const platform::ReportResult pdf = previa->printReport();
        QVERIFY2(pdf.ok(), qPrintable(pdf.message));
        QVERIFY(QFileInfo(pdf.pdfPath).size() > 0);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Nenhuma impressora está instalada.")));
        services().reset();
        QFile::remove(pdf.pdfPath);
        delete previa;
        matri->close();
        CONFERE_ARQUIVOS("03-carne-impresso");

        // 5. Twelve days after the first instalment fell due the student comes to pay it. The
        // account search hands its number to the settlement window, which works out the interest.
        services().setToday(diaDoPagamento);
        services().setNow(QTime(14, 10));
        auto *busca = abre<account_search::BUSCON>(janelas::BUSCON);
        QVERIFY(busca);
        busca->A2->setDate(QDate(2024, 3, 1));
        busca->A3->setDate(QDate(2024, 3, 31));
        click(QStringLiteral("Command1"));
        const QStringList abertas = linhasDaGrade(busca->Grid1);
        QCOMPARE(abertas.size(), 2); // the fee and the first instalment
        const QString primeira = busca->Grid1->textMatrix(2, 5);
        QCOMPARE(busca->Grid1->textMatrix(2, 0), QStringLiteral("20/03/2024"));
        busca->Text1->setText(primeira);
        click(QStringLiteral("Command2"));
        auto *baixa = platform::windows().find<accounts::bxx>(janelas::bxx);
        QVERIFY(baixa && baixa->isVisible());
        QVERIFY(showActive(baixa)); // the window system puts the dialog in front
        QCOMPARE(baixa->NN->text(), primeira);
        QCOMPARE(baixa->D9->text(), aluna);
        QCOMPARE(baixa->G1->text(), QStringLiteral("12"));
        typeOver(baixa->G2, QStringLiteral("0,33"));
        leave(baixa->G2);
        QCOMPARE(baixa->G3->text(), QStringLiteral("5,94"));
        QCOMPARE(baixa->VP->text(), QStringLiteral("155,94"));
        const QString aPagar = baixa->VP->text();
        // The settlement itself is the receipt's: the window closes without writing.
        QTest::mouseClick(baixa->SSCommand5, Qt::LeftButton);
        QTRY_VERIFY(!baixa->isVisible());
        busca->close();
        semMensagensAlem({});
        CONFERE_ARQUIVOS("04-juros-calculados-nada-gravado");

        // 6. The receipt: the payer, her open receivables, the first instalment chosen, the
        // amount with its interest in words; saving settles the account and credits the cash book.
        auto *recibo = abre<cash::RECIBO>(janelas::RECIBO);
        QVERIFY(recibo);
        typeOver(recibo->R2, aluna);
        leave(recibo->R2);
        QCOMPARE(linhasDaGrade(recibo->Grid1).size(), 5);
        QCOMPARE(recibo->Grid1->textMatrix(2, 0), QStringLiteral("20/03/2024"));
        clicaNaLinha(recibo->Grid1, 2);
        QCOMPARE(recibo->nn->text(), primeira);
        typeOver(recibo->R9, aPagar);
        leave(recibo->R9);
        QCOMPARE(recibo->R10->text(),
                 QStringLiteral("( Cento e cinquenta e cinco reais e noventa e quatro centavos.' )."));
        recibo->R13->setEditText(QStringLiteral("Carla"));
        click(QStringLiteral("SSCommand1"));
        semMensagensAlem({QStringLiteral("Inclusão realizada com sucesso.")});
        recibo->close();
        CONFERE_ARQUIVOS("05-recibo-da-primeira-parcela");

        // 7. The rent, due today, settled from the account search with its debit in the cash book.
        busca = abre<account_search::BUSCON>(janelas::BUSCON);
        QVERIFY(busca);
        busca->A26->setCurrentIndex(busca->A26->findText(QStringLiteral("CONTAS A PAGAR")));
        busca->A2->setDate(diaDoPagamento);
        busca->A3->setDate(diaDoPagamento);
        click(QStringLiteral("Command1"));
        QCOMPARE(busca->Grid1->rows(), 2);
        clicaNaLinha(busca->Grid1, 1, true);
        baixa = platform::windows().find<accounts::bxx>(janelas::bxx);
        QVERIFY(baixa && baixa->isVisible());
        QVERIFY(showActive(baixa)); // the window system puts the dialog in front
        QCOMPARE(baixa->D9->text(), QStringLiteral("Imobiliária Sol"));
        QCOMPARE(baixa->G1->text(), QStringLiteral("0"));
        typeOver(baixa->DVP, QStringLiteral("TED 4410"));
        services().answer(Answer::Yes);
        QTest::mouseClick(baixa->SSCommand4, Qt::LeftButton);
        semMensagensAlem({QStringLiteral("Deseja debitar o caixa?"), QStringLiteral("Conta baixada com sucesso.")});
        QTest::mouseClick(baixa->SSCommand5, Qt::LeftButton);
        QTRY_VERIFY(!baixa->isVisible());
        busca->close();
        CONFERE_ARQUIVOS("06-aluguel-baixado");

        // 8. The day's cash book: the rent's debit, the receipt's credit and the day's balance.
        auto *caixa = abre<cash::CAIXA>(janelas::CAIXA);
        QVERIFY(caixa);
        QCOMPARE(linhasDaGrade(caixa->Grid1).size(), 2);
        QCOMPARE(caixa->A7->text(), QStringLiteral("800,00"));
        QCOMPARE(caixa->A8->text(), QStringLiteral("155,94"));
        QCOMPARE(caixa->A9->text(), QStringLiteral("644,06"));
        const QList<QLabel *> rotulos = caixa->findChildren<QLabel *>();
        QVERIFY(std::any_of(rotulos.begin(), rotulos.end(), [caixa](const QLabel *rotulo) {
            return rotulo->text() == QStringLiteral("SALDO DO DIA:") && rotulo->buddy() == caixa->A9;
        }));
        caixa->close();
        semMensagensAlem({});
        CONFERE_ARQUIVOS("07-caixa-do-dia");

        // 9. The receivables still open from April to June, by due date: the three instalments left.
        auto *escolha = abre<account_reports::Impecon>(janelas::Impecon);
        QVERIFY(escolha);
        escolha->Combo1->hidePopup();
        escolha->Combo1->setCurrentIndex(2);
        QCOMPARE(escolha->Combo1->currentText(), QStringLiteral("CONTAS A RECEBER."));
        QTest::keyClick(escolha->Combo1, Qt::Key_Return);
        auto *relatorio =
            platform::windows().find<account_reports::JanelaDeImpressao>(account_reports::Impecon::opcoes().at(2).janela);
        QVERIFY(relatorio && relatorio->isVisible());
        relatorio->Report1.destination = platform::ReportDestination::Pdf;
        relatorio->Report1.pdfPath = folder().filePath(QStringLiteral("a-receber.pdf"));
        relatorio->A2->setText(QStringLiteral("01042024"));
        relatorio->A3->setText(QStringLiteral("30062024"));
        services().answer(Answer::Yes);
        QTest::mouseClick(relatorio->SSCommand7, Qt::LeftButton);
        semMensagensAlem({QStringLiteral("Deseja visualizar a impressão?")});
        QVERIFY(QFile::exists(relatorio->Report1.pdfPath));
        const auto linhas = account_reports::linhasDeRela3();
        QVERIFY(linhas.ok());
        QStringList listadas;
        for (const account_reports::Rela3 &l : *linhas)
            listadas << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                            .arg(platform::screenDate(l.D3), l.D5 ? l.D5->format() : QString(), l.D6, l.D9, l.RELA);
        const QString mensalidade = QStringLiteral("150,00 | Mensalidade do curso: INFORMÁTICA BÁSICA turma: INF-01 aluno: 0001 | ")
                                    + aluna + QStringLiteral(" | RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO.");
        QCOMPARE(listadas, (QStringList{"19/04/2024 | " + mensalidade, "19/05/2024 | " + mensalidade,
                                        "18/06/2024 | " + mensalidade}));
        relatorio->close();
        escolha->close();
        CONFERE_ARQUIVOS("08-relatorio-sem-mudar-os-arquivos");

        // 10. The backup at the end of the day: every data file copied as it stands.
        auto *backup = abre<maintenance::AUTO>(janelas::AUTO);
        QVERIFY(backup);
        services().answer(Answer::No);
        QTest::mouseClick(backup->Command1, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 2);
        QCOMPARE(services().lastMessage(), QStringLiteral("Deseja abrir a pasta de backup de hoje?"));
        services().reset();
        QCOMPARE(estadoDosArquivos(QStringLiteral("Backup 01.04.2024/")), estadoDosArquivos());
        backup->close();
        CONFERE_ARQUIVOS("09-depois-do-backup");
    }
};

QTEST_MAIN(DiaNoEscritorioTest)
#include "tst_dia_no_escritorio.moc"
