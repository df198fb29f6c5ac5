// Every field a message names when another computer changed or deleted a record — the fields it
// kept, the ones both changed, the ones that refuse a save or a delete — is named as its window
// shows it: by the caption beside its box, in upper case as the windows' captions are, or, for a
// box shown without a caption, by what it holds. No column of a record a window compares is ever
// named by its name in the data file.

#include "accounts/bxx.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "enrolment/matri.h"
#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/matricula.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/cadempe.h"
#include "shell/records/escola.h"
#include "window_test.h"
#include "whole_program.h"

#include <QLabel>
#include <QTest>

#include <functional>

namespace {

// A record a window compares, and how the window names its columns.
struct Registro {
    QString nome;
    std::function<QWidget *(WindowTest &)> abre;
    QStringList colunas;
    std::function<QString(QWidget *, const QString &coluna)> rotulo;
};

// The columns a compare of the record can name: all but a key the file numbers itself, and
// `fora`, which no compare reports: the number the record is found by (the same number in every
// row it is compared with), a column the save and the delete never compare, or one no save of the
// program writes and no window shows.
template <class R>
QStringList colunasDe(const platform::RecordTable<R> &tabela, const QStringList &fora = {})
{
    QStringList nomes;
    for (const platform::Column<R> &c : tabela.columns) {
        if (!c.generated() && !fora.contains(c.name()))
            nomes << c.name();
    }
    return nomes;
}

// A window's captions as it shows them, without the Alt mark, the colon and the leaders.
QStringList legendas(const QWidget *janela)
{
    QStringList r;
    for (const QLabel *l : janela->findChildren<QLabel *>()) {
        QString t = l->text().remove(u'&').trimmed();
        while (t.endsWith(u':') || t.endsWith(u'.') || t.endsWith(u' '))
            t.chop(1);
        r << t;
    }
    return r;
}

} // namespace

class NomesDosCamposTest : public QObject, public WindowTest {
    Q_OBJECT

    template <class W, class Nomeia>
    static Registro registro(const QString &nome, QStringList colunas, Nomeia nomeia)
    {
        return {nome,
                [](WindowTest &t) -> QWidget * { return static_cast<NomesDosCamposTest &>(t).open<W>(); },
                std::move(colunas),
                [nomeia](QWidget *w, const QString &coluna) { return nomeia(static_cast<W *>(w), coluna); }};
    }

    static QList<Registro> registros()
    {
        using namespace registrations;
        return {
            registro<ALUNOS>(QStringLiteral("ALUNOS"), colunasDe(tabelaAluno()),
                             [](ALUNOS *w, const QString &c) { return w->rotulos()(c); }),
            registro<INSTRUTO>(QStringLiteral("INSTRUTO"), colunasDe(tabelaInstrutor()),
                               [](INSTRUTO *w, const QString &c) { return w->rotulos()(c); }),
            registro<CDHORA>(QStringLiteral("CDHORA"), colunasDe(tabelaTurma(), {QStringLiteral("CODIGO")}),
                             [](CDHORA *w, const QString &c) { return w->rotulos()(c); }),
            registro<shell::CADEMPE>(QStringLiteral("CADEMPE"), colunasDe(shell::tabelaEscola()),
                                     [](shell::CADEMPE *w, const QString &c) { return w->rotulos()(c); }),
            registro<contracts::contra>(QStringLiteral("contra"), colunasDe(contracts::tabelaContrato(), {QStringLiteral("CODIGO"), QStringLiteral("DATA"),
                                                                             QStringLiteral("c30"), QStringLiteral("c31")}),
                                        [](contracts::contra *w, const QString &c) { return w->rotulo(c); }),
            registro<agenda::TELE>(QStringLiteral("TELE"), colunasDe(agenda::tabelaContato()),
                                   [](agenda::TELE *w, const QString &c) { return w->rotulo(c); }),
            registro<cash::CAIXA>(QStringLiteral("CAIXA"), colunasDe(accounts::tabelaLancamento()),
                                  [](cash::CAIXA *w, const QString &c) { return w->rotulo(c); }),
            registro<cash::RECIBO>(QStringLiteral("RECIBO"), colunasDe(cash::tabelaRecibo(), {QStringLiteral("CODIGO")}),
                                   [](cash::RECIBO *w, const QString &c) { return w->rotulos()(c); }),
            registro<accounts::bxx>(QStringLiteral("bxx"), colunasDe(accounts::tabelaConta(), {QStringLiteral("CODIGO")}),
                                    [](accounts::bxx *w, const QString &c) { return w->rotulo(c); }),
            registro<enrolment::MATRI>(QStringLiteral("MATRI, matrícula"), colunasDe(enrolment::tabelaMatricula()),
                                       [](enrolment::MATRI *w, const QString &c) { return w->rotulo(c); }),
            registro<enrolment::MATRI>(QStringLiteral("MATRI, dados para impressão"),
                                       colunasDe(enrolment::tabelaDadosDeImpressao()),
                                       [](enrolment::MATRI *w, const QString &c) { return w->rotulosDaImpressao()(c); }),
        };
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init() { QVERIFY(begin(todosOsArquivos())); }
    void cleanup() { finish(); }

    void everyColumnIsNamedAsTheWindowShowsIt_data() { umaLinhaPorCaso("registro", registros()); }

    void everyColumnIsNamedAsTheWindowShowsIt()
    {
        QFETCH(int, registro);
        const Registro r = registros().at(registro);
        QWidget *w = r.abre(*this);
        QVERIFY(w);
        const QStringList naTela = legendas(w);
        QStringList semNome;
        for (const QString &coluna : r.colunas) {
            const QString rotulo = r.rotulo(w, coluna);
            // A column whose name is its caption ("CIDADE") is named by the caption all the same.
            if (rotulo.isEmpty() || (rotulo == coluna && !naTela.contains(coluna)) || rotulo != rotulo.toUpper())
                semNome << QStringLiteral("%1 \"%2\"").arg(coluna, rotulo);
        }
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(NomesDosCamposTest)
#include "tst_nomes_dos_campos.moc"
