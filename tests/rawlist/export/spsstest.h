// The statistics syntax export as its tests drive it: one export with the statistics preset's
// coding, the syntax run by PSPP with further commands, and PSPP's tables read back.
#pragma once
#include "common/xlsx/csvzeilen.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/export/grundzaehlung.h"
#include "rawlist/export/spssexport.h"
#include "rawlist/urlistmodell.h"
#include "tests/rawlist/export/exporttest.h"

#include <QRegularExpression>

#include <utility>

// One way of exporting.
struct SpssFall {
    const char* name;
    bool separate = true;
    bool kopf = false;
    bool nr = false, zeit = false;
    bool frei = true;
    QString quote;
    QChar trenner = QLatin1Char(';');
    bool ohneOffene = false;
};

// The tables of a PSPP run in CSV form: "Table: <title>" followed by its rows up to an empty line.
inline QMap<QString, QList<QStringList>> tabellen(const QByteArray& ausgabe) {
    QMap<QString, QList<QStringList>> t;
    QString titel;
    for (const QString& z : QString::fromUtf8(ausgabe).split(QLatin1Char('\n'))) {
        if (z.startsWith(QStringLiteral("Table: "))) {
            titel = z.mid(7).trimmed();
            continue;
        }
        if (z.trimmed().isEmpty()) {
            titel.clear();
            continue;
        }
        if (!titel.isEmpty())
            t[titel] << TCsvZeilenLeser::Felder(z.trimmed().toUtf8(), ',');
    }
    return t;
}

// PSPP's table of value labels (variable, value, label; the variable named only on its first row):
// each variable's values and labels in the order PSPP lists them.
inline QMap<QString, QList<std::pair<QString, QString>>> wertLabels(const QMap<QString, QList<QStringList>>& t) {
    QMap<QString, QList<std::pair<QString, QString>>> labels;
    QString variable;
    for (const QStringList& zeile : t.value(QStringLiteral("Value Labels"))) {
        if (zeile.size() < 3 || zeile.at(1) == QLatin1String("Value"))
            continue;
        if (!zeile.at(0).isEmpty())
            variable = zeile.at(0);
        labels[variable] << std::pair{zeile.at(1), zeile.at(2)};
    }
    return labels;
}

class SpssTest : public ExportTest {
protected:
    // Exports with the statistics preset's coding and writes the syntax; returns the syntax file.
    QString exportieren(const SpssFall& f, bool filter, TUrlistModell& m) {
        TUrlistAnzeige anz;
        anz.Darstellung = TAntwortDarstellung::Zahl;
        anz.Buchstaben = false;
        anz.FreiEinbetten = f.frei;
        anz.separate = f.separate;
        anz.DatensatzNr = f.nr;
        anz.Zeit = f.zeit;
        anz.Dezimalpunkt = true;
        EXPECT_TRUE(m.Fuellen(&tf, anz));
        QDir().mkpath(path(QStringLiteral("export")));
        TDatenSichernOptionen opt;
        opt.fname = path(QStringLiteral("export/umfrage's daten.asc"));
        opt.Zieltrenner = f.trenner;
        opt.TextSeparator = f.quote;
        opt.ohneUeberschrift = !f.kopf;
        opt.mitFilter = filter;
        opt.bom = false;
        const QString auswahl(m.columnCount() - 1, QLatin1Char('+'));
        const TDatenSichernErgebnis e = DatenSichern(m.Daten(), auswahl, opt, &tf);
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        QString fehler;
        EXPECT_TRUE(SPSSExport(m.Daten(), auswahl, opt, e, f.ohneOffene, tf, &fehler)) << fehler.toStdString();
        return TExport2SPSSForm::SPSSfilename(opt.fname);
    }
    // Runs the syntax with further commands; the output (CSV tables).
    QByteArray pspp(const QString& sps, const QString& weiter) {
        const QString lauf = path(QStringLiteral("lauf.sps"));
        writeFile(QStringLiteral("lauf.sps"), readFile(sps) + weiter.toUtf8());
        const ToolResult r = runTool(QStringLiteral("pspp"), {QStringLiteral("-O"), QStringLiteral("format=csv"), lauf});
        EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
        const QString alles = QString::fromUtf8(r.out + r.err);
        EXPECT_FALSE(alles.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << alles.toStdString();
        EXPECT_FALSE(alles.contains(QStringLiteral("warning"), Qt::CaseInsensitive)) << alles.toStdString();
        return r.out;
    }
};
