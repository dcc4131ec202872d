// The survey the presentation programs are tested on: "umfrage.qdf" with the questions a, s, w, m,
// a few answer records and saved evaluations made by the evaluation window itself.
#pragma once
#include "auswertfixture.h"

#include <QSpinBox>
#include <QToolButton>

class PraesentTest : public AuswertTest {
protected:
    // Saves one evaluation per entry (its name, the question of feature A) as a bar chart, closes
    // the survey again with its lists back in it; the lines as saved.
    QStringList auswertungenAnlegen(const QList<QPair<QString, int>>& auswertungen, int saetze = 3) {
        umfrage(QStringLiteral("aswm"), 4);
        const QList<QList<QVariant>> alle = {{1, 2, 1, 10.5}, {2, 3, 3, 20}, {1, 4, 2, 30}, {3, 1, 1, 15}};
        for (int i = 0; i < saetze && i < alle.size(); ++i)
            sb->addRecord(alle[i]);
        TAuswertform& fenster4 = fenster(4);
        fenster4.BarBtn->click();
        QStringList zeilen;
        for (const auto& [name, frage] : auswertungen) {
            fenster4.MM1SpinEd->setValue(frage);
            // Drawn anew, so that the line carries the chart's own titles.
            fenster4.BarBtn->click();
            zeilen << fenster4.AuswertungZuText(name);
        }
        fenster4.AuswertListe = zeilen;
        EXPECT_TRUE(fenster4.AuswertListeSpeichern(fenster4.GetAuswertListeName()));
        typen = tf.MacheTypString(false);
        anzahlen = tf.GetItemcounterString();
        fenster4.SetSteuermodus(true);
        w.reset();
        tf.ImportEvaLists(true);
        tf.BefragungSchliessen();
        return zeilen;
    }
    QString typen, anzahlen;
};
