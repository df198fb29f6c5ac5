// Opens every window the program has, in a school with a few students, staff and classes, and
// saves a picture of each: `vesdra_screens <folder>`. Run under the offscreen platform, or under
// a virtual display to see the desktop's own fonts and frames.

#include "accounts/accounts.h"
#include "accounts/records/data_files.h"
#include "cash/cash.h"
#include "cash/records/data_files.h"
#include "class_fixtures.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
#include "platform/desktop/window_registry.h"
#include "platform/locale.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "registrations/registrations.h"
#include "scripted_services.h"
#include "shell/common/sessao.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "test_folder.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

int fail(const QString &what)
{
    QTextStream(stderr) << "vesdra_screens: " << what << '\n';
    return 1;
}

bool makeSchool(TestFolder &folder)
{
    folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
    const QList<platform::DataFileSchema> files = shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                                                  + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas() + cash::arquivosDoCaixa();
    for (const platform::DataFileSchema &schema : files)
        if (!platform::prepareDataFile(schema).ok())
            return false;
    {
        platform::Database db(shell::arquivoEscola);
        if (!db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {QStringLiteral("Escola Modelo de Cursos Livres")}))
            return false;
    }
    QList<shell::ModuloAcesso> acessos;
    for (const QString &modulo : shell::modulos())
        acessos.append({modulo, QStringLiteral("Sim")});
    if (!shell::gravaUsuario(QStringLiteral("Secretaria"), shell::hashSenha(QStringLiteral("1234")), acessos).ok())
        return false;

    const QStringList nomes = {QStringLiteral("Ana Beatriz de Souza Conceição"), QStringLiteral("João Carlos Pereira"),
                               QStringLiteral("Maria das Graças Albuquerque")};
    for (int i = 0; i < nomes.size(); ++i) {
        registrations::Aluno aluno;
        aluno.C1 = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        aluno.C2 = nomes.at(i);
        aluno.C3 = QDate(1990 + i, 3, 14);
        aluno.C4 = QStringLiteral("Rua das Acácias, %1").arg(100 + i);
        aluno.C6 = QStringLiteral("Belo Horizonte");
        aluno.C7 = QStringLiteral("MG");
        if (registrations::incluiAluno(aluno).resultado != registrations::GravacaoAluno::Feita)
            return false;
        registrations::Instrutor instrutor;
        instrutor.A1 = aluno.C1;
        instrutor.A2 = nomes.at(nomes.size() - 1 - i);
        instrutor.A3 = QDate(2020, 2, 1);
        if (registrations::incluiInstrutor(instrutor).resultado != registrations::Gravacao::Feita)
            return false;
    }
    for (const auto &[curso, turma] : {std::pair{QStringLiteral("INFORMÁTICA BÁSICA"), QStringLiteral("INF-01")},
                                       std::pair{QStringLiteral("INGLÊS INTERMEDIÁRIO"), QStringLiteral("ING-02")}})
        if (registrations::gravaTurma(umaTurma(curso, turma)).resultado
            != registrations::GravacaoTurma::Resultado::Incluida)
            return false;
    return shell::sessao().login(QStringLiteral("1234")) == shell::Sessao::Resultado::Entrou;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installPortuguese(app);
    if (argc != 2)
        return fail(QStringLiteral("usage: vesdra_screens <folder for the pictures>"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));

    ScriptedServices services;
    services.setToday(QDate(2026, 12, 12));
    TestFolder folder;
    if (!makeSchool(folder))
        return fail(QStringLiteral("cannot make the school"));

    shell::registraJanelasDoShell();
    registrations::registraJanelasDosCadastros();
    enrolment::registraJanelasDaMatricula();
    accounts::registraJanelasDeContas();
    cash::registraJanelasDoCaixa();

    int saved = 0;
    for (const QString &name : janelas::todas()) {
        QWidget *window = platform::windows().show(name);
        if (!window)
            continue;
        QApplication::processEvents();
        const QString file = out.filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(file))
            return fail(QStringLiteral("cannot write %1").arg(file));
        QTextStream(stdout) << file << '\n';
        ++saved;
        platform::windows().discardAll();
    }
    return saved > 0 ? 0 : fail(QStringLiteral("no window was registered"));
}
