#include "platform/widgets/combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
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
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        m_choosingInList = true;
        // A release that takes no item leaves no mark behind for the next arrow key.
        QMetaObject::invokeMethod(this, [this] { m_choosingInList = false; }, Qt::QueuedConnection);
    }
    if (watched != view())
        return QComboBox::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        // A list dropped with no item chosen highlights none, and its first arrow or letter goes to
        // the first item it names: left alone, the list makes its first row current unseen, and
        // Down or a letter then starts after it.
        if (currentIndex() < 0)
            view()->setCurrentIndex({});
        break;
    case QEvent::ShortcutOverride: {
        // A key from the desktop reaches the list first as a shortcut override. There Qt's list
        // takes Enter and closes, and the press that follows lands on whatever has the focus by
        // then, the box or a window the choice opened, and acts a second time; and Escape goes on
        // to a shortcut of the window (a window whose Esc prints). Claimed here, both stay key
        // presses of the list: Enter taken below, Escape closing the list.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // Enter takes the highlighted item and is then the box's own Enter, as the window gives it
        // (the next field, the report chosen): one key, one step, however the list was opened.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (takeHighlighted())
                QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, press->modifiers(), press->text()));
            return true;
        }
        // The item a typed letter or an arrow highlighted is the one the user meant: Tab takes it,
        // as Enter would, and then leaves the box the way Tab leaves any box.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const bool forward = key == Qt::Key_Tab && !(press->modifiers() & Qt::ShiftModifier);
            if (!takeHighlighted())
                hidePopup();
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                                            forward ? Qt::NoModifier : Qt::ShiftModifier,
                                                            QStringLiteral("\t")));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

// As Qt's list takes the item Enter or a click chooses: the list closes, the item becomes the box's
// (an editable box shows its text again, selected, when it already was), and `activated` says so.
// With nothing highlighted nothing is taken and the list stays open.
bool ComboBox::takeHighlighted()
{
    const QModelIndex highlighted = view()->currentIndex();
    if (!highlighted.isValid() || !highlighted.flags().testFlag(Qt::ItemIsEnabled))
        return false;
    hidePopup();
    const int row = highlighted.row();
    if (row != currentIndex()) {
        setCurrentIndex(row);
    } else if (QLineEdit *edit = lineEdit()) {
        edit->setText(itemText(row));
        edit->selectAll();
    }
    emit activated(row);
    emit textActivated(itemText(row));
    return true;
}

} // namespace platform
