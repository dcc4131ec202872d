/*
 * Builds one survey file with fixed contents, so that tests can expect exact figures. The
 * questions are created first, then the answer table, then the records; a free text is added last
 * because it needs the record number that addRecord returns.
 */
#include "berichtsumfrage.h"

#include "surveybuilder.h"

void BerichtsUmfrageAnlegen(const QString& qdf) {
    QStringList viele;
    for (int i = 1; i <= 25; ++i)
        viele << QStringLiteral("Wahl %1").arg(i);
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        TestFrage s{QLatin1Char('s'), 5, QStringLiteral("sehr schlecht\r\nschlecht\r\nmittel\r\ngut\r\nsehr gut")};
        s.minskala = -2;
        TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Jahre")};
        m.maxWert = 100;
        b.create(qdf, {TestFrage{QLatin1Char('a'), 3, QStringLiteral("ja\r\nnein\r\nweiß nicht"), false, 1, false, {}, 0,
                                 QStringLiteral("Gefällt es?")},
                       TestFrage{QLatin1Char('w'), 4, QStringLiteral("rot\r\ngrün\r\nblau\r\ngelb")}, s, m,
                       TestFrage{QLatin1Char('f'), 0, QString()},
                       TestFrage{QLatin1Char('a'), 25, viele.join(QStringLiteral("\r\n"))}});
        b.createAnswers();
        // twelve records
        const int a1[] = {1, 1, 2, 4, 1, 2, 1, 1, 4, 2, 1, 1};
        // Each value is a bit mask: 5 is items 1 and 3, 12 is items 3 and 4, 15 is all four.
        const int w2[] = {1, 3, 4, 5, 12, 2, 4, 4, 1, 8, 15, 6};
        const double m4[] = {3.4, 5, 5, 8, 2, 7, 7, 10, 3, 4, 6, 5};
        for (int i = 0; i < 12; ++i) {
            // The shift gives record i item i + 1 of the long list, so items 1 to 12 are chosen
            // once each.
            const qint64 ref = b.addRecord({a1[i], w2[i], 3, m4[i], QVariant(), 1 << (i % 25)}, i % 3);
            if (i % 4 == 0)
                b.addText(ref, 5, QStringLiteral("Mein Hund bellt"));
        }
    }
}
