// Connects the merge and network wizards to the management operations of the main window (the
// hooks of verwaltanschluesse.h): operation 2 the disk merge wizard, 8 the network copy wizard,
// 9, 12 and 13 the network and folder merge wizard, 10 the server collection wizard, 11 the server
// copy wizard. Called once at program start.
#pragma once

void NetzAssistentenAnschliessen();
