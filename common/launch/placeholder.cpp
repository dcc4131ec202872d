// Filled as the units of this folder are written.
