// The real program under a real display, driven as a user drives it: `vesdra_smoke`, run by
// scripts/smoke from a new, empty program folder (this executable's own folder, as for vesdra).
// It goes through the executable's own start (executaOPrograma: the desktop's services, the
// start-up window, the data files made), answers the first start's boxes with the first
// administrator, signs in on the main window, opens every window from the main window's menus,
// function keys and sub-menus, closes each, opens through the registry the windows no menu of the
// main window reaches, and ends the program with the "Saída" button. Every box shown is
// recorded; one the script did not cause fails the run, and so does a window opened twice or
// never. Exit status 0 when all went as a user would expect.

#include "app/execucao.h"
#include "shell/common/window_names.h"
#include "shell/menu_principal.h"
#include "platform/widgets/picture_button.h"
#include "shell/submenus.h"

#include <QAction>
#include <QDir>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

// QTest types the letters of the ASCII set only.
const QString administrador = QStringLiteral("Administrador Geral");
const QString senha = QStringLiteral("fumaca-2026");
// Far more than the run takes; a box nobody answers, or a window that never returns, ends it here.
constexpr int limiteEmMs = 50'000;

QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

QString textoSimples(const QString &texto)
{
    return Qt::mightBeRichText(texto) ? QTextDocumentFragment::fromHtml(texto).toPlainText() : texto;
}

// One way the user reaches a window: a menu entry, a key, a sub-menu's option.
struct Caminho {
    QString descricao;
    std::function<void()> segue;
};

class Roteiro : public QObject {
public:
    Roteiro()
    {
        qApp->installEventFilter(this);
        // The first start: the administrator's name and password, twice.
        espera(QStringLiteral("Nenhum usuário está cadastrado."), administrador);
        espera(QStringLiteral("Digite a senha do administrador:"), senha);
        espera(QStringLiteral("Digite a senha novamente:"), senha);
        QTimer::singleShot(limiteEmMs, this, [this] {
            falha(QStringLiteral("o roteiro não terminou em %1 s").arg(limiteEmMs / 1000));
            resume();
            std::_Exit(1);
        });
    }

    // The run's verdict, once the program has ended with `codigo`.
    int resultado(int codigo)
    {
        if (codigo != 0)
            falha(QStringLiteral("o programa terminou com o código %1").arg(codigo));
        if (!m_terminou)
            falha(QStringLiteral("o programa terminou antes do fim do roteiro"));
        for (const Caixa &c : std::as_const(m_esperadas))
            falha(QStringLiteral("a caixa esperada não apareceu: %1").arg(c.inicio));
        for (const QString &nome : janelas::todas()) {
            const int vezes = m_aberturas.value(nome);
            if (m_registradas.contains(nome) && vezes != 1)
                falha(QStringLiteral("a janela %1 foi aberta %2 vez(es)").arg(nome).arg(vezes));
        }
        resume();
        return m_falhas.isEmpty() ? 0 : 1;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget *>(objeto)->isWindow())
            apareceu(static_cast<QWidget *>(objeto));
        return false;
    }

private:
    // A box the script causes: its text begins with `inicio`; an input box is answered with
    // `resposta` as its text, a message box with the button of that label.
    struct Caixa {
        QString inicio;
        QString resposta;
    };

    void espera(const QString &inicio, const QString &resposta) { m_esperadas.append({inicio, resposta}); }

    void falha(const QString &oque)
    {
        m_falhas.append(oque);
        saida() << "FALHA: " << oque << Qt::endl;
    }

    void resume()
    {
        saida() << "janelas abertas: " << m_aberturas.size() << ", caixas: " << m_caixas << ", falhas: "
                << m_falhas.size() << Qt::endl;
    }

    void apareceu(QWidget *janela)
    {
        for (const QString &nome : janelas::todas()) {
            if (platform::windows().find(nome) != janela)
                continue;
            ++m_aberturas[nome];
            saida() << "aberta: " << nome << " \"" << janela->windowTitle() << '"' << Qt::endl;
            if (nome == janelas::INICIO && !m_comecou) {
                m_comecou = true;
                QTimer::singleShot(0, this, &Roteiro::percorre);
            }
            return;
        }
        if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
            QTimer::singleShot(0, this, [this, c = QPointer<QMessageBox>(caixa)] {
                if (c)
                    responde(c);
            });
        } else if (auto *pergunta = qobject_cast<QInputDialog *>(janela)) {
            QTimer::singleShot(0, this, [this, p = QPointer<QInputDialog>(pergunta)] {
                if (p)
                    responde(p);
            });
        } else if (auto *dialogo = qobject_cast<QDialog *>(janela)) {
            falha(QStringLiteral("um diálogo que o roteiro não pediu: %1 \"%2\"")
                      .arg(QString::fromLatin1(dialogo->metaObject()->className()), dialogo->windowTitle()));
            QTimer::singleShot(0, dialogo, &QDialog::reject);
        }
    }

    // The answer to the box whose text is `texto`, when the script expects it.
    std::optional<QString> resposta(const QString &texto)
    {
        ++m_caixas;
        saida() << "caixa: " << texto << Qt::endl;
        if (!m_esperadas.isEmpty() && texto.startsWith(m_esperadas.constFirst().inicio))
            return m_esperadas.takeFirst().resposta;
        falha(QStringLiteral("uma mensagem que o usuário não causou: %1").arg(texto));
        return std::nullopt;
    }

    void responde(QMessageBox *caixa)
    {
        const std::optional<QString> botao = resposta(textoSimples(caixa->text()));
        const QList<QAbstractButton *> botoes = caixa->buttons();
        for (QAbstractButton *b : botoes) {
            if (botao ? b->text() == *botao
                      : caixa->buttonRole(b) == QMessageBox::RejectRole || caixa->buttonRole(b) == QMessageBox::NoRole) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        if (botao)
            falha(QStringLiteral("a caixa não tem o botão %1").arg(*botao));
        if (!botoes.isEmpty())
            QTest::mouseClick(botoes.constFirst(), Qt::LeftButton);
    }

    void responde(QInputDialog *pergunta)
    {
        const std::optional<QString> texto = resposta(pergunta->labelText());
        if (!texto) {
            pergunta->reject();
            return;
        }
        auto *campo = pergunta->findChild<QLineEdit *>();
        if (!campo) {
            falha(QStringLiteral("a caixa de entrada não tem campo"));
            pergunta->reject();
            return;
        }
        QTest::keyClicks(campo, *texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    // The user's part, once the main window stands alone on the screen.
    void percorre()
    {
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(20, this, &Roteiro::percorre);
            return;
        }
        for (const QString &nome : janelas::todas())
            if (platform::windows().knows(nome))
                m_registradas.append(nome);
        auto *inicio = platform::windows().find<QMainWindow>(janelas::INICIO);
        if (!inicio || !entra(inicio)) {
            falha(QStringLiteral("não foi possível entrar"));
            QCoreApplication::exit(1);
            return;
        }
        abrePeloQueOUsuarioVe(inicio);
        abrePeloRegistro();
        termina(inicio);
    }

    bool entra(QMainWindow *inicio)
    {
        auto *campo = inicio->findChild<QLineEdit *>(QStringLiteral("A1"));
        auto *logar = inicio->findChild<QPushButton *>(QStringLiteral("Command7"));
        auto *usuario = inicio->findChild<QLabel *>(QStringLiteral("nomeuse"));
        if (!campo || !logar || !usuario)
            return false;
        QTest::keyClicks(campo, senha);
        QTest::mouseClick(logar, Qt::LeftButton);
        saida() << "entrou: " << usuario->text() << Qt::endl;
        return usuario->text() == administrador;
    }

    void acrescenta(const QString &janela, const QString &descricao, std::function<void()> segue)
    {
        auto onde = std::find_if(m_caminhos.begin(), m_caminhos.end(), [&](const auto &p) { return p.first == janela; });
        if (onde == m_caminhos.end())
            onde = m_caminhos.insert(m_caminhos.end(), {janela, {}});
        onde->second.append({descricao, std::move(segue)});
    }

    // Every way the main window offers to a window, grouped by the window. The function keys come
    // first, so that the sub-menus they open stand open while their options are tried.
    void caminhosDoMenuPrincipal(QMainWindow *inicio)
    {
        const QList<shell::ModuloPrincipal> &modulos = shell::modulosPrincipais();
        for (int i = 0; i < modulos.size(); ++i) {
            const auto tecla = Qt::Key(Qt::Key_F1 + i);
            acrescenta(modulos.at(i).janela, QStringLiteral("tecla F%1").arg(i + 1),
                       [inicio, tecla] { QTest::keyClick(inicio, tecla); });
        }
        const QList<QAction *> barra = inicio->menuBar()->actions();
        for (QAction *entrada : barra) {
            const QList<QAction *> itens = entrada->menu() ? entrada->menu()->actions() : QList<QAction *>{entrada};
            for (QAction *item : itens) {
                const QString janela = item->data().toString();
                if (item->text() == QStringLiteral("Saída"))
                    m_saida = item;
                else if (!janela.isEmpty())
                    acrescenta(janela, QStringLiteral("menu %1%2").arg(entrada->menu() ? entrada->text() : QString(),
                                                                        item->text()),
                               [inicio, entrada, item] { clicaNoMenu(inicio->menuBar(), entrada, item); });
            }
        }
    }

    // A click on the bar's title, then on the entry in the menu that drops down; an entry on the
    // bar itself is the one click.
    static void clicaNoMenu(QMenuBar *barra, QAction *titulo, QAction *entrada)
    {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(titulo).center());
        QMenu *menu = titulo->menu();
        if (!menu)
            return;
        QTest::qWait(5);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
    }

    void abrePeloQueOUsuarioVe(QMainWindow *inicio)
    {
        caminhosDoMenuPrincipal(inicio);
        // A sub-menu, once open, adds its options to the ways of the windows that follow it.
        for (qsizetype i = 0; i < m_caminhos.size(); ++i) {
            const auto [nome, meios] = m_caminhos.at(i);
            segueCaminhos(nome, meios);
        }
        for (const QString &nome : std::as_const(m_submenus))
            fecha(nome, [nome] {
                if (auto *submenu = platform::windows().find<shell::SubMenu>(nome))
                    QTest::mouseClick(submenu->Command5, Qt::LeftButton);
            });
    }

    // The first way opens the window, each other one must bring that same window forward; the
    // window is then closed, unless it is a sub-menu whose options are still to be followed.
    void segueCaminhos(const QString &nome, const QList<Caminho> &meios)
    {
        QPointer<QWidget> aberta;
        for (const Caminho &meio : meios) {
            saida() << "segue: " << meio.descricao << " -> " << nome << Qt::endl;
            meio.segue();
            QTest::qWait(5);
            QWidget *agora = platform::windows().find(nome);
            if (!platform::windows().knows(nome)) {
                // A window still to be built: its entry does nothing and says nothing.
                if (agora)
                    falha(QStringLiteral("%1 abriu %2, que não está registrada").arg(meio.descricao, nome));
                continue;
            }
            if (!agora || !agora->isVisible())
                falha(QStringLiteral("%1 não abriu %2").arg(meio.descricao, nome));
            else if (aberta && aberta != agora)
                falha(QStringLiteral("%1 abriu outra %2 em vez de trazer a aberta").arg(meio.descricao, nome));
            aberta = agora;
        }
        if (auto *submenu = qobject_cast<shell::SubMenu *>(aberta.data())) {
            m_submenus.append(nome);
            for (int i = 0; i < submenu->opcoes().size(); ++i) {
                const shell::SubMenu::Opcao opcao = submenu->opcoes().at(i);
                if (opcao.oculta)
                    continue;
                const QString botao = QStringLiteral("Option%1").arg(i + 1);
                acrescenta(opcao.janela, QStringLiteral("%1, opção %2").arg(nome, opcao.legenda),
                                                [nome, botao] {
                                                    auto *s = platform::windows().find<shell::SubMenu>(nome);
                                                    if (!s)
                                                        return;
                                                    // On its circle: the rest of the line past
                                                    // the caption takes no click.
                                                    auto *r = s->findChild<QRadioButton *>(botao);
                                                    QTest::mouseClick(r, Qt::LeftButton, {},
                                                                      QPoint(8, r->height() / 2));
                                                    QTest::mouseClick(s->Command1, Qt::LeftButton);
                                                });
            }
            return;
        }
        if (aberta)
            fecha(nome, [aberta] { fechaComoOUsuario(aberta); });
    }

    // The desktop's close; a window that refuses it (the licence contract is left only by its
    // door) is closed by its own "Sair" button.
    static void fechaComoOUsuario(QPointer<QWidget> janela)
    {
        if (!janela)
            return;
        janela->close();
        QTest::qWait(5);
        if (!janela || !janela->isVisible())
            return;
        const QList<platform::PictureButton *> botoes = janela->findChildren<platform::PictureButton *>();
        for (platform::PictureButton *botao : botoes) {
            if (botao->accessibleName() == QStringLiteral("Sair")) {
                QTest::mouseClick(botao, Qt::LeftButton);
                return;
            }
        }
    }

    void fecha(const QString &nome, const std::function<void()> &fechamento)
    {
        QPointer<QWidget> janela = platform::windows().find(nome);
        if (!janela)
            return;
        fechamento();
        QTest::qWait(5);
        if (janela || platform::windows().find(nome))
            falha(QStringLiteral("a janela %1 não se fechou").arg(nome));
        else
            saida() << "fechada: " << nome << Qt::endl;
    }

    // The windows no menu, key or sub-menu of the main window reaches, each opened by its name as
    // the window that leads to it opens it, and closed: the student search (PESALUNO), the
    // settlement and the account's record (bxx, C2), the account searches (BUSCON, CONBX, CONCLIE,
    // BUSPLA), the receipt and cash searches (BUSRECI, BUSCAIXA), the reports' print windows
    // (Impecx, Impecon, IMPECON2 to IMPECON4), the contract and agenda searches (peconsi,
    // ageimpe), the support window of layout 2 (msn), the sub-menu's hidden option (REPARA) and
    // the password windows (CADSENHA, SENHA, SENHA2). The other layout's main window (ini2)
    // comes last.
    void abrePeloRegistro()
    {
        for (const QString &nome : std::as_const(m_registradas)) {
            if (m_aberturas.value(nome) > 0 || nome == janelas::ini2)
                continue;
            saida() << "registro -> " << nome << Qt::endl;
            QWidget *janela = platform::windows().show(nome);
            QTest::qWait(5);
            if (!janela || !janela->isVisible()) {
                falha(QStringLiteral("o registro não abriu %1").arg(nome));
                continue;
            }
            fecha(nome, [janela = QPointer<QWidget>(janela)] { fechaComoOUsuario(janela); });
        }
    }

    // The program ends from its main window's "Saída", after the other layout's main window has
    // been seen; closing that window would end the program itself.
    void termina(QMainWindow *inicio)
    {
        if (!platform::windows().show(janelas::ini2))
            falha(QStringLiteral("o registro não abriu ini2"));
        QTest::qWait(5);
        if (!m_saida) {
            falha(QStringLiteral("o menu principal não tem \"Saída\""));
            QCoreApplication::exit(1);
            return;
        }
        m_terminou = true;
        saida() << "segue: menu Saída" << Qt::endl;
        clicaNoMenu(inicio->menuBar(), m_saida, m_saida);
    }

    QList<Caixa> m_esperadas;
    QStringList m_falhas;
    QStringList m_registradas;
    QStringList m_submenus;
    QList<QPair<QString, QList<Caminho>>> m_caminhos;
    QHash<QString, int> m_aberturas;
    QPointer<QAction> m_saida;
    int m_caixas = 0;
    bool m_comecou = false;
    bool m_terminou = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The run needs a folder that has never held the program's files: it is a first start.
    if (!QDir(QCoreApplication::applicationDirPath()).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty()) {
        saida() << "FALHA: a pasta do programa não é nova: " << QCoreApplication::applicationDirPath() << Qt::endl;
        return 1;
    }
    Roteiro roteiro;
    const int codigo = executaOPrograma(app);
    return roteiro.resultado(codigo);
}
