#pragma once

// The program as the executable composes it.
#include "app/programa.h"
