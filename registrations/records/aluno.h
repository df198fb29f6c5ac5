#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "platform/row_pages.h"
#include "registrations/records/numeracao.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace registrations {

// The students' file and the list of answers to "how did you hear of the school".
inline const QString arquivoAlunos = QStringLiteral("alunos.mdb");
inline const QString arquivoOpcoes = QStringLiteral("ope.mdb");
// The folder of the program folder that holds the students' photographs.
inline const QString pastaFotos = QStringLiteral("fotos");

// One student: a row of table ALUNOS. Every field is text, as typed, except the birth date; an
// empty field is the empty text. Other records refer to a student by the name C2 (enrolments also
// by the number C1); nothing links them through the file.
struct Aluno {
    QString C1;  // number, four digits at least ("0007", "10000")
    QString C2;  // name; not unique
    QDate C3;    // birth date; invalid when none is stored
    QString C4;  // street address
    QString C5;  // district
    QString C6;  // city
    QString C7;  // state
    QString C8;  // postal code
    QString C9;  // telephone
    QString C10; // e-mail
    QString C11; // CPF or CNPJ, as typed
    QString C12; // identity card or state registration
    QString C13; // sex
    QString C14; // profession
    QString C15; // employed
    QString C16; // employer
    QString C17; // work telephone
    QString C18; // schooling
    QString C19; // schooling completed
    QString C20; // how the student heard of the school
    QString C21; // remarks, several lines
    QString M29; // photograph's file name inside fotos/, never a path
    QString C39; // father's name
    QString C40; // mother's name

    friend bool operator==(const Aluno &, const Aluno &) = default;
};

// The birth date C3 is an ISO date (Null when none); every other column is text compared as the
// file compares names.
const platform::RecordTable<Aluno> &tabelaAluno();
platform::DataFileSchema esquemaAlunos();

// One answer of the list of "how did you hear of the school": a row of table ope.
struct Opcao {
    QString ope;

    friend bool operator==(const Opcao &, const Opcao &) = default;
};

const platform::RecordTable<Opcao> &tabelaOpcao();
platform::DataFileSchema esquemaOpcoes();

// Each read and write below comes twice: a step that runs on an open connection holding the file
// (as its own file or attached), inside whatever transaction the caller has begun and beginning
// none of its own, and a wrapper that opens the file for that operation alone (and begins the
// transaction the write needs).

// A typed number as it is stored: digits (blanks around them allowed) are written with at least
// four digits ("7" -> "0007", "00012" -> "0012", "12345" -> "12345"); any other text, the empty
// text included, is returned as it is.
QString numeroDoAluno(const QString &digitado);

// The number proposed for a new student: the highest stored number plus one, with four digits
// ("0001" for an empty table). Numbers compare as numbers, so after "9999" comes "10000" and then
// "10001". A stored number longer than digitosDoNumero is passed over (Database::nextKey). Empty
// when the file cannot be read.
platform::ReadResult<QString> proximoNumeroDeAluno(platform::Database &db);
platform::ReadResult<QString> proximoNumeroDeAluno();

// How many students the file holds; 0 when it cannot be read.
platform::ReadResult<qint64> quantidadeDeAlunos(platform::Database &db);
platform::ReadResult<qint64> quantidadeDeAlunos();

// The student stored under the number (written as numeroDoAluno writes it).
platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(platform::Database &db, const QString &numero);
platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(const QString &numero);

// The first student stored under the name; the name matches ignoring letter case, accents heeded.
// Of several students of that name, the one added first.
platform::ReadResult<std::optional<Aluno>> AlunoPorNome(platform::Database &db, const QString &nome);
platform::ReadResult<std::optional<Aluno>> AlunoPorNome(const QString &nome);

// Every student's name in name order, one entry per student, repeats included.
platform::ReadResult<QStringList> ListaAlunos(platform::Database &db);
platform::ReadResult<QStringList> ListaAlunos();

// The navigator's order of the students' numbers: first the numbers of digits alone, by value
// ("10000" after "9999"; "7" and "0007" alike, then in the order they were added), then every other
// number (an empty one included) in the order of its characters' codes. Each step reads a few rows
// through an index, whatever the number of students.

// The first and the last number in that order; none when no student is stored.
platform::ReadResult<std::optional<QString>> primeiroNumeroDeAluno(platform::Database &db);
platform::ReadResult<std::optional<QString>> primeiroNumeroDeAluno();
platform::ReadResult<std::optional<QString>> ultimoNumeroDeAluno(platform::Database &db);
platform::ReadResult<std::optional<QString>> ultimoNumeroDeAluno();

// The number before and the number after `numero` (written as numeroDoAluno writes it, then
// compared exactly: "0007" is not "7", "a1" is not "A1"); none when it is the first or the last.
// A number no student has stays where it is going back, and going on leads to the first number
// (to itself when no student is stored).
platform::ReadResult<std::optional<QString>> numeroDeAlunoAnterior(platform::Database &db, const QString &numero);
platform::ReadResult<std::optional<QString>> numeroDeAlunoAnterior(const QString &numero);
platform::ReadResult<std::optional<QString>> numeroDeAlunoSeguinte(platform::Database &db, const QString &numero);
platform::ReadResult<std::optional<QString>> numeroDeAlunoSeguinte(const QString &numero);

// The query of the student search's list: number C1 and name C2 of every student whose name
// matches the pattern bound to it, in the order the students were added.
extern const QString consultaAlunosPorPadrao;
// The pattern that finds the typed text anywhere in a name. The typed text is kept as it is, so
// its own wildcards (* ? # [..]) keep their meaning; it is never part of the SQL text.
QString padraoContendo(const QString &digitado);
// The same list for a list that reads it as it shows it (BoundList::setSource(RowQuery)): the
// students whose name matches the pattern, with fields C1 and C2, in the order they were added.
platform::RowQuery consultaDeAlunosPorPadrao(const QString &padrao);

// How a write of a student ended.
struct [[nodiscard]] GravacaoAluno {
    enum Resultado {
        Feita,
        NumeroJaExiste,  // an addition under a number some student already has
        NumeroNaoExiste, // a change or deletion of a number no student has
        OutroNome,       // a deletion whose number belongs to a student of another name
        Falhou,          // the file failed; status says why and nothing was written
    };
    Resultado resultado = Falhou;
    platform::DataStatus status;
    QString numero;      // the number as it was looked up and written
    QString nomeGravado; // for OutroNome: the name stored under the number
    QString numeroTomado; // Feita: the proposed number another computer took first, when it did
};

// Adds the student under its number (written as numeroDoAluno writes it). A birth date the
// student lacks is stored as given: the window decides the date before it calls. When the number
// is taken, a typed one is refused (NumeroJaExiste); a proposed one is replaced, inside the same
// transaction, by the next number (numero says which, numeroTomado the one that was taken). The
// step relies on the caller's transaction having taken the write lock before it looks at the
// numbers, so that the next number stays free until the row takes it.
GravacaoAluno incluiAluno(platform::Database &db, const Aluno &aluno,
                          OrigemDoNumero origem = OrigemDoNumero::Digitado);
GravacaoAluno incluiAluno(const Aluno &aluno, OrigemDoNumero origem = OrigemDoNumero::Digitado);

// Writes every field of the student over the row of its number; the number itself never changes.
GravacaoAluno alteraAluno(platform::Database &db, const Aluno &aluno);
GravacaoAluno alteraAluno(const Aluno &aluno);

// The save of a student a window loaded (`carregado`), as the window has it now (`meu`): only the
// fields the window changed are written over the stored row, compared with it inside the write
// (platform::rewriteAsLoaded), so another computer's change to the others stays.
platform::RewriteResult<Aluno> regravaAluno(const Aluno &carregado, const Aluno &meu);

// Deletes the student of that number, but only when it is stored under that name (compared as the
// file compares names: letter case ignored, accents heeded), so the student deleted is the one the
// user sees. Nothing else (enrolments, accounts, photograph) is touched.
GravacaoAluno excluiAluno(platform::Database &db, const QString &numero, const QString &nome);
GravacaoAluno excluiAluno(const QString &numero, const QString &nome);

// The delete of the student as the window showed it (loaded or last saved): deleted only when the
// student stored under its number is that record, every field compared inside the delete
// (platform::deleteAsLoaded); a student changed on another computer, or another who took the
// number, stays.
platform::RewriteResult<Aluno> excluiAlunoMostrado(const Aluno &mostrado);

// The answers offered for "how did you hear of the school", in alphabetical order.
platform::ReadResult<QStringList> listaDeOpcoes(platform::Database &db);
platform::ReadResult<QStringList> listaDeOpcoes();

// Whether the list holds the answer, compared as the file compares texts: letter case ignored,
// accents heeded ("jornal" finds "Jornal", "Radio" does not find "Rádio").
platform::ReadResult<bool> existeOpcao(platform::Database &db, const QString &opcao);
platform::ReadResult<bool> existeOpcao(const QString &opcao);
// Adds the answer. One that differs from a stored answer only in case is refused (Duplicate).
platform::WriteResult incluiOpcao(platform::Database &db, const QString &opcao);
platform::WriteResult incluiOpcao(const QString &opcao);
// Deletes the answer, whatever the case it is stored in. The students that hold it keep it: C20
// keeps the text itself, not a reference to the list.
platform::WriteResult excluiOpcao(platform::Database &db, const QString &opcao);
platform::WriteResult excluiOpcao(const QString &opcao);
// The option list's delete: the answer stored under a text (letter case aside) as the file holds
// it, none when none; then that answer deleted only while it is stored so (platform::
// deleteAsLoaded), so an answer deleted meanwhile is told and another one is never taken for it.
platform::ReadResult<std::optional<QString>> opcaoGravada(const QString &opcao);
platform::RewriteResult<Opcao> excluiOpcaoMostrada(const QString &gravada);

// The folder of the photographs, whatever the case it is spelt in.
QString pastaDeFotos();

// The photograph file that a stored M29 names: a file of exactly that name directly inside the
// photographs' folder. Empty for an empty name, a name with a folder in it ("../x", "a/b.jpg",
// "/etc/x"), "." and "..", and a name no file bears.
QString caminhoDaFoto(const QString &m29);

// The photograph M29 names (caminhoDaFoto), read as a picture whatever its name's extension says;
// a null image when there is none or it is no picture.
QImage fotoDoAluno(const QString &m29);

// Makes the photographs' folder when the program folder has none under any spelling; true when
// the folder is there.
bool criaPastaDeFotos();

// How a chosen picture file was kept in the photographs' folder.
struct [[nodiscard]] GravacaoFoto {
    enum Resultado {
        Feita,
        NaoEImagem, // the file is missing or cannot be read as a picture: nothing was copied
        NaoGravada, // the folder could not be made or the copy written: nothing was stored
    };
    Resultado resultado = NaoGravada;
    QString nome;    // Feita: the file's name inside fotos/, the value M29 takes
    QImage imagem;   // Feita: the picture as read
    QString detalhe; // NaoGravada: the system's words, for diagnosis
};

// Keeps the chosen picture in the photographs' folder, byte for byte, so a JPEG stays a JPEG.
// A file directly inside the folder keeps its name and is not copied. Any other file is copied
// under its own name (blanks around it removed). When the folder already has a file of that name
// (letter case aside), that file serves if its content is the same; with other content it is
// another student's photograph, so the copy takes the first free name of "nome (2).jpg",
// "nome (3).jpg", ... and no file in the folder is ever replaced.
GravacaoFoto guardaFoto(const QString &arquivoEscolhido);

} // namespace registrations
