/*
 * Converts the coupling grid to file lines and back, and formats means and result tables as text.
 * Writing and reading share the separator, its substitute and the column count, so a change to one
 * of these constants affects both directions and files already saved. Reading checks the shape of
 * the whole list before it hands over any row. The functions keep no state between calls.
 */
#include "main/eval/core/koppeldatei.h"

#include <QLocale>

namespace {

const QChar kTrenner(u'|');
const QChar kErsatz(u'\u00B0');
constexpr int kSpalten = 5;
constexpr int kKopplungen = 10;

QString Zelle(QString text) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    text.replace(kErsatz, kTrenner);
    return text;
}

} // namespace

QStringList KoppelDateiZeilen(const QList<QStringList>& zeilen) {
    QStringList aus;
    for (const QStringList& z : zeilen) {
        QStringList zellen;
        // Missing cells are written empty and cells after the fifth are left out, so every line
        // has the exact column count that KoppelDateiLesen demands.
        for (int c = 0; c < kSpalten; ++c) {
            QString t = z.value(c);
            t.replace(kTrenner, kErsatz);
            if (t == QLatin1String(" "))
                t.clear();
            zellen << t;
        }
        aus << zellen.join(kTrenner);
    }
    return aus;
}

bool KoppelDateiLesen(const QStringList& datei, int frageAnzahl, QList<QStringList>& zeilen, QString* fehler) {
    auto ablehnen = [fehler](const QString& grund) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei ist keine Liste von Kopplungen: ") + grund;
        return false;
    };
    QStringList z = datei;
    // Only blank lines at the end are forgiven; one in the middle splits into a single cell and is
    // refused below.
    while (!z.isEmpty() && z.last().trimmed().isEmpty())
        z.removeLast();
    if (z.size() > kKopplungen + 1)
        return ablehnen(QStringLiteral("sie enthält mehr als %1 Kopplungen.").arg(kKopplungen));
    // Rows are gathered here first, so a refusal halfway leaves the caller's list as it was. An
    // empty file is accepted and gives an empty list.
    QList<QStringList> neu;
    for (int i = 0; i < z.size(); ++i) {
        const QStringList zellen = z.at(i).split(kTrenner);
        if (zellen.size() != kSpalten)
            return ablehnen(QStringLiteral("Zeile %1 hat %2 statt %3 Spalten.").arg(i + 1).arg(zellen.size()).arg(kSpalten));
        QStringList zeile;
        for (const QString& c : zellen)
            zeile << Zelle(c);
        if (i > 0) {
            // Only numbers of questions this survey has.
            QStringList fragen;
            // With 20 questions, "3; 07;99;x" becomes "3;7". Index 2 exists because the column
            // count was checked above.
            for (const QString& t : zeile.at(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int nr = t.trimmed().toInt(&ok);
                if (ok && nr >= 1 && nr <= frageAnzahl)
                    fragen << QString::number(nr);
            }
            zeile[2] = fragen.join(QLatin1Char(';'));
        }
        neu << zeile;
    }
    zeilen = neu;
    return true;
}

QString KoppelMittelwert(const QList<qint32>& zaehler, int erster) {
    // The total is 64 bits wide, since 32-bit counts could overflow when added. Counts 2, 1, 1
    // with first value 1 give (2 + 2 + 3) / 4 = 1.75.
    qint64 anzahl = 0;
    double summe = 0;
    for (int k = 0; k < zaehler.size(); ++k) {
        anzahl += zaehler.at(k);
        summe += double(erster + k) * zaehler.at(k);
    }
    if (anzahl <= 0)
        return {};
    return QLocale().toString(summe / double(anzahl), 'f', 2);
}

QString TabellenText(const QList<QStringList>& zeilen) {
    QString text;
    for (const QStringList& z : zeilen) {
        QStringList zellen;
        for (QString c : z) {
            c.replace(QLatin1Char('\t'), QLatin1Char('|'));
            zellen << (c == QLatin1String(" ") ? QString() : c);
        }
        text += zellen.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}
