// Windows that show a survey's path or folder: a deep folder must not make them wider than the
// same window with a short one (a school's network drive nests surveys many folders deep).
#pragma once
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Opens a window that shows `ordner` (a folder that exists).
using PfadFensterOeffnen = std::function<std::unique_ptr<QWidget>(const QString& ordner)>;

// A folder nested as deep as on a school's network drive, below `basis`; made on the disk.
inline QString TieferOrdner(const QString& basis) {
    const QString tief = basis + QStringLiteral("/Schule/Verwaltung und Sekretariat/Befragungen 2026/"
                                                "Elternbefragung zum Ganztag/Klassen 5 bis 10");
    QDir().mkpath(tief);
    return tief;
}

// The window's minimum size once it is shown and has laid itself out.
inline QSize GezeigteMindestgroesse(QWidget& fenster) {
    fenster.show();
    QApplication::processEvents();
    QApplication::processEvents();
    return fenster.minimumSizeHint().expandedTo(fenster.minimumSize());
}

// The window opened for `tief` asks for no more room than for `kurz`, and the deep folder is
// readable whole in a tip of one of its labels.
inline void PfadWeitetNicht(const char* name, const PfadFensterOeffnen& oeffnen, const QString& kurz,
                            const QString& tief) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QWidget> mitKurzem = oeffnen(kurz);
    const QSize kurzGroesse = GezeigteMindestgroesse(*mitKurzem);
    const std::unique_ptr<QWidget> mitTiefem = oeffnen(tief);
    const QSize tiefGroesse = GezeigteMindestgroesse(*mitTiefem);
    EXPECT_LE(tiefGroesse.width(), kurzGroesse.width()) << "kurz " << kurzGroesse.width() << ", tief " << tiefGroesse.width();
    bool tipp = false;
    for (const QLabel* l : mitTiefem->findChildren<QLabel*>())
        tipp = tipp || l->toolTip().contains(QDir::toNativeSeparators(tief));
    EXPECT_TRUE(tipp) << "kein Tipp mit " << tief.toStdString();
}
