// Every picture on a button of every window tells one meaning, and one meaning looks one way in
// every window: the same picture, and the same size on buttons of the same size.

#include "platform/desktop/window_registry.h"
#include "platform/widgets/command_pictures.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QTest>

using platform::windows;

namespace {

struct Botao {
    QString onde; // "CDHORA SSCommand4"
    QString significado;
    QSize tamanhoDoBotao;
    QSize tamanhoDaFigura;
    QImage figura;
    bool comPalavra;
};

QImage desenho(const QIcon &icone, const QSize &tamanho)
{
    return icone.pixmap(tamanho).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool desenhada(const QImage &imagem)
{
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class FigurasDosComandosTest : public QObject, public WindowTest {
    Q_OBJECT

    QList<Botao> m_botoes;

private slots:
    void initTestCase()
    {
        QVERIFY(begin());
        QVERIFY(instalaOProgramaTodo(folder()));

        for (const QString &janela : janelas::todas()) {
            if (!windows().knows(janela))
                continue;
            QWidget *w = windows().load(janela);
            QVERIFY2(w, qPrintable(janela));
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                // Qt's own buttons (a menu bar's overflow arrow) are not the window's.
                if (b->icon().isNull() || b->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                m_botoes.append({janela + u' ' + b->objectName(), b->property(platform::meaningProperty).toString(),
                                 b->size(), b->iconSize(), desenho(b->icon(), b->iconSize()),
                                 b->property(platform::wordDrawnInProperty).toBool()});
            }
            windows().discardAll();
        }
        QVERIFY(m_botoes.size() > 20);
    }

    void cleanupTestCase() { finish(); }

    // A window that put a picture on a button by itself, not by its meaning, shows here.
    void everyPictureIsAMeaningsOwn()
    {
        QHash<QString, platform::Meaning> porNome;
        for (platform::Meaning m : platform::allMeanings())
            porNome.insert(platform::meaningName(m), m);
        for (const Botao &b : std::as_const(m_botoes)) {
            QVERIFY2(porNome.contains(b.significado), qPrintable(b.onde + " shows a picture of no meaning"));
            if (b.comPalavra)
                continue; // its picture is the meaning's with the word drawn under it
            QVERIFY2(b.figura == desenho(platform::meaningPicture(porNome.value(b.significado)), b.tamanhoDaFigura),
                     qPrintable(b.onde + " does not show the picture of " + b.significado));
        }
    }

    void oneMeaningOneSizeOnButtonsOfOneSize()
    {
        QHash<QString, const Botao *> primeiro;
        for (const Botao &b : std::as_const(m_botoes)) {
            const QString chave = QStringLiteral("%1 %2x%3 %4")
                                      .arg(b.significado)
                                      .arg(b.tamanhoDoBotao.width())
                                      .arg(b.tamanhoDoBotao.height())
                                      .arg(b.comPalavra);
            const Botao *antes = primeiro.value(chave);
            if (!antes) {
                primeiro.insert(chave, &b);
                continue;
            }
            QVERIFY2(antes->tamanhoDaFigura == b.tamanhoDaFigura,
                     qPrintable(b.onde + " and " + antes->onde + " show " + b.significado + " at different sizes"));
        }
        // The command rows all show their pictures at the one size of a row.
        for (const char *botao : {"CDHORA SSCommand2", "ALUNOS SSCommand1", "INSTRUTO SSCommand4", "uso Command27",
                                     "CADEMPE SSCommand1", "lay Command16"}) {
            const auto achado = std::find_if(m_botoes.cbegin(), m_botoes.cend(),
                                             [&](const Botao &b) { return b.onde == QLatin1String(botao); });
            QVERIFY2(achado != m_botoes.cend(), qPrintable(botao));
            QCOMPARE(achado->tamanhoDaFigura, QSize(platform::rowPictureSize, platform::rowPictureSize));
        }
    }

    // Deleting the entry shown and deleting every entry are two commands side by side in the cash
    // book: one picture for both once invited the wrong click.
    void deletingOneAndDeletingAllLookApart()
    {
        const auto figura = [this](const QString &onde) {
            for (const Botao &b : std::as_const(m_botoes))
                if (b.onde == onde)
                    return b.figura;
            return QImage();
        };
        const QImage uma = figura(QStringLiteral("CAIXA Command11"));
        const QImage todas = figura(QStringLiteral("CAIXA Command37"));
        QVERIFY(!uma.isNull() && !todas.isNull());
        QVERIFY(uma != todas);
    }

    // No two meanings share a picture (the same tick once meant both closing a class and saving a
    // change).
    void noTwoMeaningsLookAlike()
    {
        const QList<platform::Meaning> todos = platform::allMeanings();
        const QSize tamanho(platform::rowPictureSize, platform::rowPictureSize);
        for (qsizetype i = 0; i < todos.size(); ++i) {
            const QImage a = desenho(platform::meaningPicture(todos.at(i)), tamanho);
            QVERIFY2(desenhada(a), qPrintable(platform::meaningName(todos.at(i)) + " has no picture"));
            for (qsizetype j = i + 1; j < todos.size(); ++j)
                QVERIFY2(a != desenho(platform::meaningPicture(todos.at(j)), tamanho),
                         qPrintable(platform::meaningName(todos.at(i)) + " looks like "
                                    + platform::meaningName(todos.at(j))));
        }
    }
};

QTEST_MAIN(FigurasDosComandosTest)
#include "tst_figuras_dos_comandos.moc"
