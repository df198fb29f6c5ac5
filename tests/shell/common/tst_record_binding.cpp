// What a window changed, as its boxes tell it (RecordBinding::readChanges): a box the user left as
// it was shown keeps the value loaded, whatever text the box shows it with; a box changed gives
// what it holds now; a member no box shows keeps what was loaded.

#include "shell/common/record_binding.h"

#include "platform/fixed_point.h"
#include "scripted_services.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using platform::Money;

namespace {

struct Ficha {
    QString nome;
    QString notas;
    QDate nascimento;
    std::optional<Money> valor;
    QString guardado; // no box shows it

    friend bool operator==(const Ficha &, const Ficha &) = default;
};

QString descreve(const Ficha &f)
{
    return QStringLiteral("nome=%1 notas=%2 nascimento=%3 valor=%4 guardado=%5")
        .arg(f.nome, QString(f.notas).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")),
             f.nascimento.toString(Qt::ISODate), f.valor ? f.valor->formatPlain() : QStringLiteral("-"), f.guardado);
}

Ficha carregada()
{
    return {QStringLiteral("Ana"), QStringLiteral("linha 1\r\nlinha 2"), QDate(), Money::fromUnits(1000),
            QStringLiteral("de outra janela")};
}

} // namespace

class RecordBindingTest : public QObject {
    Q_OBJECT

private slots:
    // Each case: the boxes shown from carregada(), then one edit (a box and the text put in it,
    // "" for none), then readChanges(); `esquece` forgets the loaded record before the read.
    void readChangesTakesOnlyWhatWasChanged_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("esquece");
        QTest::addColumn<bool>("lido");     // false: a box refused, nothing read
        QTest::addColumn<QString>("espera"); // the record read, described; "" when none

        const Ficha f = carregada();
        const auto com = [&f](auto membro, auto valor) {
            Ficha g = f;
            g.*membro = valor;
            return descreve(g);
        };
        QTest::newRow("nothing touched: notes with \\r\\n and an empty date kept")
            << "" << "" << false << true << descreve(f);
        QTest::newRow("a name typed: the rest as loaded")
            << "nome" << "Ana Maria" << false << true << com(&Ficha::nome, QStringLiteral("Ana Maria"));
        QTest::newRow("notes typed over") << "notas" << "outra" << false << true
                                          << com(&Ficha::notas, QStringLiteral("outra"));
        QTest::newRow("a date typed into the empty box")
            << "nascimento" << "01022020" << false << true << com(&Ficha::nascimento, QDate(2020, 2, 1));
        QTest::newRow("an amount typed") << "valor" << "12,50" << false << true
                                         << com(&Ficha::valor, std::optional(Money::fromUnits(1250)));
        QTest::newRow("a text typed back as shown counts as untouched")
            << "nome" << "Ana" << false << true << descreve(f);
        QTest::newRow("a date half typed stops the read") << "nascimento" << "0102" << false << false << "";
        Ficha soAsCaixas = f;
        soAsCaixas.notas = QStringLiteral("linha 1\nlinha 2");
        soAsCaixas.guardado.clear();
        QTest::newRow("forgotten: the whole record from the boxes")
            << "" << "" << true << true << descreve(soAsCaixas);
    }
    void readChangesTakesOnlyWhatWasChanged()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(bool, esquece);
        QFETCH(bool, lido);
        QFETCH(QString, espera);
        ScriptedServices services;
        QWidget janela;
        auto *nome = new QLineEdit(&janela);
        auto *notas = new QPlainTextEdit(&janela);
        auto *nascimento = new shell::DateBox(&janela);
        auto *valor = new shell::MoneyBox(&janela);
        shell::RecordBinding<Ficha> tela;
        tela.text(nome, &Ficha::nome)
            .notes(notas, &Ficha::notas)
            .dateOrBlank(nascimento, &Ficha::nascimento, QStringLiteral("NASCIMENTO"))
            .money(valor, &Ficha::valor);
        tela.show(carregada());

        if (caixa == u"nome")
            nome->setText(texto);
        else if (caixa == u"notas")
            notas->setPlainText(texto);
        else if (caixa == u"nascimento")
            nascimento->setText(texto);
        else if (caixa == u"valor")
            valor->setText(texto);
        if (esquece)
            tela.forget();

        const std::optional<Ficha> agora = tela.readChanges();
        QCOMPARE(agora.has_value(), lido);
        if (!lido) {
            QCOMPARE(services.messages().size(), 1);
            return;
        }
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(descreve(*agora), espera);
    }

    // A save that stored some members without filling the boxes again: what was typed since and
    // not saved still reads as a change.
    void storedAsKeepsTheEditsNotSaved()
    {
        ScriptedServices services;
        QWidget janela;
        auto *nome = new QLineEdit(&janela);
        auto *notas = new QPlainTextEdit(&janela);
        shell::RecordBinding<Ficha> tela;
        tela.text(nome, &Ficha::nome).notes(notas, &Ficha::notas);
        tela.show(carregada());
        nome->setText(QStringLiteral("Ana Maria"));
        Ficha gravada = carregada();
        gravada.guardado = QStringLiteral("gravado agora");
        tela.storedAs(gravada);
        const std::optional<Ficha> agora = tela.readChanges();
        QVERIFY(agora);
        QCOMPARE(agora->nome, QStringLiteral("Ana Maria"));
        QCOMPARE(agora->notas, QStringLiteral("linha 1\r\nlinha 2"));
        QCOMPARE(agora->guardado, QStringLiteral("gravado agora"));
        QCOMPARE(*tela.shown(), gravada);
    }
};

QTEST_MAIN(RecordBindingTest)
#include "tst_record_binding.moc"
