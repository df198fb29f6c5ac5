#include "registrations/instruto.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "registrations/records/instrutor.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>

namespace registrations {

using platform::services;
using platform::twipsRect;

namespace {

// Every box is this high but for the two multi-line ones.
constexpr int alturaDoCampo = 315;

} // namespace

INSTRUTO::INSTRUTO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("INSTRUTO"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    resize(platform::fromTwips(9360), platform::fromTwips(7770));

    auto *area = new QWidget(this);
    area->setAutoFillBackground(true);
    QPalette fundo = area->palette();
    fundo.setColor(QPalette::Window, platform::fromBgr(0xE0E0E0));
    area->setPalette(fundo);
    setCentralWidget(area);

    auto *moldura = new QFrame(area);
    moldura->setFrameShape(QFrame::Box);
    moldura->setGeometry(twipsRect(120, 720, 9135, 6495));

    constroiCampos(area);
    constroiBotoes(area);
    constroiMenu();
    ligaCampos();

    shell::CentraForm(this);
    const platform::DataStatus numero = NUMERO();
    const platform::DataStatus nomes = combo();
    const platform::DataStatus lista = releLista();
    A1->setFocus();
    avisaFalhaDeLeitura(!numero.ok() ? numero : !nomes.ok() ? nomes : lista);
}

void INSTRUTO::constroiCampos(QWidget *area)
{
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    const auto coloca = [&](QWidget *campo, const char *nome, const QString &rotulo, int left, int top, int width,
                            int height = alturaDoCampo) {
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setGeometry(twipsRect(left, top, width, height));
        auto *texto = new QLabel(rotulo, area);
        texto->setFont(pequena);
        const QRect caixa = twipsRect(left, top - 240, width, 240);
        texto->setGeometry(caixa.x(), caixa.y(), std::max(caixa.width(), texto->sizeHint().width()), caixa.height());
        texto->setBuddy(campo);
    };

    A1 = new QLineEdit(area);
    coloca(A1, "A1", QStringLiteral("NÚMERO:"), 240, 1080, 615);
    platform::limitTypedLength(A1, digitosDoNumero);
    A2 = new platform::ComboBox(platform::ComboBox::Style::Editable, area);
    coloca(A2, "A2", QStringLiteral("NOME:"), 1080, 1080, 6735);
    A3 = new platform::MaskedEdit(area);
    A3->setMask(QStringLiteral("##/##/####"));
    A3->setPromptChar(u'_');
    coloca(A3, "A3", QStringLiteral("DATA ENTRADA:"), 7920, 1080, 1095);

    A4 = new platform::MaskedEdit(area);
    A4->setMask(QStringLiteral("###.###.###-##"));
    A4->setPromptChar(u' ');
    coloca(A4, "A4", QStringLiteral("CPF: "), 240, 1680, 1455);
    A5 = new QLineEdit(area);
    coloca(A5, "A5", QStringLiteral("RG:"), 1800, 1680, 1695);
    A6 = new platform::ComboBox(platform::ComboBox::Style::Editable, area);
    A6->addItems({QStringLiteral("MASC."), QStringLiteral("FEM.")});
    A6->setCurrentIndex(-1);
    coloca(A6, "A6", QStringLiteral("SEXO:"), 3600, 1680, 855);
    A7 = new QLineEdit(area);
    coloca(A7, "A7", QStringLiteral("FONE RESID.:"), 4560, 1680, 1575);
    A8 = new QLineEdit(area);
    coloca(A8, "A8", QStringLiteral("FONE COM.:"), 6240, 1680, 1575);

    A9 = new QLineEdit(area);
    coloca(A9, "A9", QStringLiteral("ENDEREÇO:"), 240, 2280, 5775);
    A10 = new QLineEdit(area);
    coloca(A10, "A10", QStringLiteral("BAIRRO:"), 6120, 2280, 2895);

    A11 = new QLineEdit(area);
    coloca(A11, "A11", QStringLiteral("CIDADE:"), 240, 2880, 3735);
    A12 = new QLineEdit(area);
    coloca(A12, "A12", QStringLiteral("UF.:"), 4080, 2880, 495);
    A13 = new QLineEdit(area);
    coloca(A13, "A13", QStringLiteral("CEP:"), 4680, 2880, 1335);

    A14 = new QPlainTextEdit(area);
    coloca(A14, "A14", QStringLiteral("DISCIPLINAS / HORÁRIOS:"), 240, 3480, 4335, 1035);
    A15 = new QPlainTextEdit(area);
    coloca(A15, "A15", QStringLiteral("OBSERVAÇÕES / CONTA CORRENTE:"), 4680, 3480, 4335, 1035);
    for (QPlainTextEdit *texto : {A14, A15})
        texto->setTabChangesFocus(true);

    DBGrid1 = new platform::BoundList(area);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(twipsRect(240, 4560, 8775, 2535));
    DBGrid1->setColumns({{QStringLiteral("Nr"), QStringLiteral("A1"), 600},
                         {QStringLiteral("Nome"), QStringLiteral("A2"), 5200},
                         {QStringLiteral("Fone"), QStringLiteral("A7"), 2200}});
    DBGrid1->verticalHeader()->show();
    // The list is picked from with the mouse; the keyboard goes from field to field.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
}

void INSTRUTO::constroiBotoes(QWidget *area)
{
    const auto botao = [&](const char *nome, const QString &comando, int posicao, QStyle::StandardPixmap figura) {
        auto *b = new platform::PictureButton(QString(), area);
        b->setObjectName(QString::fromLatin1(nome));
        b->setPicture(style()->standardIcon(figura));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(comando);
        b->setAccessibleName(comando);
        b->setStyleSheet(QStringLiteral("background: white;"));
        b->setGeometry(twipsRect(posicao * 615, 0, 615, 615));
        return b;
    };
    SSCommand1 = botao("SSCommand1", QStringLiteral("Inclui"), 0, QStyle::SP_DialogSaveButton);
    SSCommand2 = botao("SSCommand2", QStringLiteral("Limpa"), 1, QStyle::SP_DialogResetButton);
    SSCommand4 = botao("SSCommand4", QStringLiteral("Altera"), 2, QStyle::SP_DialogApplyButton);
    SSCommand5 = botao("SSCommand5", QStringLiteral("Exclui"), 3, QStyle::SP_TrashIcon);
    SSCommand8 = botao("SSCommand8", QStringLiteral("Volta"), 4, QStyle::SP_ArrowBack);
    connect(SSCommand1, &QToolButton::clicked, this, &INSTRUTO::Inclui);
    connect(SSCommand2, &QToolButton::clicked, this, &INSTRUTO::Limpa);
    connect(SSCommand4, &QToolButton::clicked, this, &INSTRUTO::Altera);
    connect(SSCommand5, &QToolButton::clicked, this, &INSTRUTO::Exclui);
    connect(SSCommand8, &QToolButton::clicked, this, &INSTRUTO::Volta);
}

void INSTRUTO::constroiMenu()
{
    const auto comando = [this](const char *nome, const QString &texto, void (INSTRUTO::*acao)()) {
        QAction *a = menuBar()->addAction(texto, this, acao);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    fdgf = comando("fdgf", QStringLiteral("&Inclui"), &INSTRUTO::Inclui);
    hgj = comando("hgj", QStringLiteral("&Limpa"), &INSTRUTO::Limpa);
    jkl = comando("jkl", QStringLiteral("&Altera"), &INSTRUTO::Altera);
    ewr = comando("ewr", QStringLiteral("&Exclui"), &INSTRUTO::Exclui);
    fdg = comando("fdg", QStringLiteral("&Volta"), &INSTRUTO::Volta);
}

void INSTRUTO::ligaCampos()
{
    const QList<QWidget *> campos = {A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15};
    const QList<QWidget *> ordem = campos + QList<QWidget *>{SSCommand1, SSCommand2, SSCommand4, SSCommand5, SSCommand8};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    for (QWidget *campo : campos)
        platform::useFocusColour(campo);
    platform::selectAllOnEnter(A1);

    for (QWidget *campo : {static_cast<QWidget *>(A1), static_cast<QWidget *>(A3), static_cast<QWidget *>(A4),
                           static_cast<QWidget *>(A5), static_cast<QWidget *>(A6), static_cast<QWidget *>(A7),
                           static_cast<QWidget *>(A8), static_cast<QWidget *>(A9), static_cast<QWidget *>(A10),
                           static_cast<QWidget *>(A11), static_cast<QWidget *>(A12), static_cast<QWidget *>(A13)})
        platform::onKeyPress(campo, [this](int &key) { shell::EnterTab(this, key); });
    platform::onKeyPress(A2, [this](int &key) {
        shell::CompletaCombo(A2, key);
        if (key == 13)
            platform::postTab(this);
    });

    platform::onLeave(A1, [this] { saiDoNumero(); });
    platform::onLeave(A2, [this] { saiDoNome(); });
    platform::onLeave(A3, [this] { aplicaDataDeEntrada(); });
    platform::onLeave(A4, [this] { saiDoCpf(); });
    connect(A4, &QLineEdit::textEdited, this, [this] { m_cpfRecusado = false; });

    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { escolheDaLista(index.row()); });
}

platform::DataStatus INSTRUTO::combo()
{
    const platform::ReadResult<QStringList> nomes = ListaFuncionarios();
    const QString digitado = A2->currentText();
    const QSignalBlocker quieto(A2);
    A2->clear();
    A2->addItems(*nomes);
    A2->setCurrentIndex(-1);
    A2->setEditText(digitado);
    return nomes.status();
}

platform::DataStatus INSTRUTO::NUMERO()
{
    const platform::ReadResult<QString> numero = proximoNumeroInstrutor();
    m_numeroProposto = *numero;
    A1->setText(m_numeroProposto);
    return numero.status();
}

platform::DataStatus INSTRUTO::releLista()
{
    DBGrid1->setSource(arquivoInstrutores, consultaDaListaDeInstrutores);
    return DBGrid1->status();
}

void INSTRUTO::Limpa()
{
    const platform::DataStatus nomes = combo();
    for (QLineEdit *campo : {A1, A5, A7, A8, A9, A10, A11, A12, A13})
        campo->clear();
    A2->setEditText(QString());
    A3->setText(QString());
    A4->setText(QString());
    A6->setCurrentIndex(-1);
    A6->setEditText(QString());
    A14->clear();
    A15->clear();
    m_cpfRecusado = false;
    const platform::DataStatus lista = releLista();
    const platform::DataStatus numero = NUMERO();
    A1->setFocus();
    avisaFalhaDeLeitura(!nomes.ok() ? nomes : !lista.ok() ? lista : numero);
}

void INSTRUTO::avisaFalhaDeLeitura(const platform::DataStatus &status)
{
    if (!status.ok())
        shell::avisaFalha(QStringLiteral("ler o cadastro de funcionários (%1)").arg(arquivoInstrutores), status);
}

bool INSTRUTO::numeroPropostoNaCaixa() const
{
    return !m_numeroProposto.isEmpty() && numeroDoInstrutor(A1->text()) == m_numeroProposto;
}

void INSTRUTO::mostra(const Instrutor &i)
{
    m_numeroProposto.clear();
    A1->setText(i.A1);
    A2->setEditText(i.A2);
    A3->setText(platform::screenDate(i.A3));
    A4->setText(i.A4);
    A5->setText(i.A5);
    A6->setEditText(i.A6);
    A7->setText(i.A7);
    A8->setText(i.A8);
    A9->setText(i.A9);
    A10->setText(i.A10);
    A11->setText(i.A11);
    A12->setText(i.A12);
    A13->setText(i.A13);
    A14->setPlainText(i.A14);
    A15->setPlainText(i.A15);
    m_cpfRecusado = false;
}

Instrutor INSTRUTO::lido() const
{
    return {A1->text(),
            A2->currentText(),
            dataDeEntrada(A3->clipText(), services().today()),
            A4->clipText(),
            A5->text(),
            A6->currentText(),
            A7->text(),
            A8->text(),
            A9->text(),
            A10->text(),
            A11->text(),
            A12->text(),
            A13->text(),
            A14->toPlainText(),
            A15->toPlainText()};
}

// A load that cannot read the file changes nothing: the boxes keep what they show, and the user is
// told, so that a staff member not shown is never taken for one not stored.
void INSTRUTO::saiDoNumero()
{
    A1->setText(numeroDoInstrutor(A1->text()));
    if (numeroPropostoNaCaixa())
        return;
    mostraLido(instrutorPorNumero(A1->text()));
}

void INSTRUTO::saiDoNome()
{
    mostraLido(instrutorPorNome(A2->currentText()));
}

void INSTRUTO::mostraLido(const platform::ReadResult<std::optional<Instrutor>> &achado)
{
    if (!achado.ok())
        avisaFalhaDeLeitura(achado.status());
    else if (*achado)
        mostra(**achado);
}

void INSTRUTO::aplicaDataDeEntrada()
{
    A3->setText(platform::screenDate(dataDeEntrada(A3->clipText(), services().today())));
}

void INSTRUTO::saiDoCpf()
{
    const RegraCpf regra = regraDoCpf(A4->clipText());
    m_cpfRecusado = regra == RegraCpf::Recusa;
    if (regra == RegraCpf::Mantem)
        return;
    A4->setText(QString());
    if (regra == RegraCpf::Recusa)
        A4->setFocus();
}

void INSTRUTO::escolheDaLista(int linha)
{
    if (linha < 0 || linha >= DBGrid1->rows())
        return;
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(linha, 0));
    // A number from the list is a stored one, even when it is the one proposed.
    m_numeroProposto.clear();
    A1->setText(DBGrid1->text(linha, QStringLiteral("A1")));
    A1->setFocus();
    platform::postTab(this);
}

bool INSTRUTO::preparaGravacao()
{
    aplicaDataDeEntrada();
    // The number is stored in its four-digit form and the CPF is checked even when the command
    // came from the menu, which leaves the focus (and so the box's own leaving steps) where it was.
    A1->setText(numeroDoInstrutor(A1->text()));
    const RegraCpf regra = regraDoCpf(A4->clipText());
    const bool cpfRecusado = m_cpfRecusado || regra == RegraCpf::Recusa;
    m_cpfRecusado = false;
    if (regra != RegraCpf::Mantem)
        A4->setText(QString());
    if (cpfRecusado) {
        A4->setFocus();
        services().message(QStringLiteral("CPF inválido. Digite o número correto ou deixe o campo em branco."));
        return false;
    }
    if (A2->currentText().isEmpty()) {
        services().message(QStringLiteral("O campo [Nome], não pode ficar em branco."));
        A2->setFocus();
        return false;
    }
    if (A1->text().isEmpty()) {
        services().message(QStringLiteral("O campo [Número], não pode ficar em branco."));
        A1->setFocus();
        return false;
    }
    return true;
}

void INSTRUTO::Inclui()
{
    if (!preparaGravacao())
        return;
    const OrigemDoNumero origem = numeroPropostoNaCaixa() ? OrigemDoNumero::Proposto : OrigemDoNumero::Digitado;
    const GravacaoInstrutor gravacao = [&] {
        const platform::BusyPointer ampulheta;
        return incluiInstrutor(lido(), origem);
    }();
    const QString &numero = gravacao.numero;
    switch (gravacao.resultado) {
    case Gravacao::Feita:
        // The number is the staff member's now: a second Inclui is refused as a repeat.
        m_numeroProposto.clear();
        if (numero == A1->text()) {
            services().message(QStringLiteral("Inclusão realizada com sucesso."));
        } else {
            services().message(QStringLiteral("Inclusão realizada com sucesso. O número %1 foi usado em outro "
                                              "computador antes desta gravação; o funcionário foi gravado com o "
                                              "número %2.")
                                   .arg(A1->text(), numero),
                               {}, platform::Icon::Information);
            A1->setText(numero);
        }
        avisaFalhaDeLeitura(releLista());
        return;
    case Gravacao::NumeroJaExiste:
        services().message(QStringLiteral("Está inclusão já foi realizada, verifique."));
        return;
    default:
        shell::avisaFalha(QStringLiteral("incluir o funcionário"), gravacao.status);
        return;
    }
}

void INSTRUTO::Altera()
{
    if (!preparaGravacao())
        return;
    const GravacaoInstrutor gravacao = [this] {
        const platform::BusyPointer ampulheta;
        return alteraInstrutor(lido());
    }();
    switch (gravacao.resultado) {
    case Gravacao::Feita:
        services().message(QStringLiteral("Alteração realizada com sucesso."));
        return;
    case Gravacao::NumeroNaoExiste:
        return;
    default:
        shell::avisaFalha(QStringLiteral("alterar o funcionário"), gravacao.status);
        return;
    }
}

void INSTRUTO::Exclui()
{
    A1->setText(numeroDoInstrutor(A1->text()));
    if (A2->currentText().isEmpty()) {
        services().message(QStringLiteral("Realize a pesquisa, para depois apagar."));
        return;
    }
    if (services().message(QStringLiteral("Deseja realmente apagar este cadastro?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const GravacaoInstrutor exclusao = excluiInstrutor(A1->text(), A2->currentText());
    switch (exclusao.resultado) {
    case Gravacao::Feita:
        services().message(QStringLiteral("Exclusão realizada com sucesso."));
        Limpa();
        return;
    case Gravacao::NumeroNaoExiste:
        return;
    case Gravacao::OutroNome:
        services().message(
            QStringLiteral("O número %1 pertence a outro cadastro. Realize a pesquisa, para depois apagar.").arg(A1->text()));
        return;
    default:
        shell::avisaFalha(QStringLiteral("apagar o funcionário"), exclusao.status);
        return;
    }
}

void INSTRUTO::Volta()
{
    close();
}

} // namespace registrations
