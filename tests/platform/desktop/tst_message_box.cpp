#include "platform/desktop/qt_services.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

// The message boxes of the desktop: what the user reads must show whole.
class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    // A saved document's path, however long, shows on one line of the box, never broken at its
    // slashes or blanks.
    void aPathShowsWhole_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("folders with blanks")
            << "/home/secretaria/Escola Modelo de Cursos/Impressos/Ficha do aluno 0001 Ana Beatriz.pdf";
        QTest::newRow("Windows folders")
            << "C:\\Users\\secretaria\\EscolaModeloDeCursos\\Impressos\\FichaDoAluno0001-AnaBeatriz.pdf";
        QTest::newRow("in an HTML-looking folder") << "/home/<escola>/Impressos & Recibos/Recibo 0001.pdf";
    }

    void aPathShowsWhole()
    {
        QFETCH(QString, path);
        QMessageBox box;
        platform::setMessageText(
            box, QStringLiteral("Nenhuma impressora está instalada. O documento foi gravado no arquivo:\n") + path);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY(label->text().contains(path.toHtmlEscaped()));
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(path),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(label->fontMetrics().horizontalAdvance(path))));
    }

    // A message without a path is shown as the plain text it is.
    void otherMessagesStayPlainText()
    {
        QMessageBox box;
        const QString text = QStringLiteral("Operação realizada.\n<b>não</b> é marcação");
        platform::setMessageText(box, text);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.text(), text);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
