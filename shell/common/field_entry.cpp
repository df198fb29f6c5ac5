#include "shell/common/field_entry.h"

#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace shell {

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

void CentraForm(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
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
    grid->setRow(last);
    grid->setCol(grid->cols() - 1);
    grid->setRedraw(true);
}

} // namespace shell
