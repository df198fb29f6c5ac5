#pragma once

namespace bench {

// Stores `users` users in a new users file, every key made at the installation's cost, and times
// the sign-in with the right password, with a wrong one, and a change of password, beside one
// bare key derivation. Prints its table; answers the exit code (1 when an action failed).
int signInTimings(int users, int repetitions);

} // namespace bench
