#pragma once

#include <functional>

class QWidget;

namespace shell {

// The load a window runs when the box naming a record is left (a student's number, a class's code,
// a contact's name): run only when the box was left holding another text than it held when it was
// entered. A box entered and left unchanged — a tab clicked back hands it the focus, a click in it
// before a command — names the record already shown, and loading it again would put the stored
// record back over what the user typed since. Leaving a box that was never entered loads.
void CarregaAoSair(QWidget *box, std::function<void()> carga);

// The next leaving of the box loads whatever it holds: a hand-over that writes a name into the box
// and then passes through it asks for the load even though the box was entered with that name.
void CarregaNaSaida(QWidget *box);

} // namespace shell
