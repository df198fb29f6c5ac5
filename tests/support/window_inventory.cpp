/*
 * Writes a text inventory of a window and compares it with an expected file. Each named or
 * user-visible control and each action gets one line: its path, class, text, geometry in twips,
 * state and Tab position. Inventory walks the widget tree from the window, seeing through Qt's
 * internal and unnamed containers, then numbers the focus order and sorts the lines by natural
 * path order. describe adds header lines starting with #, which matchesExpected leaves out of the
 * comparison, and lineDiff reports differences as unified-diff hunks. Setting the update
 * environment variable to 1 rewrites the expected file instead of comparing.
 */
#include "window_inventory.h"

#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <map>
#include <set>

namespace inventory {

namespace {

// Pixels times 15 give twips; the same factor scales table column widths, so all geometry shares
// one unit.
constexpr int twipsPerPixel = 15;

// Wraps text in double quotes and escapes backslash, quote, newline, carriage return and tab, so
// every entry stays on one line: a"b becomes "a\"b".
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

// Names compare case-insensitively first, and the digits in them by value, so A2 comes before
// A10 and Command5 before command6.
int compareNames(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // A digit run on both sides compares as a number: leading zeros are stripped down to one
        // digit, a longer run is larger, and equal lengths compare digit by digit, so 007 ties
        // with 7 here and 10 follows 9.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            QStringView na = QStringView(a).mid(i, ei - i);
            QStringView nb = QStringView(b).mid(j, ej - j);
            while (na.size() > 1 && na.front() == u'0')
                na = na.mid(1);
            while (nb.size() > 1 && nb.front() == u'0')
                nb = nb.mid(1);
            if (na.size() != nb.size())
                return na.size() < nb.size() ? -1 : 1;
            if (const int c = na.compare(nb); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // Other characters compare by case-folded code point, so 'a' and 'A' tie at this step.
        const char32_t ca = a.at(i).toCaseFolded().unicode();
        const char32_t cb = b.at(j).toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name runs out first, it sorts first: a prefix precedes any longer name.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names tied by folding and by numeric value fall back to exact comparison, so 'A07' and 'a7'
    // still get a fixed order and only identical names give 0.
    const int exact = a.compare(b);
    return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

// One output line before sorting. The path stays a list so sorting can compare it segment by
// segment, and focus is filled in only after the whole walk.
struct Entry {
    QStringList path;
    QString line;   // every column but the last
    int chain = -1; // place in the focus chain, for a control Tab reaches
    QString focus = QStringLiteral("-");
};

// Compares segment by segment with compareNames, so a parent's line precedes its children's, since
// the shorter path comes first. Siblings sort naturally, and equal paths fall back to the line
// text.
bool entryBefore(const Entry &a, const Entry &b)
{
    const qsizetype n = std::min(a.path.size(), b.path.size());
    for (qsizetype k = 0; k < n; ++k)
        if (const int c = compareNames(a.path.at(k), b.path.at(k)); c != 0)
            return c < 0;
    if (a.path.size() != b.path.size())
        return a.path.size() < b.path.size();
    return a.line < b.line;
}

QString fullLine(const Entry &e)
{
    return e.line + QStringLiteral(" | ") + e.focus;
}

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

bool isQtPart(const QWidget *w)
{
    // Qt gives its internal child widgets object names beginning with qt_, such as a scroll area's
    // viewport.
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// A page of a tab widget (or of any stack): its place and visibility are the stack's business.
QTabWidget *tabWidgetOfPage(const QWidget *w)
{
    const auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget());
    if (!stack)
        return nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
    // The stack must sit in a tab widget that also lists w as one of its pages; a page of a bare
    // QStackedWidget gives null.
    return tabs && tabs->indexOf(const_cast<QWidget *>(w)) >= 0 ? tabs : nullptr;
}

bool isStackPage(const QWidget *w)
{
    return qobject_cast<const QStackedWidget *>(w->parentWidget()) != nullptr;
}

// Widgets whose insides are Qt's own: nothing under them is a control of the window.
bool isOpaque(const QWidget *w)
{
    // A scroll area holds the program's own widgets, so it is walked into even though it is a
    // QAbstractScrollArea.
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractButton *>(w);
}

bool layoutHolds(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        // Nested layouts are searched recursively, so a widget in a sub-layout counts as held by
        // the parent's layout.
        if (item->layout() && layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

bool placedByQt(const QWidget *w)
{
    // True when Qt decides the widget's geometry: bars, stack pages, a main window's central
    // widget, anything in a tool bar or anything in its parent's layout. Such entries print
    // 'layout' instead of coordinates.
    if (qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w) || qobject_cast<const QStatusBar *>(w))
        return true;
    if (isStackPage(w))
        return true;
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return false;
    if (const auto *main = qobject_cast<const QMainWindow *>(parent); main && main->centralWidget() == w)
        return true;
    if (qobject_cast<const QToolBar *>(parent))
        return true;
    return parent->layout() && layoutHolds(parent->layout(), w);
}

QString shownText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    return {};
}

// An unnamed widget belongs in the inventory when the user reads its text or tabs into it; an
// action's own tool button is the action's line.
bool unnamedCounts(const QWidget *w)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(w); tool && tool->defaultAction())
        return false;
    return !shownText(w).isEmpty() || (w->focusPolicy() & Qt::TabFocus);
}

QString columnsOf(const QAbstractItemView *view)
{
    QStringList columns;
    // The program's grid reports its header row (row 0, only when it has fixed rows) and widths as
    // the grid gives them. Other views use the model's horizontal headers, and a table adds each
    // width in twips or 'hidden'.
    if (const auto *grid = qobject_cast<const platform::Grid *>(view)) {
        for (int c = 0; c < grid->cols(); ++c)
            columns.append(quoted(grid->fixedRows() > 0 ? grid->textMatrix(0, c) : QString()) + u' '
                           + QString::number(grid->colWidth(c)));
        return QStringLiteral(" columns [") + columns.join(QStringLiteral(", ")) + QStringLiteral("] rows ")
               + QString::number(grid->rows());
    }
    const auto *table = qobject_cast<const QTableView *>(view);
    const QAbstractItemModel *model = view->model();
    // A view without a model gets no column description at all.
    if (!model)
        return {};
    for (int c = 0; c < model->columnCount(); ++c) {
        QString column = quoted(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        if (table) {
            if (table->isColumnHidden(c))
                column += QStringLiteral(" hidden");
            else
                column += QStringLiteral(" %1").arg(table->columnWidth(c) * twipsPerPixel);
        }
        columns.append(column);
    }
    return QStringLiteral(" columns [") + columns.join(QStringLiteral(", ")) + QStringLiteral("] rows ")
           + QString::number(model->rowCount());
}

// The text column: the caption or content, and what else the user reads.
QString textOf(const QWidget *w, bool isWindow)
{
    QString text;
    QString extras;
    if (isWindow) {
        text = w->windowTitle();
    } else if (QTabWidget *tabs = tabWidgetOfPage(w)) {
        // A tab page's text is its tab's caption, not any text of the page itself.
        text = tabs->tabText(tabs->indexOf(const_cast<QWidget *>(w)));
    } else if (const auto *masked = qobject_cast<const platform::MaskedEdit *>(w)) {
        text = masked->text(); // the held text: literals and prompt characters in every position
        if (!masked->mask().isEmpty())
            extras += QStringLiteral(" mask ") + quoted(masked->mask());
        if (!masked->format().isEmpty())
            extras += QStringLiteral(" format ") + quoted(masked->format());
    } else if (const auto *line = qobject_cast<const QLineEdit *>(w)) {
        text = line->text();
        if (line->echoMode() == QLineEdit::Password)
            extras += QStringLiteral(" password");
        if (!line->placeholderText().isEmpty())
            extras += QStringLiteral(" placeholder ") + quoted(line->placeholderText());
    } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        text = combo->currentText();
        if (combo->isEditable())
            extras += QStringLiteral(" editable");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(quoted(combo->itemText(i)));
        extras += QStringLiteral(" items [%1]").arg(items.join(QStringLiteral(", ")));
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w)) {
        text = plain->toPlainText();
    } else if (const auto *rich = qobject_cast<const QTextEdit *>(w)) {
        text = rich->toPlainText();
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
        extras += columnsOf(view);
    } else {
        text = shownText(w);
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            // A label that shows only a pixmap is marked 'picture', and a label with a buddy names
            // that control's object name.
            if (text.isEmpty() && !label->pixmap().isNull())
                extras += QStringLiteral(" picture");
            if (label->buddy())
                extras += QStringLiteral(" for ") + label->buddy()->objectName();
        }
    }
    // Applies to every button class, on top of whatever text the branches above found.
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && !button->icon().isNull())
        extras += QStringLiteral(" picture");
    // The window's own tool tip is left out; every other widget's tip is listed.
    if (!isWindow && !w->toolTip().isEmpty())
        extras += QStringLiteral(" tip ") + quoted(w->toolTip());
    if (!w->accessibleName().isEmpty())
        extras += QStringLiteral(" name ") + quoted(w->accessibleName());
    return quoted(text) + extras;
}

bool shownIn(const QWidget *w, const QWidget *window)
{
    // Walks up from w to the window, skipping stack pages, because the stack hides every page but
    // the current one. It uses isHidden, not isVisible, so a control reads 'shown' before the
    // window is on screen.
    for (const QWidget *x = w; x && x != window; x = x->parentWidget())
        if (!isStackPage(x) && x->isHidden())
            return false;
    return true;
}

QString stateOf(const QWidget *w, const QWidget *window)
{
    QStringList state;
    // State words come in a fixed order: shown or hidden, enabled or disabled, then current,
    // readonly, checked, default and the window-only flags.
    state.append(shownIn(w, window) ? QStringLiteral("shown") : QStringLiteral("hidden"));
    bool enabled = w->isEnabled();
    if (QTabWidget *tabs = tabWidgetOfPage(w)) {
        const int index = tabs->indexOf(const_cast<QWidget *>(w));
        // A page counts as disabled when its tab is disabled, even if the page widget itself is
        // enabled.
        enabled = enabled && tabs->isTabEnabled(index);
        if (tabs->currentIndex() == index)
            state.append(QStringLiteral("current"));
    }
    // Inserted at position 1 so the enabled word stays second even after 'current' was appended.
    state.insert(1, enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    if (const auto *line = qobject_cast<const QLineEdit *>(w); line && line->isReadOnly())
        state.append(QStringLiteral("readonly"));
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w); plain && plain->isReadOnly())
        state.append(QStringLiteral("readonly"));
    if (const auto *rich = qobject_cast<const QTextEdit *>(w); rich && rich->isReadOnly())
        state.append(QStringLiteral("readonly"));
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && button->isCheckable())
        state.append(button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (const auto *push = qobject_cast<const QPushButton *>(w); push && push->isDefault())
        state.append(QStringLiteral("default"));
    if (w == window) {
        // A window whose minimum and maximum sizes are equal cannot be resized and is marked
        // 'fixed'.
        if (w->minimumSize() == w->maximumSize())
            state.append(QStringLiteral("fixed"));
        if (w->windowState() & Qt::WindowMaximized)
            state.append(QStringLiteral("maximized"));
        if (w->isModal())
            state.append(QStringLiteral("modal"));
    }
    return state.join(u' ');
}

QString twips(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.x() * twipsPerPixel)
        .arg(r.y() * twipsPerPixel)
        .arg(r.width() * twipsPerPixel)
        .arg(r.height() * twipsPerPixel);
}

// The height of the menu bar along the window's top edge, under which its controls are placed.
int menuBarHeight(const QWidget *window)
{
    // Only a visible menu bar at y 0 among the window's direct children counts; otherwise no
    // offset is applied.
    for (QObject *child : window->children()) {
        const auto *bar = qobject_cast<const QMenuBar *>(child);
        if (bar && !bar->isHidden() && bar->y() == 0)
            return bar->height();
    }
    return 0;
}

// Built for one window and used once: the constructor records focus positions, entries() walks and
// numbers everything, and fontsUsed reads what that walk gathered.
class Inventory {
public:
    explicit Inventory(QWidget *window) : m_window(window), m_menuBar(menuBarHeight(window))
    {
        // Follows the focus chain once around from the window, giving each Tab-focusable widget
        // its position the first time it is met. The loop ends when the chain comes back to the
        // window or breaks off at null.
        int position = 0;
        QWidget *w = window;
        do {
            if (w != window && (w->focusPolicy() & Qt::TabFocus) && !m_focus.contains(w))
                m_focus.insert(w, position++);
            w = w->nextInFocusChain();
        } while (w && w != window);
    }

    QList<Entry> entries()
    {
        // The window's own line uses its object name as the whole path and is measured from
        // itself; walk then adds everything under it.
        add(m_window, {m_window->objectName()}, m_window, true);
        walk(m_window, {m_window->objectName()}, m_window);
        // Focus positions count only the controls listed, so Qt's own focusable parts never shift
        // them.
        std::map<int, qsizetype> byChain;
        // std::map keeps chain positions sorted, so listed controls at chain positions 0, 4 and 7
        // become tab 1, tab 2 and tab 3.
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i).chain >= 0)
                byChain.emplace(m_entries.at(i).chain, i);
        int tab = 0;
        for (const auto &[chain, index] : byChain)
            m_entries[index].focus = QStringLiteral("tab %1").arg(++tab);
        // Sorting waits until numbering is done, because byChain holds indices into the unsorted
        // list.
        std::sort(m_entries.begin(), m_entries.end(), entryBefore);
        return m_entries;
    }

    QStringList fontsUsed() const { return {m_fonts.cbegin(), m_fonts.cend()}; }

private:
    // Each child that gets a path segment becomes an entry, and its children are walked under its
    // path with it as their origin. A child without a segment is seen through: unless it is
    // opaque, its children take the parent's path and origin. origin is the nearest listed
    // ancestor, and coordinates are measured from it.
    void walk(QWidget *parent, const QStringList &path, QWidget *origin)
    {
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // Separate windows and menus are skipped here; a menu's contents appear through its
            // actions.
            if (!w || w->isWindow() || qobject_cast<QMenu *>(w))
                continue;
            QString segment;
            if (isQtPart(w)) {
                // Qt's own container (a scroll area's viewport, a tab widget's stack): see through it.
            } else if (!w->objectName().isEmpty()) {
                segment = w->objectName();
            } else if (tabWidgetOfPage(w)) {
                // An unnamed tab page is named by its 1-based place, so the second page is tab2.
                segment = QStringLiteral("tab%1").arg(tabWidgetOfPage(w)->indexOf(w) + 1);
            } else if (qobject_cast<QMenuBar *>(w) || qobject_cast<QToolBar *>(w) || qobject_cast<QStatusBar *>(w)) {
                segment = QStringLiteral("[%1]").arg(className(w));
            } else if (!isOpaqueAncestor(parent) && unnamedCounts(w)) {
                segment = shownText(w).isEmpty() ? QStringLiteral("[%1]").arg(className(w)) : quoted(shownText(w));
            }
            if (segment.isEmpty()) {
                if (!isOpaque(w))
                    walk(w, path, origin);
                continue;
            }
            const QStringList own = path + QStringList{segment};
            add(w, own, origin, false);
            // An opaque widget's insides are walked only when it has an object name, so named
            // children of a named combo or spin box still appear.
            if (!isOpaque(w) || !w->objectName().isEmpty())
                walk(w, own, w);
        }
    }

    bool isOpaqueAncestor(const QWidget *w) const
    {
        // Checks the given widget and its ancestors up to, but not including, the window.
        for (; w && w != m_window; w = w->parentWidget())
            if (isOpaque(w))
                return true;
        return false;
    }

    void add(QWidget *w, const QStringList &path, QWidget *origin, bool isWindow)
    {
        QString geometry;
        if (isWindow) {
            // A maximized window takes the screen's size; its own size is the one it returns to.
            const bool maximized = (w->windowState() & Qt::WindowMaximized) && w->normalGeometry().isValid();
            geometry = twips(QRect(QPoint(0, 0), maximized ? w->normalGeometry().size() : w->size()));
        } else if (placedByQt(w)) {
            geometry = QStringLiteral("layout");
        } else {
            // Measured from origin. For controls measured from the window, the menu bar height is
            // subtracted, so y 0 is just under the bar: with a 20-pixel bar, y 50 becomes 30,
            // printed as 450 twips.
            QRect r(w->mapTo(origin, QPoint(0, 0)), w->size());
            if (origin == m_window)
                r.translate(0, -m_menuBar);
            geometry = twips(r);
        }
        m_entries.append({path,
                          QStringLiteral("%1 | %2 | %3 | %4 | %5")
                              .arg(path.join(u'/'), className(w), textOf(w, isWindow), geometry, stateOf(w, m_window)),
                          isWindow ? -1 : m_focus.value(w, -1)});
        // Records requested family=resolved family, so a font the system lacks shows its
        // substitute. The set drops repeats and keeps them sorted.
        m_fonts.insert(QStringLiteral("%1=%2").arg(w->font().family(), QFontInfo(w->font()).family()));
        addActions(w, path);
    }

    void addActions(QWidget *owner, const QStringList &path)
    {
        const QList<QAction *> actions = owner->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *a = actions.at(i);
            // A two-digit, 1-based number, so the third action is 03; compareNames reads it as 3,
            // so 100 still follows 99.
            const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            QString label = a->isSeparator() ? QStringLiteral("-") : quoted(a->text());
            // A widget placed on a bar is named by the widget, whose own line follows the bar's.
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(a); widgetAction && a->text().isEmpty()) {
                const QWidget *shown = widgetAction->defaultWidget();
                label = QStringLiteral("[%1]").arg(shown && !shown->objectName().isEmpty() ? shown->objectName()
                                                                                           : QStringLiteral("widget"));
            }
            const QStringList own = path + QStringList{number + u' ' + label};
            QString text = a->isSeparator() ? QStringLiteral("separator") : quoted(a->text());
            QStringList keys;
            for (const QKeySequence &key : a->shortcuts())
                keys.append(key.toString(QKeySequence::PortableText));
            if (!keys.isEmpty())
                text += QStringLiteral(" key ") + quoted(keys.join(QStringLiteral(", ")));
            // A tool tip equal to the one a fresh QAction with the same text gets is the default
            // and is left out; only a tip that differs is listed.
            const QString plainTip = QAction(a->text()).toolTip();
            if (!a->isSeparator() && a->toolTip() != plainTip)
                text += QStringLiteral(" tip ") + quoted(a->toolTip());
            if (!a->objectName().isEmpty())
                text += QStringLiteral(" object ") + quoted(a->objectName());
            if (a->menu())
                text += QStringLiteral(" menu");
            QStringList state{a->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                              a->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")};
            if (a->isCheckable())
                state.append(a->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
            // Actions have no geometry, so the position column is '-', and chain stays -1, so they
            // never get a tab number.
            m_entries.append({own, QStringLiteral("%1 | %2 | %3 | - | %4")
                                       .arg(own.join(u'/'), className(a), text, state.join(u' '))});
            // A submenu's actions are listed under this action's path, recursively.
            if (QMenu *menu = a->menu())
                addActions(menu, own);
        }
    }

    QWidget *m_window;
    int m_menuBar;
    // Position of each Tab-focusable widget in the whole chain, Qt's own parts included; entries()
    // renumbers only the listed ones.
    QHash<QWidget *, int> m_focus;
    QList<Entry> m_entries;
    std::set<QString> m_fonts;
};

// Blank lines and # lines are dropped, so header differences such as the Qt version or platform
// never fail a comparison.
QStringList comparedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append(line);
    return lines;
}

// Returns the first '# fonts:' line, or empty when there is none; it only explains a failure and
// never causes one.
QString fontsLine(const QString &text)
{
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(QLatin1String("# fonts:")))
            return line;
    return {};
}

bool writeFile(const QString &path, const QString &text)
{
    // The folder is made first. QSaveFile writes to a temporary file, and commit replaces the
    // target only when the whole text was written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

bool showForInventory(QWidget *window)
{
    // Returns false when the window is not exposed in time; otherwise the inventory can be read
    // from laid-out widgets.
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // Layouts and the menu bar settle through posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

QString describe(QWidget *window, const QString &name)
{
    // entries() runs before fontsUsed, because fonts are gathered while entries are added.
    Inventory inventory(window);
    const QList<Entry> entries = inventory.entries();
    QString text = QStringLiteral("# Window inventory of %1: path | class | text | x y w h in twips | state | focus\n"
                                  "# (tests/support/window_inventory.h explains the columns; # lines are not compared)\n")
                       .arg(name);
    // These # lines record the setup in the file for a reader but never take part in a comparison.
    text += QStringLiteral("# Qt %1, style %2, platform %3\n")
                .arg(QString::fromLatin1(qVersion()), QApplication::style()->name(), QGuiApplication::platformName());
    text += QStringLiteral("# fonts: %1\n").arg(inventory.fontsUsed().join(QStringLiteral(", ")));
    for (const Entry &e : entries)
        text += fullLine(e) + u'\n';
    return text;
}

bool matchesExpected(QWidget *window, const QString &name, const QString &expectedFolder, QString *report)
{
    const QString actual = describe(window, name);
    const QString expectedPath = QDir(expectedFolder).filePath(name + QStringLiteral(".expected"));

    // In update mode an expected file whose whole text, # lines included, equals the actual one is
    // left untouched; any other is rewritten and the check passes.
    if (qEnvironmentVariableIntValue("VESDRA_UPDATE_INVENTORY") == 1) {
        QFile old(expectedPath);
        if (old.open(QIODevice::ReadOnly) && QString::fromUtf8(old.readAll()) == actual)
            return true;
        old.close();
        if (!writeFile(expectedPath, actual)) {
            *report = QStringLiteral("could not write %1").arg(expectedPath);
            return false;
        }
        qInfo("wrote %s", qPrintable(expectedPath));
        return true;
    }

    QFile file(expectedPath);
    const bool found = file.open(QIODevice::ReadOnly);
    // A missing file reads as empty; found keeps that case failing even when the window yields no
    // compared lines.
    const QString expected = found ? QString::fromUtf8(file.readAll()) : QString();
    const QString diff = lineDiff(comparedLines(expected), comparedLines(actual));
    if (found && diff.isEmpty())
        return true;

    // The actual text goes beside the test executable, under inventory-actual, one file per window
    // name.
    const QString actualPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("inventory-actual/%1.actual").arg(name));
    const bool written = writeFile(actualPath, actual);
    QString r = found ? QStringLiteral("The inventory of %1 differs from %2 (- expected, + actual):\n%3")
                            .arg(name, expectedPath, diff)
                      : QStringLiteral("No expected inventory of %1 at %2.\n").arg(name, expectedPath);
    // A fonts difference is reported alongside the diff even though # lines are not compared.
    if (found && fontsLine(expected) != fontsLine(actual))
        r += QStringLiteral("The fonts differ from those of the expected file:\n  expected %1\n  actual   %2\n")
                 .arg(fontsLine(expected), fontsLine(actual));
    r += written ? QStringLiteral("The actual inventory is in %1; if the change is meant, copy it over the expected "
                                  "file or run the test with VESDRA_UPDATE_INVENTORY=1.")
                       .arg(actualPath)
                 : QStringLiteral("Could not write the actual inventory to %1.").arg(actualPath);
    // QtTest cuts a failure's message short; the whole report goes out as a warning first.
    qWarning().noquote() << r;
    *report = QStringLiteral("The inventory of %1 differs from %2; the diff is in the warning above.")
                  .arg(name, expectedPath);
    return false;
}

// Produces unified-diff style hunks for the lines that differ; returns empty when both lists are
// equal.
QString lineDiff(const QStringList &expected, const QStringList &actual)
{
    const qsizetype n = expected.size();
    const qsizetype m = actual.size();
    // Longest common subsequence, filled from the ends so the walk below goes forwards.
    QList<QList<int>> lcs(n + 1, QList<int>(m + 1, 0));
    // lcs[i][j] is the length of the longest common subsequence of expected from i on and actual
    // from j on. For expected [a, b] and actual [b], lcs[0][0] is 1.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] = expected.at(i) == actual.at(j) ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);

    struct Step {
        char op; // ' ', '-', '+'
        QString line;
        qsizetype expectedLine; // line numbers from 0 where the step stands
        qsizetype actualLine;
    };
    QList<Step> steps;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected.at(i) == actual.at(j)) {
            steps.append({' ', expected.at(i), i, j});
            ++i;
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            steps.append({'-', expected.at(i), i, j});
            ++i;
        } else {
            steps.append({'+', actual.at(j), i, j});
            ++j;
        }
    }

    // Hunks carry two unchanged lines of context on each side.
    constexpr qsizetype context = 2;
    QString out;
    qsizetype k = 0;
    while (k < steps.size()) {
        if (steps.at(k).op == ' ') {
            ++k;
            continue;
        }
        // A hunk: from the change back by the context, on while changes come within twice the context.
        const qsizetype start = std::max<qsizetype>(0, k - context);
        qsizetype end = k;
        qsizetype quiet = 0;
        // Extends the hunk until five unchanged steps run in a row, then trims three, leaving two
        // trailing context lines. Changes separated by up to four unchanged lines therefore share
        // one hunk.
        while (end < steps.size() && quiet <= 2 * context) {
            quiet = steps.at(end).op == ' ' ? quiet + 1 : 0;
            ++end;
        }
        end -= std::max<qsizetype>(0, quiet - context);
        qsizetype expectedCount = 0;
        qsizetype actualCount = 0;
        for (qsizetype s = start; s < end; ++s) {
            expectedCount += steps.at(s).op != '+';
            actualCount += steps.at(s).op != '-';
        }
        // Header numbers are 1-based start lines and counts: unchanged and - steps count for
        // expected, unchanged and + steps for actual.
        out += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                   .arg(steps.at(start).expectedLine + 1)
                   .arg(expectedCount)
                   .arg(steps.at(start).actualLine + 1)
                   .arg(actualCount);
        for (qsizetype s = start; s < end; ++s)
            out += QChar::fromLatin1(steps.at(s).op) + steps.at(s).line + u'\n';
        // The next search starts after this hunk; the trim leaves at least three unchanged steps
        // before the next change, so its leading context never overlaps this hunk.
        k = end;
    }
    return out;
}

} // namespace inventory
