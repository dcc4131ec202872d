/*
 * Turns the settings of an automatic run into plain values, and back to text for lists and files.
 * Each function depends on its arguments and, in two cases, on the disk; no state is shared
 * between them, so they can be called in any order. Bad input is handled in two ways: control
 * lists and the transition file report failure and leave the caller's list as it was, while
 * display times, picture sizes and transition styles fall back to a fixed value.
 */
#include "present/core/automat.h"

#include "common/base/textfile.h"

#include <QDir>
#include <QRegularExpression>

// Only A to Z are folded to lower case before the lookup; a capital "Ä" matches no branch and
// becomes "_". "Müller/Ä 1" therefore gives "mueller-__1". Different names can end up equal, such
// as "a b" and "a_b".
QString DateinameBereinigen(const QString& name) {
    static const QString erlaubt = QStringLiteral("1234567890abcdefghijklmnopqrstuvwxyz-_.");
    QString aus;
    for (QChar c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = c.toLower();
        if (erlaubt.contains(c))
            aus += c;
        else if (c == QLatin1Char('/'))
            aus += QLatin1Char('-');
        else if (c == QChar(0xDF))
            aus += QStringLiteral("ss");
        else if (c == QChar(0xE4))
            aus += QStringLiteral("ae");
        else if (c == QChar(0xF6))
            aus += QStringLiteral("oe");
        else if (c == QChar(0xFC))
            aus += QStringLiteral("ue");
        else
            aus += QLatin1Char('_');
    }
    return aus;
}

// The number in front keeps files apart whose cleaned names are equal. Position 0 gives "001-",
// position 999 gives "1000-". The extension is appended as passed, so it must bring its own dot.
QString AutomatDateiname(int position, const QString& name, const QString& endung) {
    return QStringLiteral("%1-%2%3").arg(position + 1, 3, 10, QLatin1Char('0')).arg(DateinameBereinigen(name), endung);
}

bool SteuerlisteLesen(const QString& ersteZeile, int quellAnzahl, QList<int>& indizes, QString* fehler) {
    QList<int> neu;
    const QStringList felder = ersteZeile.split(QLatin1Char(';'));
    for (const QString& f : felder) {
        // Empty fields are skipped, so "2;;5;" gives 2 and 5, and an empty line is a valid, empty
        // list. Order and duplicates are kept.
        if (f.trimmed().isEmpty())
            continue;
        bool ok = false;
        const int n = f.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > quellAnzahl) {
            if (fehler)
                *fehler = QStringLiteral("Die Automatikliste enthält den ungültigen Eintrag \"%1\" "
                                         "(es gibt %2 gespeicherte Auswertungen).")
                              .arg(f.left(40))
                              .arg(quellAnzahl);
            return false;
        }
        neu.append(n);
    }
    indizes = neu;
    return true;
}

QString SteuerlisteText(const QList<int>& indizes) {
    QStringList t;
    for (int i : indizes)
        t << QString::number(i);
    return t.join(QLatin1Char(';'));
}

// Only the start of the name is compared, so "abc" also finds "abcd.qsz". The results are bare
// file names without the folder.
QStringList SteuerlistenImOrdner(const QString& ordner, const QString& basisName) {
    QStringList namen;
    const QStringList alle = QDir(ordner).entryList(QDir::Files, QDir::Name);
    for (const QString& n : alle)
        if (n.startsWith(basisName, Qt::CaseInsensitive) && n.endsWith(QLatin1String(".qsz"), Qt::CaseInsensitive))
            namen << n;
    return namen;
}

QStringList AnzeigedauerEintraege() {
    return {QStringLiteral("0 s"),  QStringLiteral("2 s"),  QStringLiteral("5 s"),   QStringLiteral("10 s"),
            QStringLiteral("20 s"), QStringLiteral("30 s"), QStringLiteral("40 s"),  QStringLiteral("50 s"),
            QStringLiteral("1 min"), QStringLiteral("2 min"), QStringLiteral("5 min")};
}

// Up to six digits are taken, and the product is formed in 64 bits because 999999 min is far
// beyond an int. The result is capped at one day: "1500 min" is 90,000,000 ms and comes back as
// 86,400,000.
int AnzeigedauerMs(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("^\\s*(\\d{1,6})\\s*(s|min)\\s*$"));
    const auto m = muster.match(text);
    if (!m.hasMatch())
        return 5000;
    const qint64 n = m.captured(1).toLongLong();
    const qint64 ms = n * (m.captured(2) == QLatin1String("min") ? 60000 : 1000);
    if (ms == 0)
        return 300;
    return int(qMin<qint64>(ms, 24LL * 3600 * 1000));
}

QSize AutomatGroesse(int wahl) {
    static const QSize groessen[] = {{320, 240}, {400, 300}, {480, 360},  {640, 480},
                                     {800, 600}, {1024, 768}, {1200, 900}, {1600, 1200}};
    if (wahl >= 1 && wahl <= 8)
        return groessen[wahl - 1];
    return {640, 480};
}

// The entry at index i belongs to choice i + 1 of AutomatGroesse. The 8 here, the range check
// there and the table must change together.
QStringList AutomatGroessenTexte() {
    QStringList t;
    for (int i = 1; i <= 8; ++i)
        t << QStringLiteral("%1 x %2").arg(AutomatGroesse(i).width()).arg(AutomatGroesse(i).height());
    return t;
}

bool EffekteLesen(const QString& pfad, QList<TEffekt>& effekte) {
    QStringList zeilen;
    if (!ReadTextLines(pfad, zeilen))
        return false;
    effekte.clear();
    for (const QString& z : zeilen) {
        if (z.trimmed().isEmpty())
            continue;
        const QStringList f = z.split(QLatin1Char(';'));
        // The middle field is ignored, and value() yields an empty text where a short line lacks a
        // field.
        effekte.append({f.value(0).trimmed(), f.value(2).trimmed()});
    }
    return true;
}

int EffektStil(const QString& effekt) {
    bool ok = false;
    const int stil = effekt.trimmed().toInt(&ok);
    return ok && stil >= 0 ? stil : 0;
}
