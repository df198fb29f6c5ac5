#pragma once

#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace platform {
enum class Icon;
}

namespace shell {

// The caption a window shows beside a column's box ("TELEFONE"), for the messages that name a field.
using RotuloDaColuna = std::function<QString(const QString &coluna)>;

// One field both this window and another computer changed since the window loaded the record.
struct CampoEmConflito {
    QString rotulo;
    QString noOutroComputador;
    QString nestaJanela;
};

enum class Escolha { DestaJanela, DoOutroComputador, Nenhuma };

// Asks which values are kept of the fields both changed. Out of line: the services stay out of
// this header.
Escolha perguntaCamposEmConflito(const QList<CampoEmConflito> &campos);

// How a window's save of a record it loaded ended, once the user answered.
template <class R>
struct Regravado {
    platform::AsLoaded resultado = platform::AsLoaded::Failed;
    std::optional<R> gravado;    // when written: the record as it is stored now
    QStringList mantidos;        // captions of the fields another computer changed, kept as it saved them
    QStringList recusados;       // captions of the never-merged fields another computer changed
    bool cancelado = false;      // the user chose to write nothing over another computer's change
    platform::DataStatus status;

    bool ok() const { return resultado == platform::AsLoaded::Written; }
};

// A window's save of a record it loaded (`carregado`), as the window has it now (`meu`):
// `grava(carregado, meu)` runs the write (platform::rewriteAsLoaded, alone or beside other steps
// of the save). When another computer changed a field this window changed too, the user is shown
// both values and chooses; the save is then tried again with her choice, and asks again only if
// that field changed once more meanwhile.
template <class R, class Grava>
Regravado<R> gravaComoCarregado(const platform::RecordTable<R> &tabela, R carregado, R meu, Grava grava,
                                const RotuloDaColuna &rotulo)
{
    const auto rotulos = [&](const QStringList &colunas) {
        QStringList r;
        for (const QString &c : colunas)
            r << rotulo(c);
        return r;
    };
    for (;;) {
        const platform::RewriteResult<R> r = grava(carregado, meu);
        Regravado<R> fim;
        fim.resultado = r.outcome;
        fim.status = r.status;
        fim.recusados = rotulos(r.merge.refused);
        if (r.outcome == platform::AsLoaded::Written) {
            fim.gravado = r.merge.record;
            fim.mantidos = rotulos(r.merge.keptFromOther);
        }
        if (r.outcome != platform::AsLoaded::BothChanged)
            return fim;

        QList<CampoEmConflito> campos;
        for (const QString &c : r.merge.bothChanged) {
            const platform::Column<R> *coluna = tabela.column(c);
            campos.append({rotulo(c), coluna->shown(*r.stored), coluna->shown(meu)});
        }
        switch (perguntaCamposEmConflito(campos)) {
        case Escolha::DestaJanela:
            carregado = tabela.taking(carregado, *r.stored, r.merge.bothChanged);
            break;
        case Escolha::DoOutroComputador:
            carregado = tabela.taking(carregado, *r.stored, r.merge.bothChanged);
            meu = tabela.taking(meu, *r.stored, r.merge.bothChanged);
            break;
        case Escolha::Nenhuma:
            fim.cancelado = true;
            return fim;
        }
    }
}

// After a save of a loaded record that was not written, the user told why in the program's one
// wording (`oQue` ends "Não foi possível …" for a failure). True when she asked to load the
// record again (offered when another computer changed a field never merged). A window whose new
// records are stored by a command of their own names it (`comandoQueInclui`: "Inclui"): a record
// deleted on another computer is told with the word that this command stores it again, as new.
bool avisaNaoRegravado(platform::AsLoaded resultado, const QStringList &recusados, const QString &oQue,
                       const platform::DataStatus &status, const QString &comandoQueInclui = {});

template <class R>
bool avisaNaoRegravado(const Regravado<R> &r, const QString &oQue, const QString &comandoQueInclui = {})
{
    if (r.cancelado)
        return false;
    return avisaNaoRegravado(r.resultado, r.recusados, oQue, r.status, comandoQueInclui);
}

// A window that keeps its boxes when a save finds its record deleted on another computer, and
// stores them as a new record at its next save. Both saves say so: the first that saving again
// stores it as a new record, the next that it was stored as new, so a record deleted there on
// purpose never comes back unseen.
class ApagadoEmOutroComputador {
public:
    // After a save of a loaded record that was not written: told as avisaNaoRegravado tells it,
    // with, when another computer deleted the record, the word that saving again stores it as a
    // new record. That save is the next one of `chave` (what names the record in the window: a
    // class's course and code, a user's name), or the window's next save of a new record when the
    // window gives none. True when she asked to load the record again.
    bool avisaNaoRegravado(platform::AsLoaded resultado, const QStringList &recusados, const QString &oQue,
                           const platform::DataStatus &status, const QString &chave = {});
    template <class R>
    bool avisaNaoRegravado(const Regravado<R> &r, const QString &oQue, const QString &chave = {})
    {
        if (r.cancelado)
            return false;
        return avisaNaoRegravado(r.resultado, r.recusados, oQue, r.status, chave);
    }

    // The message of success of a save that stored a new record (`chave` as above): when it is
    // the record told deleted, followed by the word that it was stored again as a new record, once.
    QString sucesso(const QString &mensagem, const QString &chave = {});

    // The window shows another record or none: its next save is not the one told.
    void esquece() { m_chave.reset(); }

private:
    std::optional<QString> m_chave;
};

// A field that tells records apart (a student's name), as another computer stored it under the
// number: its caption and its value there.
struct CampoQueIdentifica {
    QString rotulo;
    QString gravado;
};

// After a delete of a record its window showed that deleted nothing (platform::deleteAsLoaded), the
// user told why: already deleted on another computer; a field that tells records apart changed
// there (Taken, `identificam` naming it with its value now), which may be a correction or another
// record under the number; another record stored there (Taken with no field named, or Refused with
// none); or the record changed there since this window showed it (`recusados` names the fields that
// differ); then offered to load what is stored (true when she wants it); a failure in the program's
// one wording (`oQue`: "apagar o lançamento"). A window that reads its list again after every
// delete (Recarga::JaRelida) offers nothing: the list it shows next is the stored one.
enum class Recarga { Oferecida, JaRelida };
bool avisaNaoApagado(platform::AsLoaded resultado, const QStringList &recusados, const QString &oQue,
                     const platform::DataStatus &status, Recarga recarga = Recarga::Oferecida,
                     const QList<CampoQueIdentifica> &identificam = {});

template <class R>
bool avisaNaoApagado(const platform::RewriteResult<R> &r, const platform::RecordTable<R> &tabela,
                     const RotuloDaColuna &rotulo, const QString &oQue, Recarga recarga = Recarga::Oferecida)
{
    QStringList recusados;
    QList<CampoQueIdentifica> identificam;
    for (const QString &c : r.merge.refused) {
        const platform::Column<R> *coluna = tabela.column(c);
        if (!coluna)
            continue;
        recusados << rotulo(c);
        if (r.outcome == platform::AsLoaded::Taken && coluna->identifies() && r.stored)
            identificam.append({rotulo(c), coluna->shown(*r.stored)});
    }
    recusados.removeDuplicates();
    return avisaNaoApagado(r.outcome, recusados, oQue, r.status, recarga, identificam);
}

// The window's message of success, with the fields another computer changed meanwhile that were
// kept as it saved them named after it; through avisaGravacao, so a disk error after the commit is
// told.
void avisaRegravado(const QString &sucesso, const QStringList &mantidos, const platform::DataStatus &status);
// The same for a window whose message of success has an icon of its own.
void avisaRegravado(const QString &sucesso, const QStringList &mantidos, const platform::DataStatus &status,
                    platform::Icon icone);

// The caption beside a box, as the window shows it (its label's text without '&' and the trailing
// ':'); for a box shown without one, the accessible name the window gave it, which says what it holds
// ("VALOR POR EXTENSO"); `seNenhum` when the box has neither.
QString rotuloDoCampo(const QWidget *box, const QString &seNenhum);

} // namespace shell
