#include "shell/common/field_entry.h"

#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/window_kit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace shell {

namespace {

void recusaValor(platform::MaskedEdit *box, platform::AmountProblem problema)
{
    platform::services().message(MensagemDeValorInvalido(box->text(), problema), {}, platform::Icon::Warning);
    box->setFocus();
}

// The folded code units of a text, one at a time: each code point folded the way a search that
// ignores letter case compares texts (accents kept), a pair of surrogates as the code point they
// make. Read in place, so that an index of a long list holds no folded copy of its texts.
class Dobrado {
public:
    explicit Dobrado(QStringView texto) : m_texto(texto) {}

    // The next folded unit into `unidade`; false at the end.
    bool proxima(char16_t &unidade)
    {
        if (m_baixa) {
            unidade = m_baixa;
            m_baixa = 0;
            return true;
        }
        if (m_i >= m_texto.size())
            return false;
        const QChar c = m_texto.at(m_i++);
        if (c.isHighSurrogate() && m_i < m_texto.size() && m_texto.at(m_i).isLowSurrogate()) {
            const char32_t dobrada = QChar::toCaseFolded(QChar::surrogateToUcs4(c, m_texto.at(m_i++)));
            unidade = QChar::highSurrogate(dobrada);
            m_baixa = QChar::lowSurrogate(dobrada);
            return true;
        }
        const char16_t u = c.unicode();
        // Most names are written in the plain letters, folded without a look at the tables.
        if (u < 0x80)
            unidade = u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
        else
            unidade = char16_t(QChar::toCaseFolded(char32_t(u)));
        return true;
    }

private:
    QStringView m_texto;
    qsizetype m_i = 0;
    char16_t m_baixa = 0;
};

// How two texts compare folded, unit by unit: below zero, zero or above. With `soInicio`, a text
// that `b` begins compares equal to it.
int comparaDobrados(QStringView a, QStringView b, bool soInicio = false)
{
    Dobrado da(a);
    Dobrado db(b);
    for (;;) {
        char16_t ua = 0;
        char16_t ub = 0;
        const bool temA = da.proxima(ua);
        const bool temB = db.proxima(ub);
        if (!temB)
            return soInicio || !temA ? 0 : 1;
        if (!temA)
            return -1;
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
}

// The positions of a box's items sorted by their folded texts, so that the items beginning with
// a typed text lie side by side and are found by binary search; beside them, the least list
// position over any run of them: the box completes with the first such item in its own order, as
// a scan from the top would. Made from a list of texts alone, so it can be made away from the
// window's thread.
struct Ordenacao {
    std::shared_ptr<const platform::ItemTexts> textos;
    std::vector<int> posicoes; // sorted
    std::vector<int> arvore;   // leaf n + i: posicoes[i]; above, the least of the two below

    static Ordenacao de(std::shared_ptr<const platform::ItemTexts> textos)
    {
        Ordenacao o;
        o.textos = std::move(textos);
        const int n = o.textos->size();
        o.posicoes.resize(std::size_t(n));
        std::iota(o.posicoes.begin(), o.posicoes.end(), 0);
        const platform::ItemTexts &t = *o.textos;
        std::sort(o.posicoes.begin(), o.posicoes.end(), [&t](int a, int b) {
            const int c = comparaDobrados(t.at(a), t.at(b));
            return c < 0 || (c == 0 && a < b);
        });
        o.arvore.assign(std::size_t(2 * n), 0);
        for (int i = 0; i < n; ++i)
            o.arvore[std::size_t(n + i)] = o.posicoes[std::size_t(i)];
        for (int i = n - 1; i > 0; --i)
            o.arvore[std::size_t(i)] = std::min(o.arvore[std::size_t(2 * i)], o.arvore[std::size_t(2 * i + 1)]);
        return o;
    }

    int primeiro(QStringView inicio) const
    {
        const auto de = std::partition_point(posicoes.cbegin(), posicoes.cend(),
                                             [&](int p) { return comparaDobrados(textos->at(p), inicio, true) < 0; });
        const auto ate = std::partition_point(de, posicoes.cend(),
                                              [&](int p) { return comparaDobrados(textos->at(p), inicio, true) == 0; });
        if (de == ate)
            return -1;
        return menorPosicao(int(de - posicoes.cbegin()), int(ate - posicoes.cbegin()));
    }

    // The least position among the sorted entries [de, ate).
    int menorPosicao(int de, int ate) const
    {
        const int n = int(posicoes.size());
        int menor = std::numeric_limits<int>::max();
        for (de += n, ate += n; de < ate; de /= 2, ate /= 2) {
            if (de & 1)
                menor = std::min(menor, arvore[std::size_t(de++)]);
            if (ate & 1)
                menor = std::min(menor, arvore[std::size_t(--ate)]);
        }
        return menor;
    }
};

// A box's index (Ordenacao), made again after its list changed: at the first key, or, for a long
// list, as soon as the list is set, on a thread of its own that runs only while the computer has
// nothing else to do, so that it never slows the window down. A key that comes before that thread
// has finished searches the list from the top rather than wait for it.
class IndiceDoCombo : public QObject {
public:
    explicit IndiceDoCombo(QComboBox *box) : QObject(box), m_box(box) {}

    // The first item, in the box's order, whose text begins with `inicio`, letter case ignored;
    // -1 when none does.
    int primeiro(const QString &inicio)
    {
        confereModelo();
        if (!m_ordenacao && m_fazendo.valid()) {
            if (m_fazendo.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return primeiroDeCima(inicio);
            m_ordenacao = m_fazendo.get();
            m_fazendo = {};
        }
        if (!m_ordenacao)
            m_ordenacao = Ordenacao::de(textos());
        return m_ordenacao->primeiro(inicio);
    }

    void prepara()
    {
        confereModelo();
        if (m_ordenacao || m_fazendo.valid())
            return;
        std::packaged_task<Ordenacao()> tarefa([lista = textos()] { return Ordenacao::de(lista); });
        m_fazendo = tarefa.get_future();
        QThread *fazendo = QThread::create(std::move(tarefa));
        connect(fazendo, &QThread::finished, fazendo, &QObject::deleteLater);
        fazendo->start(QThread::IdlePriority);
    }

private:
    // The box's texts: the ones a program box holds, shared, or read item by item from another.
    std::shared_ptr<const platform::ItemTexts> textos() const
    {
        if (const auto *lista = qobject_cast<const platform::ComboBox *>(m_box))
            return lista->itemTexts();
        QStringList lidos;
        lidos.reserve(m_box->count());
        for (int i = 0; i < m_box->count(); ++i)
            lidos << m_box->itemText(i);
        return platform::ItemTexts::from(lidos);
    }

    // Until the index is made, the list is read from the top to the first item that begins with
    // the text: a key costs at most one pass over the texts, far less than sorting them.
    int primeiroDeCima(const QString &inicio) const
    {
        const std::shared_ptr<const platform::ItemTexts> lista = textos();
        for (int i = 0; i < lista->size(); ++i) {
            if (comparaDobrados(lista->at(i), inicio, true) == 0)
                return i;
        }
        return -1;
    }

    void invalida()
    {
        m_ordenacao.reset();
        // One still being made is dropped when done.
        m_fazendo = {};
    }

    void confereModelo()
    {
        QAbstractItemModel *modelo = m_box->model();
        if (modelo == m_modelo)
            return;
        if (m_modelo)
            disconnect(m_modelo, nullptr, this, nullptr);
        m_modelo = modelo;
        invalida();
        const auto mudou = [this] { invalida(); };
        connect(modelo, &QAbstractItemModel::rowsInserted, this, mudou);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, mudou);
        connect(modelo, &QAbstractItemModel::rowsMoved, this, mudou);
        connect(modelo, &QAbstractItemModel::dataChanged, this, mudou);
        connect(modelo, &QAbstractItemModel::modelReset, this, mudou);
        connect(modelo, &QAbstractItemModel::layoutChanged, this, mudou);
        connect(modelo, &QObject::destroyed, this, [this] {
            m_modelo = nullptr;
            invalida();
        });
    }

    QComboBox *m_box;
    QAbstractItemModel *m_modelo = nullptr;
    std::optional<Ordenacao> m_ordenacao;
    std::future<Ordenacao> m_fazendo;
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

// A list this long is indexed as soon as it is set: sorting it at the first key would take longer
// than a key may.
constexpr int listaLonga = 2000;

} // namespace

void PreparaCompleta(QComboBox *box)
{
    if (box->count() >= listaLonga)
        indiceDe(box)->prepara();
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
        platform::refuseLeaving(box, [box, problema](bool) { recusaValor(box, problema); });
    });
}

std::optional<platform::Money> ValorDoCampo(platform::MaskedEdit *box)
{
    platform::AmountProblem problema = platform::AmountProblem::None;
    const std::optional<platform::Money> valor = platform::Money::parseTyped(box->text(), &problema);
    if (valor)
        return valor;
    if (platform::refusedField(box) == box)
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
