#pragma once

#include "platform/fixed_point.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFont;
class QWidget;

namespace platform {
class Grid;
}

namespace shell {
class DateBox;
}

namespace account_search {

// What the account searches share in the way they read their boxes and fill their grids.

// The box's date; a box holding no valid date (an empty one included) first takes `padrao`.
QDate dataOu(shell::DateBox *box, const QDate &padrao);

// The cells as the result grids write them: a date day/month/year, an amount "###,###.00"
// (",50", ",00"), and nothing for a field without a value.
QString dataNaGrade(const QDate &data);
QString valorNaGrade(const std::optional<platform::Money> &valor);

// The grid cut back to its heading row, then one row per entry, painted once at the end.
void listaNaGrade(platform::Grid *grade, const QList<QStringList> &linhas);

// A double click anywhere in the grid's rows area (below the last row included) runs `acao`, which
// reads the grid's current row: a click on a row makes it current first.
void aoDuploClique(platform::Grid *grade, std::function<void()> acao);

// Enter in these fields sends the window a Tab and is left to the field as well.
void enterEnviaTab(QWidget *janela, const QList<QWidget *> &campos);

// The captions of these windows: a size smaller than the fields', so that each fits over its
// field in the places the windows were drawn with.
QFont fonteDasLegendas(const QWidget *janela);

// A total as the boxes and labels show it ("###,##0.00": "0,00", "1.100,50").
QString totalNoCampo(const platform::Money &total);

// Adds an amount to a running total; a sum beyond the largest amount keeps the total as it was.
void soma(platform::Money &total, const std::optional<platform::Money> &valor);

} // namespace account_search
