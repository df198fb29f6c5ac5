#include "kept_totals.h"
#include "estrada.h"
#include "platform/relative_vfs.h"
#include "test_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdlib>

// The money road run in a child process stopped at each of its commits in turn (just before it,
// just after it, and at every sync and deletion of the commit itself), its folder then opened from
// another path: every data file holds exactly what it held before that commit or exactly what it
// held after it. So an instalment is never found without its enrolment, a settlement without its
// cash entry, a receipt without the instalment it settled.

namespace {

// The test executable runs itself with this switch to run the road:
//   --estrada <folder> <steps> <commit> <where>
// runs the first <steps> steps of the road in <folder> and stops the process at its <commit>-th
// commit (0: never): <where> is "antes", "depois", or n for the n-th storage step of that commit.
constexpr const char *estradaSwitch = "--estrada";

int commitsFeitos = 0;
int commitAlvo = 0;
int passosDeArmazenamento = 0; // 0: stop just before the commit, -1: just after it
int passosAteParar = 0;

void paraAqui()
{
    std::raise(SIGKILL);
}

void paraNoPassoDeArmazenamento()
{
    if (--passosAteParar == 0)
        paraAqui();
}

void aoCommit(platform::CommitMoment momento)
{
    if (momento == platform::CommitMoment::After) {
        platform::setStorageStepHook(nullptr);
        if (commitsFeitos == commitAlvo && passosDeArmazenamento < 0)
            paraAqui();
        return;
    }
    if (++commitsFeitos != commitAlvo)
        return;
    if (passosDeArmazenamento == 0)
        paraAqui();
    if (passosDeArmazenamento > 0) {
        passosAteParar = passosDeArmazenamento;
        platform::setStorageStepHook(paraNoPassoDeArmazenamento);
    }
}

// Exit codes: 0 every step made, 3 a step failed, 4 a step made other than one commit.
int percorreAEstrada(const QString &pasta, int passos, int commit, const QString &onde)
{
    platform::setProgramFolder(pasta);
    commitAlvo = commit;
    passosDeArmazenamento = onde == QLatin1String("antes") ? 0 : onde == QLatin1String("depois") ? -1 : onde.toInt();
    platform::setCommitHook(aoCommit);
    for (int passo = 1; passo <= passos; ++passo) {
        if (estrada::passo(passo, 1) != estrada::Fim::Feita)
            return 3;
        if (commitsFeitos != passo) {
            qWarning("step %d made %d commits in all", passo, commitsFeitos);
            return 4;
        }
    }
    return 0;
}

struct Corrida {
    bool parada = false;
    int codigo = 0;
};

Corrida corre(const QString &pasta, int passos, int commit, const QString &onde)
{
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(estradaSwitch), pasta, QString::number(passos), QString::number(commit), onde});
    // A safety net only: a road that hangs fails here rather than stall the run.
    if (!filho.waitForFinished(60000)) {
        filho.kill();
        filho.waitForFinished();
        return {false, -1};
    }
    return {filho.exitStatus() == QProcess::CrashExit, filho.exitCode()};
}

bool copiaArquivos(const QString &de, const QString &para)
{
    platform::closeDataFiles();
    if (QDir(para).exists() && !QDir(para).removeRecursively())
        return false;
    if (!QDir().mkpath(para))
        return false;
    const QStringList arquivos = QDir(de).entryList(QDir::Files);
    return std::all_of(arquivos.cbegin(), arquivos.cend(), [&](const QString &nome) {
        return QFile::copy(QDir(de).filePath(nome), QDir(para).filePath(nome));
    });
}

QStringList retratoPor(const QString &pasta)
{
    platform::closeDataFiles();
    platform::setProgramFolder(pasta);
    return estrada::retratoDosArquivos();
}

// The lines one state has and the other lacks, to show where a half-written save lies.
QString diferenca(const QStringList &achado, const QStringList &esperado)
{
    QStringList linhas;
    for (const QString &l : achado)
        if (!esperado.contains(l))
            linhas << QStringLiteral("+ ") + l;
    for (const QString &l : esperado)
        if (!achado.contains(l))
            linhas << QStringLiteral("- ") + l;
    return linhas.join(u'\n');
}

} // namespace

class QuedaEmCadaEscritaTest : public QObject {
    Q_OBJECT

private slots:
    void cadaEscritaFicaInteiraOuNaoFica()
    {
        TestFolder raiz;
        const QString modelo = raiz.filePath(QStringLiteral("modelo"));
        const QString servidor = raiz.filePath(QStringLiteral("servidor/vesdra"));
        // The second computer reaches the same folder through a link of its own.
        const QString pelaRede = raiz.filePath(QStringLiteral("rede/vesdra"));
        const QString outraMontagem = raiz.filePath(QStringLiteral("montagem/escola"));
        QVERIFY(QDir().mkpath(modelo));
        QVERIFY(QDir().mkpath(servidor));
        QVERIFY(QFile::link(raiz.filePath(QStringLiteral("servidor")), raiz.filePath(QStringLiteral("rede"))));

        platform::setProgramFolder(modelo);
        QVERIFY(estrada::instalaEscola());

        // The folder after each whole step, the road run without interruption.
        QList<QStringList> estados;
        for (int passos = 0; passos <= estrada::passosDaEstrada; ++passos) {
            QVERIFY(copiaArquivos(modelo, servidor));
            const Corrida corrida = corre(servidor, passos, 0, QStringLiteral("antes"));
            QVERIFY(!corrida.parada);
            QCOMPARE(corrida.codigo, 0);
            estados << retratoPor(pelaRede);
            if (passos > 0)
                QVERIFY2(estados[passos] != estados[passos - 1], "a step wrote nothing");
        }

        for (int commit = 1; commit <= estrada::passosDaEstrada; ++commit) {
            const QStringList &antes = estados[commit - 1];
            const QStringList &depois = estados[commit];
            QStringList pontos{QStringLiteral("antes"), QStringLiteral("depois")};
            for (int passo = 1; passo < 100; ++passo)
                pontos << QString::number(passo);
            for (const QString &onde : std::as_const(pontos)) {
                QVERIFY(copiaArquivos(modelo, servidor));
                const Corrida corrida = corre(servidor, estrada::passosDaEstrada, commit, onde);
                const QString aqui = QStringLiteral("commit %1, stopped at %2").arg(commit).arg(onde);
                // The folder as the crash left it, journals included, copied to a place of another
                // name (another computer's mount of the share), then each opened: the copy from its
                // own path, the folder through the link.
                QVERIFY(copiaArquivos(servidor, outraMontagem));
                const QStringList achado = retratoPor(pelaRede);
                // The totals the files keep go with their rows in the same commit.
                QVERIFY2(totaisGuardadosQueDiferem().isEmpty(),
                         qPrintable(aqui + u'\n' + totaisGuardadosQueDiferem().join(u'\n')));
                QVERIFY2(totaisDasContasQueDiferem().isEmpty(),
                         qPrintable(aqui + u'\n' + totaisDasContasQueDiferem().join(u'\n')));
                const QStringList daCopia = retratoPor(outraMontagem);
                QVERIFY2(daCopia == achado, qPrintable(QStringLiteral("commit %1, stopped at %2, copy:\n").arg(commit).arg(onde)
                                                       + diferenca(daCopia, achado)));
                if (!corrida.parada) {
                    qInfo("commit %d: stopped at each of its %d storage steps", commit, onde.toInt() - 1);
                    // The commit had fewer storage steps: the road went on to its end.
                    QVERIFY2(corrida.codigo == 0, qPrintable(aqui));
                    QVERIFY2(onde.toInt() > 1, qPrintable(aqui + QStringLiteral(": never stopped")));
                    QVERIFY2(achado == estados.last(), qPrintable(aqui + u'\n' + diferenca(achado, estados.last())));
                    break;
                }
                if (onde == QLatin1String("antes"))
                    QVERIFY2(achado == antes, qPrintable(aqui + u'\n' + diferenca(achado, antes)));
                else if (onde == QLatin1String("depois"))
                    QVERIFY2(achado == depois, qPrintable(aqui + u'\n' + diferenca(achado, depois)));
                else
                    QVERIFY2(achado == antes || achado == depois,
                             qPrintable(aqui + QStringLiteral("\nagainst before:\n") + diferenca(achado, antes)
                                        + QStringLiteral("\nagainst after:\n") + diferenca(achado, depois)));
                // Super-journals left behind would be taken for another save's.
                const QStringList sobras = QDir(servidor).entryList({QStringLiteral("*-mj*")}, QDir::Files);
                QVERIFY2(sobras.isEmpty(), qPrintable(aqui + QStringLiteral(": left ") + sobras.join(u' ')));
            }
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], estradaSwitch) == 0)
        return percorreAEstrada(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                QString::fromLocal8Bit(argv[5]));
    QuedaEmCadaEscritaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_queda_em_cada_escrita.moc"
