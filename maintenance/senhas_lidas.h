#pragma once

#include "maintenance/records/senhas.h"

#include <optional>

namespace maintenance {

// The password boxes take at most this many characters.
inline constexpr int tamanhoDaSenha = 16;

// The row of passwords, read afresh for each check and each save; no value when there is nothing
// to work on: no row "1" (nothing happens then, and nothing is shown), or a failure, which the user
// has been told of.
std::optional<SenhasDeArea> leSenhas();

} // namespace maintenance
