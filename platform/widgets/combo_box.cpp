#include "platform/widgets/combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStringListModel>

namespace platform {

namespace {

// Texts chosen from the list, never edited or dragged there.
class ItemList : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }
};

} // namespace

ComboBox::ComboBox(Style style, QWidget *parent) : QComboBox(parent), m_items(new ItemList(this))
{
    setModel(m_items);
    setEditable(style == Style::Editable);
    setInsertPolicy(QComboBox::NoInsert);
    if (style == Style::Editable)
        setCompleter(nullptr);

    // Installed after the list's own filters, so these run first: the mark is set before the
    // list hands the item to the box, which then says `activated` within the same event.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_choosingInList)
            emit chosenFromList(index);
        m_choosingInList = false;
    });
}

void ComboBox::setItems(const QStringList &items)
{
    if (m_items->stringList() != items)
        m_items->setStringList(items);
}

QStringList ComboBox::items() const
{
    return m_items->stringList();
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    bool taking = false;
    if (watched == view()->viewport())
        taking = event->type() == QEvent::MouseButtonRelease;
    else if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        taking = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (taking) {
        m_choosingInList = true;
        // A release that takes no item leaves no mark behind for the next arrow key.
        QMetaObject::invokeMethod(this, [this] { m_choosingInList = false; }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace platform
