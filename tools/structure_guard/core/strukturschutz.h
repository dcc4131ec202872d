// The structure password of a survey: key structurekw of section security in the form settings
// (the ini text in props.fm_cfg of the questions database), stored plain as the main program reads
// it. Reading and storing each open the database only for their work; storing holds the survey
// lock, so a program that has the survey open cannot write its settings back over the password.
#pragma once
#include <QString>

// The default password proposed for a survey without one: key defaultpassword of section
// structure_guard in `iniFile`, "-morvelix-" when unset.
QString StrukturVorgabeKennwort(const QString& iniFile);

// Reads the password into `kennwort` (the default when the settings hold no structurekw). False
// with a German message when the database or its settings cannot be read.
bool StrukturKennwortLesen(const QString& qdf, const QString& vorgabe, QString* kennwort, QString* fehler);

// Writes the password (an empty one as an empty value; the key stays) into the settings, every
// other section and key kept, a first record made when props is empty. Refused with a German
// message, nothing written, when another program holds the survey or a step fails.
bool StrukturKennwortSpeichern(const QString& qdf, const QString& kennwort, QString* fehler);
