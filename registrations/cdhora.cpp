#include "registrations/cdhora.h"

#include "enrolment/records/matricula.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tab_pages.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/campos_de_turma.h"
#include "registrations/records/turma.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/load_on_leave.h"
#include "shell/common/record_binding.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace registrations {

using platform::services;

namespace {

const QString sucesso = QStringLiteral("Operação realizada com sucesso");
const QString naoEncontrado = QStringLiteral("Este horário não foi encontrado");
const QString zero = QStringLiteral("0,00");

// What names a class in the window, for the save after it was deleted on another computer.
QString chaveDaTurma(const QString &curso, const QString &codigo)
{
    return curso + u'\n' + codigo;
}

} // namespace

CDHORA::CDHORA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CDHORA"));
    setWindowTitle(QStringLiteral("Cadastro de Cursos"));
    platform::fillBackground(this, platform::windowColour);
    const int topo = constroiComandos();
    // The controls' twips lie below the menu bar, which takes its height from the window's.
    setFixedSize(platform::fromTwips(9840), platform::fromTwips(7800) + topo);

    const platform::TwipsLayout at(this, topo);
    Command1 = at.place(new platform::Button(QStringLiteral("Horários"), this), "Command1", 8280, 180, 1335, 420);
    connect(Command1, &QPushButton::clicked, this, &CDHORA::Horarios);

    SSTab1 = at.place(new QTabWidget(this), "SSTab1", 120, 720, 9600, 6900);
    platform::pagesFollowFocus(SSTab1);
    auto *dados = new QWidget;
    auto *pesquisa = new QWidget;
    SSTab1->addTab(dados, QStringLiteral("01- Dados do Curso"));
    SSTab1->addTab(pesquisa, QStringLiteral("02- Pesquisa"));
    montaDados(dados);
    montaPesquisa(pesquisa);
    ligaCampos();
    ligaRegistro();

    shell::CentraForm(this);
    atualizaLista();
    limpaCampos();
    preencheCursos();
}

int CDHORA::constroiComandos()
{
    using C = platform::Command<CDHORA>;
    using platform::Meaning;
    menus = new QMenuBar(this);
    const int topo = platform::addCommands(
        this, menus, this,
        {C{"SSCommand1", nullptr, QStringLiteral("Grava   "), Meaning::Save, &CDHORA::Grava, &SSCommand1, &mnuGrava},
         C{"SSCommand2", nullptr, QStringLiteral("Novo   "), Meaning::Clear, &CDHORA::Novo, &SSCommand2, &mnuNovo},
         C{"SSCommand5", nullptr, QStringLiteral("Apaga"), Meaning::Delete, &CDHORA::Apaga, &SSCommand5, &mnuApaga},
         C{"SSCommand4", nullptr, QStringLiteral("Encerrar"), Meaning::CloseClass, &CDHORA::Encerrar, &SSCommand4,
           &mnuEncerrar},
         C{"SSCommand8", nullptr, QStringLiteral("&Volta"), Meaning::Back, &CDHORA::Volta, &SSCommand8, &mnuVolta}},
        platform::ButtonRow(120, 60, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
    // The buttons carry no name of their own beside the tip.
    for (platform::PictureButton *botao : {SSCommand1, SSCommand2, SSCommand5, SSCommand4, SSCommand8})
        botao->setAccessibleName(QString());
    // The window is closed from its picture button; the menu entry has no action of its own.
    mnuVolta->disconnect(this);
    return topo;
}

void CDHORA::montaDados(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    const auto editavel = [aba] { return new platform::ComboBox(platform::ComboBox::Style::Editable, aba); };
    const auto valor = [aba] {
        auto *box = new shell::MoneyBox(aba);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    constexpr int h = 315;

    // In tab order.
    A1 = at.field(editavel(), "A1", QStringLiteral("NOME DO CURSO:"), 120, 360, 4800, h);
    A4 = at.field(new QLineEdit(aba), "A4", QStringLiteral("IDENTIFICAÇÃO DA TURMA:"), 5040, 360, 2040, h, 2160);
    PS = at.field(editavel(), "PS", QStringLiteral("STATUS DO CURSO:"), 7200, 360, 2160, h);

    A9 = at.field(new QLineEdit(aba), "A9", QStringLiteral("TOTAL HORAS:"), 120, 1080, 1200, h);
    A3 = at.field(editavel(), "A3", QStringLiteral("DIA DA SEMANA:"), 1440, 1080, 1800, h);
    A5 = at.field(new QLineEdit(aba), "A5", QStringLiteral("HORÁRIO DO CURSO:"), 3360, 1080, 2400, h);
    A6 = at.field(new QLineEdit(aba), "A6", QStringLiteral("QTDA ALUNOS:"), 5880, 1080, 1200, h);
    A2 = at.field(editavel(), "A2", QStringLiteral("TURNO:"), 7200, 1080, 2160, h);

    A7 = at.field(new shell::DateBox(aba), "A7", QStringLiteral("DATA INÍCIO:"), 120, 1800, 1440, h);
    V1 = at.field(valor(), "V1", QStringLiteral("TAXA MATRÍCULA:"), 1680, 1800, 1680, h);
    V2 = at.field(valor(), "V2", QStringLiteral("VALOR MENSALIDADE:"), 3480, 1800, 1920, h);
    V4 = at.field(new platform::MaskedEdit(aba), "V4", QStringLiteral("NR.PARCELAS"), 5520, 1800, 1200, h);
    V3 = at.field(valor(), "V3", QStringLiteral("VALOR TOTAL:"), 6840, 1800, 2520, h);

    A8 = at.field(new shell::DateBox(aba), "A8", QStringLiteral("DT.ENCERRADO:"), 120, 2520, 1440, h);
    A10 = at.field(new QLineEdit(aba), "A10", QStringLiteral("QTDA ALUNOS:"), 1680, 2520, 1200, h, 1680);

    OB = at.field(new QPlainTextEdit(aba), "OB", QStringLiteral("RESUMO DO CURSO:"), 120, 3240, 9240, 2880, 4800);

    shell::replaceItems(PS, {QStringLiteral("ABERTO"), QStringLiteral("EM CURSO"), QStringLiteral("ENCERRADO"),
                             QStringLiteral("CANCELADO")});
    shell::replaceItems(A3, {QStringLiteral("LIVRE"), QStringLiteral("SEGUNDA"), QStringLiteral("TERÇA"),
                             QStringLiteral("QUARTA"), QStringLiteral("QUINTA"), QStringLiteral("SEXTA"),
                             QStringLiteral("SÁBADO"), QStringLiteral("DOMINGO")});
    shell::replaceItems(A2, turnos());
    V4->setMask(QStringLiteral("###"));
    // A number shorter than the mask shows alone ("4"), not followed by the empty places' marks.
    V4->setPromptChar(u' ');
    A10->setEnabled(false);
    OB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OB->setTabChangesFocus(true);
}

void CDHORA::montaPesquisa(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    DBGrid1 = at.place(new platform::BoundList(aba), "DBGrid1", 120, 120, 9240, 5520);
    DBGrid1->setColumns({
        {QStringLiteral("Nome do Curso"), QStringLiteral("A1"), 3000},
        {QStringLiteral("Turma"), QStringLiteral("A4"), 1200},
        {QStringLiteral("Duração"), QStringLiteral("A9"), 900},
        {QStringLiteral("Horário"), QStringLiteral("A5"), 1500},
        {QStringLiteral("Status"), QStringLiteral("PS"), 1200},
        {QStringLiteral("Turno"), QStringLiteral("A2"), 1000},
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &CDHORA::escolheDaLista);
    at.place(new QLabel(QStringLiteral("PARA CONSULTAR DE UM DUPLO CLIQUE SOBRE O CURSO ACIMA."), aba), "", 120, 5760,
             9240, 300);
}

void CDHORA::ligaCampos()
{
    // The buttons and the tabs come first, in the order they were made.
    platform::tabChain({A1, A4, PS, A9, A3, A5, A6, A2, A7, V1, V2, V4, V3, A8, A10, OB, DBGrid1});

    for (platform::ComboBox *box : {A1, A2, A3, PS})
        platform::onKeyPress(box, [box](int &key) { shell::CompletaCombo(box, key); });
    using platform::EnterKey;
    platform::fieldEntry(this, {A1, A3, PS});
    platform::fieldEntry(this, {A4, A2, A5, A6, A9, A7, A8, V1, V2, V3, V4}, EnterKey::NextField,
                         platform::Entering::SelectsAll);
    // The places take digits only.
    platform::onKeyPress(A6, [](int &key) {
        if (key != 8 && (key < '0' || key > '9'))
            key = 0;
    });

    shell::CarregaAoSair(A1, [this] { CarregaTurma(); });
    shell::CarregaAoSair(A4, [this] { CarregaTurma(); });
    platform::onLeave(A9, [this] {
        if (A9->text().isEmpty())
            A9->setText(QStringLiteral("0"));
    });
    platform::onLeave(A7, [this] { A7->todayWhenInvalid(); });
    platform::onLeave(A8, [this] { A8->replaceWhenInvalid({}); });
    for (shell::MoneyBox *box : {V1, V2, V3}) {
        platform::onLeave(box, [box] {
            if (box->text().isEmpty())
                box->setText(zero);
        });
    }
    platform::onLeave(V4, [this] { TotalDoCurso(); });
}

void CDHORA::limpaCampos()
{
    A1->setEditText(QString());
    A2->setEditText(QString());
    A3->setEditText(QStringLiteral("LIVRE"));
    PS->setEditText(QStringLiteral("ABERTO"));
    for (QLineEdit *box : {A4, A5, A6})
        box->clear();
    A7->setDate(services().today());
    A8->setDate({});
    A9->setText(QStringLiteral("0"));
    A10->setText(QStringLiteral("0"));
    for (shell::MoneyBox *box : {V1, V2, V3})
        box->setText(zero);
    V4->setText(QString());
    OB->clear();
    m_tela.forget();
}

void CDHORA::atualizaLista()
{
    listaTurmas(DBGrid1, todasAsTurmas(), QStringLiteral("ler a lista de cursos"));
}

void CDHORA::preencheCursos()
{
    shell::replaceItems(A1, ListaCurso(), QStringLiteral("ler a lista de cursos"));
}

void CDHORA::CarregaTurma()
{
    const platform::ReadResult<std::optional<Turma>> lida = turmaDoCurso(A1->currentText(), A4->text());
    if (!lida.ok()) {
        shell::avisaFalha(QStringLiteral("ler a turma"), lida.status());
        return;
    }
    const std::optional<Turma> &turma = *lida;
    if (!turma)
        return;
    mostra(*turma);

    const platform::ReadResult<int> aprovados = enrolment::aprovadosNaTurma(turma->A1, turma->A4);
    if (!aprovados.ok()) {
        shell::avisaFalha(QStringLiteral("contar os alunos aprovados da turma"), aprovados.status());
        return;
    }
    A10->setText(QString::number(*aprovados));
}

void CDHORA::ligaRegistro()
{
    // The closing date is Encerrar's: shown, never read by Grava. The start date is a real one by
    // the time a save reads it (its first step puts today into an empty box).
    m_tela.list(PS, &Turma::PS)
        .list(A1, &Turma::A1)
        .list(A2, &Turma::A2)
        .list(A3, &Turma::A3)
        .text(A4, &Turma::A4)
        .text(A5, &Turma::A5)
        .text(A6, &Turma::QT1)
        .date(A7, &Turma::Domingo)
        .showOnly([this](const Turma &t) { A8->setDate(t.A8); })
        .text(A9, &Turma::A9)
        .amount(V1, &Turma::V1)
        .amount(V2, &Turma::V2)
        .amount(V3, &Turma::V3)
        .clipped(V4, &Turma::V4)
        .notes(OB, &Turma::OB);
}

void CDHORA::mostra(const Turma &turma)
{
    m_tela.show(turma);
}

bool CDHORA::mostraACarregada() const
{
    const std::optional<Turma> &carregada = m_tela.shown();
    return carregada && A1->currentText() == carregada->A1 && A4->text() == carregada->A4;
}

shell::RotuloDaColuna CDHORA::rotulos() const
{
    // A column is shown in the box of its name, but for these; the day columns follow the time and
    // the places.
    static const QHash<QString, QString> caixas{
        {QStringLiteral("QT1"), QStringLiteral("A6")},     {QStringLiteral("QT2"), QStringLiteral("A6")},
        {QStringLiteral("QT3"), QStringLiteral("A6")},     {QStringLiteral("QT4"), QStringLiteral("A6")},
        {QStringLiteral("QT5"), QStringLiteral("A6")},     {QStringLiteral("QT6"), QStringLiteral("A6")},
        {QStringLiteral("qt7"), QStringLiteral("A6")},
        {QStringLiteral("SEGUNDA"), QStringLiteral("A5")}, {QStringLiteral("TERCA"), QStringLiteral("A5")},
        {QStringLiteral("QUARTA"), QStringLiteral("A5")},  {QStringLiteral("QUINTA"), QStringLiteral("A5")},
        {QStringLiteral("SEXTA"), QStringLiteral("A5")},   {QStringLiteral("SABADO"), QStringLiteral("A5")},
        {QStringLiteral("Domingo"), QStringLiteral("A7")}, {QStringLiteral("a10"), QStringLiteral("A10")},
    };
    return [this](const QString &coluna) {
        return shell::rotuloDoCampo(findChild<QWidget *>(caixas.value(coluna, coluna)), coluna);
    };
}

void CDHORA::gravaCarregada(const Turma &minha)
{
    const shell::Regravado<Turma> r = shell::gravaComoCarregado(
        tabelaTurma(), *m_tela.shown(), minha,
        [](const Turma &c, const Turma &m) {
            const platform::BusyPointer ampulheta;
            return regravaTurma(c, m);
        },
        rotulos());
    if (r.ok()) {
        mostra(*r.gravado);
        A1->setFocus();
        QStringList mantidos = r.mantidos;
        mantidos.removeDuplicates(); // the day columns are named by the boxes they follow
        shell::avisaRegravado(sucesso, mantidos, r.status, platform::Icon::Information);
        atualizaLista();
        return;
    }
    // Told below: the boxes keep the class, and a second Grava stores it anew, as a typed class is.
    const QString chave = chaveDaTurma(m_tela.shown()->A1, m_tela.shown()->A4);
    if (r.resultado == platform::AsLoaded::Deleted)
        m_tela.forget();
    if (m_apagada.avisaNaoRegravado(r, QStringLiteral("gravar a turma"), chave))
        CarregaTurma();
}

void CDHORA::guardaGravada()
{
    const platform::ReadResult<std::optional<Turma>> lida = turmaDoCurso(A1->currentText(), A4->text());
    if (lida.ok() && *lida)
        m_tela.remember(**lida);
    else
        m_tela.forget();
}

void CDHORA::Grava()
{
    // Empty means the empty text: a text of blanks passes.
    if (!shell::RequiredFields()
             .add(A1, QStringLiteral("Nome"))
             .add(A2, QStringLiteral("Turno"))
             .add(A3, QStringLiteral("Dia da Semana"))
             .add(A4, QStringLiteral("Turma"))
             .filled())
        return;

    // An amount that is not one is refused before anything else is touched, never stored as
    // zero or rounded.
    const std::optional<platform::Money> taxa = V1->money();
    if (!taxa)
        return;
    const std::optional<platform::Money> mensalidade = V2->money();
    if (!mensalidade)
        return;
    const std::optional<platform::Money> total = V3->money();
    if (!total)
        return;

    if (!A7->realDateForCommand())
        return;

    if (mostraACarregada()) {
        if (const std::optional<Turma> minha = m_tela.readChanges())
            gravaCarregada(*minha);
        return;
    }
    // A course and code typed rather than loaded: every box is written, as typed.
    CamposDaTurma campos;
    campos.A1 = A1->currentText();
    campos.A2 = A2->currentText();
    campos.A3 = A3->currentText();
    campos.A4 = A4->text();
    campos.A5 = A5->text();
    campos.A6 = A6->text();
    campos.Domingo = A7->date();
    campos.A9 = A9->text();
    campos.V1 = *taxa;
    campos.V2 = *mensalidade;
    campos.V3 = *total;
    campos.V4 = V4->clipText();
    campos.PS = PS->currentText();
    campos.OB = OB->toPlainText();

    GravacaoTurma gravacao;
    {
        platform::BusyPointer ampulheta;
        gravacao = gravaTurma(campos);
    }
    switch (gravacao.resultado) {
    case GravacaoTurma::Resultado::CodigoDeOutroCurso:
        services().message(QStringLiteral("Já existe uma turma para este curso - ") + gravacao.cursoDoCodigo,
                           QStringLiteral("Verifique."), platform::Icon::Information);
        return;
    case GravacaoTurma::Resultado::Falhou:
        shell::avisaFalha(QStringLiteral("gravar a turma"), gravacao.status);
        return;
    case GravacaoTurma::Resultado::Incluida:
    case GravacaoTurma::Resultado::Alterada:
        break;
    }
    // What was stored is what the next Grava compares with.
    guardaGravada();
    A1->setFocus();
    services().message(gravacao.resultado == GravacaoTurma::Resultado::Incluida
                           ? m_apagada.sucesso(sucesso, chaveDaTurma(campos.A1, campos.A4))
                           : sucesso,
                       {}, platform::Icon::Information);
    // The course list of A1 is left as it is: a new course is offered after Novo or a new opening.
    atualizaLista();
}

void CDHORA::Novo()
{
    limpaCampos();
    atualizaLista();
    preencheCursos();
    A1->setFocus();
}

void CDHORA::Encerrar()
{
    if (!shell::RequiredFields().add(A1, QStringLiteral("Curso")).add(A4, QStringLiteral("Turma")).filled())
        return;
    // An empty box closes the class today. A date typed that does not exist is emptied and told,
    // as leaving the box does, and closes nothing.
    const std::optional<QDate> fechamento = A8->dateForCommand({});
    if (!fechamento)
        return;
    if (services().message(QStringLiteral("Confirma o encerramento da turma?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;

    const QDate encerramento = fechamento->isValid() ? *fechamento : services().today();
    if (mostraACarregada()) {
        encerraCarregada(encerramento);
        return;
    }
    EncerramentoTurma resultado;
    {
        platform::BusyPointer ampulheta;
        resultado = encerraTurma(A1->currentText(), A4->text(), encerramento, A9->text());
    }
    if (!resultado.status.written()) {
        shell::avisaFalha(QStringLiteral("encerrar a turma"), resultado.status);
        return;
    }
    if (!resultado.encontrada) {
        services().message(naoEncontrado, {}, platform::Icon::Warning);
        return;
    }
    // The box shows the count that was stored.
    A10->setText(QString::number(resultado.aprovados));
    A1->setFocus();
    shell::avisaGravacao(sucesso, resultado.status, platform::Icon::Information);
}

void CDHORA::encerraCarregada(const QDate &encerramento)
{
    const Turma carregada = *m_tela.shown();
    Turma minha = carregada;
    minha.A8 = encerramento;
    // The total hours only when typed since the class was shown.
    if (A9->text() != carregada.A9)
        minha.A9 = A9->text();
    const shell::Regravado<Turma> r = shell::gravaComoCarregado(
        tabelaTurma(), carregada, minha,
        [](const Turma &c, const Turma &m) {
            const platform::BusyPointer ampulheta;
            return regravaEncerramento(c, m);
        },
        rotulos());
    if (r.ok()) {
        // The boxes show the hours and the count stored; the closing date box stays as it was, and
        // the other boxes keep what was typed in them for the next Grava.
        m_tela.storedAs(tabelaTurma().taking(carregada, *r.gravado,
                                             {QStringLiteral("A8"), QStringLiteral("A9"), QStringLiteral("a10")}));
        A9->setText(r.gravado->A9);
        A10->setText(r.gravado->a10);
        A1->setFocus();
        shell::avisaRegravado(sucesso, r.mantidos, r.status, platform::Icon::Information);
        return;
    }
    const QString chave = chaveDaTurma(m_tela.shown()->A1, m_tela.shown()->A4);
    if (r.resultado == platform::AsLoaded::Deleted)
        m_tela.forget();
    if (m_apagada.avisaNaoRegravado(r, QStringLiteral("encerrar a turma"), chave))
        CarregaTurma();
}

void CDHORA::Apaga()
{
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Course and code that name no class loaded here: none was found when they were left.
    if (!mostraACarregada()) {
        services().message(naoEncontrado, {}, platform::Icon::Warning);
        return;
    }
    const platform::RewriteResult<Turma> exclusao = [this] {
        const platform::BusyPointer ampulheta;
        return apagaTurmaMostrada(*m_tela.shown());
    }();
    if (exclusao.ok()) {
        services().message(sucesso, {}, platform::Icon::Information);
        Novo();
        return;
    }
    const bool recarrega =
        shell::avisaNaoApagado(exclusao, tabelaTurma(), rotulos(), QStringLiteral("apagar a turma"));
    if (exclusao.outcome == platform::AsLoaded::Deleted)
        Novo(); // gone as she wanted, though not by this window
    else if (recarrega)
        CarregaTurma();
}

void CDHORA::Volta()
{
    close();
}

void CDHORA::Horarios()
{
    platform::windows().show(janelas::HORA);
}

void CDHORA::TotalDoCurso()
{
    if (V4->clipText().isEmpty())
        return;
    // A fee that is no amount is refused by its own box; no total is made from it.
    if (!platform::Money::parseTyped(V2->text()))
        return;
    const std::optional<QString> total = totalDoCurso(V4->clipText(), V2->text());
    if (!total) {
        services().message(QStringLiteral("O valor total do curso (%1 parcelas de %2) passa do maior valor aceito, "
                                          "%3. Confira o número de parcelas e o valor da mensalidade.")
                               .arg(V4->clipText(), V2->formattedText(),
                                    platform::Money::fromUnits(platform::Money::largest).format()),
                           {}, platform::Icon::Warning);
        V4->setFocus();
        return;
    }
    V3->setText(*total);
}

void CDHORA::escolheDaLista()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0)
        return;
    // The first two columns of the list are the course and the class code.
    A1->setEditText(DBGrid1->shownText(linha, 0));
    A4->setText(DBGrid1->shownText(linha, 1));
    CarregaTurma();
    SSTab1->setCurrentIndex(0);
}

} // namespace registrations
