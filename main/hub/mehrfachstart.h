// The warning when the main program is started while another instance of it runs for the same
// user. The second instance starts all the same.
#pragma once

// Takes the program's start lock (held until the program ends) and, when another instance holds
// it, shows the warning. Runs before any window of the program exists.
void MehrfachstartWarnung();
