#include "shell/ini2.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/sessao.h"
#include "shell/menu_principal.h"
#include "shell/navegacao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace shell {

ini2::ini2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ini2"));
    setWindowTitle(QStringLiteral("Software Vesdra"));
    resize(platform::fromTwips(12840), platform::fromTwips(7305));
    QWidget *fundo = fundoBranco(this);
    const platform::TwipsLayout at(fundo);

    auto *faixa = at.place(new QWidget(fundo), "Picture1", 0, 0, 6960, 1065);
    faixa->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dfe9f5, "
                                        "stop:1 #9fb9d8);"));
    constroiComandos(faixa);

    auto *imagem = at.place(new QWidget(fundo), "Image1", 7080, 0, 2520, 1035);
    // The grey is the picture's alone: the password box on it keeps the colours of every field.
    imagem->setStyleSheet(QStringLiteral(".QWidget { background: #e8e8e8; }"));
    constroiSenha(imagem);

    // The user's and the school's names stand under the support button, which would otherwise
    // cover their ends.
    nomeuse = at.place(new QLabel(fundo), "nomeuse", 9720, 540, 3000, 300);
    nome = at.place(new QLabel(fundo), "nome", 9720, 840, 3000, 300);
    QFont negrito(QStringLiteral("MS Sans Serif"));
    negrito.setPointSizeF(8.25);
    negrito.setBold(true);
    nome->setFont(negrito);

    Command12 = at.place(new platform::PictureButton(QString(), fundo), "Command12", 11040, 60, 1740, 435);
    Command12->setAccessibleName(QStringLiteral("Suporte On-Line"));
    // Wide and low: the picture carries its own word, since the button has no caption.
    const QSize largaEBaixa(Command12->height() * 3, Command12->height() - 4);
    platform::showMeaningWithWord(Command12, platform::Meaning::Support, QStringLiteral("Suporte"), largaEBaixa);
    ligaAJanela(Command12, janelas::msn);

    connect(&estadoDaSessao(), &Sessao::usuarioMudou, nomeuse, &QLabel::setText);
    // A missing school row leaves the name empty and says nothing.
    nome->setText(leNomeDaEscola()->value_or(QString()));
    setWindowState(Qt::WindowMaximized);
}

void ini2::constroiComandos(QWidget *faixa)
{
    // Each module is a picture button and a menu entry, in the modules' order; "Saída" ends both.
    const struct {
        const char *botao;
        const char *menu;
        platform::PictureButton **membro;
    } botoes[] = {
        {"Command6", "Cadastros   ", &Command6},   {"Command7", "Horários     ", &Command7},
        {"Command5", "Contrato  ", &Command5},     {"Command8", "Financeiro  ", &Command8},
        {"Command1", "Contatos", &Command1},       {"Command11", "Operacional   ", &Command11},
    };
    const QList<ModuloPrincipal> &modulos = modulosPrincipais();
    QList<QAction *> entradas(modulos.size());
    QList<platform::CommandEntry> comandos;
    for (qsizetype i = 0; i < modulos.size(); ++i) {
        const QString janela = modulos.at(i).janela;
        comandos.append({botoes[i].botao, nullptr, QString::fromUtf8(botoes[i].menu), modulos.at(i).significado,
                         [janela] { abrePeloMenu(janela); }, botoes[i].membro, &entradas[i]});
    }
    comandos.append({"Command14", nullptr, QStringLiteral("Saída"), platform::Meaning::Exit, &saiDoPrograma,
                     &Command14, nullptr});
    platform::addCommands(this, menuBar(), faixa, comandos,
                          platform::ButtonRow(60, 135, 960, 795, 975, platform::ButtonRow::Text::TipOnly));

    // The buttons bear no caption and no tip: each picture tells its effect with its word drawn
    // in, and the word is the button's accessible name. Each module's entry and button name their
    // window, so the program's window names can be checked.
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        platform::PictureButton *botao = *comandos.at(i).buttonMember;
        const QString legenda = comandos.at(i).caption.trimmed();
        const QSize tamanho = botao->size() - QSize(6, 6);
        botao->setToolTip(QString());
        botao->setAccessibleName(legenda);
        platform::showMeaningWithWord(botao, comandos.at(i).meaning, legenda, tamanho);
        if (i < modulos.size()) {
            botao->setProperty(propriedadeJanela, modulos.at(i).janela);
            entradas.at(i)->setData(modulos.at(i).janela);
        }
    }
}

void ini2::constroiSenha(QWidget *area)
{
    const CaixaDeSenha senha = caixaDeSenha(area, "Command2", QRect(120, 90, 2200, 225), QRect(120, 390, 1500, 360),
                                            QRect(1680, 360, 780, 420));
    A1 = senha.senha;
    Command2 = senha.logar;
    platform::fieldEntry(this, {A1}, platform::EnterKey::NextField, platform::Entering::SelectsAll);
    platform::onLeave(A1, [this] { saiDaSenha(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (std::exchange(m_cliqueEmLogarJaAtendido, false))
            return;
        Logar();
    });
    platform::onLeave(Command2, [this] { m_cliqueEmLogarJaAtendido = false; });
}

void ini2::saiDaSenha()
{
    // A click on "Logar" takes the focus from the box: the login runs here, once, and the click
    // that follows is not a second login with a second message.
    m_cliqueEmLogarJaAtendido = QApplication::focusWidget() == Command2;
    Logar();
}

void ini2::Logar()
{
    entraComASenha(sessao(), A1->text(), QStringLiteral("Senha não cadastrada."));
}

void ini2::closeEvent(QCloseEvent *event)
{
    event->accept();
    saiDoPrograma();
}

} // namespace shell
