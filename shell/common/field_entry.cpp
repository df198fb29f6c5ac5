#include "shell/common/field_entry.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/window_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace shell {

namespace {

// Set while the refusal of a box's text on leaving it is still the current event's.
constexpr const char *valorRecusadoAgora = "vesdraValorRecusadoAgora";

void recusaValor(platform::MaskedEdit *box, platform::AmountProblem problema)
{
    platform::services().message(MensagemDeValorInvalido(box->text(), problema), {}, platform::Icon::Warning);
    box->setFocus();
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
    const int found = box->findText(search, Qt::MatchStartsWith);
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
    const int parity = grid->fixedRows() % 2;
    const int last = grid->rows() - 1;
    if (last < grid->fixedRows() || grid->cols() == 0)
        return;
    grid->setRedraw(false);
    const QColor own = grid->backColor();
    for (int row = grid->fixedRows(); row <= last; ++row) {
        for (int col = 0; col < grid->cols(); ++col)
            grid->setCellBackground(row, col, row % 2 == parity ? own : colour);
    }
    // The current cell ends on the last row's last column, as the windows that read it expect; the
    // view stays on the first rows, where what matters most is listed.
    grid->setCurrentQuietly(last, grid->cols() - 1);
    grid->setRedraw(true);
}

} // namespace shell
