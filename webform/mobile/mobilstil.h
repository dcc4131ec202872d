// The mobile form's keys in the survey's settings file (.cfg): separator, numbering, drop-downs,
// no-answer option and label, languages, sections with their strings, the segment list, buttons,
// protected fields and the colour sheet. A survey without settings file gets one made from the default style file.
#pragma once
#include "webform/mobile/mobilformular.h"

#include <QString>

namespace Webform {

// Reads the keys of `pfad` into the form's options; a missing file is first made from
// `standardStil` (when that is missing too, the defaults are written). False with `fehler` when a
// file cannot be read or written.
bool MobilStilLaden(const QString& pfad, const QString& standardStil, TMobilFormular& form, QString* fehler);
// Writes the keys into `pfad`, every other key of the file kept.
bool MobilStilSpeichern(const QString& pfad, const TMobilFormular& form, QString* fehler);

} // namespace Webform
