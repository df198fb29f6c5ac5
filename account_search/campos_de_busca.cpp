/*
 * Helpers shared by the account searches. They fix a window's frame and size, place picture
 * buttons and total boxes, write grid headings, read a date box for a search, format cells, open a
 * paged account list into a grid, read its totals, add a double-click action and make Enter send
 * Tab. A search calls dataOu for its dates, then listaDeContas with a query and a cell writer,
 * then totalDe on the list returned.
 */
#include "account_search/campos_de_busca.h"

#include "accounts/records/conta.h"
#include "platform/dates.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/value_boxes.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QObject>

namespace account_search {

void janelaModal(QWidget *janela, int largura, int altura)
{
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons, and the fixed size stops resizing.
    janela->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->setFixedSize(platform::fromTwips(largura), platform::fromTwips(altura));
}

platform::PictureButton *botao(const platform::TwipsLayout &at, const char *nome, const QString &legenda,
                               platform::Meaning significado, const QRect &lugar, const QString &dica)
{
    QWidget *janela = at.area();
    auto *novo = at.place(new platform::PictureButton(legenda, janela), nome, lugar.x(), lugar.y(), lugar.width(),
                          lugar.height());
    // Buttons 540 twips high or taller get the row picture: a 735-high command button does, while
    // a 375-high search button beside a box gets the small one.
    platform::showMeaning(novo, significado,
                          lugar.height() >= 540 ? platform::rowPictureSize : platform::smallPictureSize);
    if (!dica.isEmpty())
        novo->setToolTip(dica);
    return novo;
}

void defineColunas(platform::Grid *grade, const QList<Coluna> &colunas)
{
    // The heading goes in row 0 and each width is set per column. The grid is then cut to its
    // fixed rows, so callers that want an empty row, as BUSPLA does, add it afterwards.
    grade->setCols(int(colunas.size()));
    for (int c = 0; c < colunas.size(); ++c) {
        grade->setTextMatrix(0, c, colunas.at(c).titulo);
        grade->setColWidth(c, colunas.at(c).largura);
    }
    grade->setRows(grade->fixedRows());
}

platform::MaskedEdit *caixaDeTotal(const platform::TwipsLayout &at, const char *nome, const QRect &lugar)
{
    auto *caixa = at.place(new platform::MaskedEdit(at.area()), nome, lugar.x(), lugar.y(), lugar.width(),
                           lugar.height());
    caixa->setFormat(QStringLiteral("#,##0.00"));
    caixa->setAlignment(Qt::AlignRight);
    caixa->setReadOnly(true);
    // The box starts showing the formatted default Money.
    caixa->setText(platform::Money().formatPlain());
    return caixa;
}

std::optional<QDate> dataOu(shell::DateBox *box, const QDate &padrao)
{
    return box->dateForCommand(padrao);
}

QString dataNaGrade(const QDate &data)
{
    // An invalid date, standing for a field without a value, gives an empty cell.
    return data.isValid() ? platform::screenDate(data) : QString();
}

QString valorNaGrade(const std::optional<platform::Money> &valor)
{
    return valor ? valor->formatGrid() : QString();
}

std::shared_ptr<platform::RowPages> listaDeContas(platform::Grid *grade, const platform::RowQuery &consulta,
                                                  std::function<QStringList(const accounts::Conta &)> celulas)
{
    // The grid is emptied before the read, so a failed read leaves only the heading.
    grade->setRows(grade->fixedRows());
    // Each row is decoded as a Conta and passed to celulas. The function is moved into the reader
    // so it lives as long as the list does.
    auto lidas = platform::RowPages::open(consulta, [celulas = std::move(celulas)](const platform::Row &row) {
        return celulas(accounts::tabelaConta().read(row));
    });
    if (!lidas->ok()) {
        shell::avisaFalha(lerContas(), lidas->status());
        return nullptr;
    }
    // The grid and the caller share the same list: the grid reads rows from it as it shows them,
    // and the caller reads totals from it.
    grade->setSource(lidas);
    return lidas;
}

platform::Money totalDe(const platform::RowPages &lista, Somada somada)
{
    // A sum the query did not ask for has no value and becomes zero.
    return totalDaLista(lista, somada).value_or(platform::Money());
}

namespace {

class DuploClique : public QObject {
public:
    // The grid is the parent, so the filter is deleted with it.
    DuploClique(platform::Grid *grade, std::function<void()> acao)
        : QObject(grade), m_grade(grade), m_acao(std::move(acao))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The double click is swallowed by returning true, so the grid's own double-click handling
        // does not also run. Every other event passes on.
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The row under the pointer becomes current, as the press before it would have made
            // it; below the last row the current one stays.
            const QModelIndex celula = m_grade->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // Below the last row indexAt is invalid, so the current row stays as it was before
            // acao runs.
            if (celula.isValid())
                m_grade->setCurrentCell(celula.row(), celula.column());
            m_acao();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    platform::Grid *m_grade;
    std::function<void()> m_acao;
};

} // namespace

void aoDuploClique(platform::Grid *grade, std::function<void()> acao)
{
    // The filter goes on the viewport because the mouse events for the rows arrive there.
    grade->viewport()->installEventFilter(new DuploClique(grade, std::move(acao)));
}

void enterEnviaTab(QWidget *janela, const QList<QWidget *> &campos)
{
    for (QWidget *campo : campos)
        platform::onKeyPress(campo, [janela](int &key) {
            // Key 13 is Enter. The key is left unchanged, so the field still receives it after the
            // Tab is posted.
            if (key == 13)
                platform::postTab(janela);
        });
}

QFont fonteDasLegendas(const QWidget *janela)
{
    QFont fonte = janela->font();
    // The program's font is set in pixels, a desktop's in points.
    if (fonte.pixelSize() > 0)
        fonte.setPixelSize(qMax(1, qRound(fonte.pixelSize() * 0.8)));
    else
        fonte.setPointSizeF(fonte.pointSizeF() * 0.8);
    return fonte;
}

QString lerContas()
{
    return QStringLiteral("ler as contas (%1)").arg(accounts::arquivoContas);
}

QString totalNoCampo(const platform::Money &total)
{
    // Unlike the boxes filled with formatPlain, this uses format.
    return total.format();
}

} // namespace account_search
