// Deleting a survey's data (management operation "Alle Daten löschen"): which parts and sources the
// delete dialog offers, the sources a choice stands for, the one confirmation that names every chosen
// part, and the deletion itself. Before answers are deleted a copy of the answers file goes to the
// desktop trash, so a deletion by mistake can be undone from the file manager.
#pragma once
#include <QString>

class TTableForm;

// Parts of the delete dialog (bits).
enum TLoeschBereich : int { lbAntworten = 1, lbAuswertungen = 2, lbVariablen = 4 };
// Sources of answer records (bits of the field quelle).
enum TAntwortQuelle : int { aqInternet = 1, aqScanner = 2, aqInterview = 4, aqListe = 8, aqAlle = 15 };

// The parts the survey has: 1 when its answers file exists, 2 when saved evaluations exist, 4 when
// it has computed variables (the questions database must be connected).
int VorhandeneBereiche(TTableForm& tf);
// True when the answers table holds a record without a source (older and imported records).
bool AntwortenOhneQuelle(TTableForm& tf);

// The sources a choice in the delete dialog stands for: 15 ("all answers") when "alle" is ticked, or
// when every present source is ticked and no record lacks a source; otherwise the ticked bits.
int QuellenAuswahl(int angekreuzt, bool alle, int vorhanden, bool ohneQuelle);

// The confirmation for deleting `bereiche` of the survey file `dateiName` (name with extension);
// `quellen` as deleted (15 all answers, 0 counts as 15). Answers alone get the question of the
// delete operation; several parts are named one per line in one question.
QString LoeschFrage(int bereiche, int quellen, const QString& dateiName);

// Deletes the chosen parts of the open survey: answers of `quellen` (computed-variable fields kept),
// saved evaluations, computed variables. Answers are deleted only after a copy of the answers file
// lies in the trash; when that copy fails nothing at all is deleted. False with a German text in
// *error when something was not deleted.
bool DatenLoeschen(TTableForm& tf, int bereiche, int quellen, QString* error = nullptr);
// Puts a copy of the survey's answers file into the trash under the name
// "<name> (vor dem Löschen).qda". False with a German text when that failed (nothing is left behind).
bool AntwortenSichern(TTableForm& tf, QString* error = nullptr);
