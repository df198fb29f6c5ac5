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
using platform::DataStatus;

namespace {

const QString text = QString::fromLatin1(platform::textType);

// The columns in the order the window has always written them.
const QStringList &colunas()
{
    static const QStringList names = {
        QStringLiteral("C1"),  QStringLiteral("C2"),  QStringLiteral("C3"),  QStringLiteral("C4"),
        QStringLiteral("C5"),  QStringLiteral("C6"),  QStringLiteral("C7"),  QStringLiteral("C8"),
        QStringLiteral("C9"),  QStringLiteral("C10"), QStringLiteral("C11"), QStringLiteral("C12"),
        QStringLiteral("C13"), QStringLiteral("C14"), QStringLiteral("C15"), QStringLiteral("C16"),
        QStringLiteral("C17"), QStringLiteral("C18"), QStringLiteral("C19"), QStringLiteral("C20"),
        QStringLiteral("C21"), QStringLiteral("M29"), QStringLiteral("C39"), QStringLiteral("C40"),
    };
    return names;
}

const QString listaDeColunas = colunas().join(QStringLiteral(", "));

Aluno lido(const platform::Row &row)
{
    Aluno a;
    a.C1 = row.text(QStringLiteral("C1"));
    a.C2 = row.text(QStringLiteral("C2"));
    a.C3 = row.date(QStringLiteral("C3"));
    a.C4 = row.text(QStringLiteral("C4"));
    a.C5 = row.text(QStringLiteral("C5"));
    a.C6 = row.text(QStringLiteral("C6"));
    a.C7 = row.text(QStringLiteral("C7"));
    a.C8 = row.text(QStringLiteral("C8"));
    a.C9 = row.text(QStringLiteral("C9"));
    a.C10 = row.text(QStringLiteral("C10"));
    a.C11 = row.text(QStringLiteral("C11"));
    a.C12 = row.text(QStringLiteral("C12"));
    a.C13 = row.text(QStringLiteral("C13"));
    a.C14 = row.text(QStringLiteral("C14"));
    a.C15 = row.text(QStringLiteral("C15"));
    a.C16 = row.text(QStringLiteral("C16"));
    a.C17 = row.text(QStringLiteral("C17"));
    a.C18 = row.text(QStringLiteral("C18"));
    a.C19 = row.text(QStringLiteral("C19"));
    a.C20 = row.text(QStringLiteral("C20"));
    a.C21 = row.text(QStringLiteral("C21"));
    a.M29 = row.text(QStringLiteral("M29"));
    a.C39 = row.text(QStringLiteral("C39"));
    a.C40 = row.text(QStringLiteral("C40"));
    return a;
}

// The values in the order of colunas(); the number as it is stored.
QVariantList valores(const Aluno &a, const QString &numero)
{
    return {numero,
            a.C2,
            a.C3.isValid() ? QVariant(platform::isoDate(a.C3)) : QVariant(QString()),
            a.C4,  a.C5,  a.C6,  a.C7,  a.C8,  a.C9,  a.C10, a.C11, a.C12,
            a.C13, a.C14, a.C15, a.C16, a.C17, a.C18, a.C19, a.C20, a.C21,
            a.M29, a.C39, a.C40};
}

std::optional<Aluno> primeiro(Database &db, const QString &where, const QVariant &value, DataStatus *status)
{
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT %1 FROM ALUNOS WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(listaDeColunas, where),
                 {value});
    if (!row)
        return platform::reportStatus(db, status, std::optional<Aluno>());
    return platform::reportStatus(db, status, std::optional<Aluno>(lido(*row)));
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

platform::DataFileSchema esquemaAlunos()
{
    QStringList declaracoes;
    for (const QString &coluna : colunas())
        declaracoes << (coluna == u"C3" ? QStringLiteral("C3 TEXT") : QStringLiteral("%1 %2").arg(coluna, text));
    return {arquivoAlunos,
            {{QStringLiteral("CREATE TABLE ALUNOS (%1)").arg(declaracoes.join(QStringLiteral(", "))),
              QStringLiteral("CREATE UNIQUE INDEX ALUNOS_C1 ON ALUNOS (C1)"),
              QStringLiteral("CREATE INDEX ALUNOS_C2 ON ALUNOS (C2)")}}};
}

platform::DataFileSchema esquemaOpcoes()
{
    return {arquivoOpcoes,
            {{QStringLiteral("CREATE TABLE ope (ope %1)").arg(text),
              QStringLiteral("CREATE UNIQUE INDEX ope_ope ON ope (ope)")}}};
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

QString proximoNumeroDeAluno(DataStatus *status)
{
    Database db(arquivoAlunos);
    const QString numero = db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4, digitosDoNumero);
    return platform::reportStatus(db, status, numero);
}

qint64 quantidadeDeAlunos(DataStatus *status)
{
    Database db(arquivoAlunos);
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS"));
    return platform::reportStatus(db, status, db.ok() ? count.toLongLong() : qint64(0));
}

std::optional<Aluno> AlunoPorNumero(const QString &numero, DataStatus *status)
{
    Database db(arquivoAlunos);
    return primeiro(db, QStringLiteral("C1"), numeroDoAluno(numero), status);
}

std::optional<Aluno> AlunoPorNome(const QString &nome, DataStatus *status)
{
    Database db(arquivoAlunos);
    return primeiro(db, QStringLiteral("C2"), nome, status);
}

QStringList ListaAlunos(DataStatus *status)
{
    Database db(arquivoAlunos);
    const QStringList nomes = db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C2, rowid"));
    return platform::reportStatus(db, status, nomes);
}

QStringList numerosDosAlunos(DataStatus *status)
{
    Database db(arquivoAlunos);
    QStringList numeros = db.texts(QStringLiteral("SELECT C1 FROM ALUNOS ORDER BY rowid"));
    std::stable_sort(numeros.begin(), numeros.end(), antesNaNumeracao);
    return platform::reportStatus(db, status, numeros);
}

const QString consultaAlunosPorPadrao =
    QStringLiteral("SELECT C1, C2 FROM ALUNOS WHERE C2 LIKE ? ORDER BY rowid");

QString padraoContendo(const QString &digitado)
{
    return QLatin1Char('*') + digitado + QLatin1Char('*');
}

GravacaoAluno incluiAluno(const Aluno &aluno, OrigemDoNumero origem)
{
    QString numero = numeroDoAluno(aluno.C1);
    Database db(arquivoAlunos);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, numero);
    const QVariant existe = db.scalar(QStringLiteral("SELECT 1 FROM ALUNOS WHERE C1 = ?"), {numero});
    if (!db.ok())
        return falhou(db, numero);
    QString tomado;
    if (!existe.isNull()) {
        if (origem == OrigemDoNumero::Digitado)
            return resultado(GravacaoAluno::NumeroJaExiste, numero);
        // The write lock is held from the start of the transaction: the next number stays free
        // until this row takes it.
        tomado = numero;
        numero = db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4, digitosDoNumero);
        if (numero.isEmpty())
            return falhou(db, tomado);
    }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas().size(); ++i)
        marcas << QStringLiteral("?");
    if (!db.exec(QStringLiteral("INSERT INTO ALUNOS (%1) VALUES (%2)").arg(listaDeColunas, marcas.join(u',')),
                 valores(aluno, numero))) {
        // Another computer took the number between the look-up and the write.
        if (db.status().error == DataError::Duplicate)
            return resultado(GravacaoAluno::NumeroJaExiste, numero);
        return falhou(db, numero);
    }
    if (!tx.commit())
        return falhou(db, numero);
    GravacaoAluno feita = resultado(GravacaoAluno::Feita, numero);
    feita.numeroTomado = tomado;
    return feita;
}

GravacaoAluno alteraAluno(const Aluno &aluno)
{
    const QString numero = numeroDoAluno(aluno.C1);
    QStringList atribuicoes;
    for (const QString &coluna : colunas().mid(1))
        atribuicoes << QStringLiteral("%1 = ?").arg(coluna);
    QVariantList params = valores(aluno, numero).mid(1);
    params << numero;

    Database db(arquivoAlunos);
    if (!db.exec(QStringLiteral("UPDATE ALUNOS SET %1 WHERE C1 = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                 params))
        return falhou(db, numero);
    return resultado(db.rowsAffected() > 0 ? GravacaoAluno::Feita : GravacaoAluno::NumeroNaoExiste, numero);
}

GravacaoAluno excluiAluno(const QString &numero, const QString &nome)
{
    const QString chave = numeroDoAluno(numero);
    Database db(arquivoAlunos);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, chave);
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
    if (!db.exec(QStringLiteral("DELETE FROM ALUNOS WHERE C1 = ?"), {chave}) || !tx.commit())
        return falhou(db, chave);
    return resultado(GravacaoAluno::Feita, chave);
}

QStringList listaDeOpcoes(DataStatus *status)
{
    Database db(arquivoOpcoes);
    const QStringList opcoes = db.texts(QStringLiteral("SELECT ope FROM ope ORDER BY ope"));
    return platform::reportStatus(db, status, opcoes);
}

bool existeOpcao(const QString &opcao, DataStatus *status)
{
    Database db(arquivoOpcoes);
    const QVariant achou = db.scalar(QStringLiteral("SELECT 1 FROM ope WHERE ope = ?"), {opcao});
    return platform::reportStatus(db, status, db.ok() && !achou.isNull());
}

DataStatus incluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    db.exec(QStringLiteral("INSERT INTO ope (ope) VALUES (?)"), {opcao});
    return db.status();
}

DataStatus excluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    db.exec(QStringLiteral("DELETE FROM ope WHERE ope = ?"), {opcao});
    return db.status();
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
