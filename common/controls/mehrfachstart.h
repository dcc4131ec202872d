// The start-up check that the main program and the team presenter share: the warning when the
// suite's main program runs already for the same user. The start goes on in every case.
#pragma once

// Runs before any window of the program exists. When a main program of this user holds its start
// lock, shows the warning "Orvanto4 läuft bereits! ..." (information, OK). With `sperreHalten` (the
// main program itself) the start lock is taken and held until the program ends, so that the next
// start is warned in turn; without it (the team presenter) the lock is only looked at: it tells the
// other programs that the main program runs, and only the main program may hold it.
void MehrfachstartWarnung(bool sperreHalten = true);
