// A survey's questions as rows of the composer's question grid: one row per question (computed
// variables left out), columns as the grid names them, items joined by ";" (ItemsVerbinden).
#pragma once
#include "catalogue/core/fragegitter.h"

class TTableForm;

// Reads the questions of the survey `qdf` through the survey database module (connected for the
// reading only). False with an error text when the survey cannot be read; the rows read so far
// stay in `zeilen`.
bool FragebogenZeilenLesen(TTableForm& tf, const QString& qdf, QList<TFrageGitter::Zeile>& zeilen,
                           QString* fehler = nullptr);
