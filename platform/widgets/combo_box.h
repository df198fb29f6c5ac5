#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace platform {

class ItemList;

// The texts of a box's list one after another in one buffer: a list of every student's name costs
// its characters and an offset each, not an allocated text and a list entry each. Never changed
// once made, so that a thread may read it while the box goes on.
class ItemTexts {
public:
    static std::shared_ptr<const ItemTexts> from(const QStringList &texts);

    int size() const { return int(m_ends.size()); }
    QStringView at(int i) const;
    bool equals(const QStringList &texts) const;
    QStringList list() const;

private:
    QString m_chars;
    std::vector<quint32> m_ends; // where each text ends in m_chars
};

// A combo box as the windows expect one: Enter never adds the typed text to the list, and Qt's
// own completion is off, because each window decides whether its box completes what is typed
// (shell's CompletaCombo does it from the list, keeping the item's own case).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { Editable, List };

    explicit ComboBox(Style style = Style::Editable, QWidget *parent = nullptr);

    // The list's items are held as ItemTexts, not an item object each: a box of every student's
    // name costs the names alone. Replaces every item at once; a list equal to the one held
    // changes nothing, and the box keeps its choice. The box's own calls (addItem, clear, ...)
    // work on the same texts.
    void setItems(const QStringList &items);
    std::shared_ptr<const ItemTexts> itemTexts() const;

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

    ItemList *m_items;
    bool m_choosingInList = false;
};

} // namespace platform
