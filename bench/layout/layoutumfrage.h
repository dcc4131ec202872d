// The survey of the layout benchmarks: 499 questions of every type, blocks of two scale questions,
// comments on every seventh question, salutation and closing text, generated at `qdf` and opened
// in `tf`. `texte` receives the texts a page shows (for an anchor that lays them out again).
#pragma once
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"

#include <QStringList>

#include <cstdio>

inline bool LayoutUmfrage(const QString& qdf, TTableForm& tf, QStringList* texte = nullptr) {
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmfAFMss");
    g.fragen = 499;
    QString err;
    if (!g.Generate(qdf, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    if (!tf.FragenDBOeffnen(qdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(tf.LastError()));
        return false;
    }
    tf.CheckNeueFelder();
    tf.UpdateFrageanzahl(false);
    QStringList t;
    for (int nr = 1; nr <= 499; ++nr) {
        const QString frage = QStringLiteral("Frage %1: Wie zufrieden sind Sie mit dem Angebot und der Beratung in "
                                             "unserem Haus, gemessen an Ihren Erwartungen?").arg(nr);
        tf.updateFrage(nr, QStringLiteral("Frage"), frage);
        t << frage;
        if (nr % 10 == 9 || nr % 10 == 0) {
            tf.updateFrage(nr, QStringLiteral("Gruppe"), nr % 10 == 9 ? nr : nr - 1); // blocks of two scales
            tf.updateFrage(nr, QStringLiteral("Items"), QStringLiteral("gar nicht\r\n\r\n\r\n\r\nsehr\r\n"));
            tf.updateFrage(nr, QStringLiteral("Itemcount"), 5);
        }
        if (nr % 7 == 0) {
            const QString k = QStringLiteral("Bitte beachten Sie: dieser Abschnitt betrifft nur Kundinnen und Kunden, "
                                             "die das Angebot schon länger nutzen.");
            tf.updateFrage(nr, QStringLiteral("Kommentar"), k);
            t << k;
        }
        for (int i = 1; i <= TSurveyGenerator::ItemsFor(g.typen.at((nr - 1) % g.typen.size()), nr); ++i)
            t << QStringLiteral("Antwort %1").arg(i);
    }
    tf.SetInfo(QStringLiteral("response"),
               QStringLiteral("Liebe Teilnehmerin, lieber Teilnehmer,\r\nvielen Dank, dass Sie sich Zeit nehmen."));
    tf.SetInfo(QStringLiteral("appendix"), QStringLiteral("Vielen Dank für Ihre Teilnahme!"));
    if (texte)
        *texte = t;
    return true;
}
