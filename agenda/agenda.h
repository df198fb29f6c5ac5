#pragma once

namespace agenda {

// Makes the agenda windows known to the window registry.
void registraJanelasDaAgenda();

} // namespace agenda
