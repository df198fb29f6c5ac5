// Student photographs: how a chosen picture is kept in fotos/ without ever replacing another
// student's, and the photograph button of the student window.

#include "platform/program_folder.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "window_test.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using registrations::ALUNOS;
using registrations::GravacaoFoto;

namespace {

// A small picture of one colour, written in the format asked for whatever the name says.
QByteArray figura(Qt::GlobalColor cor, const char *formato = "JPG")
{
    QImage imagem(24, 30, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
}

void grava(const QString &caminho, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    QFile file(caminho);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(caminho));
    file.write(bytes);
}

QByteArray le(const QString &caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of a folder of the program folder, each with its content.
QMap<QString, QByteArray> conteudo(const QString &pasta)
{
    QMap<QString, QByteArray> arquivos;
    const QDir dir(platform::programFile(pasta));
    for (const QString &nome : dir.entryList(QDir::Files))
        arquivos.insert(nome, le(dir.filePath(nome)));
    return arquivos;
}

} // namespace

class FotosTest : public QObject, public WindowTest {
    Q_OBJECT


    QString caminho(const QString &nome) const { return folder().filePath(nome); }

private slots:
    void init()
    {
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes()}));
    }

    void cleanup() { finish(); }

    // Every case chooses "camera/<escolhido>" holding a red JPEG (or a file of fotos/ itself), with
    // fotos/ holding beforehand the files listed; "=" marks a file with the chosen picture's very
    // bytes, anything else another student's photograph.
    void keepingAChosenPicture_data()
    {
        QTest::addColumn<QString>("pasta");      // the folder's spelling; empty: no folder yet
        QTest::addColumn<QStringList>("antes");  // "name" (other photograph) or "=name" (same bytes)
        QTest::addColumn<QString>("escolhido");  // relative to the program folder
        QTest::addColumn<QString>("nome");       // what M29 takes
        QTest::addColumn<QStringList>("depois"); // the folder's files afterwards

        QTest::newRow("free name, no folder yet")
            << "" << QStringList{} << "camera/IMG_0001.JPG" << "IMG_0001.JPG" << QStringList{"IMG_0001.JPG"};
        QTest::newRow("free name") << "fotos" << QStringList{"bia.jpg"} << "camera/ana.jpg" << "ana.jpg"
                                   << QStringList{"ana.jpg", "bia.jpg"};
        QTest::newRow("name of another student's photograph")
            << "fotos" << QStringList{"IMG_0001.JPG"} << "camera/IMG_0001.JPG" << "IMG_0001 (2).JPG"
            << QStringList{"IMG_0001 (2).JPG", "IMG_0001.JPG"};
        QTest::newRow("that name in another case")
            << "fotos" << QStringList{"img_0001.jpg"} << "camera/IMG_0001.JPG" << "IMG_0001 (2).JPG"
            << QStringList{"IMG_0001 (2).JPG", "img_0001.jpg"};
        QTest::newRow("numbered names taken too")
            << "fotos" << QStringList{"ana.jpg", "ana (2).jpg"} << "camera/ana.jpg" << "ana (3).jpg"
            << QStringList{"ana (2).jpg", "ana (3).jpg", "ana.jpg"};
        QTest::newRow("a name without extension")
            << "fotos" << QStringList{"retrato"} << "camera/retrato" << "retrato (2)"
            << QStringList{"retrato", "retrato (2)"};
        QTest::newRow("the same picture chosen again")
            << "fotos" << QStringList{"=ana.jpg"} << "camera/ana.jpg" << "ana.jpg" << QStringList{"ana.jpg"};
        QTest::newRow("the same picture, kept earlier under a numbered name")
            << "fotos" << QStringList{"ana.jpg", "=ana (2).jpg"} << "camera/ana.jpg" << "ana (2).jpg"
            << QStringList{"ana (2).jpg", "ana.jpg"};
        QTest::newRow("a picture of the folder itself")
            << "fotos" << QStringList{"=ana.jpg", "bia.jpg"} << "fotos/ana.jpg" << "ana.jpg"
            << QStringList{"ana.jpg", "bia.jpg"};
        QTest::newRow("the folder spelt otherwise")
            << "FOTOS" << QStringList{"ana.jpg"} << "camera/ana.jpg" << "ana (2).jpg"
            << QStringList{"ana (2).jpg", "ana.jpg"};
        QTest::newRow("a picture of the folder spelt otherwise")
            << "Fotos" << QStringList{"=ana.jpg"} << "Fotos/ana.jpg" << "ana.jpg" << QStringList{"ana.jpg"};
        QTest::newRow("blanks around the name")
            << "fotos" << QStringList{} << "camera/ ana.jpg " << "ana.jpg" << QStringList{"ana.jpg"};
    }

    void keepingAChosenPicture()
    {
        QFETCH(QString, pasta);
        QFETCH(QStringList, antes);
        QFETCH(QString, escolhido);
        QFETCH(QString, nome);
        QFETCH(QStringList, depois);

        const QByteArray escolhida = figura(Qt::red);
        QMap<QString, QByteArray> outras;
        for (QString arquivo : antes) {
            const bool mesma = arquivo.startsWith(u'=');
            if (mesma)
                arquivo.remove(0, 1);
            const QByteArray bytes = mesma ? escolhida : figura(Qt::blue);
            grava(caminho(pasta + u'/' + arquivo), bytes);
            outras.insert(arquivo, bytes);
        }
        if (escolhido.startsWith(QStringLiteral("camera/")))
            grava(caminho(escolhido), escolhida);

        const GravacaoFoto foto = registrations::guardaFoto(caminho(escolhido));
        QCOMPARE(foto.resultado, GravacaoFoto::Feita);
        QCOMPARE(foto.nome, nome);
        QCOMPARE(foto.imagem.size(), QSize(24, 30));

        const QMap<QString, QByteArray> ficou = conteudo(registrations::pastaFotos);
        QCOMPARE(ficou.keys(), depois);
        // Nothing that was there changed, and the picture is there byte for byte: a JPEG stays
        // a JPEG, and M29 names it.
        for (auto i = outras.cbegin(); i != outras.cend(); ++i)
            QVERIFY2(ficou.value(i.key()) == i.value(), qPrintable(i.key()));
        QVERIFY(ficou.value(nome) == escolhida);
        QVERIFY(!registrations::caminhoDaFoto(nome).isEmpty());
        // One folder only, however it is spelt.
        QStringList pastas = QDir(folder().path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        pastas.removeAll(QStringLiteral("camera"));
        QCOMPARE(pastas, QStringList{pasta.isEmpty() ? registrations::pastaFotos : pasta});
    }

    void whatIsNotAPictureIsRefused_data()
    {
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("a text named .jpg") << "camera/ana.jpg";
        QTest::newRow("a file that is not there") << "camera/nenhuma.jpg";
        QTest::newRow("a folder") << "camera";
    }

    void whatIsNotAPictureIsRefused()
    {
        QFETCH(QString, escolhido);
        grava(caminho(QStringLiteral("fotos/ana.jpg")), figura(Qt::blue));
        grava(caminho(QStringLiteral("camera/ana.jpg")), "não é uma foto");
        const GravacaoFoto foto = registrations::guardaFoto(caminho(escolhido));
        QCOMPARE(foto.resultado, GravacaoFoto::NaoEImagem);
        QCOMPARE(conteudo(registrations::pastaFotos).keys(), QStringList{"ana.jpg"});
        QVERIFY(le(caminho(QStringLiteral("fotos/ana.jpg"))) == figura(Qt::blue));
    }

    void aFolderThatCannotBeMadeStoresNothing()
    {
        // A file where the folder should be.
        grava(caminho(QStringLiteral("fotos")), "x");
        grava(caminho(QStringLiteral("camera/ana.jpg")), figura(Qt::red));
        QVERIFY(!registrations::criaPastaDeFotos());
        const GravacaoFoto foto = registrations::guardaFoto(caminho(QStringLiteral("camera/ana.jpg")));
        QCOMPARE(foto.resultado, GravacaoFoto::NaoGravada);
        QVERIFY(foto.nome.isEmpty());
    }

    // The button: the dialog, what M29 and IMG1 show, and the student record left alone.
    void thePhotographButton()
    {
        ALUNOS w;
        QVERIFY(!QFileInfo(caminho(QStringLiteral("fotos"))).exists());
        grava(caminho(QStringLiteral("camera/IMG_0001.JPG")), figura(Qt::red));
        grava(caminho(QStringLiteral("fotos/IMG_0001.JPG")), figura(Qt::blue)); // another student's

        // The first time the dialog starts in the user's pictures, not in whatever folder the
        // program was started from; it offers every file.
        services().fileAnswer(caminho(QStringLiteral("camera/IMG_0001.JPG")));
        w.Command5->click();
        QCOMPARE(services().lastFileDialogStart, platform::userPicturesFolder());
        QVERIFY(QFileInfo(services().lastFileDialogStart).isDir());
        QVERIFY(QDir(services().lastFileDialogStart) != QDir(folder().path()));
        QVERIFY(services().lastFileDialogProposal.isEmpty());
        QVERIFY(services().lastFileDialogFilter.isEmpty());
        QCOMPARE(w.M29->text(), QStringLiteral("IMG_0001 (2).JPG"));
        QVERIFY(!w.IMG1->pixmap().isNull());
        QVERIFY(w.IMG1->pixmap().toImage().pixelColor(5, 5).red() > 200);
        QVERIFY(le(caminho(QStringLiteral("fotos/IMG_0001.JPG"))) == figura(Qt::blue));
        QVERIFY(services().messages().isEmpty());
        // Nothing is written to a student until Inclui or Altera.
        QCOMPARE(*registrations::quantidadeDeAlunos(), 0);

        // Later it starts in the program folder, proposing the file chosen last; a cancel
        // leaves everything as it was.
        services().fileAnswer({});
        w.Command5->click();
        QCOMPARE(QDir(services().lastFileDialogStart), QDir(folder().path()));
        QCOMPARE(services().lastFileDialogProposal, QStringLiteral("IMG_0001.JPG"));
        QCOMPARE(w.M29->text(), QStringLiteral("IMG_0001 (2).JPG"));
        QVERIFY(!w.IMG1->pixmap().isNull());
        QCOMPARE(conteudo(registrations::pastaFotos).size(), 2);
    }

    void theButtonMakesTheFolderEvenWhenCancelled()
    {
        ALUNOS w;
        services().fileAnswer({});
        w.Command5->click();
        QVERIFY(QFileInfo(caminho(QStringLiteral("fotos"))).isDir());
        QVERIFY(w.M29->text().isEmpty());
    }

    void aRefusedChoiceLeavesThePhotographShown_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("not a picture")
            << "camera/bia.jpg"
            << "O arquivo bia.jpg não é uma imagem que o programa consiga ler. A foto do aluno continua a mesma.";
        QTest::newRow("no folder for the copy")
            << "camera/caio.jpg" << "Não foi possível guardar a foto na pasta fotos do programa. A foto do aluno "
                                    "continua a mesma.";
    }

    void aRefusedChoiceLeavesThePhotographShown()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, mensagem);
        grava(caminho(QStringLiteral("fotos/ana.jpg")), figura(Qt::blue));
        grava(caminho(QStringLiteral("camera/bia.jpg")), "não é uma foto");
        grava(caminho(QStringLiteral("camera/caio.jpg")), figura(Qt::red));
        ALUNOS w;
        w.M29->setText(QStringLiteral("ana.jpg"));
        w.mostraFoto();
        const QImage antes = w.IMG1->pixmap().toImage();
        QVERIFY(!antes.isNull());
        if (arquivo.endsWith(QStringLiteral("caio.jpg"))) {
            // The folder went away and a file took its name.
            QVERIFY(QDir(caminho(QStringLiteral("fotos"))).removeRecursively());
            grava(caminho(QStringLiteral("fotos")), "x");
        }

        services().fileAnswer(caminho(arquivo));
        w.Command5->click();
        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QCOMPARE(w.M29->text(), QStringLiteral("ana.jpg"));
        QCOMPARE(w.IMG1->pixmap().toImage(), antes);
    }

    void aStudentSavedWithThePhotographShowsIt()
    {
        grava(caminho(QStringLiteral("camera/ana.png")), figura(Qt::green, "PNG"));
        ALUNOS w;
        w.C2->setEditText(QStringLiteral("Ana"));
        services().fileAnswer(caminho(QStringLiteral("camera/ana.png")));
        w.Command5->click();
        w.Inclui();
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0001")).value()->M29, QStringLiteral("ana.png"));

        ALUNOS outra;
        outra.C1->setText(QStringLiteral("0001"));
        outra.carregaPorNumero();
        QCOMPARE(outra.M29->text(), QStringLiteral("ana.png"));
        QVERIFY(!outra.IMG1->pixmap().isNull());
    }
};

QTEST_MAIN(FotosTest)
#include "tst_fotos.moc"
