// The basic count report as rich text: each line in the font and colour of its kind, the box's tab
// stops, and the part files beside the questionnaire (<name>-<n>.rtf) with the last part also as
// "tempaw.rtf" in the temporary folder.
#pragma once
#include "platform/rtf/rtfschreiber.h"
#include "rawlist/export/grundauswertung.h"

// The font of a kind of line.
TRtfSchrift BerichtSchrift(TBerichtStil stil);
// The part as a rich-text document; tab stops at 31 points (25 when the list has fewer than 100
// columns), 375 and 420 points.
TRtfDokument BerichtDokument(const TBerichtTeil& teil, int spaltenAnzahl);
// <ordner>/<fbgName>-<n>.rtf
QString TeilDateiName(const QString& ordner, const QString& fbgName, int n);

// Writes every part into its file and the last one also as "tempaw.rtf" in `tempOrdner` (made
// when missing), and removes the part files of higher numbers an earlier, longer run left. False
// with a German message when a file cannot be written.
bool GrundauswertungSpeichern(const QList<TBerichtTeil>& teile, int spaltenAnzahl, const QString& ordner,
                              const QString& fbgName, const QString& tempOrdner, QString* fehler = nullptr);
