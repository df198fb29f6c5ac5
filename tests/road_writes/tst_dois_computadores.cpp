#include "kept_totals.h"
#include "estrada.h"
#include "test_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <cstdlib>

// Two secretaries on two computers work the money road in one folder at once, each with students
// of her own, in the same class and the same cash book. Whenever a file is held by the other
// computer the action is refused ("Operação não realizada.") with nothing written, and she saves
// again. Both open the class before either saves, so each saves from a roster the other has made
// old. At the end of the day the files hold what they would hold had the two days been worked one
// after the other: no number given twice, no row lost.

namespace {

// The test executable runs itself with this switch to work one secretary's day:
//   --secretaria <folder> <first student> <students> <secretaries at work>
constexpr const char *secretariaSwitch = "--secretaria";
constexpr int alunosPorSecretaria = 5;

// Where each secretary at work tells she has opened the class, beside the program folder.
QString chegadas(const QString &pasta)
{
    return pasta + QStringLiteral("-chegadas");
}

// Every secretary opens the class before any of them saves, so that each window shows a roster
// the others' saves will make old. A wait for the others, not a measure of time.
bool esperaAsOutras(const QString &pasta, int primeiro, int secretarias)
{
    QDir pronta(chegadas(pasta));
    QFile minha(pronta.filePath(QString::number(primeiro)));
    if (!minha.open(QIODevice::WriteOnly))
        return false;
    minha.close();
    // The cap is a safety net against a secretary who never comes.
    for (int vez = 0; vez < 60000; ++vez) {
        if (pronta.entryList(QDir::Files).size() >= secretarias)
            return true;
        QThread::msleep(1);
    }
    return false;
}

// Exit codes: 0 the day done, 3 an action failed other than by a lock, 5 the others never came.
int trabalhaODia(const QString &pasta, int primeiro, int quantos, int secretarias)
{
    platform::setProgramFolder(pasta);
    // A short wait, so that the other computer's saves are met as locks, not waited out.
    platform::Database::setBusyWait(10);
    int recusas = 0;
    const auto tenta = [&](const std::function<estrada::Fim()> &acao) {
        // The cap is a safety net against a lock never released, not a measure of anything.
        for (int vez = 0; vez < 100000; ++vez) {
            const estrada::Fim fim = acao();
            if (fim != estrada::Fim::Ocupada)
                return fim == estrada::Fim::Feita;
            ++recusas; // "Operação não realizada.": she saves again
        }
        return false;
    };
    QList<int> alunos;
    for (int aluno = primeiro; aluno < primeiro + quantos; ++aluno)
        alunos << aluno;

    // The enrolment window is opened on the class in the morning: the roster as it stood then.
    QList<enrolment::Matricula> rol;
    if (!tenta([&] { return estrada::rolMostrado(rol); }))
        return 3;
    if (!esperaAsOutras(pasta, primeiro, secretarias))
        return 5;
    for (const int aluno : alunos)
        if (!tenta([&] { return estrada::cadastraAluno(aluno); }))
            return 3;
    for (const int aluno : alunos) {
        if (!tenta([&] { return estrada::matricula(aluno, rol); }))
            return 3;
        // After a save the window shows the roster read again.
        if (!tenta([&] { return estrada::rolMostrado(rol); }))
            return 3;
    }
    for (const int aluno : alunos)
        if (!tenta([&] { return estrada::baixaPrimeiraParcela(aluno); }))
            return 3;
    for (const int aluno : alunos)
        if (!tenta([&] { return estrada::reciboDaSegundaParcela(aluno); }))
            return 3;
    std::printf("%d\n", recusas);
    return 0;
}

QProcess *comecaODia(const QString &pasta, int secretaria, int secretarias, QObject *dono)
{
    auto *filho = new QProcess(dono);
    filho->setProcessChannelMode(QProcess::SeparateChannels);
    filho->setReadChannel(QProcess::StandardOutput);
    filho->start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(secretariaSwitch), pasta,
                  QString::number(1 + (secretaria - 1) * alunosPorSecretaria), QString::number(alunosPorSecretaria),
                  QString::number(secretarias)});
    return filho;
}

// The day ended well; the refusals she met are logged.
bool terminou(QProcess *filho, int secretaria)
{
    // A safety net only: a day that hangs fails here rather than stall the run.
    if (!filho->waitForFinished(300000)) {
        filho->kill();
        filho->waitForFinished();
        return false;
    }
    const QByteArray erros = filho->readAllStandardError();
    if (!erros.isEmpty())
        qWarning("secretary %d: %s", secretaria, erros.constData());
    qInfo("secretary %d met %s refusals", secretaria, filho->readAllStandardOutput().trimmed().constData());
    return filho->exitStatus() == QProcess::NormalExit && filho->exitCode() == 0;
}

// Every file as the day left it, with the numbers each save was given replaced by whom they were
// given to, rows in sorted order: what two orders of the same saves must both hold. The
// enrolment's "vacancies at its last save" is a snapshot of the moment and is left out; the
// class's own count of vacancies is compared.
QStringList retratoSemNumeracao()
{
    platform::closeDataFiles();
    QHash<QString, QString> dono; // a number as stored -> whose it is
    {
        platform::Database alunos(registrations::arquivoAlunos);
        for (const platform::Row &r : alunos.select(QStringLiteral("SELECT C1, C2 FROM %1")
                                                        .arg(registrations::tabelaAluno().table)))
            dono.insert(r.text(QStringLiteral("C1")), QStringLiteral("<aluno %1>").arg(r.text(QStringLiteral("C2"))));
        platform::Database recibos(cash::arquivoRecibos);
        for (const platform::Row &r : recibos.select(QStringLiteral("SELECT CODIGO, R2 FROM %1")
                                                         .arg(cash::tabelaRecibo().table)))
            dono.insert(r.text(QStringLiteral("CODIGO")),
                        QStringLiteral("<recibo de %1>").arg(r.text(QStringLiteral("R2"))));
    }
    // Numbers no other field refers to: which save got which is all they tell.
    const QStringList semNumero{QStringLiteral("Matri.Mdb/Codigo"), QStringLiteral("Matri.Mdb/A6"),
                                QStringLiteral("Contas.Mdb/CODIGO"), QStringLiteral("Caixa.Mdb/codigo")};
    static const QRegularExpression numeroNoHistorico(QStringLiteral(" aluno: (\\d+)"));
    QStringList linhas = estrada::retratoDosArquivos([&](const QString &arquivo, const QString &coluna,
                                                          const QString &valor) {
        if (semNumero.contains(arquivo + u'/' + coluna, Qt::CaseInsensitive))
            return QStringLiteral("#");
        if (const auto d = dono.constFind(valor); d != dono.cend())
            return *d;
        // The histories of the fee, the instalments and their cash entries name the student by number.
        QString visto = valor;
        if (const QRegularExpressionMatch m = numeroNoHistorico.match(valor); m.hasMatch())
            visto.replace(m.capturedStart(1), m.capturedLength(1), dono.value(m.captured(1), m.captured(1)));
        return visto;
    });
    linhas.sort();
    return linhas;
}

// Each number given once: the keys of every file the road numbers are all different.
void numerosUnicos()
{
    platform::closeDataFiles();
    const QList<std::pair<QString, QString>> numerados{
        {registrations::arquivoAlunos, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT C1) FROM %1")
                                           .arg(registrations::tabelaAluno().table)},
        {enrolment::arquivoMatriculas, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Codigo) FROM %1")
                                           .arg(enrolment::tabelaMatricula().table)},
        {accounts::arquivoContas, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CODIGO) FROM %1")
                                      .arg(accounts::tabelaConta().table)},
        {accounts::arquivoCaixa, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT codigo) FROM %1")
                                     .arg(accounts::tabelaLancamento().table)},
        {cash::arquivoRecibos, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CODIGO) FROM %1")
                                   .arg(cash::tabelaRecibo().table)},
    };
    for (const auto &[arquivo, contagem] : numerados) {
        platform::Database db(arquivo);
        QVERIFY2(db.ok(), qPrintable(arquivo));
        QCOMPARE(db.scalar(contagem).toInt(), 0);
    }
}

} // namespace

class DoisComputadoresTest : public QObject {
    Q_OBJECT

private slots:
    void doisDiasAoMesmoTempoSaoOsDoisUmAposOOutro()
    {
        TestFolder raiz;
        const QString juntos = raiz.filePath(QStringLiteral("juntos"));
        const QString emSeguida = raiz.filePath(QStringLiteral("em-seguida"));
        for (const QString &pasta : {juntos, emSeguida}) {
            QVERIFY(QDir().mkpath(pasta));
            QVERIFY(QDir().mkpath(chegadas(pasta)));
            platform::setProgramFolder(pasta);
            QVERIFY(estrada::instalaEscola());
        }
        platform::closeDataFiles();

        QProcess *primeira = comecaODia(juntos, 1, 2, this);
        QProcess *segunda = comecaODia(juntos, 2, 2, this);
        QVERIFY(terminou(primeira, 1));
        QVERIFY(terminou(segunda, 2));

        QVERIFY(terminou(comecaODia(emSeguida, 1, 1, this), 1));
        QVERIFY(QDir(chegadas(emSeguida)).removeRecursively() && QDir().mkpath(chegadas(emSeguida)));
        QVERIFY(terminou(comecaODia(emSeguida, 2, 1, this), 2));

        platform::setProgramFolder(emSeguida);
        const QStringList esperado = retratoSemNumeracao();
        platform::setProgramFolder(juntos);
        const QStringList achado = retratoSemNumeracao();
        numerosUnicos();
        // Both computers posted to the cash book and billed accounts at once: the totals the files
        // keep are their rows'.
        QCOMPARE(totaisGuardadosQueDiferem(), QStringList());
        QCOMPARE(totaisDasContasQueDiferem(), QStringList());
        QCOMPARE(achado.size(), esperado.size());
        for (qsizetype i = 0; i < achado.size(); ++i)
            QCOMPARE(achado[i], esperado[i]);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], secretariaSwitch) == 0)
        return trabalhaODia(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                            std::atoi(argv[5]));
    DoisComputadoresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dois_computadores.moc"
