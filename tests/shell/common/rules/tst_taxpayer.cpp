/*
 * Tests the checks for Brazilian taxpayer numbers and two text helpers. For a number they can
 * read, ValidaCPF and ValidaCNPJ answer with the text "True" or "False". For a number they cannot
 * read they return the empty text after showing exactly one message with an Ok button. Each check
 * test creates a ScriptedServices that records messages and asserts that none was shown, so a
 * readable but wrong number shows up only in the answer. FormataCPF and TiraCaracteres are text
 * functions and are tested without services.
 */
#include "shell/common/rules/taxpayer.h"

#include "scripted_services.h"

#include <QTest>

using namespace shell;

class TestTaxpayer : public QObject {
    Q_OBJECT
private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void unreadableNumbers_data();
    void unreadableNumbers();
    void formatCpf_data();
    void formatCpf();
    void removeCharacters_data();
    void removeCharacters();
};

void TestTaxpayer::cpf_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("answer");
    QTest::newRow("valid") << "52998224725" << "True";
    QTest::newRow("valid, second number") << "11144477735" << "True";
    QTest::newRow("first check digit changed") << "52998224735" << "False";
    QTest::newRow("second check digit changed") << "52998224726" << "False";
    QTest::newRow("a body digit changed") << "52998224625" << "False";
    // Numbers made of one repeated digit are accepted here: both eleven zeros and eleven nines
    // answer "True".
    QTest::newRow("eleven zeros") << "00000000000" << "True";
    QTest::newRow("eleven nines") << "99999999999" << "True";
    // Letters among the last two characters give "False". A letter in the body is instead
    // unreadable and brings a message (see unreadableNumbers).
    QTest::newRow("letters in the check digits") << "529982247ab" << "False";
    // The check digits are the last two characters, whatever the length.
    QTest::newRow("ten characters") << "5299822472" << "False";
}

void TestTaxpayer::cpf()
{
    ScriptedServices services;
    QFETCH(QString, number);
    QTEST(ValidaCPF(number), "answer");
    QVERIFY(services.messages().isEmpty());
}

void TestTaxpayer::cnpj_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("answer");
    // The CNPJ is read in its masked form of sixteen characters: eight characters, a slash, four
    // characters, a dash and two check digits.
    QTest::newRow("valid, masked") << "11222333/0001-81" << "True";
    QTest::newRow("another branch, its own digits") << "11222333/0002-62" << "True";
    QTest::newRow("branch changed") << "11222333/0002-81" << "False";
    QTest::newRow("check digit changed") << "11222333/0001-82" << "False";
    // Fourteen zeros pass, while fourteen ones fail their check digits.
    QTest::newRow("fourteen zeros") << "00000000/0000-00" << "True";
    QTest::newRow("fourteen ones") << "11111111/1111-11" << "False";
    // Without its literals the branch is read from the wrong characters.
    QTest::newRow("unmasked") << "11222333000181" << "False";
    // Blank check digits give the answer "False", not the unreadable message.
    QTest::newRow("blank check digits") << "11222333/0001-  " << "False";
    // Letters in the first twelve positions count as their code minus 48 ("A" 17 … "Z" 42).
    QTest::newRow("letters, published example") << "12ABC345/01DE-35" << "True";
    // Small letters count as their capitals.
    QTest::newRow("letters, small") << "12abC345/01dE-35" << "True";
    QTest::newRow("letters, first check digit changed") << "12ABC345/01DE-45" << "False";
    QTest::newRow("letters, second check digit changed") << "12ABC345/01DE-36" << "False";
    QTest::newRow("letters, branch changed") << "12ABC345/01DF-35" << "False";
    // The check digits must be digits; a letter there gives "False".
    QTest::newRow("letters, a letter as check digit") << "12ABC345/01DE-3A" << "False";
}

void TestTaxpayer::cnpj()
{
    ScriptedServices services;
    QFETCH(QString, number);
    QTEST(ValidaCNPJ(number), "answer");
    QVERIFY(services.messages().isEmpty());
}

void TestTaxpayer::unreadableNumbers_data()
{
    // isCpf picks which check is called, so one table covers both kinds of number.
    QTest::addColumn<bool>("isCpf");
    QTest::addColumn<QString>("number");
    QTest::newRow("empty CPF") << true << "";
    // The CPF check takes only bare digits, so even its own points make it unreadable. The CNPJ
    // check refuses blanks, accented letters and points, along with short texts.
    QTest::newRow("CPF with its points") << true << "529.982.247-25";
    QTest::newRow("CPF with a letter") << true << "5299822x725";
    QTest::newRow("short CPF") << true << "52998";
    QTest::newRow("empty CNPJ") << false << "";
    QTest::newRow("CNPJ with a blank") << false << "1122 333/0001-81";
    QTest::newRow("CNPJ mask left blank") << false << "        /    -  ";
    QTest::newRow("short CNPJ") << false << "112";
    QTest::newRow("CNPJ with an accented letter") << false << "12ÁBC345/01DE-35";
    QTest::newRow("CNPJ with its points") << false << "12.ABC.345/01DE-35";
}

void TestTaxpayer::unreadableNumbers()
{
    ScriptedServices services;
    QFETCH(bool, isCpf);
    QFETCH(QString, number);
    const QString answer = isCpf ? ValidaCPF(number) : ValidaCNPJ(number);
    QCOMPARE(answer, QString());
    // Exactly one message is shown, it names the kind of number, and it offers only an Ok button.
    QCOMPARE(services.messages().size(), 1);
    QVERIFY(services.lastMessage().contains(isCpf ? u"CPF" : u"CNPJ"));
    QCOMPARE(services.messages().first().buttons, platform::Buttons::Ok);
}

void TestTaxpayer::formatCpf_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("digits") << "52998224725" << "529.982.247-25";
    QTest::newRow("already formatted") << "529.982.247-25" << "529.982.247-25";
    // The characters ',', '/', '\\' and the trailing blank are dropped before the mask is applied.
    QTest::newRow("other punctuation") << "529,982/247\\25 " << "529.982.247-25";
    // With too few digits the mask is still filled in order, so its literals stay with nothing
    // between them: empty gives "..-" and four digits give "529.9.-".
    QTest::newRow("empty") << "" << "..-";
    QTest::newRow("short") << "5299" << "529.9.-";
    // Digits past the eleventh are dropped.
    QTest::newRow("long") << "5299822472599" << "529.982.247-25";
}

void TestTaxpayer::formatCpf()
{
    QFETCH(QString, value);
    QTEST(FormataCPF(value), "formatted");
}

void TestTaxpayer::removeCharacters_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rest");
    QTest::newRow("none present") << ",./\\- " << "ABC123" << "ABC123";
    QTest::newRow("every occurrence") << ".-" << "1.2.3-4-5" << "12345";
    // Every occurrence is removed and case must match exactly; an empty list leaves the text as it
    // was.
    QTest::newRow("case counts") << "a" << "aAaA" << "AA";
    QTest::newRow("empty list") << "" << "a.b" << "a.b";
}

void TestTaxpayer::removeCharacters()
{
    QFETCH(QString, characters);
    QFETCH(QString, text);
    QTEST(TiraCaracteres(characters, text), "rest");
}

QTEST_GUILESS_MAIN(TestTaxpayer)
#include "tst_taxpayer.moc"
