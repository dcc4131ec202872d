// Questionnaire as rich text.
#include "main/design/rtfwiz/rtfexport.h"

#include "common/base/textfile.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <cmath>

using namespace SurveySchema;

namespace {

// A stored text as written: leading blanks and one line break at the end removed.
QString getrimmt(const QString& text) {
    QString t = text;
    int i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char(' '))
        ++i;
    t.remove(0, i);
    // Just one break goes, and trailing blanks before it stay. "\r\n" is tested first because such
    // a text also ends in "\n", and chopping one character would leave the "\r" behind.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

// Decides whether a text is written at all. Unlike getrimmt it looks past tabs and line breaks
// too, so a text of nothing but breaks counts as blank.
bool leer(const QString& t) {
    return t.trimmed().isEmpty();
}

QStringList zeilen(const QString& t) {
    // "\r\n" stands first in the pattern, so a Windows line break splits once and not twice.
    QStringList l = t.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A closing line break is no further item: "a\nb\n" gives two items and an empty text gives
    // none. One empty entry at most is dropped, so "a\n\n" keeps an empty second item.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Tab stops for n columns: 20, then alternately the box width and the column width.
QList<double> tabStops(int n, const TRtfExportStil& s) {
    static const double spaltenBreite[] = {400, 200, 130, 85};
    // TextBreite counts 96 to the inch and the stops count 72, hence the factor. The extra "-w"
    // leaves room between the box with its label and the item text.
    const double b = TextBreite(s.items, s.kasten + QStringLiteral("-w")) * 72.0 / 96.0;
    // The clamp keeps the index inside the four widths whatever the settings hold.
    const double w = spaltenBreite[std::clamp(s.spalten, 1, 4) - 1];
    QList<double> stops{20};
    // Each item uses two tabs, one before its box and one before its text. For n = 2 and 200 wide
    // columns the stops are 20, 20+b, 220+b, 220+2b and 420+2b.
    for (int i = 1; i < 2 * n + 1; ++i)
        stops << stops.last() + (i % 2 == 1 ? b : w);
    return stops;
}

// Items in c columns of r rows; row k holds the items k, k + r, k + 2r, ...
void wahlZeilen(TRtfDokument& d, const QStringList& texte, const QStringList& labels, const TRtfExportStil& s) {
    const bool tabs = s.tabulator;
    const QString c = tabs ? QStringLiteral("\t") : QStringLiteral("     ");
    const QString g = tabs ? QStringLiteral("\t") : QStringLiteral("  ");
    double breitest = 0;
    for (const QString& t : texte)
        breitest = std::max(breitest, TextBreite(s.items, t));
    // The widest text decides for the whole question, so its columns stay even. With a widest text
    // of 120 at most 3 columns fit, and a setting of 4 is then lowered to 3; a setting of 2 stays
    // 2.
    const int passend = breitest < 86 ? 4 : breitest <= 130 ? 3 : breitest <= 200 ? 2 : 1;
    const int spalten = std::max(1, std::min(s.spalten, passend));
    const int n = int(texte.size());
    // Rounded up, so the last column may be short: 7 items in 3 columns make 3 rows, holding items
    // 0 3 6, then 1 4, then 2 5. Without items there are 0 rows and nothing is written.
    const int reihen = (n + spalten - 1) / spalten;
    const QList<double> stops = tabs ? tabStops(spalten, s) : QList<double>();
    for (int k = 0; k < reihen; ++k) {
        QString zeile;
        for (int i = k; i < n; i += reihen)
            zeile += c + s.kasten + labels.value(i) + g + texte.at(i);
        d.Absatz(zeile, s.items, stops);
    }
}

} // namespace

double TextBreite(const TRtfSchrift& s, const QString& text) {
    // Measured on a picture of 96 pixels per inch, so the result does not depend on the screen.
    static const QImage geraet(1, 1, QImage::Format_RGB32);
    QFont f(s.name);
    f.setPointSizeF(s.punkte);
    f.setBold(s.fett);
    f.setItalic(s.kursiv);
    return QFontMetricsF(f, &geraet).horizontalAdvance(text);
}

QString ItemLabel(QChar typ, int i) {
    static const QString klein = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
    static const QString gross = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
    const QString& abc = typ == QLatin1Char('w') ? gross : klein;
    // Both alphabets hold 36 characters: i = 25 gives z, 26 gives 1, 35 gives 0 and 36 gives "37".
    // The index must not be negative.
    return i < abc.size() ? QString(abc.at(i)) : QString::number(i + 1);
}

void AntwortbereichSchreiben(TRtfDokument& d, const TRtfFrage& f, const TRtfExportStil& s) {
    const QString c = s.tabulator ? QStringLiteral("\t") : QStringLiteral("     ");
    QStringList texte = f.items;
    // The stored count rules, not the number of text lines: missing texts are filled up as empty
    // and surplus ones cut off, so the cases below may index up to n - 1. A negative count is
    // taken as 0.
    const int n = std::max(0, f.itemcount);
    while (texte.size() < n)
        texte << QString();
    texte = texte.mid(0, n);
    for (QString& t : texte)
        t = getrimmt(t);
    switch (f.typ.unicode()) {
    case 'a':
    case 'w': {
        QStringList labels;
        for (int i = 0; i < n; ++i)
            labels << ItemLabel(f.typ, i);
        wahlZeilen(d, texte, labels, s);
        break;
    }
    case 's': {
        // The values as on paper: from the scale's start, also above 0.
        QStringList werte;
        for (int i = 0; i < n; ++i)
            werte << QString::number(f.minSkala + i);
        // A blank second text means that just the ends of the scale are named, so all boxes go in
        // one row between the first and the last text. With minSkala 1 and n = 3 the row reads
        // first text, box 1, box 2, box 3, last text. The test for n comes first because at(1)
        // needs two entries.
        if (n >= 2 && leer(texte.at(1))) {
            QString zeile = c + texte.value(0) + QStringLiteral("   ");
            for (int i = 0; i < n; ++i)
                zeile += s.kasten + werte.at(i) + QStringLiteral("   ");
            zeile += QStringLiteral("  ") + texte.value(n - 1);
            d.Absatz(zeile, s.items);
        } else {
            wahlZeilen(d, texte, werte, s);
        }
        break;
    }
    case 'f': {
        // Counts how many "___" pieces fit into 700 pixels and uses one fewer: a piece 20 wide
        // gives q = 35 and 34 pieces. The lower bound of 1.0 keeps a font without measurable width
        // from dividing by zero.
        const int q = int(std::floor(700.0 / std::max(1.0, TextBreite(s.items, QStringLiteral("___")))));
        const QString linie = q > 1 ? QStringLiteral("___").repeated(q - 1) : QString();
        for (int i = 0; i < n; ++i)
            d.Absatz(c + linie, s.items);
        break;
    }
    case 'm':
        d.Absatz(c + QStringLiteral("_________ ") + texte.value(0), s.items);
        break;
    default:
        break;
    }
}

TRtfDokument FragebogenDokument(const QString& titel, const QString& anrede, const QList<TRtfFrage>& fragen,
                                const QString& abschluss, const TRtfExportStil& s) {
    TRtfDokument d;
    const QString p = s.tabulator ? QStringLiteral("\t") : QStringLiteral("     ");
    d.Absatz(getrimmt(titel), s.titel);
    d.Absatz(QString(), s.anrede);
    // A blank salutation is left out together with the empty paragraph after it, so no double gap
    // arises.
    if (!leer(anrede)) {
        d.Absatz(getrimmt(anrede), s.anrede);
        d.Absatz(QString(), s.anrede);
    }
    for (const TRtfFrage& f : fragen) {
        if (!leer(f.kommentar))
            d.Absatz(getrimmt(f.kommentar), s.kommentar);
        // The question text goes in last: a "%1" inside it is then no longer taken for a place
        // marker.
        d.Absatz(QStringLiteral("%1) %2").arg(f.nr).arg(getrimmt(f.frage)), s.frage);
        if (!leer(f.anleitung))
            d.Absatz(p + getrimmt(f.anleitung), s.kommentar);
        AntwortbereichSchreiben(d, f, s);
        d.Absatz(QString(), s.items);
        d.Absatz(QString(), s.items);
    }
    if (!leer(abschluss)) {
        d.Absatz(getrimmt(abschluss), s.anrede);
        d.Absatz(QString(), s.anrede);
    }
    return d;
}

bool FragebogenLesen(TTableForm& tf, QString* titel, QString* anrede, QList<TRtfFrage>* fragen, QString* abschluss) {
    if (!tf.FragenDB().isOpen())
        return false;
    *titel = tf.GetInfo(Info::header);
    *anrede = tf.GetInfo(Info::response);
    *abschluss = tf.GetInfo(Info::appendix);
    // Emptied before the query, so a failed query leaves no questions of an earlier call behind.
    fragen->clear();
    SqlQuery q(tf.FragenDB(), QStringLiteral("SELECT Nr, Kommentar, Frage, Anleitung, Typ, Itemcount, Items, Minskala "
                                             "FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr"));
    // The question count is the upper bound of Nr, so it must be up to date in tf before this
    // call.
    if (!q.exec({tf.FrageAnzahl()}))
        return false;
    while (q.next()) {
        TRtfFrage f;
        f.nr = int(q.intValue(0));
        f.kommentar = q.stringValue(1);
        f.frage = q.stringValue(2);
        f.anleitung = q.stringValue(3);
        const QString typ = q.stringValue(4);
        // A question without a type gets a blank, for which AntwortbereichSchreiben writes no
        // answer area.
        f.typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        f.itemcount = int(q.intValue(5));
        f.items = zeilen(q.stringValue(6));
        f.minSkala = int(q.intValue(7));
        fragen->append(f);
    }
    return true;
}

bool FragebogenAlsRtf(const QString& qdf, TTableForm* offen, const TRtfExportStil& stil, TRtfDokument* dokument,
                      QString* fehler) {
    const QString datei = QFileInfo(qdf).canonicalFilePath();
    TTableForm eigenes;
    TTableForm* tf = offen;
    // canonicalFilePath is empty for a file that does not exist. Without the isEmpty test two
    // missing files would compare as equal and the wrong survey would be read.
    if (!tf || datei.isEmpty() || QFileInfo(tf->GetFragebogenDateiName()).canonicalFilePath() != datei ||
        !tf->FragenDB().isOpen()) {
        tf = &eigenes;
        eigenes.SetFragebogenDateiName(qdf);
        if (!eigenes.FragenDBConnect(true)) {
            if (fehler)
                *fehler = eigenes.LastError();
            return false;
        }
        // FragebogenLesen limits its query by this count, so it is brought up to date first.
        eigenes.UpdateFrageanzahl(false);
    }
    QString titel, anrede, abschluss;
    QList<TRtfFrage> fragen;
    // *dokument is assigned after a successful read, so on failure the caller's document stays as
    // it was.
    if (!FragebogenLesen(*tf, &titel, &anrede, &fragen, &abschluss)) {
        if (fehler)
            *fehler = QStringLiteral("Der Fragebogen %1 konnte nicht gelesen werden.").arg(qdf);
        return false;
    }
    *dokument = FragebogenDokument(titel, anrede, fragen, abschluss, stil);
    return true;
}

bool RtfSpeichern(const TRtfDokument& dokument, const QString& datei, QString* fehler) {
    QString grund;
    if (WriteFileAtomically(datei, dokument.Rtf(), &grund))
        return true;
    // Both values are put in by one call, so a percent sign with a digit in the path is not
    // replaced by the reason.
    if (fehler)
        *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden:\r\n%2").arg(datei, grund);
    return false;
}
