#pragma once

#include "platform/widgets/command_pictures.h"

#include "account_search/records/busca_contas.h"
#include "platform/fixed_point.h"
#include "platform/row_pages.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QWidget;

namespace platform {
class Grid;
class MaskedEdit;
class PictureButton;
class TwipsLayout;
} // namespace platform

namespace shell {
class DateBox;
}

namespace account_search {

// What the account searches share in the way they read their boxes and fill their grids.

// How the searches opened from the account search stand: a fixed border without minimise and
// maximise buttons, of the size given in twips, modal over the rest of the program.
void janelaModal(QWidget *janela, int largura, int altura);

// A picture button placed and named, its caption (if any) under the picture, with a tip. A small
// button beside a box shows its meaning's small picture, a large one the size of a command row.
platform::PictureButton *botao(const platform::TwipsLayout &at, const char *nome, const QString &legenda,
                               platform::Meaning significado, const QRect &lugar, const QString &dica = {});

// A result grid's heading row, each heading with its width in twips; the grid cut to it.
struct Coluna {
    QString titulo;
    int largura;
};
void defineColunas(platform::Grid *grade, const QList<Coluna> &colunas);

// A total's box: read-only, right-aligned, shown "#,##0.00", "0,00" at first.
platform::MaskedEdit *caixaDeTotal(const platform::TwipsLayout &at, const char *nome, const QRect &lugar);

// The box's date for a search: an empty box first takes `padrao` without a word. No value when the
// box holds a date typed that does not exist (it takes `padrao`, the user is told, and the search
// does not run) or leaving a box of the window was refused in this event.
std::optional<QDate> dataOu(shell::DateBox *box, const QDate &padrao);

// The cells as the result grids write them: a date day/month/year, an amount "###,###.00"
// (",50", ",00"), and nothing for a field without a value.
QString dataNaGrade(const QDate &data);
QString valorNaGrade(const std::optional<platform::Money> &valor);

// A list of accounts given to the grid to read as it shows it, each account written as `celulas`
// gives it; the grid is emptied first. Null after a failed read, which the user has been told.
std::shared_ptr<platform::RowPages> listaDeContas(platform::Grid *grade, const platform::RowQuery &consulta,
                                                  std::function<QStringList(const accounts::Conta &)> celulas);
// A list's total (totalDaLista), read with the list; zero for a total its query did not ask for.
platform::Money totalDe(const platform::RowPages &lista, Somada somada);

// A double click anywhere in the grid's rows area (below the last row included) runs `acao`, which
// reads the grid's current row: a click on a row makes it current first.
void aoDuploClique(platform::Grid *grade, std::function<void()> acao);

// Enter in these fields sends the window a Tab and is left to the field as well.
void enterEnviaTab(QWidget *janela, const QList<QWidget *> &campos);

// The captions of these windows: a size smaller than the fields', so that each fits over its
// field in the places the windows were drawn with.
QFont fonteDasLegendas(const QWidget *janela);

// How a failed read of the accounts is told: "Não foi possível ler as contas (Contas.Mdb)".
QString lerContas();

// A total as the boxes and labels show it ("###,##0.00": "0,00", "1.100,50").
QString totalNoCampo(const platform::Money &total);

} // namespace account_search
