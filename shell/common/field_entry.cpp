#include "shell/common/field_entry.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/window_kit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace shell {

namespace {

// Set while the refusal of a box's text on leaving it is still the current event's.
constexpr const char *valorRecusadoAgora = "vesdraValorRecusadoAgora";

void recusaValor(platform::MaskedEdit *box, platform::AmountProblem problema)
{
    platform::services().message(MensagemDeValorInvalido(box->text(), problema), {}, platform::Icon::Warning);
    box->setFocus();
}

// A box's items folded the way a search that ignores letter case compares them (one code point
// at a time, accents kept) and sorted, so that the items beginning with a typed text lie side by
// side and are found by binary search. Beside them, the least list position over any run of them:
// the box completes with the first such item in its own order, as a scan from the top would.
// Made again at the first key after the list changed.
class IndiceDoCombo : public QObject {
public:
    explicit IndiceDoCombo(QComboBox *box) : QObject(box), m_box(box) {}

    // The first item, in the box's order, whose text begins with `inicio`, letter case ignored;
    // -1 when none does.
    int primeiro(const QString &inicio)
    {
        confereModelo();
        if (!m_feito)
            faz();
        const QString procurado = dobrado(inicio);
        const auto comeca = [&](const Entrada &e) { return QStringView(e.texto).startsWith(procurado); };
        const auto de = std::lower_bound(m_entradas.cbegin(), m_entradas.cend(), procurado,
                                         [](const Entrada &e, const QString &p) { return e.texto < p; });
        const auto ate = std::partition_point(de, m_entradas.cend(), comeca);
        if (de == ate)
            return -1;
        return menorPosicao(int(de - m_entradas.cbegin()), int(ate - m_entradas.cbegin()));
    }

private:
    struct Entrada {
        QString texto; // folded
        int posicao;   // in the box
    };

    static QString dobrado(const QString &texto)
    {
        QString saida(texto.size(), Qt::Uninitialized);
        QChar *escrito = saida.data();
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                const char32_t dobrada = QChar::toCaseFolded(QChar::surrogateToUcs4(c, texto.at(i + 1)));
                escrito[i] = QChar(QChar::highSurrogate(dobrada));
                escrito[i + 1] = QChar(QChar::lowSurrogate(dobrada));
                ++i;
            } else {
                escrito[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
            }
        }
        return saida;
    }

    void confereModelo()
    {
        QAbstractItemModel *modelo = m_box->model();
        if (modelo == m_modelo)
            return;
        if (m_modelo)
            disconnect(m_modelo, nullptr, this, nullptr);
        m_modelo = modelo;
        m_feito = false;
        const auto invalida = [this] { m_feito = false; };
        connect(modelo, &QAbstractItemModel::rowsInserted, this, invalida);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, invalida);
        connect(modelo, &QAbstractItemModel::rowsMoved, this, invalida);
        connect(modelo, &QAbstractItemModel::dataChanged, this, invalida);
        connect(modelo, &QAbstractItemModel::modelReset, this, invalida);
        connect(modelo, &QAbstractItemModel::layoutChanged, this, invalida);
        connect(modelo, &QObject::destroyed, this, [this] {
            m_modelo = nullptr;
            m_feito = false;
        });
    }

    void faz()
    {
        const int n = m_box->count();
        m_entradas.clear();
        m_entradas.reserve(n);
        for (int i = 0; i < n; ++i)
            m_entradas.push_back({dobrado(m_box->itemText(i)), i});
        std::sort(m_entradas.begin(), m_entradas.end(), [](const Entrada &a, const Entrada &b) {
            return a.texto < b.texto || (a.texto == b.texto && a.posicao < b.posicao);
        });
        // A tree of minimums over the sorted entries: leaf n + i holds the i-th entry's position.
        m_arvore.assign(std::size_t(2 * n), 0);
        for (int i = 0; i < n; ++i)
            m_arvore[std::size_t(n + i)] = m_entradas[std::size_t(i)].posicao;
        for (int i = n - 1; i > 0; --i)
            m_arvore[std::size_t(i)] = std::min(m_arvore[std::size_t(2 * i)], m_arvore[std::size_t(2 * i + 1)]);
        m_feito = true;
    }

    // The least position among the sorted entries [de, ate).
    int menorPosicao(int de, int ate) const
    {
        const int n = int(m_entradas.size());
        int menor = std::numeric_limits<int>::max();
        for (de += n, ate += n; de < ate; de /= 2, ate /= 2) {
            if (de & 1)
                menor = std::min(menor, m_arvore[std::size_t(de++)]);
            if (ate & 1)
                menor = std::min(menor, m_arvore[std::size_t(--ate)]);
        }
        return menor;
    }

    QComboBox *m_box;
    QAbstractItemModel *m_modelo = nullptr;
    bool m_feito = false;
    std::vector<Entrada> m_entradas;
    std::vector<int> m_arvore;
};

// The box's index, made with it at its first key and owned by it.
constexpr const char *indiceDoCombo = "vesdraIndiceDoCombo";

IndiceDoCombo *indiceDe(QComboBox *box)
{
    if (auto *indice = static_cast<IndiceDoCombo *>(box->property(indiceDoCombo).value<QObject *>()))
        return indice;
    auto *indice = new IndiceDoCombo(box);
    box->setProperty(indiceDoCombo, QVariant::fromValue<QObject *>(indice));
    return indice;
}

} // namespace

void RecusaAgora(QWidget *box)
{
    box->setProperty(valorRecusadoAgora, true);
    QTimer::singleShot(0, box, [box] { box->setProperty(valorRecusadoAgora, false); });
}

bool RecusadoAgora(QWidget *box)
{
    const bool recusado = box->property(valorRecusadoAgora).toBool();
    box->setProperty(valorRecusadoAgora, false);
    return recusado;
}

void EnterTab(QWidget *window, int &key)
{
    if (key != 13)
        return;
    platform::postTab(window);
    key = 0;
}

void CompletaCombo(QComboBox *box, int &key)
{
    QLineEdit *edit = box->lineEdit();
    if (key <= 0 || !edit)
        return;
    // The caret of a completed box stands where the selected rest begins.
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString search = edit->text().left(caret) + QChar(key);
    const int found = indiceDe(box)->primeiro(search);
    if (found < 0)
        return;

    const QString item = box->itemText(found);
    box->setCurrentIndex(found);
    box->setEditText(item);
    emit box->activated(found);
    emit box->textActivated(item);
    box->setEditText(item);
    edit->setCursorPosition(int(item.size()));
    edit->cursorBackward(true, int(item.size() - search.size()));
    key = 0;
}

int FiltraValor(const QString &text, int &key)
{
    if (key >= '0' && key <= '9')
        return key;
    if (key == '.' || key == ',')
        key = text.contains(u',') ? 0 : ',';
    else if (key != 8)
        key = 0;
    return key;
}

QString MensagemDeValorInvalido(const QString &texto, platform::AmountProblem problema)
{
    using platform::AmountProblem;
    const QString maior = platform::Money::fromUnits(platform::Money::largest).format();
    switch (problema) {
    case AmountProblem::TooManyDecimals:
        return QStringLiteral("O valor \"%1\" tem mais de duas casas decimais. Digite os centavos com até dois "
                              "algarismos depois da vírgula e sem pontos de milhar (por exemplo, 1200,50).")
            .arg(texto);
    case AmountProblem::TooLarge:
        return QStringLiteral("O valor \"%1\" passa do maior valor aceito, %2.").arg(texto, maior);
    case AmountProblem::None:
    case AmountProblem::NotAnAmount:
        break;
    }
    return QStringLiteral("O texto \"%1\" não é um valor. Digite só os algarismos e a vírgula dos centavos "
                          "(por exemplo, 1200,50).")
        .arg(texto);
}

void ConfereValor(platform::MaskedEdit *box)
{
    platform::onLeave(box, [box] {
        platform::AmountProblem problema = platform::AmountProblem::None;
        if (platform::Money::parseTyped(box->text(), &problema))
            return;
        recusaValor(box, problema);
        RecusaAgora(box);
        // Told once: a command that saves, started by the same click, stops without a word.
        platform::refuseLeaving(box);
    });
}

std::optional<platform::Money> ValorDoCampo(platform::MaskedEdit *box)
{
    platform::AmountProblem problema = platform::AmountProblem::None;
    const std::optional<platform::Money> valor = platform::Money::parseTyped(box->text(), &problema);
    if (valor)
        return valor;
    if (RecusadoAgora(box))
        box->setFocus();
    else
        recusaValor(box, problema);
    return std::nullopt;
}

void CentraForm(QWidget *window)
{
    platform::centreOnScreen(window);
}

void ListraGrade(platform::Grid *grid, const QColor &colour)
{
    const int last = grid->rows() - 1;
    if (last < grid->fixedRows() || grid->cols() == 0)
        return;
    grid->setStripes(colour);
    // The keys start from the first row, where the view stays and what matters most is listed,
    // unselected until the user moves: never from the last cell, which nobody sees.
    grid->setCurrentQuietly(grid->fixedRows(), 0);
}

} // namespace shell
