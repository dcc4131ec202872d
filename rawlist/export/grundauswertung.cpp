// The basic count report.
#include "rawlist/export/grundauswertung.h"

#include "common/base/htmlurl.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/tableform.h"
#include "rawlist/filter/urlistfilter.h"
#include "rawlist/urlistspalte.h"

#include <algorithm>

namespace {

// Turns finished counts into styled text lines, grouped in numbered parts. GrundauswertungAufbauen
// drives it: start opens part 1, then each column except those of type z goes through frage, which
// writes the heading and has block write the lines below it. Heading and block lines end in the
// text overload of anfuegen, which opens the next part when the current one is full. The values
// come from the string ErgebnisText joins, and block takes them off in that order, so the two must
// change together. The parts live in the caller's list, whose last entry is the one being filled.
QString zeilenumbrueche(QString text) {
    for (const char* m : {"<crlf>", "<CRLF>", "<CR><LF>", "[CR][LF]"})
        text.replace(QLatin1String(m), QStringLiteral("\r\n"));
    return text;
}

// Keeps references to the form, the filter, the options and the part list, so these must outlive
// it. start has to run before frage because anfuegen writes to teile_.last(), which needs a list
// that is not empty. A part's zeichen equals the length of the text BerichtText makes of it: the
// size of every line plus 2 for its CR LF.
class Bericht {
public:
    Bericht(TTableForm& tf, const TBerichtFilter& filter, const TGrundauswertungOptionen& opt,
            QList<TBerichtTeil>& teile)
        : tf_(tf), filter_(filter), opt_(opt), layout_(opt.zaehlen.layout), teile_(teile) {}

    void start() {
        teile_.clear();
        teile_ << TBerichtTeil{};
        teilTitel(1);
    }

    void frage(const TUrlistSpalte& s, const TFrageZaehlung& z) {
        const TFrage* f = tf_.Fragenliste().value(s.FrageNr);
        // Cut to 250 characters before the markers are replaced, so the inserted breaks and tabs
        // do not count. The tab after each break puts a continued line at the first tab stop,
        // where the text of a numbered TAB heading begins.
        QString kopf = StripTextMarks(s.Kopf).left(250);
        for (const char* m : {"<crlf>", "<CRLF>", "<CR><LF>"})
            kopf.replace(QLatin1String(m), QStringLiteral("\r\n\t"));
        const QString nr = QString::number(s.FrageNr);
        switch (layout_) {
        case TZaehlLayout::CSV:
            // Without numbers the first field stays as an empty one, so the heading remains in the
            // second column, above the labels that blockZeile puts there.
            anfuegen({opt_.ohneNummern ? QString() : nr, kopf}, TBerichtStil::Frage);
            break;
        case TZaehlLayout::TAB:
            anfuegen(opt_.ohneNummern ? QStringLiteral(" ") + kopf : nr + QStringLiteral(") \t") + kopf,
                     TBerichtStil::Frage);
            break;
        case TZaehlLayout::Leerzeichen:
            anfuegen(opt_.ohneNummern ? QStringLiteral(" ") + kopf : nr + QStringLiteral(") ") + kopf,
                     TBerichtStil::Frage);
            break;
        }
        block(s, z, f);
        if (layout_ != TZaehlLayout::CSV)
            anfuegen(QString(), TBerichtStil::Zeile);
    }

private:
    // One line in the layout; in the CSV layout `felder` are joined by ";".
    void anfuegen(const QStringList& felder, TBerichtStil stil) {
        // Quoting is done per field, before the join; the text overload then takes the finished
        // line as it is and must not quote it again.
        QStringList f;
        for (const QString& t : felder)
            f << CsvFeld(t, QLatin1Char(';'));
        anfuegen(f.join(QLatin1Char(';')), stil);
    }
    void anfuegen(const QString& text, TBerichtStil stil) {
        // The first condition keeps a line longer than the limit from leaving a part that holds
        // nothing but its title. With a limit of 1000 and a title of 120 characters, a line of
        // 2000 still goes into that part, and the next line opens a new one.
        TBerichtTeil* teil = &teile_.last();
        // A full part is closed; the line begins the next one.
        if (teil->zeichen > titelZeichen_ && teil->zeichen + text.size() > opt_.TeilGrenze) {
            teilSpeichern();
            // teilSpeichern has appended to the list, so the old pointer names the closed part and
            // may even dangle after a reallocation.
            teil = &teile_.last();
        }
        teil->zeilen << TBerichtZeile{text, stil};
        teil->zeichen += text.size() + 2;
    }

    // Fills the last part, which must be freshly appended. The lines are added directly, since
    // anfuegen could start a split in the middle of the title. The size is summed up from the
    // lines at the end, so a line added here needs no counting of its own.
    void teilTitel(int n) {
        TBerichtTeil& t = teile_.last();
        t.nummer = n;
        t.zeilen << TBerichtZeile{QStringLiteral("Grundauswertung Teil %1 der Befragung:").arg(n), TBerichtStil::TeilTitel}
                 << TBerichtZeile{opt_.fbgName, TBerichtStil::Name} << TBerichtZeile{QString(), TBerichtStil::Zeile};
        if (filter_.DatumsFilterAn) {
            t.zeilen << TBerichtZeile{QStringLiteral("Datumsfilter: ") + filter_.DatumsFilterText, TBerichtStil::Filter};
            // One blank line closes the filter section. When the filter list follows, it brings
            // that line itself, so none is written between the date filter and the list.
            if (!filter_.FilterlisteHatZeilen)
                t.zeilen << TBerichtZeile{QString(), TBerichtStil::Filter};
        }
        if (filter_.FilterlisteHatZeilen) {
            QString logik = TUrlistFilter::FilterLogikText(filter_.FilterLogik);
            // BerichtText ends every line with CR LF; line ends left on this text would show up as
            // extra blank lines.
            while (logik.endsWith(QLatin1Char('\n')) || logik.endsWith(QLatin1Char('\r')))
                logik.chop(1);
            t.zeilen << TBerichtZeile{logik, TBerichtStil::Filter};
            // Starts at 1 because entry 0 is the blank line in front; the index is thus also the
            // number shown.
            for (int i = 1; i < filter_.FilterBeschreibung.size(); ++i)
                t.zeilen << TBerichtZeile{QStringLiteral("Filter %1: Merkmal ").arg(i) + filter_.FilterBeschreibung.at(i),
                                          TBerichtStil::Filter};
            t.zeilen << TBerichtZeile{QString(), TBerichtStil::Filter};
        }
        t.zeichen = 0;
        for (const TBerichtZeile& z : std::as_const(t.zeilen))
            t.zeichen += z.text.size() + 2;
        titelZeichen_ = t.zeichen;
    }

    // Opens the part after the current one. The old number is read first, because after the append
    // last() is the new part.
    void teilSpeichern() {
        const int n = teile_.last().nummer;
        teile_ << TBerichtTeil{};
        teilTitel(n + 1);
        TBerichtTeil& t = teile_.last();
        // The number goes in first and fills both %1, then the name fills %2: part 2 of "Umfrage"
        // gives "Teil 2 in der Datei: Umfrage-2.rtf", the name TeilDateiName builds for that part.
        const QString vorher = QStringLiteral("Teil %1 in der Datei: %2-%1.rtf").arg(n).arg(opt_.fbgName);
        t.zeilen << TBerichtZeile{vorher, TBerichtStil::TeilVerweis} << TBerichtZeile{QString(), TBerichtStil::TeilVerweis};
        // 4 is two line ends, one of the reference line and one of the blank line. Both lines
        // count as title, so a part holding only them is not yet regarded as filled.
        t.zeichen += vorher.size() + 4;
        titelZeichen_ = t.zeichen;
    }

    // A block line: label and value in the layout; `summe` marks a total value.
    void blockZeile(const QString& label, const QString& wert, bool summe, TBerichtStil stil) {
        // Markers become real breaks before the label is cut, so "<crlf>" counts as two characters
        // and the cut cannot leave half a marker.
        const QString l = zeilenumbrueche(label);
        switch (layout_) {
        case TZaehlLayout::CSV: {
            QStringList felder{QString(), l.left(54)};
            // ProzentText puts "|" before the percentage in this layout, so "5|10.00%" becomes two
            // fields. A total has no percentage and gets an empty field instead, which gives both
            // kinds of line four fields.
            felder << wert.split(QLatin1Char('|'));
            if (summe)
                felder << QString();
            anfuegen(felder, stil);
            break;
        }
        case TZaehlLayout::TAB:
            // The tab after a total stands for the one ProzentText puts before a percentage, so
            // item and total lines have the same number of tabs.
            anfuegen(QLatin1Char('\t') + l.left(54) + QLatin1Char('\t') + wert + (summe ? QStringLiteral("\t") : QString()),
                     stil);
            break;
        case TZaehlLayout::Leerzeichen:
            // The label is cut and padded to 56 characters, then come 2 blanks and the value
            // padded to 19, together 77. A value longer than 19 is not cut and makes the line
            // longer.
            anfuegen(l.left(56).rightJustified(56, QLatin1Char(' ')) + QStringLiteral("  ") +
                         (summe ? wert + QString(10, QLatin1Char(' ')) : wert).rightJustified(19, QLatin1Char(' ')),
                     stil);
            break;
        }
    }

    void freieTexte(const TUrlistSpalte& s) {
        for (const QString& z : textZeilen(s.FrageNr)) {
            switch (layout_) {
            case TZaehlLayout::CSV:
                anfuegen({QString(), QStringLiteral("- ") + z}, TBerichtStil::FreiText);
                break;
            case TZaehlLayout::TAB:
                anfuegen(QStringLiteral("\t- ") + z, TBerichtStil::FreiText);
                break;
            case TZaehlLayout::Leerzeichen:
                anfuegen(QStringLiteral("    - ") + z, TBerichtStil::FreiText);
                break;
            }
        }
    }

    // The free texts of the records the filters keep, without their record-number lines.
    QStringList textZeilen(int nr) {
        QStringList r;
        for (const QString& z : SplitLines(tf_.HoleFreieAntworten(nr, true, true)))
            if (!z.left(4).contains(QLatin1Char('[')))
                r << z;
        return r;
    }

    // Counts equal texts regardless of case. Sorting brings equal ones together, so comparing with
    // the last entry is enough; as the sort is stable, the spelling that came first becomes the
    // label. "Ja", "nein", "ja" gives "Ja" with 2 and "nein" with 1.
    void gezaehlteTexte(const TUrlistSpalte& s) {
        QStringList texte = textZeilen(s.FrageNr);
        std::stable_sort(texte.begin(), texte.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QList<QPair<QString, qint64>> gezaehlt;
        for (const QString& t : std::as_const(texte)) {
            if (!gezaehlt.isEmpty() && gezaehlt.last().first.compare(t, Qt::CaseInsensitive) == 0)
                ++gezaehlt.last().second;
            else
                gezaehlt << qMakePair(t, qint64(1));
        }
        // The percentages refer to the number of text lines, not to records; in the example above
        // "Ja" has 2 of 3, which is 66.67 %.
        const qint64 summe = texte.size();
        for (const auto& [text, n] : std::as_const(gezaehlt))
            blockZeile(text, QString::number(n) + ProzentText(n, summe, layout_), false, TBerichtStil::Zeile);
    }

    // `text` goes in front of the pointer: "Textantworten " for the other answer of a choice
    // question, empty for a question that is free text as a whole.
    void verweis(const QString& text) {
        switch (layout_) {
        case TZaehlLayout::CSV:
            anfuegen({QString(), text + QStringLiteral("s. Datei: ") + QLatin1Char(' ') + opt_.FreieName},
                     TBerichtStil::Verweis);
            break;
        case TZaehlLayout::TAB:
            anfuegen(QLatin1Char('\t') + text + QStringLiteral("s. Datei: ") + QLatin1Char(' ') + opt_.FreieName,
                     TBerichtStil::Verweis);
            break;
        case TZaehlLayout::Leerzeichen:
            anfuegen(QStringLiteral("    ") + text + QStringLiteral("s. Datei ") + QLatin1Char(' ') + opt_.FreieName,
                     TBerichtStil::Verweis);
            break;
        }
    }

    void block(const TUrlistSpalte& s, const TFrageZaehlung& z, const TFrage* f) {
        // The results form a queue. Each naechstes() uses up one field, so every field
        // ErgebnisText writes has to be taken here in the same order, even when its line is not
        // shown.
        QStringList felder = ErgebnisText(z, opt_.zaehlen).split(QLatin1Char(';'));
        auto naechstes = [&]() { return felder.isEmpty() ? QString() : felder.takeFirst(); };
        const QChar typ = s.Art;
        const auto Z = TBerichtStil::Zeile;
        const auto S = TBerichtStil::Statistik;
        switch (typ.unicode()) {
        case 'A':
        case 'a':
        case 's':
        case 'w': {
            QStringList items;
            // GrundauszaehlungRechnen takes the item count of a list answer from the same
            // ListenAuswahl, so label p belongs to count p.
            if (typ == QLatin1Char('A') && f)
                items = ListenAuswahl(*f);
            else
                tf_.LiesItems(s.FrageNr, items, false);
            const bool ohneMitte = typ == QLatin1Char('s') && f && f->noCenter;
            const int minSkala = f ? f->MinSkala : 0;
            const bool absteigend = typ == QLatin1Char('s') && z.absteigend;
            // One line per item the count has, labelled with its item text; a descending scale's
            // lines run from its highest value down, as its items are stored.
            for (int p = 0; p < z.itemAnzahl; ++p) {
                // value() gives an empty label when there are fewer texts than counted items; the
                // line with its count still appears.
                QString label = items.value(p);
                // The longer arrow comes first: searching "Ja --> 5" for "->" first would cut it
                // to "Ja -" instead of "Ja ".
                for (const char* pfeil : {"-->", "->"}) {
                    const qsizetype i = label.indexOf(QLatin1String(pfeil));
                    if (i >= 0)
                        label.truncate(i);
                }
                // Taken before the skip below; otherwise the count of the hidden middle would move
                // to the next item and shift all later values. The hidden count is still part of
                // the total.
                const QString wert = naechstes();
                if (ohneMitte && SkalenWertAnStelle(minSkala, z.itemAnzahl, absteigend, p) == 0)
                    continue;
                blockZeile(label.trimmed(), wert, false, Z);
            }
            // As an own category the records without answer stand among the items with a
            // percentage; otherwise they follow the totals as a plain number. ErgebnisText moves
            // its field by the same option.
            if (opt_.zaehlen.OhneAntwort)
                blockZeile(QStringLiteral("ohne Antwort"), naechstes(), false, Z);
            // Only a ruled line for the eye; in the CSV layout it would be a row of data.
            if (layout_ != TZaehlLayout::CSV)
                blockZeile(QStringLiteral("____________"), QStringLiteral("______________"), false, Z);
            if (typ == QLatin1Char('w')) {
                // A record can choose several items, so there are two totals: all choices made,
                // then the records that answered.
                blockZeile(QStringLiteral("Nennungen (Mehrfachwahl möglich!)"), naechstes(), true, Z);
                blockZeile(QStringLiteral("geantwortet haben"), naechstes(), true, Z);
            } else {
                blockZeile(QStringLiteral("Summe"), naechstes(), true, Z);
            }
            if (!opt_.zaehlen.OhneAntwort)
                blockZeile(QStringLiteral("ohne Antwort"), naechstes(), true, Z);
            // Taken in any case to keep the queue in step, but shown only when there are faulty
            // records.
            const QString fehler = naechstes();
            if (fehler != QLatin1String("0"))
                blockZeile(QStringLiteral("fehlerhafte Datensätze"), fehler, true, Z);
            if (typ == QLatin1Char('s')) {
                blockZeile(QStringLiteral("Mittelwert"), naechstes(), true, S);
                blockZeile(QStringLiteral("Median"), naechstes(), true, S);
            }
            if (f && f->Sonstiges) {
                if (opt_.FreieTexte)
                    freieTexte(s);
                else
                    verweis(QStringLiteral("Textantworten "));
            }
            break;
        }
        case 'm':
        case 'M': {
            blockZeile(QStringLiteral("Antworten"), naechstes(), true, Z);
            blockZeile(QStringLiteral("ohne Antwort"), naechstes(), true, Z);
            const QString fehler = naechstes();
            if (fehler != QLatin1String("0"))
                blockZeile(QStringLiteral("fehlerhafte Datensätze"), fehler, true, S);
            for (const char* l : {"Minimum", "Maximum", "Mittelwert", "Median"})
                blockZeile(QString::fromUtf8(l), naechstes(), true, S);
            break;
        }
        case 'f':
        case 'F':
            // A dropdown's texts are counted like items, whether or not free texts are to be
            // listed.
            if (f && f->Dropdown)
                gezaehlteTexte(s);
            else if (opt_.FreieTexte)
                freieTexte(s);
            else
                verweis(QString());
            break;
        // Other types keep their heading and get no lines below it.
        default:
            break;
        }
    }

    TTableForm& tf_;
    const TBerichtFilter& filter_;
    const TGrundauswertungOptionen& opt_;
    TZaehlLayout layout_;
    QList<TBerichtTeil>& teile_;
    // Size of the current part's title, including the reference to the previous part. anfuegen
    // compares with it to see whether the part has any content yet.
    qint64 titelZeichen_ = 0;
};

} // namespace

bool GrundauswertungAufbauen(TTableForm& tf, const QList<TUrlistSpalte>& spalten,
                             const QList<TFrageZaehlung>& zaehlungen, const TBerichtFilter& filter,
                             const TGrundauswertungOptionen& optionen, QList<TBerichtTeil>& teile, QString* fehler) {
    Bericht b(tf, filter, optionen, teile);
    b.start();
    TProgressScope fortschritt(QStringLiteral("Grundauswertung"), spalten.size());
    // Counts are matched to columns by position. Should the lists differ in length, the surplus of
    // the longer one is ignored.
    for (int k = 0; k < spalten.size() && k < zaehlungen.size(); ++k) {
        // The texts of an other answer stand in the block of its choice question.
        if (spalten.at(k).Art != QLatin1Char('z'))
            b.frage(spalten.at(k), zaehlungen.at(k));
        // Stepped for skipped columns too, so the progress reaches spalten.size().
        if (!fortschritt.step(k + 1)) {
            if (fehler)
                *fehler = QStringLiteral("Die Grundauswertung wurde abgebrochen.");
            return false;
        }
    }
    return true;
}

QString BerichtText(const TBerichtTeil& teil) {
    QStringList zeilen;
    for (const TBerichtZeile& z : teil.zeilen)
        zeilen << z.text;
    // The last line gets a CR LF as well, which matches the 2 characters per line counted in
    // zeichen.
    return zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
