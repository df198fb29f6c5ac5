#include "registrations/cdhora.h"

#include "enrolment/records/matricula.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "registrations/records/turma.h"
#include "shell/common/data_messages.h"
#include "shell/common/rules/date_texts.h"
#include "shell/common/field_entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace registrations {

using platform::services;
using platform::twipsRect;

namespace {

const QString sucesso = QStringLiteral("Operação realizada com sucesso");
const QString naoEncontrado = QStringLiteral("Este horário não foi encontrado");

// A label with its box under it, as every field of the window is laid out.
QLabel *rotulo(QWidget *aba, const QString &texto, int esquerda, int topo, int largura)
{
    auto *label = new QLabel(texto, aba);
    label->setGeometry(twipsRect(esquerda, topo, largura, 240));
    return label;
}

template <class W>
W *campo(W *box, const char *nome, const QRect &geometria)
{
    box->setObjectName(QString::fromLatin1(nome));
    box->setGeometry(geometria);
    return box;
}

platform::ComboBox *caixaDeLista(QWidget *aba, const char *nome, const QRect &geometria, const QStringList &itens)
{
    auto *box = campo(new platform::ComboBox(platform::ComboBox::Style::Editable, aba), nome, geometria);
    box->addItems(itens);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

// The eight digits of a date box as a date; invalid when incomplete or impossible.
QDate dataDaCaixa(const platform::MaskedEdit *box)
{
    return platform::fromScreenDate(shell::FormataData(box->clipText()));
}

// The boxes hold amounts as typed, with the decimal comma and no thousands points.
QString textoDoValor(const platform::Money &valor)
{
    return valor.formatPlain();
}

} // namespace

CDHORA::CDHORA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CDHORA"));
    setWindowTitle(QStringLiteral("Cadastro de Cursos"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, platform::fromBgr(0xE0E0E0));
    setPalette(fundo);
    setFixedSize(platform::fromTwips(9840), platform::fromTwips(7800));

    menus = new QMenuBar(this);
    mnuGrava = menus->addAction(QStringLiteral("Grava   "), this, &CDHORA::Grava);
    mnuNovo = menus->addAction(QStringLiteral("Novo   "), this, &CDHORA::Novo);
    mnuApaga = menus->addAction(QStringLiteral("Apaga"), this, &CDHORA::Apaga);
    mnuEncerrar = menus->addAction(QStringLiteral("Encerrar"), this, &CDHORA::Encerrar);
    // The window is closed from its picture button; the menu entry has no action of its own.
    mnuVolta = menus->addAction(QStringLiteral("&Volta"));
    const int topo = menus->sizeHint().height();

    const auto botao = [this, topo](const char *nome, QStyle::StandardPixmap figura, const QString &dica, int ordem) {
        auto *b = new platform::PictureButton(QString(), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setPicture(style()->standardIcon(figura));
        b->setToolTip(dica);
        b->setGeometry(twipsRect(120 + ordem * 660, 60, 600, 540).translated(0, topo));
        return b;
    };
    SSCommand1 = botao("SSCommand1", QStyle::SP_DialogSaveButton, QStringLiteral("Grava"), 0);
    SSCommand2 = botao("SSCommand2", QStyle::SP_FileIcon, QStringLiteral("Novo"), 1);
    SSCommand5 = botao("SSCommand5", QStyle::SP_TrashIcon, QStringLiteral("Apaga"), 2);
    SSCommand4 = botao("SSCommand4", QStyle::SP_DialogApplyButton, QStringLiteral("Encerrar"), 3);
    SSCommand8 = botao("SSCommand8", QStyle::SP_ArrowBack, QStringLiteral("Volta"), 4);
    connect(SSCommand1, &QAbstractButton::clicked, this, &CDHORA::Grava);
    connect(SSCommand2, &QAbstractButton::clicked, this, &CDHORA::Novo);
    connect(SSCommand5, &QAbstractButton::clicked, this, &CDHORA::Apaga);
    connect(SSCommand4, &QAbstractButton::clicked, this, &CDHORA::Encerrar);
    connect(SSCommand8, &QAbstractButton::clicked, this, &QWidget::close);

    Command1 = new QPushButton(QStringLiteral("Horários"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(8280, 180, 1335, 420).translated(0, topo));
    connect(Command1, &QPushButton::clicked, this, &CDHORA::Horarios);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(120, 720, 9600, 6900).translated(0, topo));
    auto *dados = new QWidget;
    auto *pesquisa = new QWidget;
    SSTab1->addTab(dados, QStringLiteral("01- Dados do Curso"));
    SSTab1->addTab(pesquisa, QStringLiteral("02- Pesquisa"));
    montaDados(dados);
    montaPesquisa(pesquisa);
    comportamentoDosCampos();

    shell::CentraForm(this);
    atualizaLista();
    valoresIniciais();
    preencheCursos();
}

void CDHORA::montaDados(QWidget *aba)
{
    // Created in tab order.
    rotulo(aba, QStringLiteral("NOME DO CURSO:"), 120, 120, 4800);
    A1 = campo(new platform::ComboBox(platform::ComboBox::Style::Editable, aba), "A1", twipsRect(120, 360, 4800, 315));
    rotulo(aba, QStringLiteral("IDENTIFICAÇÃO DA TURMA:"), 5040, 120, 2160);
    A4 = campo(new QLineEdit(aba), "A4", twipsRect(5040, 360, 2040, 315));
    rotulo(aba, QStringLiteral("STATUS DO CURSO:"), 7200, 120, 2160);
    PS = caixaDeLista(aba, "PS", twipsRect(7200, 360, 2160, 315),
                      {QStringLiteral("ABERTO"), QStringLiteral("EM CURSO"), QStringLiteral("ENCERRADO"),
                       QStringLiteral("CANCELADO")});

    rotulo(aba, QStringLiteral("TOTAL HORAS:"), 120, 840, 1200);
    A9 = campo(new QLineEdit(aba), "A9", twipsRect(120, 1080, 1200, 315));
    rotulo(aba, QStringLiteral("DIA DA SEMANA:"), 1440, 840, 1800);
    A3 = caixaDeLista(aba, "A3", twipsRect(1440, 1080, 1800, 315),
                      {QStringLiteral("LIVRE"), QStringLiteral("SEGUNDA"), QStringLiteral("TERÇA"),
                       QStringLiteral("QUARTA"), QStringLiteral("QUINTA"), QStringLiteral("SEXTA"),
                       QStringLiteral("SÁBADO"), QStringLiteral("DOMINGO")});
    rotulo(aba, QStringLiteral("HORÁRIO DO CURSO:"), 3360, 840, 2400);
    A5 = campo(new QLineEdit(aba), "A5", twipsRect(3360, 1080, 2400, 315));
    rotulo(aba, QStringLiteral("QTDA ALUNOS:"), 5880, 840, 1200);
    A6 = campo(new QLineEdit(aba), "A6", twipsRect(5880, 1080, 1200, 315));
    rotulo(aba, QStringLiteral("TURNO:"), 7200, 840, 2160);
    A2 = caixaDeLista(aba, "A2", twipsRect(7200, 1080, 2160, 315),
                      {QStringLiteral("MANHÃ"), QStringLiteral("TARDE"), QStringLiteral("NOITE"),
                       QStringLiteral("LIVRE")});

    rotulo(aba, QStringLiteral("DATA INÍCIO:"), 120, 1560, 1440);
    A7 = campo(new platform::MaskedEdit(aba), "A7", twipsRect(120, 1800, 1440, 315));
    A7->setMask(QStringLiteral("##/##/####"));
    const auto valor = [aba](const char *nome, const QRect &geometria) {
        auto *box = campo(new platform::MaskedEdit(aba), nome, geometria);
        box->setFormat(QStringLiteral("#,##0.00"));
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    rotulo(aba, QStringLiteral("TAXA MATRÍCULA:"), 1680, 1560, 1680);
    V1 = valor("V1", twipsRect(1680, 1800, 1680, 315));
    rotulo(aba, QStringLiteral("VALOR MENSALIDADE:"), 3480, 1560, 1920);
    V2 = valor("V2", twipsRect(3480, 1800, 1920, 315));
    rotulo(aba, QStringLiteral("NR.PARCELAS"), 5520, 1560, 1200);
    V4 = campo(new platform::MaskedEdit(aba), "V4", twipsRect(5520, 1800, 1200, 315));
    V4->setMask(QStringLiteral("###"));
    rotulo(aba, QStringLiteral("VALOR TOTAL:"), 6840, 1560, 2520);
    V3 = valor("V3", twipsRect(6840, 1800, 2520, 315));

    rotulo(aba, QStringLiteral("DT.ENCERRADO:"), 120, 2280, 1440);
    A8 = campo(new platform::MaskedEdit(aba), "A8", twipsRect(120, 2520, 1440, 315));
    A8->setMask(QStringLiteral("##/##/####"));
    rotulo(aba, QStringLiteral("QTDA ALUNOS:"), 1680, 2280, 1680);
    A10 = campo(new QLineEdit(aba), "A10", twipsRect(1680, 2520, 1200, 315));
    A10->setEnabled(false);

    rotulo(aba, QStringLiteral("RESUMO DO CURSO:"), 120, 3000, 4800);
    OB = campo(new QPlainTextEdit(aba), "OB", twipsRect(120, 3240, 9240, 2880));
    OB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OB->setTabChangesFocus(true);
}

void CDHORA::montaPesquisa(QWidget *aba)
{
    DBGrid1 = new platform::BoundList(aba);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twipsRect(120, 120, 9240, 5520));
    DBGrid1->setColumns({
        {QStringLiteral("Nome do Curso"), QStringLiteral("A1"), 3000},
        {QStringLiteral("Turma"), QStringLiteral("A4"), 1200},
        {QStringLiteral("Duração"), QStringLiteral("A9"), 900},
        {QStringLiteral("Horário"), QStringLiteral("A5"), 1500},
        {QStringLiteral("Status"), QStringLiteral("PS"), 1200},
        {QStringLiteral("Turno"), QStringLiteral("A2"), 1000},
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &CDHORA::escolheDaLista);
    auto *dica = new QLabel(QStringLiteral("PARA CONSULTAR DE UM DUPLO CLIQUE SOBRE O CURSO ACIMA."), aba);
    dica->setGeometry(twipsRect(120, 5760, 9240, 300));
}

void CDHORA::comportamentoDosCampos()
{
    using platform::onKeyPress;
    using platform::onLeave;
    using Campos = std::initializer_list<QWidget *>;
    for (QWidget *box : Campos{A1, A4, PS, A9, A3, A5, A6, A2, A7, V1, V2, V4, V3, A8})
        platform::useFocusColour(box);
    for (QWidget *box : Campos{A4, A2, A5, A6, A9, A7, A8, V1, V2, V3, V4})
        platform::selectAllOnEnter(box);

    for (platform::ComboBox *box : {A1, A2, A3, PS}) {
        onKeyPress(box, [this, box](int &key) {
            shell::CompletaCombo(box, key);
            shell::EnterTab(this, key);
        });
    }
    for (QWidget *box : Campos{A4, A5, A9, A7, A8, V4})
        onKeyPress(box, [this](int &key) { shell::EnterTab(this, key); });
    onKeyPress(A6, [this](int &key) {
        shell::EnterTab(this, key);
        if (key != 8 && (key < '0' || key > '9'))
            key = 0;
    });
    for (platform::MaskedEdit *box : {V1, V2, V3}) {
        onKeyPress(box, [this, box](int &key) {
            shell::EnterTab(this, key);
            shell::FiltraValor(box->text(), key);
        });
        shell::ConfereValor(box);
        onLeave(box, [box] {
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0,00"));
        });
    }

    onLeave(A1, [this] { CarregaTurma(); });
    onLeave(A4, [this] { CarregaTurma(); });
    onLeave(A9, [this] {
        if (A9->text().isEmpty())
            A9->setText(QStringLiteral("0"));
    });
    onLeave(A7, [this] {
        if (!dataDaCaixa(A7).isValid())
            A7->setText(platform::screenDate(services().today()));
    });
    onLeave(A8, [this] {
        if (!dataDaCaixa(A8).isValid())
            A8->setText(QString());
    });
    onLeave(V4, [this] { TotalDoCurso(); });
}

void CDHORA::valoresIniciais()
{
    PS->setEditText(QStringLiteral("ABERTO"));
    V1->setText(QStringLiteral("0,00"));
    V2->setText(QStringLiteral("0,00"));
    V3->setText(QStringLiteral("0,00"));
    A9->setText(QStringLiteral("0"));
    A10->setText(QStringLiteral("0"));
    A7->setText(platform::screenDate(services().today()));
    A3->setEditText(QStringLiteral("LIVRE"));
}

void CDHORA::atualizaLista()
{
    const ConsultaDeTurmas todas = todasAsTurmas();
    if (!DBGrid1->setSource(arquivoHorarios, todas.sql, todas.parametros))
        shell::avisaFalha(QStringLiteral("ler a lista de cursos"), DBGrid1->status());
}

void CDHORA::preencheCursos()
{
    const platform::ReadResult<QStringList> cursos = ListaCurso();
    const QString digitado = A1->currentText();
    A1->clear();
    A1->addItems(*cursos);
    A1->setCurrentIndex(-1);
    A1->setEditText(digitado);
    if (!cursos.ok())
        shell::avisaFalha(QStringLiteral("ler a lista de cursos"), cursos.status());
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
    PS->setEditText(turma->PS);
    A1->setEditText(turma->A1);
    A2->setEditText(turma->A2);
    A3->setEditText(turma->A3);
    A4->setText(turma->A4);
    A5->setText(turma->A5);
    A6->setText(turma->QT1);
    A7->setText(platform::screenDate(turma->Domingo));
    A8->setText(platform::screenDate(turma->A8));
    A9->setText(turma->A9);
    V1->setText(textoDoValor(turma->V1));
    V2->setText(textoDoValor(turma->V2));
    V3->setText(textoDoValor(turma->V3));
    V4->setText(turma->V4);
    OB->setPlainText(turma->OB);

    const platform::ReadResult<int> aprovados = enrolment::aprovadosNaTurma(turma->A1, turma->A4);
    if (!aprovados.ok()) {
        shell::avisaFalha(QStringLiteral("contar os alunos aprovados da turma"), aprovados.status());
        return;
    }
    A10->setText(QString::number(*aprovados));
}

bool CDHORA::campoVazio(const QString &texto, const QString &mensagem, QWidget *box)
{
    if (!texto.isEmpty())
        return false;
    services().message(mensagem);
    box->setFocus();
    return true;
}

void CDHORA::Grava()
{
    // Empty means the empty text: a text of blanks passes.
    if (campoVazio(A1->currentText(), QStringLiteral("O campo [Nome], não pode ficar em branco."), A1)
        || campoVazio(A2->currentText(), QStringLiteral("O campo [Turno], não pode ficar em branco."), A2)
        || campoVazio(A3->currentText(), QStringLiteral("O campo [Dia da Semana], não pode ficar em branco."), A3)
        || campoVazio(A4->text(), QStringLiteral("O campo [Turma], não pode ficar em branco."), A4))
        return;

    // An amount that is not one is refused before anything else is touched, never stored as
    // zero or rounded.
    const std::optional<platform::Money> taxa = shell::ValorDoCampo(V1);
    if (!taxa)
        return;
    const std::optional<platform::Money> mensalidade = shell::ValorDoCampo(V2);
    if (!mensalidade)
        return;
    const std::optional<platform::Money> total = shell::ValorDoCampo(V3);
    if (!total)
        return;

    // A start date the box would not keep is replaced as leaving the box replaces it.
    if (!dataDaCaixa(A7).isValid())
        A7->setText(platform::screenDate(services().today()));

    CamposDaTurma campos;
    campos.A1 = A1->currentText();
    campos.A2 = A2->currentText();
    campos.A3 = A3->currentText();
    campos.A4 = A4->text();
    campos.A5 = A5->text();
    campos.A6 = A6->text();
    campos.Domingo = dataDaCaixa(A7);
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
    A1->setFocus();
    services().message(sucesso, {}, platform::Icon::Information);
    // The course list of A1 is left as it is: a new course is offered after Novo or a new opening.
    atualizaLista();
}

void CDHORA::Novo()
{
    PS->setEditText(QStringLiteral("ABERTO"));
    OB->clear();
    V1->setText(QStringLiteral("0,00"));
    V2->setText(QStringLiteral("0,00"));
    V3->setText(QStringLiteral("0,00"));
    V4->setText(QString());
    A2->setEditText(QString());
    A3->setEditText(QStringLiteral("LIVRE"));
    A4->clear();
    A5->clear();
    A6->clear();
    A7->setText(platform::screenDate(services().today()));
    A8->setText(QString());
    A9->setText(QStringLiteral("0"));
    A10->setText(QStringLiteral("0"));
    A1->setEditText(QString());
    atualizaLista();
    preencheCursos();
    A1->setFocus();
}

void CDHORA::Encerrar()
{
    if (campoVazio(A1->currentText(), QStringLiteral("O campo [Curso], não pode ficar em branco."), A1)
        || campoVazio(A4->text(), QStringLiteral("O campo [Turma], não pode ficar em branco."), A4))
        return;
    if (services().message(QStringLiteral("Confirma o encerramento da turma?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;

    // A closing date the box would not keep counts as none, as leaving the box empties it.
    QDate encerramento = dataDaCaixa(A8);
    if (!encerramento.isValid()) {
        A8->setText(QString());
        encerramento = services().today();
    }
    EncerramentoTurma resultado;
    {
        platform::BusyPointer ampulheta;
        resultado = encerraTurma(A1->currentText(), A4->text(), encerramento, A9->text());
    }
    if (!resultado.status.ok()) {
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
    services().message(sucesso, {}, platform::Icon::Information);
}

void CDHORA::Apaga()
{
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    ExclusaoTurma exclusao;
    {
        platform::BusyPointer ampulheta;
        exclusao = apagaTurma(A1->currentText(), A4->text());
    }
    if (!exclusao.status.ok()) {
        shell::avisaFalha(QStringLiteral("apagar a turma"), exclusao.status);
        return;
    }
    // Nothing matched: the boxes stay as they are, so a mistyped name or code can be put right.
    if (exclusao.apagadas == 0) {
        services().message(naoEncontrado, {}, platform::Icon::Warning);
        return;
    }
    services().message(sucesso, {}, platform::Icon::Information);
    Novo();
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
