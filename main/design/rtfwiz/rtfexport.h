// The questionnaire as a fill-in form in rich text: title, salutation, each question with its texts
// before and after and its answer area (tick boxes with labels side by side, scales, writing
// lines, number fields), and the closing text, in the fonts and alignment of the export settings.
#pragma once
#include "main/design/rtfwiz/rtfstil.h"
#include "platform/rtf/rtfschreiber.h"

#include <QStringList>

class TTableForm;

// One question as the export needs it.
struct TRtfFrage {
    int nr = 0;
    QString kommentar, frage, anleitung;
    QChar typ;
    int itemcount = 0;
    QStringList items;
    int minSkala = 0;
};

// Width of a text in screen pixels (96 per inch) in the font.
double TextBreite(const TRtfSchrift& s, const QString& text);
// The label of item i (from 0): a..z (single choice, scales) or A..Z (multiple choice), then as on
// the paper form 1, 2, ... 9, 0 and from the 37th item the item's number.
QString ItemLabel(QChar typ, int i);

// Appends the answer area of one question.
void AntwortbereichSchreiben(TRtfDokument& d, const TRtfFrage& f, const TRtfExportStil& stil);
// The whole document from the survey's texts and questions.
TRtfDokument FragebogenDokument(const QString& titel, const QString& anrede, const QList<TRtfFrage>& fragen,
                                const QString& abschluss, const TRtfExportStil& stil);
// Reads title, salutation, closing text and the questions of the survey open in `tf`.
bool FragebogenLesen(TTableForm& tf, QString* titel, QString* anrede, QList<TRtfFrage>* fragen, QString* abschluss);
// Writes the document to `datei` through a temporary file, so a failed write leaves an older file
// whole. False with a German message in `fehler` when it cannot be written.
bool RtfSpeichern(const TRtfDokument& dokument, const QString& datei, QString* fehler = nullptr);
// The document of the questionnaire `qdf`: read through `offen` when that module has this survey
// open, else through a module of its own (the open survey stays as it is). False with a message.
bool FragebogenAlsRtf(const QString& qdf, TTableForm* offen, const TRtfExportStil& stil, TRtfDokument* dokument,
                      QString* fehler = nullptr);
