#include "platform/widgets/alt_chords.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {

bool typesText(const QObject *receiver)
{
    return qobject_cast<const QLineEdit *>(receiver) || qobject_cast<const QAbstractSpinBox *>(receiver)
           || qobject_cast<const QComboBox *>(receiver) || qobject_cast<const QTextEdit *>(receiver)
           || qobject_cast<const QPlainTextEdit *>(receiver);
}

bool isAltChord(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The box whose dropped list is the popup up now, if one is.
QComboBox *droppedFrom(QWidget *popup)
{
    return popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
}

// A key a shortcut takes never reaches the box: what reaches it answered no command. A dropped
// list holds the keys for itself, so the window's commands would never see them: as the desktop
// does, Alt and a letter close the list and go to the window.
class AltChords : public QObject {
protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!isAltChord(*key))
            return false;
        if (QComboBox *box = droppedFrom(QApplication::activePopupWidget())) {
            box->hidePopup();
            // Sent by the program, the key is offered to the window's shortcuts before the box.
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(box, &again);
            return true;
        }
        return typesText(receiver);
    }
};

} // namespace

void watchAltChords()
{
    static AltChords *watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new AltChords;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace platform
