// Cells of the option dialogs' grids, addressed as the dialogs count them: rows from 1 (the
// grid itself has no fixed row), columns from 0.
#pragma once

#include <QString>
#include <QTableWidget>

inline QString GitterZelle(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* it = grid->item(row - 1, col);
    return it ? it->text() : QString();
}

// False (nothing written) for a row outside the grid.
inline bool GitterZelleSetzen(QTableWidget* grid, int row, int col, const QString& text) {
    if (row < 1 || row > grid->rowCount())
        return false;
    QTableWidgetItem* it = grid->item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        grid->setItem(row - 1, col, it);
    }
    it->setText(text);
    return true;
}
