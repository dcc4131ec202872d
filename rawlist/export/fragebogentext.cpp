// The questionnaire description file.
#include "rawlist/export/fragebogentext.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/counting/generalnumber.h"
#include "common/surveydb/frage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Writes the question list as a delimited text file beside the data file, one heading line and
// then one line per question. The name is derived from the data file's name, so both functions
// take that name and not the description file's own.
QString FragebogenTextName(const QString& datei) {
    const QFileInfo fi(datei);
    // Only the last suffix goes: "umfrage.2.csv" gives "umfrage.2-fragebogen.txt" in the same
    // directory.
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("-fragebogen.txt"));
}

bool FragebogenTextSchreiben(const TFragenliste& fragen, const QString& fname, bool mitTypInfo, QChar trenner,
                             QString* fehler) {
    // No name means nothing to write and counts as success.
    if (fname.isEmpty())
        return true;
    QStringList zeilen;
    const QStringList kopf = mitTypInfo ? QStringList{QStringLiteral("typ"),      QStringLiteral("antworten"),
                                                      QStringLiteral("frage"),    QStringLiteral("kurztext"),
                                                      QStringLiteral("minskala"), QStringLiteral("maxskala"),
                                                      QStringLiteral("min"),      QStringLiteral("max"),
                                                      QStringLiteral("stellen"),  QStringLiteral("items")}
                                        : QStringList{QStringLiteral("frage"), QStringLiteral("kurztext"),
                                                      QStringLiteral("items")};
    zeilen << kopf.join(trenner);
    // Starts at 1, so entry 0 of the list is never written.
    for (int i = 1; i < fragen.count(); ++i) {
        const TFrage* f = fragen.at(i);
        if (!f)
            continue;
        QStringList felder;
        if (mitTypInfo)
            felder << QString(f->Typ) << QString::number(f->items);
        felder << f->FrageText << f->Kurztext;
        // Must follow the heading's order: min and max stand under "minskala" and "maxskala",
        // MinMass and MaxMass under "min" and "max".
        if (mitTypInfo)
            felder << QString::number(f->min) << QString::number(f->max) << GeneralNumber(f->MinMass)
                   << GeneralNumber(f->MaxMass) << QString::number(f->Stellen);
        // A question without items has no items field.
        if (!f->itemText.isEmpty())
            felder << f->itemText.join(QLatin1Char(';'));
        // Comes after the items were joined with ";", so they pass through CsvFeld as one field.
        for (QString& t : felder)
            t = CsvFeld(t, trenner);
        zeilen << felder.join(trenner);
    }
    TextFileOptions optionen;
    optionen.bom = true;
    return WriteTextLines(FragebogenTextName(fname), zeilen, optionen, fehler);
}
