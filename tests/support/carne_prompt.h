#pragma once

#include "enrolment/carne.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the booklet's number prompt when it opens: the text typed and Enter, or Enter on the
// proposal when the text is "enter", or its close button when the text is empty. What the prompt
// proposed is kept in `proposto`; `enquanto` runs while the prompt waits, before the answer (another
// computer printing, say).
inline void respondeNumero(QObject *dono, const QString &digitado, QString *proposto = nullptr,
                           std::function<void()> enquanto = {})
{
    QTimer::singleShot(0, dono, [digitado, proposto, enquanto] {
        auto *carne = qobject_cast<enrolment::Carne *>(QApplication::activeModalWidget());
        if (!carne) {
            QApplication::closeAllWindows();
            return;
        }
        if (proposto)
            *proposto = carne->A1->text();
        if (enquanto)
            enquanto();
        if (digitado == u"enter") {
            QTest::keyClick(carne->A1, Qt::Key_Return);
            return;
        }
        if (digitado.isEmpty()) {
            carne->close();
            return;
        }
        carne->A1->selectAll();
        QTest::keyClicks(carne->A1, digitado);
        QTest::keyClick(carne->A1, Qt::Key_Return);
    });
}
