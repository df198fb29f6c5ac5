#pragma once

#include "platform/widgets/field_behaviour.h"

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStyle>

class QAbstractButton;

namespace platform {

// What a picture button does, as the user reads it from its picture. Every window names the
// meaning of each of its buttons, never a picture: one meaning has one picture in every window,
// and no two meanings share a picture.
enum class Meaning {
    Save,        // Grava, Inclui: stores what the window shows
    Clear,       // Limpa, Novo: empties the window for the next entry
    Search,      // Pesquisa, Busca: looks records up
    Change,      // Altera: stores the changes of a record looked up
    Delete,      // Exclui, Apaga
    DeleteAll,   // Apaga tudo: every record of a file at once
    CloseClass,  // Encerrar: closes a class for good
    Back,        // Volta: closes the window
    Exit,        // Saída: ends the program
    First,       // the navigator's four steps
    Previous,
    Next,
    Last,
    Forward,     // Avançar: opens the chosen option
    Open,        // opens the record the box beside names
    Print,       // Imprime, Relatórios: prints or opens the prints
    Calendar,    // picks a date from a month sheet
    Photo,       // picks a photograph
    OptionList,  // adds to or removes from a box's list of answers
    Manual,      // the user's manual
    Videos,      // the video lessons
    Support,     // the maker's support service
    Registers,   // the six modules of the main screen
    Schedules,
    Contract,
    Financial,
    Contacts,
    Operational,
    Backup,      // copies the data files aside
    Repeat,      // Relança: a copy of the last record, for a new entry
    Settle,      // Confirma a baixa: an account paid or received
    ChoosePrinter, // Seleciona: the printer the prints go to
    Repair,      // checks and compacts the data files
};

// Every meaning, in the order above.
QList<Meaning> allMeanings();

// The name a button's meaning is recorded under (the button's meaningProperty): "Save", "Back"…
QString meaningName(Meaning meaning);

// What a command of the meaning does with what its window shows: Back and Exit close it, Clear
// empties it for a new entry; they throw it away, so a box's refusal never holds them. Every other
// command uses it.
CommandUse commandUse(Meaning meaning);

// The use of the command a button starts, by the meaning recorded on it (showMeaning,
// recordMeaning); a button with none uses what the window shows.
CommandUse commandUse(const QAbstractButton *button);

// The sizes of the pictures: in a window's row of command buttons, and on the small buttons that
// stand beside a box or in a navigator.
constexpr int rowPictureSize = 24;
constexpr int smallPictureSize = 16;

// The meaning's picture: the same icon at every call, drawn sharp at any size, even where the
// desktop's own symbol is small.
QIcon meaningPicture(Meaning meaning);

// The meaning's picture drawn `size` large, enlarged when the desktop only has the symbol small.
QPixmap meaningPixmap(Meaning meaning, int size);

// The desktop's own symbol at `size`, as the style's icon hands it over at that size (not
// enlarged): for a picture that is no command's, such as a marker beside a title.
QPixmap symbolPixmap(QStyle::StandardPixmap symbol, int size);

// The property a button shows its meaning by, for the checks that one meaning looks one way.
inline constexpr const char *meaningProperty = "vesdraMeaning";

// Gives `button` the meaning's picture at `pixels` square and records the meaning on it.
void showMeaning(QAbstractButton *button, Meaning meaning, int pixels = rowPictureSize);

// Records the meaning on a button that shows its caption and no picture.
void recordMeaning(QAbstractButton *button, Meaning meaning);

// For a button that bears no caption and no tip, whose picture must tell its effect by itself:
// the meaning's picture with `word` drawn under it, filling `size`. The meaning is recorded, and
// wordDrawnInProperty says the picture is more than the meaning's own.
void showMeaningWithWord(QAbstractButton *button, Meaning meaning, const QString &word, const QSize &size);
inline constexpr const char *wordDrawnInProperty = "vesdraWordDrawnIn";

} // namespace platform
