/*
 * Helpers that drive and read widgets as a person sees them in a test: showing and activating a
 * window, typing character by character, reading a box's text or drawn colour, dropping a combo
 * list and closing leftover report previews. Each function stands alone and none keeps state
 * between calls.
 */
#include "window_helpers.h"

#include "platform/report/report_preview.h"
#include "platform/widgets/tab_pages.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void typeText(QWidget *widget, const QString &text)
{
    // The key code comes from the upper-cased character, since Qt letter key codes equal the
    // capital letters' code points: 'a' is sent as Qt::Key_A with the text "a".
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

QString shownText(const QWidget *box)
{
    if (const auto *linha = qobject_cast<const QLineEdit *>(box))
        return linha->text();
    if (const auto *lista = qobject_cast<const QComboBox *>(box))
        return lista->currentText();
    if (const auto *notas = qobject_cast<const QPlainTextEdit *>(box))
        return notas->toPlainText();
    if (const auto *texto = qobject_cast<const QTextEdit *>(box))
        return texto->toPlainText();
    if (const auto *numero = qobject_cast<const QAbstractSpinBox *>(box))
        return numero->text();
    return {};
}

QColor shownBackground(QWidget *box)
{
    // The pixel column is capped at width-1, so a box narrower than five pixels is still sampled
    // inside the image.
    const QImage drawn = box->grab().toImage();
    // Left of any text, half-way down, clear of the frame.
    return drawn.pixelColor(std::min(4, drawn.width() - 1), drawn.height() / 2);
}

void closeReportPreviews()
{
    // Previews are collected first and deleted afterwards, so the top-level list is not walked
    // while it changes; a QPointer turns null for a widget already destroyed.
    QList<QPointer<QWidget>> previews;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<platform::ReportPreview *>(w))
            previews.append(w);
    }
    qDeleteAll(previews);
}

bool dropList(QComboBox *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F4);
    if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }))
        return false;
    QCoreApplication::processEvents();
    return true;
}

void showTabOf(QWidget *box)
{
    platform::showPageOf(box);
}
