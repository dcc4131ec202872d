// The display choices of the raw-data list stored in the survey's settings file (<survey>.cfg),
// section "urlist", Booleans as 1 and 0.
#pragma once
#include "rawlist/urlistanzeige.h"

#include <QString>

// Applies the stored choices to `anzeige`: the keys items, xitems, scaletext, freetext, listentext,
// numbers, nonums, chars in this order, a radio key set to 1 replacing the choice before it (chars
// reads 1 when missing, so without a stored section the letters win). `ohneNummern` takes nonums.
void UrlistEinstellungenLaden(const QString& cfgDatei, TUrlistAnzeige& anzeige, bool& ohneNummern);
// Writes all eight keys from the choices. False with `error` when the file cannot be written.
bool UrlistEinstellungenSpeichern(const QString& cfgDatei, const TUrlistAnzeige& anzeige, bool ohneNummern,
                                  QString* error = nullptr);
