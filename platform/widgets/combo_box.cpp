#include "platform/widgets/combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractListModel>

namespace platform {

std::shared_ptr<const ItemTexts> ItemTexts::from(const QStringList &texts)
{
    auto made = std::make_shared<ItemTexts>();
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size();
    made->m_chars.reserve(length);
    made->m_ends.reserve(std::size_t(texts.size()));
    for (const QString &text : texts) {
        made->m_chars += text;
        made->m_ends.push_back(quint32(made->m_chars.size()));
    }
    return made;
}

QStringView ItemTexts::at(int i) const
{
    const quint32 begin = i == 0 ? 0 : m_ends[std::size_t(i - 1)];
    return QStringView(m_chars).mid(begin, m_ends[std::size_t(i)] - begin);
}

bool ItemTexts::equals(const QStringList &texts) const
{
    if (texts.size() != size())
        return false;
    for (int i = 0; i < size(); ++i) {
        if (at(i) != texts.at(i))
            return false;
    }
    return true;
}

QStringList ItemTexts::list() const
{
    QStringList texts;
    texts.reserve(size());
    for (int i = 0; i < size(); ++i)
        texts << at(i).toString();
    return texts;
}

// Texts chosen from the list, never edited or dragged there. A change of a few items (the box's
// own addItem, removeItem, setItemText) makes the texts anew: long lists are only ever replaced.
class ItemList : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const std::shared_ptr<const ItemTexts> &texts() const { return m_texts; }

    void setTexts(std::shared_ptr<const ItemTexts> texts)
    {
        beginResetModel();
        m_texts = std::move(texts);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_texts->size(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_texts->at(index.row()).toString();
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        QStringList texts = m_texts->list();
        texts[index.row()] = value.toString();
        m_texts = ItemTexts::from(texts);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    bool insertRows(int row, int count, const QModelIndex &parent = {}) override
    {
        if (count < 1 || row < 0 || row > rowCount(parent) || parent.isValid())
            return false;
        beginInsertRows({}, row, row + count - 1);
        QStringList texts = m_texts->list();
        for (int i = 0; i < count; ++i)
            texts.insert(row, QString());
        m_texts = ItemTexts::from(texts);
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex &parent = {}) override
    {
        if (count < 1 || row < 0 || row + count > rowCount(parent) || parent.isValid())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        QStringList texts = m_texts->list();
        texts.remove(row, count);
        m_texts = ItemTexts::from(texts);
        endRemoveRows();
        return true;
    }

private:
    bool holds(const QModelIndex &index) const
    {
        return index.isValid() && !index.parent().isValid() && index.row() < m_texts->size() && index.column() == 0;
    }

    std::shared_ptr<const ItemTexts> m_texts = ItemTexts::from({});
};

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
    if (!m_items->texts()->equals(items))
        m_items->setTexts(ItemTexts::from(items));
}

std::shared_ptr<const ItemTexts> ComboBox::itemTexts() const
{
    return m_items->texts();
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
        // With nothing highlighted it only closes the list and is the box's Enter all the same: a
        // list whose Enter moves on, moves on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!takeHighlighted())
                hidePopup();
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
// With nothing highlighted nothing is taken.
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
