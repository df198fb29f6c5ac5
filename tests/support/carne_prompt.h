#pragma once

#include "enrolment/carne.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Answers the booklet's number prompt when it opens: the text typed and Enter, or its close button
// when the text is empty. What the prompt proposed is kept in `proposto`.
inline void respondeNumero(QObject *dono, const QString &digitado, QString *proposto = nullptr)
{
    QTimer::singleShot(0, dono, [digitado, proposto] {
        auto *carne = qobject_cast<enrolment::Carne *>(QApplication::activeModalWidget());
        if (!carne) {
            QApplication::closeAllWindows();
            return;
        }
        if (proposto)
            *proposto = carne->A1->text();
        if (digitado.isEmpty()) {
            carne->close();
            return;
        }
        carne->A1->selectAll();
        QTest::keyClicks(carne->A1, digitado);
        QTest::keyClick(carne->A1, Qt::Key_Return);
    });
}
