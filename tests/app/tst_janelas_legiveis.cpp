// Every window, as a user first meets it in a small school at the program's own font: each
// caption, button, value and column heading shows whole in its place, no control covers another
// or runs past the window's edge, and the desktop's title bar has room for the window's caption.
// The desktop's message and input boxes and the print preview are looked at the same way.

#include "desktop_boxes.h"
#include "platform/desktop/printing.h"
#include "platform/desktop/window_registry.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/cale.h"
#include "shell/common/posi.h"
#include "shell/common/window_names.h"
#include "small_school.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using platform::windows;

namespace {

// Controls a window shows one over the other on purpose: the window, and each control by its
// objectName or, for an unnamed caption, its text, each entry with the reason. A band, border or
// shadow drawn under controls needs no entry (see fundo()).
struct Empilhados {
    const char *janela;
    const char *um;
    const char *outro;
};
const QList<Empilhados> empilhadosDeProposito = {
    // The account search's sort order sits over the lower left of its result grid, where the grid's
    // rows are seldom reached.
    {"BUSCON", "Grid1", "Combo1"},
    {"BUSCON", "Grid1", "\"ORDENAR TABELA POR ORDEM:\""},
};

// Shown when the window is: nothing between it and the window is hidden. The pages of a stack
// (the tabs) count as shown, as each is in its turn.
bool mostrado(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w; p && p != janela; p = p->parentWidget()) {
        if (p->isHidden() && !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    }
    return true;
}

// Qt's own parts of a control (the viewport and bars of a list, the editor of a combo box, the
// tab bar of a tab widget) are the control's business, not the window's.
bool parteDeOutro(const QWidget *w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QToolBar *>(p)
            || qobject_cast<const QMenuBar *>(p) || qobject_cast<const QStatusBar *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return qobject_cast<const QScrollBar *>(w) || qobject_cast<const QTabBar *>(w);
}

QString nome(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return u'"' + label->text() + u'"';
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return u'"' + button->text() + u'"';
    return QString::fromLatin1(w->metaObject()->className());
}

// The text a control shows, as the user reads it: without the '&' that marks an Alt key.
QString semAtalho(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int larguraDasLinhas(const QFontMetrics &fm, const QString &text)
{
    int largura = 0;
    for (const QString &linha : text.split(u'\n'))
        largura = std::max(largura, fm.horizontalAdvance(linha));
    return largura;
}

class Achados {
public:
    void cortado(const QWidget *w, const QString &texto, int precisa, int tem)
    {
        const QString quem = w->objectName().isEmpty() ? nome(w) : nome(w) + QStringLiteral(" \"") + texto + u'"';
        m_achados.append(QStringLiteral("%1 needs %2 px, has %3").arg(quem).arg(precisa).arg(tem));
    }
    void cortado(const QWidget *w, const QString &onde, const QString &texto, int precisa, int tem)
    {
        m_achados.append(
            QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5").arg(nome(w), onde, texto).arg(precisa).arg(tem));
    }
    void anota(const QString &achado) { m_achados.append(achado); }
    const QStringList &lista() const { return m_achados; }

private:
    QStringList m_achados;
};

void confereRotulo(const QLabel *label, Achados &achados)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    QString texto = label->buddy() ? semAtalho(label->text()) : label->text();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
        QTextDocument doc;
        doc.setHtml(texto);
        texto = doc.toPlainText();
    }
    const QFontMetrics fm(label->font());
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->indent() > 0)
        area.setWidth(area.width() - label->indent());
    else if (label->indent() < 0 && label->frameWidth() > 0)
        area.setWidth(area.width() - fm.horizontalAdvance(u'x') / 2);
    if (label->wordWrap()) {
        const int altura = fm.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, texto).height();
        if (altura > area.height())
            achados.cortado(label, QStringLiteral("(lines)"), texto, altura, area.height());
        return;
    }
    const int largura = larguraDasLinhas(fm, texto);
    if (largura > area.width())
        achados.cortado(label, texto, largura, area.width());
    const int altura = int(texto.count(u'\n') + 1) * fm.height();
    if (altura > area.height())
        achados.cortado(label, QStringLiteral("(height)"), texto, altura, area.height());
}

void confereBotao(const QAbstractButton *botao, Achados &achados)
{
    const QString texto = semAtalho(botao->text());
    if (texto.isEmpty())
        return;
    const QFontMetrics fm(botao->font());
    const QStyle *style = botao->style();
    const int largura = larguraDasLinhas(fm, texto);
    if (qobject_cast<const QCheckBox *>(botao) || qobject_cast<const QRadioButton *>(botao)) {
        QStyleOptionButton opt;
        opt.initFrom(botao);
        opt.rect = botao->rect();
        opt.text = botao->text();
        const bool marca = qobject_cast<const QCheckBox *>(botao);
        const QRect conteudo =
            style->subElementRect(marca ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, botao);
        if (largura > conteudo.width())
            achados.cortado(botao, texto, largura, conteudo.width());
        return;
    }
    const int moldura = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, botao);
    const auto *ferramenta = qobject_cast<const QToolButton *>(botao);
    const bool figuraAoLado = botao->icon().isNull() ? false
                              : ferramenta           ? ferramenta->toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                                                     : true;
    const bool figuraEmCima = ferramenta && !botao->icon().isNull()
                              && ferramenta->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    const int precisa = largura + (figuraAoLado ? botao->iconSize().width() + 4 : 0);
    if (precisa > botao->width() - moldura)
        achados.cortado(botao, texto, precisa, botao->width() - moldura);
    const int altura = fm.height() + (figuraEmCima ? botao->iconSize().height() : 0);
    if (altura > botao->height() - moldura)
        achados.cortado(botao, QStringLiteral("(height)"), texto, altura, botao->height() - moldura);
}

// What a masked box shows once filled: each position as a wide digit or capital.
QString mascaraCheia(const QString &mask)
{
    QString shown;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size())
            shown += mask.at(++i);
        else if (c == u'#' || c == u'9')
            shown += u'8';
        else if (QStringLiteral("?Aa&C").contains(c))
            shown += u'W';
        else
            shown += c;
    }
    return shown;
}

void confereCaixa(const QLineEdit *caixa, Achados &achados)
{
    const auto *mascarada = qobject_cast<const platform::MaskedEdit *>(caixa);
    const QString texto =
        mascarada && !mascarada->mask().isEmpty() ? mascaraCheia(mascarada->mask()) : caixa->displayText();
    if (texto.isEmpty())
        return;
    const int moldura = caixa->hasFrame() ? 2 * caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caixa) : 0;
    const QMargins margens = caixa->textMargins();
    const int tem = caixa->contentsRect().width() - moldura - margens.left() - margens.right() - 4;
    const int precisa = QFontMetrics(caixa->font()).horizontalAdvance(texto);
    if (precisa > tem)
        achados.cortado(caixa, texto, precisa, tem);
}

void confereLista(const QComboBox *combo, Achados &achados)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    const int tem =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width() - 4;
    const QFontMetrics fm(combo->font());
    for (int i = 0; i < combo->count(); ++i) {
        const int precisa = fm.horizontalAdvance(combo->itemText(i));
        if (precisa > tem)
            achados.cortado(combo, QStringLiteral("item"), combo->itemText(i), precisa, tem);
    }
}

// Columns wider together than the grid are fine when scrolling sideways brings the last one
// whole into view; the grid is left scrolled as it was.
bool alcancaAUltimaColuna(QTableView *tabela)
{
    if (tabela->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return false;
    const QHeaderView *cabeca = tabela->horizontalHeader();
    int ultima = -1;
    for (int c = 0; c < cabeca->count(); ++c) {
        if (!cabeca->isSectionHidden(c) && cabeca->sectionSize(c) > 0)
            ultima = c;
    }
    if (ultima < 0)
        return true;
    QScrollBar *barra = tabela->horizontalScrollBar();
    const int antes = barra->value();
    barra->setValue(barra->maximum());
    const int inicio = tabela->columnViewportPosition(ultima);
    const bool inteira = inicio >= 0 && inicio + cabeca->sectionSize(ultima) <= tabela->viewport()->width();
    barra->setValue(antes);
    return inteira;
}

void confereGrade(const QAbstractItemView *grade, Achados &achados)
{
    const auto *tabela = qobject_cast<const QTableView *>(grade);
    const QHeaderView *cabeca = tabela ? tabela->horizontalHeader() : nullptr;
    const QAbstractItemModel *model = grade->model();
    if (!cabeca || !model)
        return;
    const QStyle *style = cabeca->style();
    const int margem = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabeca);
    const int celulaMargem = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    // A heading over a selected cell is drawn in bold.
    QFont fonteDaCabeca = cabeca->font();
    fonteDaCabeca.setBold(fonteDaCabeca.bold() || cabeca->highlightSections());
    const QFontMetrics fmCabeca(fonteDaCabeca);
    const QFontMetrics fmCelula(grade->font());
    int total = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (cabeca->isSectionHidden(c) || cabeca->sectionSize(c) == 0)
            continue;
        const int tem = cabeca->sectionSize(c);
        total += tem;
        if (tem > grade->viewport()->width())
            achados.anota(QStringLiteral("%1 column %2 is wider than the grid shows").arg(nome(grade)).arg(c));
        if (!cabeca->isHidden()) {
            const QString titulo = model->headerData(c, Qt::Horizontal).toString().trimmed();
            const int precisa = fmCabeca.horizontalAdvance(titulo) + margem;
            if (precisa > tem)
                achados.cortado(grade, QStringLiteral("heading"), titulo, precisa, tem);
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString celula = model->index(r, c).data().toString().trimmed();
            const int precisa = fmCelula.horizontalAdvance(celula) + celulaMargem;
            if (precisa > tem)
                achados.cortado(grade, QStringLiteral("cell"), celula, precisa, tem);
        }
    }
    const int vista = grade->viewport()->width();
    if (total > vista && !alcancaAUltimaColuna(const_cast<QTableView *>(tabela)))
        achados.anota(QStringLiteral("%1 columns take %2 px of %3 and the last ones cannot be scrolled to")
                          .arg(nome(grade))
                          .arg(total)
                          .arg(vista));
}

// A control that draws nothing but a colour or a border (a band across a window, the frame around
// a group of boxes, a shadow): an empty label, or a bare frame or widget holding no control.
bool fundo(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() && label->pixmap().isNull() && !label->movie();
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    return (classe == u"QFrame" || classe == u"QWidget") && w->findChildren<QWidget *>().isEmpty();
}

// `a` and `b` are siblings, `a` made first (so drawn under `b`).
bool empilhadoDeProposito(const QString &janela, const QWidget *a, const QWidget *b)
{
    if (fundo(a))
        return true;
    return std::any_of(empilhadosDeProposito.cbegin(), empilhadosDeProposito.cend(), [&](const Empilhados &e) {
        const QString um = QString::fromUtf8(e.um);
        const QString outro = QString::fromUtf8(e.outro);
        return janela == QString::fromUtf8(e.janela)
               && ((nome(a) == um && nome(b) == outro) || (nome(a) == outro && nome(b) == um));
    });
}

// Siblings that cover each other, in every container of the window.
void confereSobreposicoes(QWidget *janela, Achados &achados)
{
    QList<QWidget *> lugares = janela->findChildren<QWidget *>();
    lugares.prepend(janela);
    for (const QWidget *lugar : std::as_const(lugares)) {
        if (lugar != janela && (parteDeOutro(lugar) || !mostrado(lugar, janela)))
            continue;
        if (qobject_cast<const QStackedWidget *>(lugar) || qobject_cast<const QAbstractScrollArea *>(lugar)
            || qobject_cast<const QComboBox *>(lugar) || qobject_cast<const QTabWidget *>(lugar)
            || qobject_cast<const QAbstractSpinBox *>(lugar) || qobject_cast<const QAbstractButton *>(lugar))
            continue;
        QList<const QWidget *> filhos;
        for (const QObject *o : lugar->children()) {
            const auto *w = qobject_cast<const QWidget *>(o);
            if (w && !w->isWindow() && !parteDeOutro(w) && mostrado(w, janela) && !w->geometry().isEmpty())
                filhos.append(w);
        }
        for (qsizetype i = 0; i < filhos.size(); ++i) {
            for (qsizetype j = i + 1; j < filhos.size(); ++j) {
                const QWidget *a = filhos.at(i);
                const QWidget *b = filhos.at(j);
                if (a->geometry().intersects(b->geometry()) && !empilhadoDeProposito(janela->objectName(), a, b))
                    achados.anota(QStringLiteral("%1 and %2 cover each other").arg(nome(a), nome(b)));
            }
        }
    }
}

// Controls a window lets run past its edge on purpose, each with the reason.
struct PassaDaBorda {
    const char *janela;
    const char *controle;
};
const QList<PassaDaBorda> passamDaBordaDeProposito = {
    // The calendar's "next month" label is drawn as wide as "previous month"'s and ends past the
    // narrow window's edge; its centred ">>" still shows whole.
    {"Cale", "lblNext"},
};

// On the page of a stack the user sees now: the others are laid out only when they come up.
bool naPaginaAtual(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w; p && p != janela; p = p->parentWidget()) {
        const auto *pilha = qobject_cast<const QStackedWidget *>(p->parentWidget());
        if (pilha && pilha->currentWidget() != p)
            return false;
    }
    return true;
}

// Every control inside the window: one that runs past an edge is cut there. A control wholly
// outside was put out of view on purpose (a box that takes the focus unseen, areas kept for later),
// and a maximised window's edges are the screen's, which the test's screen does not give.
void confereBordas(const QWidget *janela, Achados &achados)
{
    if (janela->isMaximized())
        return;
    for (const QWidget *controle : janela->findChildren<QWidget *>()) {
        if (controle->window() != janela || parteDeOutro(controle) || !mostrado(controle, janela)
            || !naPaginaAtual(controle, janela) || controle->geometry().isEmpty())
            continue;
        const QRect onde(controle->mapTo(janela, QPoint(0, 0)), controle->size());
        if (janela->rect().contains(onde) || !janela->rect().intersects(onde))
            continue;
        const bool deProposito = std::any_of(
            passamDaBordaDeProposito.cbegin(), passamDaBordaDeProposito.cend(), [&](const PassaDaBorda &p) {
                return janela->objectName() == QString::fromUtf8(p.janela) && nome(controle) == QString::fromUtf8(p.controle);
            });
        if (!deProposito)
            achados.anota(QStringLiteral("%1 runs past the window's edge: %2,%3 %4x%5 in %6x%7")
                              .arg(nome(controle))
                              .arg(onde.x())
                              .arg(onde.y())
                              .arg(onde.width())
                              .arg(onde.height())
                              .arg(janela->width())
                              .arg(janela->height()));
    }
}

// A caption to the left of its box ends clear of it: leaders ("BAIRRO......") that reach the box
// read as running into it. Only left-aligned captions on the box's own row are looked at.
void confereEspacoAntesDaCaixa(const QWidget *janela, Achados &achados)
{
    constexpr int folga = 4;
    for (const QLabel *rotulo : janela->findChildren<QLabel *>()) {
        const QWidget *caixa = rotulo->buddy();
        if (!caixa || caixa->parentWidget() != rotulo->parentWidget() || !mostrado(rotulo, janela)
            || !(rotulo->alignment() & Qt::AlignLeft) || caixa->x() < rotulo->x()
            || rotulo->geometry().bottom() < caixa->y() || rotulo->y() > caixa->geometry().bottom())
            continue;
        const int fim = rotulo->x() + rotulo->contentsRect().left()
                        + larguraDasLinhas(rotulo->fontMetrics(), semAtalho(rotulo->text()));
        if (caixa->x() - fim < folga)
            achados.anota(QStringLiteral("%1 ends %2 px before its box %3, which needs %4")
                              .arg(nome(rotulo))
                              .arg(caixa->x() - fim)
                              .arg(nome(caixa))
                              .arg(folga));
    }
}

// The caption whole in the desktop's title bar.
void confereTitulo(const QWidget *janela, Achados &achados)
{
    const int precisa = platform::titleBarWidth(janela);
    if (precisa > janela->width())
        achados.anota(QStringLiteral("the caption \"%1\" needs a title bar of %2 px, the window is %3 px wide")
                          .arg(janela->windowTitle())
                          .arg(precisa)
                          .arg(janela->width()));
}

} // namespace

class JanelasLegiveisTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(begin());
        services().setToday(QDate(2026, 12, 12));
        QVERIFY(umaEscolaPequena(folder()));
        windows().clear();
        registraTodasAsJanelas();
    }

    void cleanupTestCase() { finish(); }

    void cleanup() { windows().discardAll(); }

    void everyTextShowsWholeAndNothingCoversAnother_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &janela : janelas::todas()) {
            if (windows().knows(janela))
                QTest::newRow(qPrintable(janela)) << janela;
        }
    }

    void everyTextShowsWholeAndNothingCoversAnother()
    {
        QFETCH(QString, janela);
        QWidget *w = windows().show(janela);
        QVERIFY2(w, "the window did not open");
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(entraNaEscola());
        QApplication::processEvents();

        const QStringList achados = confere(w);
        QVERIFY2(achados.isEmpty(), qPrintable(u'\n' + achados.join(u'\n')));
    }

    // The dialogs the windows share, opened as a box of a window opens them.
    void theSharedDialogsToo()
    {
        shell::Cale cale;
        cale.prepara(QDate(2026, 12, 12));
        shell::Posi posi;
        posi.prepara(QStringLiteral("MATRICULADO"));
        for (QWidget *w : std::initializer_list<QWidget *>{&cale, &posi}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QStringList achados = confere(w);
            QVERIFY2(achados.isEmpty(), qPrintable(w->objectName() + u'\n' + achados.join(u'\n')));
            w->hide();
        }
    }

    // The grid check itself: columns past the right edge pass when scrolling sideways brings them
    // whole into view, and are told when nothing can.
    void gridColumnsPastTheEdge_data()
    {
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<Qt::ScrollBarPolicy>("barra");
        QTest::addColumn<bool>("legivel");
        QTest::newRow("all in view") << QList<int>{100, 100} << Qt::ScrollBarAlwaysOff << true;
        QTest::newRow("reached by scrolling") << QList<int>{200, 200, 200} << Qt::ScrollBarAsNeeded << true;
        QTest::newRow("no scrolling") << QList<int>{200, 200, 200} << Qt::ScrollBarAlwaysOff << false;
        QTest::newRow("a column wider than the grid") << QList<int>{100, 500, 100} << Qt::ScrollBarAsNeeded << false;
    }

    void gridColumnsPastTheEdge()
    {
        QFETCH(QList<int>, larguras);
        QFETCH(Qt::ScrollBarPolicy, barra);
        QFETCH(bool, legivel);
        QWidget janela;
        janela.resize(400, 300);
        auto *grade = new QTableWidget(3, int(larguras.size()), &janela);
        grade->setGeometry(0, 0, 340, 200);
        grade->setHorizontalScrollBarPolicy(barra);
        for (int c = 0; c < larguras.size(); ++c) {
            grade->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("C%1").arg(c)));
            grade->setColumnWidth(c, larguras.at(c));
        }
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QStringList achados = confere(&janela);
        QCOMPARE(achados.isEmpty(), legivel);
        QCOMPARE(grade->horizontalScrollBar()->value(), 0);
    }

    // The desktop's boxes, short messages among them, with their captions whole.
    void theDesktopsBoxesToo_data()
    {
        QTest::addColumn<int>("caixa");
        const QList<CaixaDaTela> caixas = caixasDaTela();
        for (int i = 0; i < caixas.size(); ++i)
            QTest::newRow(caixas.at(i).nome) << i;
    }

    void theDesktopsBoxesToo()
    {
        QFETCH(int, caixa);
        QStringList achados{QStringLiteral("the box did not show")};
        mostraCaixa(caixasDaTela().at(caixa), [&achados](QDialog *box) { achados = confere(box); });
        QVERIFY2(achados.isEmpty(), qPrintable(u'\n' + achados.join(u'\n')));
    }

    // Printed pages are taller than a small screen: the preview opens inside the screen's free
    // area, frame and all.
    void thePreviewFitsTheScreen()
    {
        auto *preview = umaVisualizacaoMostrada();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        const QRect livre = preview->screen()->availableGeometry();
        const QRect ocupa = preview->frameGeometry();
        const QStringList achados = confere(preview);
        preview->close();
        QVERIFY2(livre.contains(ocupa), qPrintable(QStringLiteral("%1x%2 at %3,%4 on a free area of %5x%6")
                                                       .arg(ocupa.width())
                                                       .arg(ocupa.height())
                                                       .arg(ocupa.x())
                                                       .arg(ocupa.y())
                                                       .arg(livre.width())
                                                       .arg(livre.height())));
        QVERIFY2(achados.isEmpty(), qPrintable(u'\n' + achados.join(u'\n')));
    }

private:
    static QStringList confere(QWidget *w)
    {
        Achados achados;
        for (QWidget *controle : w->findChildren<QWidget *>()) {
            if (!mostrado(controle, w) || parteDeOutro(controle))
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(controle))
                confereRotulo(label, achados);
            else if (const auto *botao = qobject_cast<const QAbstractButton *>(controle))
                confereBotao(botao, achados);
            else if (const auto *caixa = qobject_cast<const QLineEdit *>(controle))
                confereCaixa(caixa, achados);
            else if (const auto *combo = qobject_cast<const QComboBox *>(controle))
                confereLista(combo, achados);
            else if (const auto *grade = qobject_cast<const QAbstractItemView *>(controle))
                confereGrade(grade, achados);
        }
        confereSobreposicoes(w, achados);
        confereBordas(w, achados);
        confereEspacoAntesDaCaixa(w, achados);
        confereTitulo(w, achados);
        return achados.lista();
    }
};

QTEST_MAIN(JanelasLegiveisTest)
#include "tst_janelas_legiveis.moc"
