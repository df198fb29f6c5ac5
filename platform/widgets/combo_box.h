#pragma once

#include <QComboBox>
#include <QStringList>

class QStringListModel;

namespace platform {

// A combo box as the windows expect one: Enter never adds the typed text to the list, and Qt's
// own completion is off, because each window decides whether its box completes what is typed
// (shell's CompletaCombo does it from the list, keeping the item's own case).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { Editable, List };

    explicit ComboBox(Style style = Style::Editable, QWidget *parent = nullptr);

    // The list's items are held as one list of texts, shared with the list they were given by
    // and not an item object each: a box of every student's name costs the names alone. Replaces
    // every item at once; a list equal to the one held changes nothing, and the box keeps its
    // choice. The box's own calls (addItem, clear, ...) work on the same list.
    void setItems(const QStringList &items);
    QStringList items() const;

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

    QStringListModel *m_items;
    bool m_choosingInList = false;
};

} // namespace platform
