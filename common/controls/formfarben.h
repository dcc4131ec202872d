// Small helpers with which windows take their colours from the colour scheme.
#pragma once
#include "common/controls/colorscheme.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor FormFarbe() {
    return GetFormColor();
}
inline QColor PanelFarbe() {
    return ColorScheme[csControlBar];
}

// Paints the widget's background in `color`.
inline void Hintergrund(QWidget* w, const QColor& color) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
}
