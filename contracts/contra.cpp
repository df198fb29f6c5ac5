/*
 * A window that shows, stores and deletes one contract. It lays out its boxes in twips and binds
 * them to a Contrato through m_tela, to student records through m_aluno and m_comprador, and to
 * the default clauses through m_clausulas. m_gravado tells whether the fields hold a stored
 * contract: Grava then rewrites it as loaded instead of inserting, Exclui deletes only then, and
 * Imprimir refuses without it. A contract is loaded by putting its code in the hidden CD box and
 * calling CarregaContrato, which recebeContrato and the reloads after a refused write do. The
 * constructor fills the lists, offers the next code and copies the school's data before A1 takes
 * the focus.
 */
#include "contracts/contra.h"

#include "contracts/records/contrato.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tab_pages.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "registrations/records/turma.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/regravacao.h"
#include "shell/common/rules/amount_words.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "shell/common/load_on_leave.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

namespace contracts {

using platform::services;

namespace {

// The height in twips of every single-line box, used both by campo and by the clause boxes.
constexpr int alturaDoCampo = 285;
// The most characters a user can type in each of the single-line clauses; the last, multi-line
// clause has no such limit here.
constexpr int tamanhoDaClausula = 250;

// The left edges of a row's three label-and-box pairs.
constexpr int rotulo1 = 120, caixa1 = 1440, fim1 = 6120;
// Each triple gives the label's left edge, the box's left edge and the box's right edge. campo
// takes the width as direita - esquerda, so the second pair's box is 8520 - 7020 = 1500 twips
// wide.
constexpr int rotulo2 = 6240, caixa2 = 7020, fim2 = 8520;
constexpr int rotulo3 = 8640, caixa3 = 9300, fim3 = 11280;

// Shown by Imprimir both when the window never saved its contract and when the stored one is gone.
const QString naoGravado = QStringLiteral("Atenção este contrato ainda não foi gravado, verifique.");

} // namespace

// The order matters: the boxes must exist before the menu, the tab chain and the bindings refer to
// them. The size is fixed only after the menu bar exists, because its height is added. The data
// reads come last and each warns on its own.
contra::contra(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("contra"));
    setWindowTitle(QStringLiteral("Contrato"));
    auto *area = new QWidget(this);
    setCentralWidget(area);
    constroiCampos(area);
    constroiClausulas(area);
    constroiMenu();
    // The fields' twips lie below the menu bar.
    setFixedSize(platform::fromTwips(11400), platform::fromTwips(9000) + menuBar()->sizeHint().height());
    ligaCampos();
    ligaAosRegistros();

    shell::CentraForm(this);
    const platform::ReadResult<QStringList> alunos = registrations::ListaAlunos();
    // Both name boxes get the same list; on a failed read they are filled with whatever the result
    // holds, and the warning follows.
    shell::replaceItems(A1, *alunos);
    shell::replaceItems(a10, *alunos);
    avisaFalhaDeLeitura(QStringLiteral("ler a lista de alunos"), alunos.status());
    avisaFalhaDeLeitura(QStringLiteral("ler a lista de vendedores"), releVendedores());
    shell::replaceItems(C17, registrations::ListaCurso(), QStringLiteral("ler a lista de cursos"));
    // Starts the amount at zero rather than empty.
    a16->setMoney(platform::Money());
    // Also clears m_gravado, so the first Grava inserts a new contract.
    avisaFalhaDeLeitura(QStringLiteral("ler os contratos"), proximoCodigoNaTela());
    copiaEscola();
    avisaFalhaDeLeitura(QStringLiteral("ler as cláusulas padrão"), clausulasPadraoNaTela());
    A1->setFocus();
}

contra::~contra()
{
    // A window closed before its first field had the focus leaves no hourglass behind.
    devolvePonteiro();
}

// Gives back, one at a time, each busy pointer that restauraPonteiroNoPrimeiroCampo counted. The
// count ends at zero, so a second call, from the destructor after A1's focus, releases nothing
// more.
void contra::devolvePonteiro()
{
    for (; m_ponteirosOcupados > 0; --m_ponteirosOcupados)
        services().setBusy(false);
}

void contra::constroiCampos(QWidget *area)
{
    // Every position below is in twips and goes through this layout. The small font is used for
    // the captions campo places.
    platform::TwipsLayout at(area);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    at.setCaptionFont(pequena);
    const auto texto = [area] { return new QLineEdit(area); };
    const auto editavel = [area] { return new platform::ComboBox(platform::ComboBox::Style::Editable, area); };
    const auto caixaDeData = [area] { return new shell::DateBox(area); };
    // A box to the right of its label, both on the row that begins at `top`. Leaders that reach
    // the box read as running into it: each column of boxes begins a few pixels after the longest
    // text of its labels (see alinhaColunas below), its right edges kept.
    struct Coluna {
        int inicio = 0; // pixels
        QList<QWidget *> caixas;
    };
    QMap<int, Coluna> colunas; // by the boxes' left edge in twips
    // The caption sits 30 twips below the box's top and spans from its own left edge to the box's.
    // Each box is then recorded under its left edge in twips, and its column's start grows to
    // whichever is larger: the box's x or the caption text's end plus four pixels.
    const auto campo = [&at, &colunas](auto *box, const char *nome, const QString &rotulo, int esquerdaDoRotulo,
                                       int esquerda, int direita, int top) {
        const QLabel *legenda = at.caption(rotulo, esquerdaDoRotulo, top + 30, esquerda - esquerdaDoRotulo, box);
        at.place(box, nome, esquerda, top, direita - esquerda, alturaDoCampo);
        constexpr int folga = 4;
        Coluna &coluna = colunas[esquerda];
        coluna.inicio = std::max({coluna.inicio, box->x(),
                                  legenda->x() + legenda->fontMetrics().horizontalAdvance(rotulo) + folga});
        coluna.caixas.append(box);
        return box;
    };
    // Moves only the left edges, since QRect::setLeft keeps the right edge. For example, a box at
    // x 96 whose longest caption ends at pixel 97 starts at max(96, 97 + 4) = 101 and becomes five
    // pixels narrower.
    const auto alinhaColunas = [&colunas] {
        for (const Coluna &coluna : std::as_const(colunas)) {
            for (QWidget *caixa : coluna.caixas) {
                QRect lugar = caixa->geometry();
                lugar.setLeft(coluna.inicio);
                caixa->setGeometry(lugar);
            }
        }
    };
    // The caption is sized to its bold text first, so the sunken rule starts 120 twips after the
    // caption's real right end and runs up to 9400 twips.
    const auto titulo = [&at, area](const char *nome, const QString &texto_, int top) {
        QFont negrito = area->font();
        negrito.setBold(true);
        auto *rotulo = at.place(new QLabel(texto_, area), nome, rotulo1, top, 3000, 240);
        rotulo->setFont(negrito);
        rotulo->adjustSize();
        auto *regua = new QFrame(area);
        regua->setFrameShape(QFrame::HLine);
        regua->setFrameShadow(QFrame::Sunken);
        const int inicio = rotulo1 + platform::toTwips(rotulo->width()) + 120;
        at.place(regua, "", inicio, top + 60, 9400 - inicio, 120);
    };

    titulo("Label1", QStringLiteral("IDENTIFICAÇÃO DO ALUNO:"), 120);
    // A label, not a box: the code is shown, and what the user sees as CODIGO is read back by
    // m_tela's binding.
    CODIGO = at.place(new QLabel(area), "CODIGO", 9600, 60, 1680, 360);
    CODIGO->setAlignment(Qt::AlignCenter);
    CODIGO->setFrameShape(QFrame::Box);
    CODIGO->setStyleSheet(QStringLiteral("QLabel { background: white; font-weight: bold; }"));

    A1 = campo(editavel(), "A1", QStringLiteral("NOME..................."), rotulo1, caixa1, fim1, 480);
    A2 = campo(texto(), "A2", QStringLiteral("RG.........."), rotulo2, caixa2, fim2, 480);
    A3 = campo(texto(), "A3", QStringLiteral("CPF...."), rotulo3, caixa3, fim3, 480);
    A4 = campo(texto(), "A4", QStringLiteral("ENDEREÇO.............."), rotulo1, caixa1, fim1, 840);
    A5 = campo(texto(), "A5", QStringLiteral("BAIRRO."), rotulo2, caixa2, fim2, 840);
    A6 = campo(texto(), "A6", QStringLiteral("CIDADE..."), rotulo3, caixa3, fim3, 840);
    A7 = campo(texto(), "A7", QStringLiteral("FONE RESID.........."), rotulo1, caixa1, 3600, 1200);
    A8 = campo(texto(), "A8", QStringLiteral("FONE COM............"), 3720, 4920, fim2, 1200);
    A9 = campo(caixaDeData(), "A9", QStringLiteral("DT.NASC."), rotulo3, caixa3, fim3, 1200);

    titulo("Label2", QStringLiteral("IDENTIFICAÇÃO DO COMPRADOR:"), 1620);
    a10 = campo(editavel(), "a10", QStringLiteral("NOME..................."), rotulo1, caixa1, fim1, 1980);
    a11 = campo(texto(), "a11", QStringLiteral("RG.........."), rotulo2, caixa2, fim2, 1980);
    a12 = campo(texto(), "a12", QStringLiteral("CPF...."), rotulo3, caixa3, fim3, 1980);
    A14 = campo(texto(), "A14", QStringLiteral("ENDEREÇO........."), rotulo1, caixa1, fim1, 2340);
    A15 = campo(texto(), "A15", QStringLiteral("BAIRRO......"), rotulo2, caixa2, fim2, 2340);
    A13 = campo(texto(), "A13", QStringLiteral("CIDADE...."), rotulo3, caixa3, fim3, 2340);
    X1 = campo(texto(), "X1", QStringLiteral("FIADOR.............."), rotulo1, caixa1, fim1, 2700);
    X2 = campo(texto(), "X2", QStringLiteral("CPF...."), rotulo2, caixa2, fim2, 2700);
    X3 = campo(texto(), "X3", QStringLiteral("RESPONSÁVEL....."), rotulo1, caixa1, fim1, 3060);
    X4 = campo(texto(), "X4", QStringLiteral("CPF...."), rotulo2, caixa2, fim2, 3060);

    titulo("Label3", QStringLiteral("IDENTIFICAÇÃO DO PRODUTO:"), 3480);
    C17 = campo(editavel(), "C17", QStringLiteral("MÓDULO............."), rotulo1, caixa1, fim1, 3840);
    C18 = campo(texto(), "C18", QStringLiteral("COMPOSTO POR......."), rotulo2, 7680, fim3, 3840);
    A20 = campo(texto(), "A20", QStringLiteral("TOTAL HORAS...... "), rotulo1, caixa1, 2520, 4200);
    A21 = campo(texto(), "A21", QStringLiteral("HORÁRIO.. "), 2640, 3420, fim1, 4200);
    A22 = campo(caixaDeData(), "A22", QStringLiteral("DT. INÍCIO. "), rotulo2, caixa2, fim2, 4200);
    A23 = campo(caixaDeData(), "A23", QStringLiteral("DT. FIM."), rotulo3, caixa3, fim3, 4200);
    a16 = campo(new shell::MoneyBox(area), "a16", QStringLiteral("VALOR..............."), rotulo1, caixa1, 2880,
                4560);
    // Placed with at.place rather than campo, so it has no caption and no column alignment. The
    // accessible name is what the messages call it.
    a17 = at.place(texto(), "a17", 2940, 4560, fim2 - 2940, alturaDoCampo);
    a17->setAccessibleName(QStringLiteral("VALOR POR EXTENSO"));
    A24 = campo(texto(), "A24", QStringLiteral("PGTO.."), rotulo3, caixa3, fim3, 4560);
    A25 = campo(editavel(), "A25", QStringLiteral("VENDEDOR......."), rotulo1, caixa1, 5640, 4920);
    // Opens Vendedor, which edits the seller list behind A25.
    Command1 = at.place(new platform::PictureButton(QString(), area), "Command1", 5700, 4905, 420, 315);
    platform::showMeaning(Command1, platform::Meaning::OptionList, platform::smallPictureSize);
    Command1->setToolTip(QStringLiteral("Cadastro de vendedores"));
    Command1->setAccessibleName(QStringLiteral("Cadastro de vendedores"));
    a18 = campo(texto(), "a18", QStringLiteral("LOCAL E DATA"), rotulo2, 7260, fim3, 4920);
    // Runs only after every captioned box exists, because a column's start depends on all of its
    // captions.
    alinhaColunas();

    titulo("Label4", QStringLiteral("CLAUSULAS:"), 5340);

    // Kept off the window: the school copy and the code handed over by the search.
    for (auto [campoOculto, nome] : {std::pair{&n1, "n1"}, {&n2, "n2"}, {&n3, "n3"}, {&n4, "n4"}, {&n5, "n5"},
                                     {&CD, "CD"}}) {
        *campoOculto = at.place(texto(), nome, -3000, 0, 1200, alturaDoCampo);
        (*campoOculto)->setFocusPolicy(Qt::NoFocus);
        (*campoOculto)->hide();
    }
    // The school's copy named by what it holds, for the messages that name a field.
    n1->setAccessibleName(QStringLiteral("NOME DA ESCOLA"));
    n2->setAccessibleName(QStringLiteral("TELEFONES DA ESCOLA"));
    n3->setAccessibleName(QStringLiteral("ENDEREÇO DA ESCOLA"));
    n4->setAccessibleName(QStringLiteral("CIDADE DA ESCOLA"));
    n5->setAccessibleName(QStringLiteral("CNPJ DA ESCOLA"));
}

void contra::constroiClausulas(QWidget *area)
{
    const platform::TwipsLayout at(area);
    // The tab widget's pages follow the focus, so tabbing into a clause on another page brings
    // that page forward.
    SSTab1 = at.place(new QTabWidget(area), "SSTab1", rotulo1, 5640, fim3 - rotulo1, 3240);
    platform::pagesFollowFocus(SSTab1);
    const QStringList partes{QStringLiteral("Parte 1"), QStringLiteral("Parte 2"), QStringLiteral("Parte 3")};
    for (int parte = 0; parte < partes.size(); ++parte) {
        auto *pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Parte%1").arg(parte + 1));
        SSTab1->addTab(pagina, partes.at(parte));
        const platform::TwipsLayout naPagina(pagina);
        // Six clauses per page, with the last index clipped to the clause count. With 16 clauses,
        // which the static_assert in ligaAosRegistros ties to the 15 single-line ones plus one,
        // page 3 holds C13 to C16.
        const int primeira = parte * 6;
        const int ultima = std::min(primeira + 6, quantidadeDeClausulas) - 1;
        for (int i = primeira; i <= ultima; ++i) {
            const QByteArray nome = QStringLiteral("C%1").arg(i + 1).toLatin1();
            const int top = 120 + (i - primeira) * 390;
            // The last clause is multi-line and stretches down to 2640 twips. For C16, at i = 15,
            // the top is 120 + 3 × 390 = 1290, so its height is 1350.
            if (i + 1 == quantidadeDeClausulas) {
                C16 = naPagina.place(new QPlainTextEdit(pagina), nome.constData(), 120, top, fim3 - rotulo1 - 360,
                                     2640 - top);
                continue;
            }
            auto *clausula = naPagina.place(new QLineEdit(pagina), nome.constData(), 120, top, fim3 - rotulo1 - 360,
                                            alturaDoCampo);
            platform::limitTypedLength(clausula, tamanhoDaClausula);
            // C1a15 holds the single-line clauses in order; clausulasDaTela, mostraClausulas and
            // the default-clause bindings all rely on that order.
            C1a15 << clausula;
        }
    }
}

void contra::constroiMenu()
{
    using C = platform::Command<contra>;
    using platform::Meaning;
    // Each command is tied to its slot and its action is stored in the named member (sdf, ewr,
    // axc, fser, aser).
    platform::addMenuCommands(this, menuBar(),
                              {C{"", "sdf", QStringLiteral("> Grava"), Meaning::Save, &contra::Grava, nullptr, &sdf},
                               C{"", "ewr", QStringLiteral("> Novo"), Meaning::Clear, &contra::NovoContrato, nullptr,
                                 &ewr},
                               C{"", "axc", QStringLiteral("> Exclui"), Meaning::Delete, &contra::Exclui, nullptr, &axc},
                               C{"", "fser", QStringLiteral("> Imprimir"), Meaning::Print, &contra::Imprimir, nullptr,
                                 &fser},
                               C{"", "aser", QStringLiteral("> Pesquisa"), Meaning::Search, &contra::Pesquisa, nullptr,
                                 &aser}});
    ggg = menuBar()->addMenu(QStringLiteral("> Configuração"));
    ggg->setObjectName(QStringLiteral("ggg"));
    fdgfdgfd = ggg->addAction(QStringLiteral("> Gravar novas clausulas"), this, &contra::GravarNovasClausulas);
    fdgfdgfd->setObjectName(QStringLiteral("fdgfdgfd"));
    // Volta is an action directly on the menu bar rather than inside a menu.
    vfgrt = menuBar()->addAction(QStringLiteral("> Volta"), this, &contra::Volta);
    vfgrt->setObjectName(QStringLiteral("vfgrt"));
}

void contra::ligaCampos()
{
    // The order of this list is the tab order: the boxes row by row, then the clauses, then the
    // seller button and the tab widget last.
    QList<QWidget *> ordem{A1,  A2,  A3,  A4,  A5,  A6,  A7,  A8,  A9,  a10, a11, a12, A14, A15, A13, X1,  X2, X3,
                           X4,  C17, C18, A20, A21, A22, A23, a16, a17, A24, A25, a18};
    for (QLineEdit *clausula : C1a15)
        ordem << clausula;
    ordem << C16;
    platform::tabChain(ordem + QList<QWidget *>{Command1, SSTab1});

    // Each editable combo completes the typed text from its own items on every key press.
    for (platform::ComboBox *combo : {A1, a10, C17, A25})
        platform::onKeyPress(combo, [combo](int &key) { shell::CompletaCombo(combo, key); });
    QList<QWidget *> familia = ordem;
    // C16 is left out of the Enter-moves-on group because Enter must type a new line there.
    // setTabChangesFocus below still lets Tab leave it.
    familia.removeOne(C16);
    using platform::EnterKey;
    platform::fieldEntry(this, familia, EnterKey::NextField, platform::Entering::SelectsAll);
    platform::fieldEntry(this, {C16}, EnterKey::Typed, platform::Entering::SelectsAll);
    C16->setTabChangesFocus(true);

    // The first field getting the focus ends the busy pointer the window was opened with.
    platform::onEnter(A1, [this] { devolvePonteiro(); });
    shell::CarregaAoSair(A1, [this] { AlunoPorNome(); });
    shell::CarregaAoSair(a10, [this] { CompradorPorNome(); });
    shell::CarregaAoSair(C17, [this] { ModuloPorCurso(); });
    // The amount's words are written only on leaving the amount box, not as the user types.
    platform::onLeave(a16, [this] { ValorPorExtenso(); });
    connect(Command1, &QAbstractButton::clicked, this, &contra::Vendedor);
}

void contra::avisaFalhaDeLeitura(const QString &oQue, const platform::DataStatus &status)
{
    if (!status.ok())
        shell::avisaFalha(oQue, status);
}

// When the window is not yet shown, the busy pointer is counted and released later by
// devolvePonteiro, when A1 first gets the focus or when the window is destroyed.
void contra::restauraPonteiroNoPrimeiroCampo()
{
    // Already open, the window has nothing slow left to do, and bringing it forward may give its
    // first field no focus anew: the pointer goes back at once rather than wait for that field.
    if (isVisible()) {
        services().setBusy(false);
        return;
    }
    ++m_ponteirosOcupados;
}

void contra::recebeContrato(const QString &codigo)
{
    // CD is the hidden box CarregaContrato reads the code from.
    CD->setText(codigo);
    CarregaContrato();
}

// --- Loading ------------------------------------------------------------------------------------

platform::DataStatus contra::releVendedores()
{
    // The seller box takes whatever list came back, even after a failed read; the caller decides
    // whether to warn.
    const platform::ReadResult<QStringList> vendedores = ListaVendedores();
    shell::replaceItems(A25, *vendedores);
    return vendedores.status();
}

platform::DataStatus contra::proximoCodigoNaTela()
{
    // On a failed read the code box shows whatever the result holds, and the status goes back to
    // be reported.
    const platform::ReadResult<QString> codigo = ProximoCodigo();
    CODIGO->setText(*codigo);
    // Whatever the fields hold now counts as never saved, so the next Grava inserts rather than
    // rewrites.
    m_gravado = false;
    return codigo.status();
}

platform::DataStatus contra::clausulasPadraoNaTela()
{
    const platform::ReadResult<QStringList> padrao = clausulasPadrao();
    ClausulasPadrao lidas;
    lidas.defineClausulas(*padrao);
    // Showing the clauses through m_clausulas also records them as the shown default clauses,
    // which GravarNovasClausulas later compares the boxes against.
    m_clausulas.show(lidas);
    return padrao.status();
}

void contra::copiaEscola()
{
    const platform::ReadResult<std::optional<shell::Escola>> lida = shell::escolaGravada();
    // The warning comes first, and then an empty result ends here; the hidden fields keep whatever
    // they held.
    avisaFalhaDeLeitura(QStringLiteral("ler os dados da escola"), lida.status());
    // Without the school's row the copy stays empty: nothing is made up in its place.
    if (!*lida)
        return;
    const shell::Escola &escola = **lida;
    n1->setText(escola.NOME);
    // The phone and the fax share one field, for example "Telefone(s): " + FONE + ' ' + FAX.
    n2->setText(QStringLiteral("Telefone(s): ") + escola.FONE + u' ' + escola.FAX);
    n3->setText(escola.END + u' ' + escola.BAIRRO);
    n4->setText(escola.CIDADE + u' ' + escola.UF);
    n5->setText(escola.CNPJ);
}

QStringList contra::clausulasDaTela() const
{
    QStringList textos;
    for (const QLineEdit *clausula : C1a15)
        textos << clausula->text();
    // C16 comes last, after the single-line clauses in order; mostraClausulas reads the same
    // order.
    textos << C16->toPlainText();
    return textos;
}

void contra::mostraClausulas(const QStringList &textos)
{
    // QStringList::value gives an empty string past the list's end, so a shorter list clears the
    // remaining boxes instead of failing.
    for (int i = 0; i < C1a15.size(); ++i)
        C1a15.at(i)->setText(textos.value(i));
    C16->setPlainText(textos.value(quantidadeDeClausulas - 1));
}

// --- Look-ups on leaving a field ------------------------------------------------------------------

std::optional<registrations::Aluno> contra::alunoCadastrado(const QString &nome)
{
    // A failed read is warned about and treated like no student found, so the fields keep what
    // they show.
    const platform::ReadResult<std::optional<registrations::Aluno>> achado = registrations::AlunoPorNome(nome);
    if (!achado.ok()) {
        shell::avisaFalha(QStringLiteral("ler o cadastro de alunos"), achado.status());
        return std::nullopt;
    }
    return *achado;
}

void contra::AlunoPorNome()
{
    // Only the boxes bound to m_aluno are filled; A1 keeps the name as typed. When no one is
    // found, nothing changes.
    if (const std::optional<registrations::Aluno> achado = alunoCadastrado(A1->currentText()))
        m_aluno.show(*achado);
}

void contra::CompradorPorNome()
{
    // The buyer's binding covers fewer fields than the student's: no phones and no birth date.
    if (const std::optional<registrations::Aluno> achado = alunoCadastrado(a10->currentText()))
        m_comprador.show(*achado);
}

void contra::ModuloPorCurso()
{
    const platform::ReadResult<std::optional<registrations::Turma>> achada =
        registrations::primeiraTurmaDoCurso(C17->currentText());
    if (!achada.ok()) {
        shell::avisaFalha(QStringLiteral("ler o cadastro de cursos"), achada.status());
        return;
    }
    // A course with no class leaves hours, schedule and start date as they are.
    if (!*achada)
        return;
    // The first class of the course fills A20, A21 and A22 from its A9, A5 and Domingo fields.
    A20->setText((*achada)->A9);
    A21->setText((*achada)->A5);
    A22->setDate((*achada)->Domingo);
}

void contra::ValorPorExtenso()
{
    const QString digitado = a16->text().trimmed();
    // An amount the box refused is told by the box; the words wait for a real one. No amount has
    // no words, and the brackets stand as the receipt shows them.
    const std::optional<platform::Money> valor =
        digitado.isEmpty() ? std::optional<platform::Money>() : platform::Money::parseTyped(digitado);
    if (!digitado.isEmpty() && !valor)
        return;
    const QString palavras = valor ? shell::ValorExtenso(valor->formatPlain()) : QString();
    // Example: an empty amount writes "( ' ).". An amount that parses writes its words between the
    // same marks, and an amount that does not parse leaves the words as they were.
    a17->setText(QStringLiteral("( ") + palavras + QStringLiteral("'") + QStringLiteral(" )."));
}

// --- The contract in the fields -------------------------------------------------------------------

void contra::mostra(const Contrato &c)
{
    // Every path that shows a stored contract, whether after a save or a load, goes through here,
    // so m_gravado stays true while the fields show a stored row.
    m_tela.show(c);
    m_gravado = true;
}

std::optional<Contrato> contra::lido()
{
    // Empty when a field refuses its value, such as a half-typed date; the binding itself reports
    // which field.
    return m_tela.read();
}

void contra::ligaAosRegistros()
{
    using registrations::Aluno;
    // The register's student and buyer, as leaving their names fills them in; the city goes with
    // its state in one box.
    const auto cidadeEUf = [](const Aluno &a) { return a.C6 + u' ' + a.C7; };
    // The city box shows city and state together, through cidadeEUf.
    m_aluno.text(A2, &Aluno::C12)
        .text(A3, &Aluno::C11)
        .text(A4, &Aluno::C4)
        .text(A5, &Aluno::C5)
        .shows(A6, cidadeEUf)
        .text(A7, &Aluno::C9)
        .date(A9, &Aluno::C3)
        .text(A8, &Aluno::C17);
    m_comprador.text(a11, &Aluno::C12)
        .text(a12, &Aluno::C11)
        .text(A14, &Aluno::C4)
        .text(A15, &Aluno::C5)
        .shows(A13, cidadeEUf);

    // The contract. A date half typed or impossible is not stored as none: the user corrects it or
    // empties it; the dates are checked before the amount. The school's copy (n1 to n5) is the
    // window's own, read back with the contract but never shown over.
    using Way = shell::RecordBinding<Contrato>::Way;
    // Which fields are read back is set here, so a box not bound below is never stored with the
    // contract.
    m_tela.text(CODIGO, &Contrato::CODIGO)
        .list(A1, &Contrato::a1)
        .text(A2, &Contrato::a2)
        .text(A3, &Contrato::a3)
        .text(A4, &Contrato::a4)
        .text(A5, &Contrato::a5)
        .text(A6, &Contrato::a6)
        .text(A7, &Contrato::a7)
        .text(A8, &Contrato::a8)
        .dateOrBlank(A9, &Contrato::a9, QStringLiteral("DT.NASC."))
        .list(a10, &Contrato::a10)
        .text(a11, &Contrato::a11)
        .text(a12, &Contrato::a12)
        .text(A13, &Contrato::a13)
        .text(A14, &Contrato::a14)
        .text(A15, &Contrato::a15)
        .text(X1, &Contrato::X1)
        .text(X2, &Contrato::X2)
        .text(X3, &Contrato::X3)
        .text(X4, &Contrato::X4)
        .list(C17, &Contrato::c17)
        .text(C18, &Contrato::c18)
        .text(A20, &Contrato::a20)
        .text(A21, &Contrato::a21)
        .dateOrBlank(A22, &Contrato::a22, QStringLiteral("DT. INÍCIO."))
        .dateOrBlank(A23, &Contrato::a23, QStringLiteral("DT. FIM."))
        .money(a16, &Contrato::a16)
        .text(a17, &Contrato::a17)
        .text(A24, &Contrato::a24)
        .list(A25, &Contrato::a25)
        .text(a18, &Contrato::a18)
        .custom([this](const Contrato &c) { mostraClausulas(c.clausulas()); },
                [this](Contrato &c) { c.defineClausulas(clausulasDaTela()); })
        .text(n1, &Contrato::n1, Way::ReadOnly)
        .text(n2, &Contrato::n2, Way::ReadOnly)
        .text(n3, &Contrato::n3, Way::ReadOnly)
        .text(n4, &Contrato::n4, Way::ReadOnly)
        .text(n5, &Contrato::n5, Way::ReadOnly);

    // The same clause boxes, as the default clauses.
    static constexpr QString ClausulasPadrao::*padrao[] = {
        &ClausulasPadrao::C1,  &ClausulasPadrao::C2,  &ClausulasPadrao::C3,  &ClausulasPadrao::C4,
        &ClausulasPadrao::C5,  &ClausulasPadrao::C6,  &ClausulasPadrao::C7,  &ClausulasPadrao::C8,
        &ClausulasPadrao::C9,  &ClausulasPadrao::C10, &ClausulasPadrao::C11, &ClausulasPadrao::C12,
        &ClausulasPadrao::C13, &ClausulasPadrao::C14, &ClausulasPadrao::C15};
    // Ties the 15 member pointers to the clause count, so changing the count without this list
    // fails to compile.
    static_assert(std::size(padrao) == quantidadeDeClausulas - 1);
    for (qsizetype i = 0; i < C1a15.size(); ++i)
        m_clausulas.text(C1a15.at(i), padrao[i]);
    // The multi-line clause binds as notes, to the plain-text box, and not as text.
    m_clausulas.notes(C16, &ClausulasPadrao::C16);
}

// --- Commands -----------------------------------------------------------------------------------

QString contra::rotulo(const QString &coluna) const
{
    // Clause columns c1 to c16 are named by their number rather than by a caption.
    for (int i = 0; i < quantidadeDeClausulas; ++i) {
        if (coluna == QStringLiteral("c%1").arg(i + 1))
            return QStringLiteral("CLÁUSULA %1").arg(i + 1);
    }
    // The captions run into their boxes with leaders ("FONE RESID.........."): a message names
    // the field without them, and with its part of the contract where the caption repeats.
    QString texto = m_tela.rotulos(tabelaContrato())(coluna);
    while (texto.endsWith(u'.') || texto.endsWith(u' '))
        texto.chop(1);
    static const QStringList doAluno{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                     QStringLiteral("a4"), QStringLiteral("a5"), QStringLiteral("a6")};
    static const QStringList doComprador{QStringLiteral("a10"), QStringLiteral("a11"), QStringLiteral("a12"),
                                         QStringLiteral("a13"), QStringLiteral("a14"), QStringLiteral("a15")};
    if (doAluno.contains(coluna))
        return texto + QStringLiteral(" DO ALUNO");
    if (doComprador.contains(coluna))
        return texto + QStringLiteral(" DO COMPRADOR");
    if (coluna == u"X2")
        return texto + QStringLiteral(" DO FIADOR");
    if (coluna == u"X4")
        return texto + QStringLiteral(" DO RESPONSÁVEL");
    return texto;
}

void contra::Grava()
{
    // A contract stored and shown by this window is rewritten field by field against what it
    // loaded, never inserted again.
    if (m_gravado && m_tela.shown()) {
        const Contrato carregado = *m_tela.shown();
        regrava(carregado);
        return;
    }
    std::optional<Contrato> contrato = lido();
    if (!contrato)
        return;
    contrato->DATA = services().today();
    // Gravado covers m_gravado being set with nothing recorded as shown; GravaContrato is told so.
    const Origem origem = m_gravado ? Origem::Gravado : Origem::Novo;
    const GravacaoContrato gravacao = [&] {
        // The busy pointer lasts only for the save call, so it is gone before any message box
        // opens.
        const platform::BusyPointer ampulheta;
        return GravaContrato(*contrato, origem);
    }();
    if (!gravacao.feita) {
        shell::avisaFalha(QStringLiteral("gravar o contrato"), gravacao.status);
        return;
    }
    const QString proposto = CODIGO->text();
    // What was stored is what the next save compares with.
    contrato->CODIGO = gravacao.codigo;
    mostra(*contrato);
    // Only a new contract can change code: when the code offered was taken meanwhile, it is stored
    // under the code GravaContrato returns, and the message names both.
    if (origem == Origem::Novo && gravacao.codigo != proposto) {
        services().message(m_apagado.sucesso(
            QStringLiteral("Operação realizada. O código %1 foi usado em outro contrato antes desta "
                           "gravação; este contrato foi gravado com o código %2.")
                .arg(proposto, gravacao.codigo)));
        return;
    }
    const QString sucesso = QStringLiteral("Operação realizada");
    services().message(origem == Origem::Novo ? m_apagado.sucesso(sucesso) : sucesso);
}

void contra::regrava(const Contrato &carregado)
{
    // Empty when a field refuses its value; nothing is written then.
    const std::optional<Contrato> meu = m_tela.readChanges();
    if (!meu)
        return;
    const QDate hoje = services().today();
    // Column names in refusals and kept changes are turned into field names by rotulo.
    const shell::Regravado<Contrato> r = shell::gravaComoCarregado(
        tabelaContrato(), carregado, *meu,
        [&hoje](const Contrato &c, const Contrato &m) {
            const platform::BusyPointer ampulheta;
            return regravaContrato(c, m, hoje);
        },
        [this](const QString &coluna) { return rotulo(coluna); });
    if (r.ok()) {
        // Shows the row as stored, other computers' kept changes included, so the next save
        // compares against it.
        mostra(*r.gravado);
        shell::avisaRegravado(QStringLiteral("Operação realizada"), r.mantidos, r.status);
        return;
    }
    // The warning decides whether the stored contract is shown again, which happens through CD and
    // CarregaContrato below.
    const bool recarrega = m_apagado.avisaNaoRegravado(r, QStringLiteral("gravar o contrato"));
    if (r.resultado == platform::AsLoaded::Deleted) {
        // Nothing of it is stored any more: the fields are a new contract, which the next save
        // stores under the code it is offered.
        m_tela.forget();
        avisaFalhaDeLeitura(QStringLiteral("ler os contratos"), proximoCodigoNaTela());
    } else if (recarrega) {
        CD->setText(carregado.CODIGO);
        CarregaContrato();
    }
}

void contra::NovoContrato()
{
    // Forgetting what was shown makes the next Grava read the whole form as a new contract.
    m_tela.forget();
    m_apagado.esquece();
    // Both reads happen before the fields are cleared, and their warnings wait until the end, so a
    // message box never opens over half-cleared fields.
    const platform::DataStatus clausulas = clausulasPadraoNaTela();
    // The amount goes back to zero, but a17 is simply cleared; its words return only when the user
    // leaves the amount box.
    a16->setMoney(platform::Money());
    for (QLineEdit *campo : {X1, X2, X3, X4})
        campo->clear();
    const platform::DataStatus codigo = proximoCodigoNaTela();
    for (platform::ComboBox *combo : {C17, A1, a10, A25})
        combo->setEditText(QString());
    for (QLineEdit *campo : {A2, A3, A4, A5, A6, A7, A8, a11, a12, A13, A14, A15, a17, a18, A20, A21, A24, C18})
        campo->clear();
    for (shell::DateBox *caixaDeData : {A9, A22, A23})
        caixaDeData->setText(QString());
    A1->setFocus();
    avisaFalhaDeLeitura(QStringLiteral("ler as cláusulas padrão"), clausulas);
    avisaFalhaDeLeitura(QStringLiteral("ler os contratos"), codigo);
}

void contra::Exclui()
{
    // Nothing is deleted, not even a contract never saved, unless the user answers Yes.
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // A contract never saved has nothing stored: the code it was offered may belong to a contract
    // another computer saved meanwhile, which is not this one to delete. A stored one is deleted
    // only as this window showed it.
    if (m_gravado && m_tela.shown()) {
        const Contrato mostrado = *m_tela.shown();
        // The busy pointer covers only the delete, not the messages that follow.
        const platform::RewriteResult<Contrato> r = [&] {
            const platform::BusyPointer ampulheta;
            return excluiContratoMostrado(mostrado);
        }();
        // Deleted by this window: the status is reported, and then the fields start a new contract
        // below.
        if (r.ok()) {
            shell::avisaGravacao({}, r.status);
        } else if (shell::avisaNaoApagado(r, tabelaContrato(), [this](const QString &c) { return rotulo(c); },
                                          QStringLiteral("excluir o contrato"))) {
            // The warning asked for the stored contract to be shown again, so it is loaded and the
            // fields are kept rather than cleared.
            CD->setText(mostrado.CODIGO);
            CarregaContrato();
            return;
        } else if (r.outcome != platform::AsLoaded::Deleted) {
            return; // the other computer's contract stays, and so does what she saw
        }
    }
    // Gone, by this window or another: the window starts a new contract either way.
    NovoContrato();
}

void contra::Imprimir()
{
    // The report prints the stored row, so unsaved fields have nothing to print.
    if (!m_gravado) {
        services().message(naoGravado);
        return;
    }
    // The shown code is read again, because another computer may have deleted the contract since
    // it was shown.
    const platform::ReadResult<std::optional<Contrato>> gravado = contratoPorCodigo(CODIGO->text());
    if (!gravado.ok()) {
        shell::avisaFalha(QStringLiteral("ler o contrato"), gravado.status());
        return;
    }
    if (!*gravado) {
        services().message(naoGravado);
        return;
    }
    Report1.templateName = QStringLiteral("consi.rpt");
    Report1.dataFile = arquivoContratos;
    // The report selects the single row whose CODIGO is the code shown; edits not yet saved do not
    // appear on it.
    Report1.selection = platform::Selection::equal(QStringLiteral("CODIGO"), CODIGO->text());
    shell::avisaRelatorio(platform::runReport(Report1));
}

void contra::Pesquisa()
{
    // Only opens the search window; a contract chosen there arrives later through recebeContrato.
    platform::windows().show(janelas::peconsi);
}

void contra::GravarNovasClausulas()
{
    // The boxes may hold a loaded contract's clauses: those that differ from the default clauses
    // this window read are what it changed.
    const shell::Regravado<ClausulasPadrao> r = shell::gravaComoCarregado(
        tabelaClausulas(), m_clausulas.shown().value_or(ClausulasPadrao()),
        m_clausulas.readChanges().value_or(ClausulasPadrao()),
        [](const ClausulasPadrao &lidas, const ClausulasPadrao &minhas) {
            const platform::BusyPointer ampulheta;
            return regravaClausulasPadrao(lidas, minhas);
        },
        [](const QString &coluna) { return QStringLiteral("CLÁUSULA %1").arg(coluna.mid(1)); });
    if (!r.ok()) {
        (void)shell::avisaNaoRegravado(r, QStringLiteral("gravar as cláusulas padrão"));
        return;
    }
    // With no contract stored in the window the boxes are the default clauses, shown as stored: a
    // clause another computer saved meanwhile, which the message names, shows its text. A stored
    // contract's boxes are its own clauses, which its next save writes: they stay as they are.
    if (m_gravado)
        m_clausulas.remember(*r.gravado);
    else
        m_clausulas.show(*r.gravado);
    shell::avisaRegravado(QStringLiteral("Clausula gravada"), r.mantidos, r.status);
}

void contra::Volta()
{
    close();
}

void contra::Vendedor()
{
    // Lookup, insert and delete of one seller name, with the phrases used in their failure
    // messages.
    const shell::ListaEditavel vendedores{
        QStringLiteral("Cadastro"),
        QStringLiteral("Cadastro"),
        [](const QString &t) { return vendedorGravado(t); },
        [](const QString &t) { return incluiVendedor(t); },
        [](const QString &t) { return shell::itemApagado(excluiVendedorMostrado(t)); },
        QStringLiteral("ler a lista de vendedores"),
        QStringLiteral("excluir o vendedor"),
        QStringLiteral("incluir o vendedor")};
    // The seller box is read again only when CadastraOuApaga reports a change.
    if (shell::CadastraOuApaga(QStringLiteral("Digite a nova função e clique no botão OK "), vendedores, A25))
        avisaFalhaDeLeitura(QStringLiteral("ler a lista de vendedores"), releVendedores());
}

void contra::CarregaContrato()
{
    const QString codigo = CD->text();
    // An empty CD means there is nothing to load, and the fields stay as they are.
    if (codigo.isEmpty())
        return;
    const platform::ReadResult<std::optional<Contrato>> achado = contratoPorCodigo(codigo);
    if (!achado.ok()) {
        shell::avisaFalha(QStringLiteral("ler o contrato"), achado.status());
        return;
    }
    // A code that finds no contract leaves the fields unchanged, without a message.
    if (*achado) {
        mostra(**achado);
        // A successful load clears what m_apagado was holding, as NovoContrato does.
        m_apagado.esquece();
    }
}

} // namespace contracts
