/*
 * uso edits one user's permissions: a name, a password and a grid of module rows whose access a
 * double click toggles between Sim and Não. Busca loads the stored rows and remembers them in
 * m_carregado. While the name still matches, Grava, Altera and Apaga work against that loaded
 * copy, and a rewrite settles conflicts with changes stored meanwhile by another computer. A
 * typed, unsearched name is written or deleted directly by name. m_senhaRecusada carries a
 * password refused on leaving the box into the next save. Limpa resets this state and reloads the
 * names of the stored users.
 */
#include "shell/uso.h"

#include "platform/database.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/record_binding.h"
#include "shell/common/regravacao.h"
#include "shell/records/usuarios.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace shell {

using platform::services;

namespace {

const QString sim = QStringLiteral("Sim");
const QString nao = QStringLiteral("Não");
const QString operacaoRealizada = QStringLiteral("Operação realizada.");

constexpr int larguraDaJanela = 6600;
constexpr int alturaDaJanela = 9180;

QString lerUsuarios()
{
    return QStringLiteral("ler os usuários (%1)").arg(arquivoUsuarios);
}

} // namespace

uso::uso(NomesDaEquipe nomesDaEquipe, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uso"));
    setWindowTitle(QStringLiteral("Cadastro de Permissões"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Commands are built first because the height of their menu bar and button row becomes both
    // extra window height and the top offset for every field.
    const int topo = constroiComandos();
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela) + topo);
    constroiCampos(platform::TwipsLayout(this, topo));
    ligaCampos();

    CentraForm(this);
    Grid1->setRowHeightMin(450);
    // Starts as a successful empty list, so the warning below appears only when the staff callable
    // itself fails.
    platform::ReadResult<QStringList> equipe = QStringList();
    if (nomesDaEquipe) {
        equipe = nomesDaEquipe();
        defineNomes(*equipe);
    }
    // A new window lists every module with access Não.
    preencheModulos(nao);
    // The warning comes last, so the window is complete when the message shows.
    if (!equipe.ok())
        avisaFalha(QStringLiteral("ler os nomes dos funcionários"), equipe.status());
}

int uso::constroiComandos()
{
    using C = platform::Command<uso>;
    using platform::Meaning;
    return platform::addCommands(
        this, new QMenuBar(this), this,
        {C{"Command16", "Grava", QStringLiteral("Grava"), Meaning::Save, &uso::Grava, &Command16, &menuGrava},
         C{"Command8", "Limpa", QStringLiteral("Limpa"), Meaning::Clear, &uso::Limpa, &Command8, &menuLimpa},
         C{"Command27", "Altera", QStringLiteral("Altera"), Meaning::Change, &uso::Altera, &Command27, &menuAltera},
         C{"Command11", "Apaga", QStringLiteral("Apaga"), Meaning::Delete, &uso::Apaga, &Command11, &menuApaga},
         C{"SSCommand8", "Volta", QStringLiteral("Volta"), Meaning::Back, &uso::Volta, &SSCommand8, &menuVolta}},
        platform::ButtonRow(120, 60, 900, 780, 960));
}

void uso::constroiCampos(const platform::TwipsLayout &at)
{
    // Editable, so a name that is not in the list can be typed.
    A1 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "A1",
                  QStringLiteral("Nome do usuário:"), 120, 1200, 4935, 315, 3000);

    Command6 = at.place(new platform::PictureButton(QString(), this), "Command6", 5115, 1200, 375, 315);
    platform::showMeaning(Command6, platform::Meaning::Search, platform::smallPictureSize);
    Command6->setToolTip(QStringLiteral("Busca registro pelo campo ao lado."));
    connect(Command6, &QToolButton::clicked, this, &uso::Busca);

    A2 = at.field(new QLineEdit(this), "A2", QStringLiteral("Senha:"), 120, 1860, 2535, 315, 660);
    platform::showAsAsterisks(A2);
    // The stored password is never shown (see Busca); the note says what an empty box does.
    auto *nota = at.caption(QStringLiteral("Vazia, mantém a senha gravada."), 840, 1620, 3300);
    nota->setStyleSheet(QStringLiteral("color: #404040;"));

    Command5 = at.place(new platform::PictureButton(QStringLiteral("Sim para todos"), this), "Command5", 4200, 1800,
                        2280, 375);
    connect(Command5, &QToolButton::clicked, this, &uso::SimParaTodos);

    at.caption(QStringLiteral("Para liberar o acesso de um duplo clique sobre o módulo."), 120, 2340, 6360);

    Grid1 = at.place(new platform::Grid(this), "Grid1", 120, 2640, 6360, 6420);
    Grid1->setCols(2);
    Grid1->setTextMatrix(0, 0, QStringLiteral("Módulo"));
    Grid1->setTextMatrix(0, 1, QStringLiteral("Acesso"));
    Grid1->setColWidth(0, 4500);
    Grid1->setColWidth(1, 1400);
    // Only the row matters; the column clicked is ignored.
    connect(Grid1, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) { trocaAcesso(linha); });
}

void uso::ligaCampos()
{
    // Command6 comes last in the tab order, though it sits beside A1.
    platform::tabChain({A1, A2, Command5, Grid1, Command16, Command8, Command27, Command11, SSCommand8, Command6});
    platform::fieldEntry(this, {A1, A2}, platform::EnterKey::NextField, platform::Entering::SelectsAll);
    // Checks on leaving the box whether the typed password belongs to another user.
    platform::onLeave(A2, [this] { saiDaSenha(); });
    // Typing a new password lifts an earlier refusal, so the next save is not stopped by it.
    connect(A2, &QLineEdit::textEdited, this, [this] { m_senhaRecusada = false; });
}

void uso::defineNomes(const QStringList &nomes)
{
    // Signals are blocked while the list is replaced. The typed text is put back with no item
    // selected, so reloading names never changes what the user typed.
    const QSignalBlocker quieto(A1);
    const QString digitado = A1->currentText();
    A1->clear();
    A1->addItems(nomes);
    A1->setCurrentIndex(-1);
    A1->setEditText(digitado);
}

void uso::preencheModulos(const QString &acesso)
{
    // Keeps only the header rows, dropping every data row before the refill.
    Grid1->setRows(Grid1->fixedRows());
    for (const QString &modulo : modulos())
        Grid1->addItem({modulo, acesso});
    ListraGrade(Grid1, platform::stripeColour);
}

void uso::trocaAcesso(int linha)
{
    // Header rows and rows past the end are ignored.
    if (linha < Grid1->fixedRows() || linha >= Grid1->rows())
        return;
    const QString acesso = Grid1->textMatrix(linha, 1);
    // Text other than Sim, Não or empty is left unchanged.
    if (acesso == sim)
        Grid1->setTextMatrix(linha, 1, nao);
    else if (acesso == nao || acesso.isEmpty())
        Grid1->setTextMatrix(linha, 1, sim);
}

void uso::SimParaTodos()
{
    preencheModulos(sim);
}

void uso::Busca()
{
    const QString nome = A1->currentText();
    if (nome.isEmpty()) {
        // An empty name only restripes the grid; nothing is read.
        ListraGrade(Grid1, platform::stripeColour);
        return;
    }
    const platform::ReadResult<QList<ModuloAcesso>> linhas = linhasDoUsuario(nome);
    if (!linhas.ok()) {
        avisaFalha(lerUsuarios(), linhas.status());
        return;
    }
    mostraLinhas(*linhas);
    // Cleared first, so a name with no stored rows counts as typed rather than loaded and leaves
    // an empty grid.
    m_carregado.reset();
    // The stored password is never shown: an empty box keeps it when the user is saved again.
    if (!linhas->isEmpty()) {
        m_carregado = Usuario{nome, *linhas};
        A2->clear();
        m_senhaRecusada = false;
    }
}

void uso::mostraLinhas(const QList<ModuloAcesso> &linhas)
{
    Grid1->setRows(Grid1->fixedRows());
    for (const ModuloAcesso &linha : linhas)
        Grid1->addItem({linha.modulo, linha.acesso});
    ListraGrade(Grid1, platform::stripeColour);
}

QList<ModuloAcesso> uso::linhasDaGrade() const
{
    QList<ModuloAcesso> linhas;
    // Rows with no module name are left out of what is saved.
    for (int linha = Grid1->fixedRows(); linha < Grid1->rows(); ++linha) {
        if (!Grid1->textMatrix(linha, 0).isEmpty())
            linhas.append({Grid1->textMatrix(linha, 0), Grid1->textMatrix(linha, 1)});
    }
    return linhas;
}

void uso::saiDaSenha()
{
    // An empty box means keep the stored password, so there is nothing to check.
    if (A2->text().isEmpty())
        return;
    // The busy pointer lives only inside the lambda, so it is gone before any message box appears.
    const platform::ReadResult<bool> usada = [&] {
        const platform::BusyPointer ampulheta;
        return senhaDeOutroUsuario(A2->text(), A1->currentText());
    }();
    if (!usada.ok()) {
        avisaFalha(QStringLiteral("conferir a senha (%1)").arg(arquivoUsuarios), usada.status());
        return;
    }
    // Clearing the box and setting the flag makes the next save stop with the blank-password
    // message.
    if (*usada) {
        services().message(QStringLiteral("A senha digitada já está em uso para outro usuário."));
        A2->clear();
        m_senhaRecusada = true;
    }
}

void uso::Grava()
{
    grava(shell::mensagemDeCampoEmBranco(QStringLiteral("Evento")));
}

void uso::Altera()
{
    grava(QStringLiteral("Consulte o usuário para depois alterar."));
}

void uso::grava(const QString &semUsuario)
{
    // The flag is consumed before any check, so a refusal stops one save only; the press after it
    // goes on.
    const bool senhaRecusada = m_senhaRecusada;
    m_senhaRecusada = false;
    const QString nome = A1->currentText();
    if (nome.isEmpty()) {
        services().message(semUsuario);
        A1->setFocus();
        return;
    }
    const QString semSenha = shell::mensagemDeCampoEmBranco(QStringLiteral("Senha"));
    if (senhaRecusada) {
        services().message(semSenha);
        A2->setFocus();
        return;
    }

    const QList<ModuloAcesso> linhas = linhasDaGrade();
    // The rewrite path is taken only while the name is still the one Busca loaded.
    if (m_carregado && m_carregado->nome == nome) {
        regravaCarregado(nome, linhas);
        return;
    }
    // A user typed rather than searched: the rows are written as the grid holds them.
    const GravacaoUsuario feito = [&] {
        const platform::BusyPointer ampulheta;
        return gravaPermissoes(nome, A2->text(), linhas);
    }();
    if (feito.resultado != GravacaoUsuario::Feita) {
        avisaRecusa(feito);
        return;
    }
    // What was stored is what the next save compares with.
    m_carregado = Usuario{nome, linhas};
    services().message(m_apagado.sucesso(operacaoRealizada, nome));
}

// Loops until a rewrite ends in something other than BothChanged. carregadas is the copy the
// compare treats as loaded, and minhas is what this window wants. When both sides changed a
// module, the user picks a side; each conflicting module's stored value then becomes the new
// baseline, and it also replaces this window's value when the other computer's side is chosen. The
// save is then tried again.
void uso::regravaCarregado(const QString &nome, QList<ModuloAcesso> minhas)
{
    QList<ModuloAcesso> carregadas = m_carregado->linhas;
    // A module's access as another computer stored it, put into `linhas` (no row for none).
    const auto comAcesso = [](QList<ModuloAcesso> &linhas, const AcessoEmConflito &c) {
        const auto linha = std::find_if(linhas.begin(), linhas.end(),
                                        [&](const ModuloAcesso &l) { return l.modulo == c.modulo; });
        if (c.noOutroComputador.isEmpty()) {
            if (linha != linhas.end())
                linhas.erase(linha);
        } else if (linha != linhas.end()) {
            linha->acesso = c.noOutroComputador;
        } else {
            linhas.append({c.modulo, c.noOutroComputador});
        }
    };
    for (;;) {
        const RegravacaoUsuario r = [&] {
            const platform::BusyPointer ampulheta;
            return regravaPermissoes(nome, A2->text(), carregadas, minhas);
        }();
        switch (r.resultado) {
        case platform::AsLoaded::Written:
            // The rows actually written become both the loaded copy and the grid, so the next save
            // compares against them.
            m_carregado = Usuario{nome, r.gravadas};
            mostraLinhas(r.gravadas);
            avisaRegravado(operacaoRealizada, r.mantidos, r.gravacao.status);
            return;
        case platform::AsLoaded::Deleted:
            // Told; a second save stores the user anew, as a user typed is stored.
            m_carregado.reset();
            m_apagado.avisaNaoRegravado(r.resultado, {}, QStringLiteral("gravar o usuário"), r.gravacao.status, nome);
            return;
        case platform::AsLoaded::BothChanged:
            break;
        // Every other outcome is reported as a refused save.
        default:
            avisaRecusa(r.gravacao);
            return;
        }
        QList<CampoEmConflito> campos;
        for (const AcessoEmConflito &c : r.ambos)
            campos.append({c.modulo, c.noOutroComputador, c.nestaJanela});
        const Escolha escolha = perguntaCamposEmConflito(campos);
        // Choosing neither side cancels and writes nothing.
        if (escolha == Escolha::Nenhuma)
            return;
        for (const AcessoEmConflito &c : r.ambos) {
            comAcesso(carregadas, c);
            if (escolha == Escolha::DoOutroComputador)
                comAcesso(minhas, c);
        }
    }
}

// Turns a refused save into its message and puts focus where the user must act. Feita shows
// nothing, and Falhou, together with any result the switch does not return for, ends in the
// generic failure warning with the status.
void uso::avisaRecusa(const GravacaoUsuario &feito)
{
    const QString semSenha = shell::mensagemDeCampoEmBranco(QStringLiteral("Senha"));
    switch (feito.resultado) {
    case GravacaoUsuario::Feita:
        return;
    case GravacaoUsuario::SemSenha:
        services().message(semSenha);
        A2->setFocus();
        return;
    case GravacaoUsuario::SenhaEmUso:
        services().message(QStringLiteral("A senha digitada já está em uso para outro usuário."));
        A2->clear();
        A2->setFocus();
        return;
    case GravacaoUsuario::SemModulos:
        services().message(QStringLiteral("A lista de módulos está vazia, por isso nada foi gravado. Clique em "
                                          "\"Sim para todos\" para listar os módulos e ajuste o acesso com um "
                                          "duplo clique."),
                           {}, platform::Icon::Warning);
        return;
    case GravacaoUsuario::UltimoAdministrador:
        services().message(QStringLiteral("Este é o único usuário com acesso a \"%1\": sem ele ninguém poderia mais "
                                          "cadastrar usuários. Nada foi gravado.")
                               .arg(moduloPermissoes),
                           {}, platform::Icon::Warning);
        return;
    case GravacaoUsuario::Falhou:
        break;
    }
    avisaFalha(QStringLiteral("gravar o usuário"), feito.status);
}

void uso::Apaga()
{
    // Nothing is deleted unless the user answers Yes.
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // A loaded user is deleted only if the stored rows still match what was shown; otherwise the
    // name alone decides.
    if (m_carregado && m_carregado->nome == A1->currentText()) {
        apagaCarregado(*m_carregado);
        return;
    }
    // A user chosen and not searched: the rows stored under the name go, as the window names them.
    const GravacaoUsuario exclusao = apagaUsuario(A1->currentText());
    avisaExclusao(exclusao);
}

// Written reports the deletion and clears the window, while Failed goes through the same messages
// as a deletion by name. When avisaNaoApagado returns true for any other outcome, Busca reloads
// the user; a user already deleted elsewhere just clears the window.
void uso::apagaCarregado(const Usuario &mostrado)
{
    const ExclusaoUsuario r = [&] {
        const platform::BusyPointer ampulheta;
        return apagaUsuarioMostrado(mostrado);
    }();
    switch (r.resultado) {
    case platform::AsLoaded::Written:
        avisaGravacao({}, r.gravacao.status);
        Limpa();
        return;
    case platform::AsLoaded::Failed:
        avisaExclusao(r.gravacao);
        return;
    default:
        break;
    }
    if (avisaNaoApagado(r.resultado, r.mudados, QStringLiteral("excluir o usuário"), r.gravacao.status))
        Busca();
    else if (r.resultado == platform::AsLoaded::Deleted)
        Limpa(); // gone as she wanted, though not by this window
}

void uso::avisaExclusao(const GravacaoUsuario &exclusao)
{
    // Only a finished deletion clears the window. The last user with access to the permissions
    // module is kept and the user is told why; every other result is a failure warning.
    switch (exclusao.resultado) {
    case GravacaoUsuario::Feita:
        Limpa();
        return;
    case GravacaoUsuario::UltimoAdministrador:
        services().message(QStringLiteral("Este é o único usuário com acesso a \"%1\" e não pode ser excluído: sem "
                                          "ele ninguém poderia mais cadastrar usuários.")
                               .arg(moduloPermissoes),
                           {}, platform::Icon::Warning);
        return;
    default:
        avisaFalha(QStringLiteral("excluir o usuário"), exclusao.status);
        return;
    }
}

// Resets the loaded user and the refusal flag, restores all modules to Não and reloads the list
// from the stored users, not the staff names.
void uso::Limpa()
{
    A1->setEditText(QString());
    A2->clear();
    m_senhaRecusada = false;
    m_carregado.reset();
    preencheModulos(nao);
    const platform::ReadResult<QStringList> nomes = usuariosCadastrados();
    if (nomes.ok())
        defineNomes(*nomes);
    A1->setFocus();
    // The warning follows the focus, so the window is ready when the message closes.
    if (!nomes.ok())
        avisaFalha(lerUsuarios(), nomes.status());
}

void uso::Volta()
{
    close();
}

} // namespace shell
