// Small helpers with which the design windows take their colours from the colour scheme, and the
// guard with which the question builder marks the changes it makes to its own controls.
#pragma once
#include "common/controls/colorscheme.h"
#include "common/controls/colorvalue.h"
#include "common/controls/textfolie.h"

#include <QPalette>
#include <QWidget>

// Paints the widget's background in `farbe`.
inline void Faerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

// A text sheet as a framed display field.
inline void FolieVorbereiten(TTextFolie* folie, const QColor& farbe) {
    Faerben(folie, farbe);
    folie->SetLeftDist(8);
    folie->SetTopDist(6);
    folie->SetRightDist(8);
}
