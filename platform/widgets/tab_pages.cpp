#include "platform/widgets/tab_pages.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

namespace platform {

void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = pages ? qobject_cast<QTabWidget *>(pages->parentWidget()) : nullptr;
        if (tabs && tabs->currentWidget() != w)
            tabs->setCurrentWidget(w);
    }
}

namespace {

class PagesFollowFocus : public QObject {
public:
    explicit PagesFollowFocus(QTabWidget *tabs) : QObject(tabs), m_tabs(tabs)
    {
        // After the change of focus, not within it: the focus may be handed back while the tabs are
        // still turning to another page, which must end before they turn back.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_tabs->isAncestorOf(now))
                QMetaObject::invokeMethod(this, [this] { showFocused(QApplication::focusWidget()); },
                                          Qt::QueuedConnection);
        });
        tabs->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window tells its widgets it is active before it gives its focus widget the focus,
        // which a hidden one would not get.
        if (watched == m_tabs && event->type() == QEvent::WindowActivate)
            showFocused(m_tabs->window()->focusWidget());
        return QObject::eventFilter(watched, event);
    }

private:
    void showFocused(QWidget *focused)
    {
        if (focused && m_tabs->isAncestorOf(focused) && !focused->isVisible())
            showPageOf(focused);
    }

    QTabWidget *m_tabs;
};

} // namespace

void pagesFollowFocus(QTabWidget *tabs)
{
    new PagesFollowFocus(tabs);
}

} // namespace platform
