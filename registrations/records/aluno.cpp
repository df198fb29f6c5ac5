#include "registrations/records/aluno.h"

#include "platform/dates.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace registrations {

using platform::Database;
using platform::DataError;

namespace {

using Coluna = platform::Column<Aluno>;

// The student's first row under a column's value, in the order the rows were added.
platform::ReadResult<std::optional<Aluno>> primeiro(Database &db, const QString &coluna, const QVariant &valor)
{
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("%1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(tabelaAluno().select(), coluna), {valor});
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaAluno().read(*row)};
}

GravacaoAluno falhou(const Database &db, const QString &numero)
{
    GravacaoAluno g;
    g.resultado = GravacaoAluno::Falhou;
    g.status = db.status();
    g.numero = numero;
    return g;
}

GravacaoAluno resultado(GravacaoAluno::Resultado r, const QString &numero, const QString &nomeGravado = {})
{
    GravacaoAluno g;
    g.resultado = r;
    g.numero = numero;
    g.nomeGravado = nomeGravado;
    return g;
}

bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Number order: digits by value (digit by digit, so no length overflows), then the rest as texts.
bool antesNaNumeracao(const QString &a, const QString &b)
{
    const bool numeroA = soDigitos(a);
    const bool numeroB = soDigitos(b);
    if (numeroA != numeroB)
        return numeroA;
    if (!numeroA)
        return a < b;
    const auto semZeros = [](const QString &n) {
        qsizetype zeros = 0;
        while (zeros < n.size() - 1 && n.at(zeros) == u'0')
            ++zeros;
        return QStringView(n).mid(zeros);
    };
    const QStringView x = semZeros(a);
    const QStringView y = semZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

bool mesmoConteudo(const QString &a, const QString &b)
{
    QFile x(a);
    QFile y(b);
    if (x.size() != y.size() || !x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly))
        return false;
    while (!x.atEnd()) {
        const QByteArray bloco = x.read(64 * 1024);
        if (bloco.isEmpty() || bloco != y.read(bloco.size()))
            return false;
    }
    return y.atEnd();
}

// "ana.jpg" as the n-th file of that name: "ana (2).jpg".
QString nomeNumerado(const QString &nome, int n)
{
    const QFileInfo info(nome);
    const QString base = info.completeBaseName();
    const QString extensao = info.suffix();
    const QString numerado = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return extensao.isEmpty() && !nome.endsWith(u'.') ? numerado : numerado + u'.' + extensao;
}

} // namespace

const platform::RecordTable<Aluno> &tabelaAluno()
{
    // In the order the columns have always had.
    static const platform::RecordTable<Aluno> tabela{
        arquivoAlunos,
        QStringLiteral("ALUNOS"),
        {
            Coluna("C1", &Aluno::C1),   Coluna("C2", &Aluno::C2),   Coluna("C3", &Aluno::C3),
            Coluna("C4", &Aluno::C4),   Coluna("C5", &Aluno::C5),   Coluna("C6", &Aluno::C6),
            Coluna("C7", &Aluno::C7),   Coluna("C8", &Aluno::C8),   Coluna("C9", &Aluno::C9),
            Coluna("C10", &Aluno::C10), Coluna("C11", &Aluno::C11), Coluna("C12", &Aluno::C12),
            Coluna("C13", &Aluno::C13), Coluna("C14", &Aluno::C14), Coluna("C15", &Aluno::C15),
            Coluna("C16", &Aluno::C16), Coluna("C17", &Aluno::C17), Coluna("C18", &Aluno::C18),
            Coluna("C19", &Aluno::C19), Coluna("C20", &Aluno::C20), Coluna("C21", &Aluno::C21),
            Coluna("M29", &Aluno::M29), Coluna("C39", &Aluno::C39), Coluna("C40", &Aluno::C40),
        }};
    return tabela;
}

platform::DataFileSchema esquemaAlunos()
{
    return {arquivoAlunos,
            {{tabelaAluno().createStatement(), QStringLiteral("CREATE UNIQUE INDEX ALUNOS_C1 ON ALUNOS (C1)"),
              QStringLiteral("CREATE INDEX ALUNOS_C2 ON ALUNOS (C2)")},
             // The next number reads the highest one through this index (Database::nextKey).
             {QStringLiteral("CREATE INDEX ALUNOS_numero ON ALUNOS (CAST(C1 AS INTEGER) COLLATE BINARY)")}}};
}

const platform::RecordTable<Opcao> &tabelaOpcao()
{
    static const platform::RecordTable<Opcao> tabela{
        arquivoOpcoes, QStringLiteral("ope"), {platform::Column<Opcao>("ope", &Opcao::ope)}};
    return tabela;
}

platform::DataFileSchema esquemaOpcoes()
{
    return {arquivoOpcoes,
            {{tabelaOpcao().createStatement(), QStringLiteral("CREATE UNIQUE INDEX ope_ope ON ope (ope)")}}};
}

QString numeroDoAluno(const QString &digitado)
{
    const QString numero = digitado.trimmed();
    if (numero.isEmpty())
        return digitado;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return digitado;
    }
    // Digit by digit, so that no length of number overflows.
    qsizetype zeros = 0;
    while (zeros < numero.size() - 1 && numero.at(zeros) == u'0')
        ++zeros;
    const QString significativo = numero.mid(zeros);
    return significativo.rightJustified(4, QLatin1Char('0'));
}

platform::ReadResult<QString> proximoNumeroDeAluno(Database &db)
{
    const QString numero = db.nextKey(tabelaAluno().table, QStringLiteral("C1"), 4, digitosDoNumero);
    return {db, numero};
}

platform::ReadResult<QString> proximoNumeroDeAluno()
{
    Database db(arquivoAlunos);
    return proximoNumeroDeAluno(db);
}

platform::ReadResult<qint64> quantidadeDeAlunos(Database &db)
{
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS"));
    return {db, db.ok() ? count.toLongLong() : qint64(0)};
}

platform::ReadResult<qint64> quantidadeDeAlunos()
{
    Database db(arquivoAlunos);
    return quantidadeDeAlunos(db);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(Database &db, const QString &numero)
{
    return primeiro(db, QStringLiteral("C1"), numeroDoAluno(numero));
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(const QString &numero)
{
    Database db(arquivoAlunos);
    return AlunoPorNumero(db, numero);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNome(Database &db, const QString &nome)
{
    return primeiro(db, QStringLiteral("C2"), nome);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNome(const QString &nome)
{
    Database db(arquivoAlunos);
    return AlunoPorNome(db, nome);
}

platform::ReadResult<QStringList> ListaAlunos(Database &db)
{
    const QStringList nomes = db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C2, rowid"));
    return {db, nomes};
}

platform::ReadResult<QStringList> ListaAlunos()
{
    Database db(arquivoAlunos);
    return ListaAlunos(db);
}

platform::ReadResult<QStringList> numerosDosAlunos(Database &db)
{
    QStringList numeros = db.texts(QStringLiteral("SELECT C1 FROM ALUNOS ORDER BY rowid"));
    std::stable_sort(numeros.begin(), numeros.end(), antesNaNumeracao);
    return {db, numeros};
}

platform::ReadResult<QStringList> numerosDosAlunos()
{
    Database db(arquivoAlunos);
    return numerosDosAlunos(db);
}

const QString consultaAlunosPorPadrao =
    QStringLiteral("SELECT C1, C2 FROM ALUNOS WHERE C2 LIKE ? ORDER BY rowid");

QString padraoContendo(const QString &digitado)
{
    return QLatin1Char('*') + digitado + QLatin1Char('*');
}

GravacaoAluno incluiAluno(Database &db, const Aluno &aluno, OrigemDoNumero origem)
{
    Aluno novo = aluno;
    novo.C1 = numeroDoAluno(aluno.C1);
    const QVariant existe = db.scalar(QStringLiteral("SELECT 1 FROM ALUNOS WHERE C1 = ?"), {novo.C1});
    if (!db.ok())
        return falhou(db, novo.C1);
    QString tomado;
    if (!existe.isNull()) {
        if (origem == OrigemDoNumero::Digitado)
            return resultado(GravacaoAluno::NumeroJaExiste, novo.C1);
        tomado = novo.C1;
        novo.C1 = db.nextKey(tabelaAluno().table, QStringLiteral("C1"), 4, digitosDoNumero);
        if (novo.C1.isEmpty())
            return falhou(db, tomado);
    }
    if (!db.exec(tabelaAluno().insertStatement(), tabelaAluno().values(novo))) {
        // Another computer took the number between the look-up and the write.
        if (db.status().error == DataError::Duplicate)
            return resultado(GravacaoAluno::NumeroJaExiste, novo.C1);
        return falhou(db, novo.C1);
    }
    GravacaoAluno feita = resultado(GravacaoAluno::Feita, novo.C1);
    feita.numeroTomado = tomado;
    return feita;
}

GravacaoAluno incluiAluno(const Aluno &aluno, OrigemDoNumero origem)
{
    Database db(arquivoAlunos);
    // The write lock is held from the start of the transaction: the next number stays free until
    // this row takes it.
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, numeroDoAluno(aluno.C1));
    GravacaoAluno gravacao = incluiAluno(db, aluno, origem);
    if (gravacao.resultado == GravacaoAluno::Feita && !tx.commit())
        return falhou(db, gravacao.numero);
    return gravacao;
}

GravacaoAluno alteraAluno(Database &db, const Aluno &aluno)
{
    Aluno gravado = aluno;
    gravado.C1 = numeroDoAluno(aluno.C1);
    QVariantList valores = tabelaAluno().values(gravado);
    valores << gravado.C1;
    if (!db.exec(tabelaAluno().updateStatement(QStringLiteral("C1")), valores))
        return falhou(db, gravado.C1);
    return resultado(db.rowsAffected() > 0 ? GravacaoAluno::Feita : GravacaoAluno::NumeroNaoExiste, gravado.C1);
}

GravacaoAluno alteraAluno(const Aluno &aluno)
{
    Database db(arquivoAlunos);
    return alteraAluno(db, aluno);
}

GravacaoAluno excluiAluno(Database &db, const QString &numero, const QString &nome)
{
    const QString chave = numeroDoAluno(numero);
    // The name compares as the file compares names, so a name retyped in capitals is still the
    // student shown.
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT C2, C2 = ? AS mesmo FROM ALUNOS WHERE C1 = ?"), {nome, chave});
    if (!db.ok())
        return falhou(db, chave);
    if (!row)
        return resultado(GravacaoAluno::NumeroNaoExiste, chave);
    if (row->number(QStringLiteral("mesmo")) != 1)
        return resultado(GravacaoAluno::OutroNome, chave, row->text(QStringLiteral("C2")));
    if (!db.exec(QStringLiteral("DELETE FROM ALUNOS WHERE C1 = ?"), {chave}))
        return falhou(db, chave);
    return resultado(GravacaoAluno::Feita, chave);
}

GravacaoAluno excluiAluno(const QString &numero, const QString &nome)
{
    Database db(arquivoAlunos);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, numeroDoAluno(numero));
    GravacaoAluno exclusao = excluiAluno(db, numero, nome);
    if (exclusao.resultado == GravacaoAluno::Feita && !tx.commit())
        return falhou(db, exclusao.numero);
    return exclusao;
}

platform::ReadResult<QStringList> listaDeOpcoes(Database &db)
{
    const QStringList opcoes = db.texts(QStringLiteral("SELECT ope FROM ope ORDER BY ope"));
    return {db, opcoes};
}

platform::ReadResult<QStringList> listaDeOpcoes()
{
    Database db(arquivoOpcoes);
    return listaDeOpcoes(db);
}

platform::ReadResult<bool> existeOpcao(Database &db, const QString &opcao)
{
    const QVariant achou = db.scalar(QStringLiteral("SELECT 1 FROM ope WHERE ope = ?"), {opcao});
    return {db, db.ok() && !achou.isNull()};
}

platform::ReadResult<bool> existeOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return existeOpcao(db, opcao);
}

platform::WriteResult incluiOpcao(Database &db, const QString &opcao)
{
    db.exec(tabelaOpcao().insertStatement(), tabelaOpcao().values({opcao}));
    return db;
}

platform::WriteResult incluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return incluiOpcao(db, opcao);
}

platform::WriteResult excluiOpcao(Database &db, const QString &opcao)
{
    db.exec(QStringLiteral("DELETE FROM ope WHERE ope = ?"), {opcao});
    return db;
}

platform::WriteResult excluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return excluiOpcao(db, opcao);
}

QString pastaDeFotos()
{
    return platform::programFile(pastaFotos);
}

QString caminhoDaFoto(const QString &m29)
{
    // The stored name is typed text: it may only name a file of the photographs' folder itself.
    if (m29.isEmpty() || m29 == u"." || m29 == u".." || m29.contains(u'/') || m29.contains(u'\\')
        || m29.contains(QChar(0)))
        return {};
    const QString pasta = pastaDeFotos();
    if (!QFileInfo(pasta).isDir())
        return {};
    const QString caminho = platform::findFileNoCase(pasta, m29);
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile() || arquivo.absolutePath() != QFileInfo(pasta).absoluteFilePath())
        return {};
    return arquivo.absoluteFilePath();
}

bool criaPastaDeFotos()
{
    if (QFileInfo(pastaDeFotos()).isDir())
        return true;
    return QDir(platform::programFolder()).mkdir(pastaFotos);
}

GravacaoFoto guardaFoto(const QString &arquivoEscolhido)
{
    GravacaoFoto g;
    const QFileInfo escolhido(arquivoEscolhido);
    if (!escolhido.isFile()) {
        g.resultado = GravacaoFoto::NaoEImagem;
        return g;
    }
    // A picture is known by its content; the name's extension may say anything.
    QImageReader leitor(arquivoEscolhido);
    leitor.setDecideFormatFromContent(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        g.resultado = GravacaoFoto::NaoEImagem;
        return g;
    }
    if (!criaPastaDeFotos()) {
        g.detalhe = QStringLiteral("a pasta %1 não pôde ser criada").arg(pastaDeFotos());
        return g;
    }
    const QString pasta = pastaDeFotos();
    if (escolhido.canonicalPath() == QFileInfo(pasta).canonicalFilePath()) {
        g.resultado = GravacaoFoto::Feita;
        g.nome = escolhido.fileName();
        g.imagem = imagem;
        return g;
    }

    // The name must be one the folder can be asked for by name alone.
    QString nome = escolhido.fileName().trimmed();
    nome.replace(u'\\', u'_');
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        nome = QStringLiteral("foto");
    QFile origem(arquivoEscolhido);
    for (int n = 1; n <= 9999; ++n) {
        const QString candidato = n == 1 ? nome : nomeNumerado(nome, n);
        const QString destino = platform::findFileNoCase(pasta, candidato);
        const QFileInfo existente(destino);
        if (existente.exists()) {
            if (existente.isFile() && mesmoConteudo(destino, arquivoEscolhido)) {
                g.resultado = GravacaoFoto::Feita;
                g.nome = existente.fileName();
                g.imagem = imagem;
                return g;
            }
            continue;
        }
        // QFile::copy never replaces a file: a name another computer took meanwhile is passed by.
        if (origem.copy(destino)) {
            g.resultado = GravacaoFoto::Feita;
            g.nome = candidato;
            g.imagem = imagem;
            return g;
        }
        if (!QFileInfo::exists(destino)) {
            g.detalhe = origem.errorString();
            return g;
        }
    }
    g.detalhe = QStringLiteral("a pasta %1 não tem nome livre para %2").arg(pasta, nome);
    return g;
}

} // namespace registrations
