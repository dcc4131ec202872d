// Small helpers with which the design windows take their colours from the colour scheme, and the
// guard with which the question builder marks the changes it makes to its own controls.
#pragma once
#include "common/controls/colorscheme.h"
#include "common/controls/colorvalue.h"
#include "common/controls/textfolie.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPalette>
#include <QWidget>

// Paints the widget's background in `farbe`.
inline void Faerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

// A text sheet drawn as a display field: a thin frame around its text.
class TRahmenFolie : public TTextFolie {
public:
    using TTextFolie::TTextFolie;

protected:
    void paintEvent(QPaintEvent* event) override {
        TTextFolie::paintEvent(event);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A text sheet as a display field in `farbe`.
inline void FolieVorbereiten(TTextFolie* folie, const QColor& farbe) {
    Faerben(folie, farbe);
    folie->SetLeftDist(8);
    folie->SetTopDist(6);
    folie->SetRightDist(8);
}

// A grid in the scheme's striped colours with its highlight colour.
inline void GitterFaerben(QAbstractItemView* grid) {
    grid->setAlternatingRowColors(true);
    QPalette gp = grid->palette();
    gp.setColor(QPalette::Base, ColorScheme[csGridCell]);
    gp.setColor(QPalette::AlternateBase, ColorScheme[csGridOddRow]);
    gp.setColor(QPalette::Highlight, ColorScheme[csGridHighlight]);
    gp.setColor(QPalette::HighlightedText, Qt::black);
    grid->setPalette(gp);
}
