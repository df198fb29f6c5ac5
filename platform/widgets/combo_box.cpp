#include "platform/widgets/combo_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

ComboBox::ComboBox(Style style, QWidget *parent) : QComboBox(parent)
{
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

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    bool taking = false;
    if (watched == view()->viewport())
        taking = event->type() == QEvent::MouseButtonRelease;
    else if (watched == view() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const int key = tecla->key();
        // A key from the desktop reaches the list first as a shortcut override, and the list takes
        // Enter right there; the press that follows finds it closed.
        taking = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (event->type() == QEvent::KeyPress && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
            takeAndMoveOn(key == Qt::Key_Tab && !(tecla->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (taking) {
        m_choosingInList = true;
        // A release that takes no item leaves no mark behind for the next arrow key.
        QMetaObject::invokeMethod(this, [this] { m_choosingInList = false; }, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

// The item a typed letter or an arrow highlighted is the one the user meant: Tab takes it, as
// Enter would, and then leaves the box the way Tab leaves any box.
void ComboBox::takeAndMoveOn(bool forward)
{
    const QModelIndex marcado = view()->currentIndex();
    hidePopup();
    if (marcado.isValid() && marcado.flags().testFlag(Qt::ItemIsEnabled)) {
        const int indice = marcado.row();
        setCurrentIndex(indice);
        emit activated(indice);
        emit textActivated(itemText(indice));
    }
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                                    forward ? Qt::NoModifier : Qt::ShiftModifier,
                                                    QStringLiteral("\t")));
}

} // namespace platform
