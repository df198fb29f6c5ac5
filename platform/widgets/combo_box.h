#pragma once

#include <QComboBox>

namespace platform {

// A combo box as the windows expect one: Enter never adds the typed text to the list, and Qt's
// own completion is off, because each window decides whether its box completes what is typed
// (shell's CompletaCombo does it from the list, keeping the item's own case).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { Editable, List };

    explicit ComboBox(Style style = Style::Editable, QWidget *parent = nullptr);

signals:
    // An item taken by a click in the dropped list. Qt's `activated` also follows the arrow keys
    // and the wheel over the closed box, which only move the choice, and Tab in the dropped list,
    // which takes the highlighted item and moves on as Tab does. Enter in the dropped list takes
    // the highlighted item and then reaches the box as its own Enter.
    void chosenFromList(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeHighlighted();

    bool m_choosingInList = false;
};

} // namespace platform
