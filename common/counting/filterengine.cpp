// Filter engine: filter records, the record test on answer columns, the filter list file and the
// filter grid data.
#include "common/counting/filterengine.h"

#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/counting/countcore.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>
#include <QLocale>

#include <bit>

// ------------------------------------------------------------------------------------ the grid

void TFilterGrid::SetRowCount(int n) {
    // A negative count becomes 0. New rows start as empty lists and grow only when SetCell writes
    // to them, so a row list may be shorter than the column count.
    rows_ = std::max(0, n);
    while (cells_.size() < rows_)
        cells_.append(QStringList());
    while (cells_.size() > rows_)
        cells_.removeLast();
}

// Only the column bound and the widths follow the new count, and the row lists are left as they
// are. Added columns get width 64. ColWidths may be indexed only after this call, as
// FilterGridInit does.
void TFilterGrid::SetColCount(int n) {
    cols_ = std::max(0, n);
    while (ColWidths.size() < cols_)
        ColWidths.append(64);
    while (ColWidths.size() > cols_)
        ColWidths.removeLast();
}

// A cell inside the grid that was never written reads as an empty string, because value() accepts
// an index past the end of a short row list.
QString TFilterGrid::Cell(int col, int row) const {
    if (row < 0 || row >= rows_ || col < 0)
        return {};
    return cells_.at(row).value(col);
}

// Positions outside the current size are ignored without a message, so the counts must be set
// before the cells are filled.
void TFilterGrid::SetCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return;
    QStringList& r = cells_[row];
    // Pads a short row up to the wanted column. Writing column 4 of an empty row first appends
    // five empty strings.
    while (r.size() <= col)
        r.append(QString());
    r[col] = text;
}

// ------------------------------------------------------------------------------------- helpers

namespace {

// Falls back to the global form, which may be null as well. The callers therefore test the result
// before they use it.
TTableForm* modul(TTableForm* tf) { return tf ? tf : TableForm; }

// Item n (from 1) of a ';'-line; an empty item between separators reads as one blank.
QString feld(const QString& line, int n) {
    // In "R12;;w;o;f" item 2 is empty between separators and comes back as " ", while item 6 does
    // not exist and comes back empty. Readers can so tell an empty filter from a missing item.
    // They turn the " " back into an empty filter themselves.
    const QStringList parts = line.split(QLatin1Char(';'));
    if (n < 1 || n > parts.size())
        return {};
    const QString& s = parts.at(n - 1);
    if (s.isEmpty() && n < parts.size())
        return QStringLiteral(" ");
    return s;
}

// Finds the list index for a reference such as "R12" by a linear search, or gives -1 when the "R"
// is absent, the rest is no whole number or no question has that number. The search starts at 1,
// like the other loops over the question list, and the first hit wins.
int frageNrVonRef(const TFragenliste& liste, const QString& ref) {
    if (!ref.startsWith(QLatin1Char('R')))
        return -1;
    bool ok = false;
    const int r = ref.mid(1, 40).trimmed().toInt(&ok);
    if (!ok)
        return -1;
    for (int i = 1; i < liste.count(); ++i)
        if (liste[i]->RefNrQ == r)
            return i;
    return -1;
}

// Empty text counts as the number 0 and not as an error, so the filter ".. 5" gives the range 0 to
// 5.
bool zahlLesen(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    return LiesZahl(t, out);
}

// A two-digit year lies in the hundred years that begin 50 years before the current year.
QDate zweistelligesJahr(const QDate& d) {
    // Worked for the current year 2030: the threshold is 1980 and its century 1900. The digits 85
    // give 1985, which stays. The digits 12 give 1912, which lies below 1980 and becomes 2012. The
    // result thus falls in 1980 to 2079.
    const int schwelle = QDate::currentDate().year() - 50;
    int jahr = schwelle - schwelle % 100 + d.year() % 100;
    if (jahr < schwelle)
        jahr += 100;
    return QDate(jahr, d.month(), d.day());
}

// Tries the formats in order and takes the first that yields a valid date, with the user's locale
// ahead of the fixed ones. Only a format with a two-digit year goes through zweistelligesJahr.
// When nothing fits, the result is an invalid date.
QDate datumLesen(const QString& text) {
    const QString t = text.trimmed();
    const QLocale loc;
    for (const QString& fmt : {loc.dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yyyy"),
                               QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yy"),
                               QStringLiteral("d.M.yy")}) {
        const QDate d = QDate::fromString(t, fmt);
        if (d.isValid())
            return fmt.contains(QStringLiteral("yyyy")) || !fmt.contains(QStringLiteral("yy")) ? d
                                                                                                 : zweistelligesJahr(d);
    }
    return {};
}

// The two dates of a date filter "start-ende"; dates that hold "-" themselves split at the middle one.
void datumsBereich(const QString& filter, QDate& von, QDate& bis) {
    // With one separator between two dates of equal form, the number of "-" is odd.
    // "2024-01-01-2024-12-31" holds five, so the loop runs three times and splits at the third.
    // "01.01.2024-31.12.2024" holds one and splits there. None or an even number gives two invalid
    // dates, and FilterTesten then lets no record pass this filter.
    const qsizetype n = filter.count(QLatin1Char('-'));
    if (n < 1 || n % 2 == 0) {
        von = bis = QDate();
        return;
    }
    qsizetype pos = -1;
    for (qsizetype k = 0; k <= n / 2; ++k)
        pos = filter.indexOf(QLatin1Char('-'), pos + 1);
    von = datumLesen(filter.left(pos));
    bis = datumLesen(filter.mid(pos + 1));
}

// The day of a free text that starts with year-month-day joined by "-".
QDate textDatum(const QString& text) {
    // Only the leading digits of the third part are read as the day, so text may follow the date.
    // "2024-03-05;note" gives 5 March 2024, which matters because FilterTexteLaden turns line
    // breaks into ";". Fewer than three parts, or a part without a number, gives an invalid date.
    const QStringList p = text.trimmed().split(QLatin1Char('-'));
    if (p.size() < 3)
        return {};
    bool a = false, b = false, c = false;
    const int y = p.at(0).trimmed().toInt(&a);
    const int m = p.at(1).trimmed().toInt(&b);
    QString dd = p.at(2).trimmed();
    qsizetype k = 0;
    while (k < dd.size() && dd.at(k).isDigit())
        ++k;
    const int d = dd.left(k).toInt(&c);
    if (!a || !b || !c)
        return {};
    return QDate(y, m, d);
}

// k counts from 1 and must not exceed the length of FilterItemZeichen for the lettered types,
// since at() does not check for a missing character. FilterRecordsErstellen limits k accordingly.
// A missing item text reads as empty.
QString itemLabel(const TFrage& f, int k) {
    const QString text = f.itemText.value(k - 1);
    switch (f.Typ.unicode()) {
    case 'a': return QLatin1Char('(') + FilterItemZeichen.at(k - 1) + QLatin1Char(')') + text;
    case 'w':
        return QLatin1Char('(') + FilterItemZeichen.toLower().at(k - 1) + QLatin1Char(')') + text;
    case 'A': return QStringLiteral("(%1) ").arg(k) + text;
    case 's':
        // A scale that starts at or below zero shows its real value: with min -2, position 1 is
        // labelled (-2) and position 3 is labelled (0). A scale with min 1 to 9 shows the position
        // itself, and other scales show no number.
        if (f.min >= -9 && f.min <= 0)
            return QStringLiteral("(%1) ").arg(k + f.min - 1) + text;
        if (f.min >= 1 && f.min <= 9)
            return QStringLiteral("(%1) ").arg(k) + text;
        return text;
    default: return text;
    }
}

// The four texts are passed in one arg() call so that they are inserted together. With chained
// calls, a "%3" inside the user's filter text would be taken for a placeholder and replaced.
QString langeZeile(const TFrage& f) {
    return QStringLiteral("R%1;%2;%3;%4;%5")
        .arg(f.RefNrQ)
        .arg(f.Filter, f.FilterAn ? QStringLiteral("w") : QStringLiteral("f"), QString(f.FilterTyp),
             f.FilterNichtSpeichern ? QStringLiteral("w") : QStringLiteral("f"));
}

// The question type has to be checked with the code, because for free text the same digits 1 to 3
// select a date range or a text search and not a group.
bool isGruppe(const TFilterRec& r, const TFilterProfil& p) {
    return p.Gruppen && (r.Typ == QLatin1Char('a') || r.Typ == QLatin1Char('s')) && r.FilterTyp >= QLatin1Char('1') &&
           r.FilterTyp <= QLatin1Char('3');
}

// True when a part of the accepted texts occurs in the record's text (case-sensitive).
bool textTrifft(const TFilterRec& r, const QString& text, const TFilterProfil& p) {
    // Blank parts are skipped because every text contains the empty string: without this, a filter
    // such as "red||blue" would accept any answer. Parts shorter than the profile's minimum length
    // are ignored too.
    if (text.isEmpty())
        return false;
    for (const QString& t : r.Texte)
        if (t.size() >= p.MindestTextLaenge && !t.trimmed().isEmpty() && text.contains(t))
            return true;
    return false;
}

// True when the answer v matches a single-choice or scale filter.
bool trifft(const TFilterRec& r, double v) {
    // The two types store answers differently. A single choice is compared as a bit, so with Maske
    // 5 (items 1 and 3) the value 4 matches item 3. A scale holds the position, so with the same
    // Maske the value 3 matches and 4 does not. The range check keeps the shift inside 32 bits,
    // and a value that is no whole number never matches.
    std::int64_t w = 0;
    if (!CountCore::toWhole(v, w))
        return false;
    if (r.Typ == QLatin1Char('a'))
        return (std::uint32_t(std::uint64_t(w)) & r.Maske) != 0;
    return w >= 1 && w <= 32 && (r.Maske >> (w - 1) & 1u);
}

} // namespace

namespace {

// Row r of the grid's column 0 marked "-" when record r is rejected.
void gridMarkieren(TFilterGrid* grid, const std::vector<std::uint8_t>& accepted) {
    if (!grid)
        return;
    // Row 0 is the header, so entry i belongs to row i + 1 and the shorter of the two lengths
    // limits the loop.
    const std::size_t n = std::min<std::size_t>(accepted.size(), std::size_t(std::max(0, grid->RowCount() - 1)));
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i) + 1;
        QString c = grid->Cell(0, row);
        // An earlier marker is taken off first, so applying the filters repeatedly does not pile
        // up "-" signs.
        if (c.startsWith(QLatin1Char('-')))
            c.remove(0, 1);
        if (!accepted[i])
            c.prepend(QLatin1Char('-'));
        grid->SetCell(0, row, c);
    }
}

} // namespace

QString FilterTypText(QChar code) {
    switch (code.unicode()) {
    case 'o': return QStringLiteral("oder");
    case 'u': return QStringLiteral("und");
    case 'x': return QStringLiteral("xoder");
    case 'n': return QStringLiteral("nicht");
    case 'i': return QStringLiteral("identisch");
    case '1': return QStringLiteral("Zeitraum");
    default: return QStringLiteral(" -- ");
    }
}

QString FilterZeileLang(const TFrage& f) {
    return langeZeile(f);
}

QDate FilterTextDatum(const QString& text) {
    return textDatum(text);
}

// Counterpart of FilterTypText for single choice and scale questions. Both are needed because the
// code '1' stands for a group here and for "Zeitraum" there. FilterGridInit picks one by the
// question type.
QString FilterGruppenText(QChar code) {
    switch (code.unicode()) {
    case '1': return QStringLiteral("oder[Gruppe 1]");
    case '2': return QStringLiteral("oder[Gruppe 2]");
    case '3': return QStringLiteral("oder[Gruppe 3]");
    default: return QStringLiteral(" -- ");
    }
}

// --------------------------------------------------------------------------------- filter records

bool FilterRecordsErstellen(const TFragenliste& liste, QList<TFilterRec>& recs, QStringList* beschreibung,
                            QString* error, const TFilterProfil& p) {
    // The records are built anew, whereas description lines are appended to what the caller's list
    // already holds. Each active filter adds one record and, if wanted, one line, in question
    // order.
    recs.clear();
    for (int i = 1; i < liste.count(); ++i) {
        const TFrage& f = *liste[i];
        // An empty filter text is no filter, whether switched on or not.
        if (!f.FilterAn || f.Filter.isEmpty())
            continue;
        TFilterRec r;
        r.FrageNr = i;
        // The record carries the type that ZaehlTyp returns, and FilterTesten goes by that one.
        // The switch below goes by the question's own type.
        r.Typ = FrageTyp::ZaehlTyp(f.Typ);
        r.FilterTyp = f.FilterTyp;
        r.RefNrQ = f.RefNrQ;
        QString D = p.BeschreibungMitKurztext ? f.Kurztext + QStringLiteral(" [") : QStringLiteral("[");
        bool mitNummer = true;
        switch (f.Typ.unicode()) {
        case 'f':
        case 'F': {
            r.Text = f.Filter;
            r.Texte = f.Filter.split(QLatin1Char('|'));
            QString t = f.Filter;
            t.replace(QLatin1Char('|'), QLatin1Char(','));
            const bool datum = f.FilterTyp == QLatin1Char('1') || f.FilterTyp == QLatin1Char('2');
            // Under this profile rule both date codes become '1'. Otherwise code '3' or more than
            // two characters of filter text makes it a text search. Shorter text with another code
            // keeps that code, and FilterTesten then runs no text comparison for an f record.
            if (f.Typ == QLatin1Char('f') && p.FreitextMitText) {
                // A date field's filter is its range, whatever type the reading left it.
                if (datum || f.Datumsfeld > 0)
                    r.FilterTyp = QLatin1Char('1');
                else if (f.FilterTyp == QLatin1Char('3') || t.size() > 2)
                    r.FilterTyp = QLatin1Char('3');
            }
            // Date bounds are parsed once here, so the test of each record only compares dates.
            if (f.Typ == QLatin1Char('f') && (r.FilterTyp == QLatin1Char('1') || r.FilterTyp == QLatin1Char('2')))
                datumsBereich(f.Filter, r.Von, r.Bis);
            D += t + QStringLiteral("  ");
            break;
        }
        case 'a':
        case 's':
        case 'w': {
            const QString& zeichen = f.Typ == QLatin1Char('s') ? FilterSkalenZeichen : FilterItemZeichen;
            // Replaces the default mask, which accepts every item, before the chosen items are
            // added.
            r.Maske = 0;
            // The mask has 32 bits, so of the 36 item characters only A to Z and 1 to 6 can be
            // used. A scale stops at ten positions, the tenth written as "0". The filter "AC" sets
            // bits 0 and 2, which makes Maske 5.
            const int n = std::min<int>({f.items, 32, int(zeichen.size())});
            for (int k = 1; k <= n; ++k) {
                if (!f.Filter.contains(zeichen.at(k - 1)))
                    continue;
                r.Maske |= 1u << (k - 1);
                D += itemLabel(f, k) + QStringLiteral(" / ");
            }
            break;
        }
        default: {
            D = QStringLiteral(" [") + f.Filter + QStringLiteral("  ");
            mitNummer = p.BeschreibungMitKurztext;
            // A range is recognised by two dots and a blank. "10.. 20" gives the bounds 10 and 20,
            // as the blank left in front of the second number is trimmed away. A single number
            // such as "5" becomes both bounds and accepts only 5.
            const qsizetype dots = f.Filter.indexOf(QStringLiteral(".. "));
            bool ok;
            if (dots >= 0)
                ok = zahlLesen(f.Filter.left(dots), r.Unten) && zahlLesen(f.Filter.mid(dots + 2), r.Oben);
            else
                ok = zahlLesen(f.Filter, r.Unten) && zahlLesen(f.Filter, r.Oben);
            // One unreadable bound gives up the whole set, so that a caller cannot filter with
            // only some of the active filters.
            if (!ok) {
                if (error)
                    *error = QStringLiteral("Ungültiger Filter: \"%1\" (Frage %2)").arg(f.Filter).arg(i);
                recs.clear();
                return false;
            }
            break;
        }
        }
        recs.append(r);
        if (beschreibung) {
            // Each description ends in a two-character filler whose first character becomes the
            // closing bracket. "Age [(A)yes / " turns into "Age [(A)yes ] ", and "[10.. 20  " into
            // "[10.. 20] ". A new description branch must keep such a filler at its end.
            if (D.size() >= 2)
                D[D.size() - 2] = QLatin1Char(']');
            beschreibung->append(mitNummer ? QString::number(i) + QStringLiteral(" - ") + D : D);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------- record test

void FilterTesten(const QList<TFilterRec>& recs, int logik, const AnswerColumns& daten, const QStringList& felder,
                  const QList<FreiTextMap>& texte, const std::vector<std::int64_t>& refNrA,
                  std::vector<std::uint8_t>& accepted, const TFilterProfil& p) {
    const std::size_t rows = daten.rowCount();
    // All records start as accepted, and that is already the result when there are no filters.
    accepted.assign(rows, 1);
    if (recs.isEmpty())
        return;
    const int n = int(recs.size());
    std::vector<const AnswerColumn*> cols(std::size_t(n), nullptr);
    // Position k links recs, felder, texte and cols, so these lists must keep the same order. A
    // field without a column leaves a null pointer, which is read as a missing answer below.
    for (int k = 0; k < n; ++k)
        cols[std::size_t(k)] = daten.column(felder.value(k));
    // Group filters of single choice and scale with the same code form one test: it passes when
    // any of them matches. Test nSlots: one per ungrouped filter, one per group in use.
    std::vector<int> slotOf(static_cast<std::size_t>(n));
    // Example: a single choice filter with code '1', a scale filter with code '1' and a number
    // filter get the slots 0, 0 and 1, so nSlots is 2.
    int nSlots = 0;
    // Indexed by the group digit 1 to 3, so entry 0 stays unused.
    int gruppenSlot[4] = {-1, -1, -1, -1};
    for (int k = 0; k < n; ++k) {
        const TFilterRec& r = recs.at(k);
        if (isGruppe(r, p)) {
            const int g = r.FilterTyp.unicode() - '0';
            if (gruppenSlot[g] < 0)
                gruppenSlot[g] = nSlots++;
            slotOf[std::size_t(k)] = gruppenSlot[g];
        } else {
            slotOf[std::size_t(k)] = nSlots++;
        }
    }
    std::vector<std::uint8_t> excluded(static_cast<std::size_t>(nSlots));
    std::vector<std::uint8_t> isGroupSlot(std::size_t(nSlots), 0);
    for (int k = 0; k < n; ++k)
        if (isGruppe(recs.at(k), p))
            isGroupSlot[std::size_t(slotOf[std::size_t(k)])] = 1;

    for (std::size_t i = 0; i < rows; ++i) {
        // Group nSlots start excluded and pass on a match; other nSlots start passing.
        for (int s = 0; s < nSlots; ++s)
            excluded[std::size_t(s)] = isGroupSlot[std::size_t(s)];
        for (int k = 0; k < n; ++k) {
            const TFilterRec& r = recs.at(k);
            const std::size_t s = std::size_t(slotOf[std::size_t(k)]);
            const AnswerColumn* c = cols[std::size_t(k)];
            const double v = c ? c->value(i) : AnswerColumn::kMissing;
            // A missing answer fails an ungrouped filter whatever its logic, so even "nicht"
            // rejects it. In a group it merely adds no match, and another filter of the group can
            // still let the record pass.
            if (AnswerColumn::missing(v)) {
                if (!isGroupSlot[s])
                    excluded[s] = 1;
                continue;
            }
            // A group slot is only ever cleared here and never set again, which makes its filters
            // an "or" regardless of their order.
            if (isGroupSlot[s]) {
                if (trifft(r, v))
                    excluded[s] = 0;
                continue;
            }
            bool ex = false;
            switch (r.Typ.unicode()) {
            case 'F':
                // The free text is looked up by the record's number and not by its row index. A
                // record without a stored text yields an empty string and is rejected.
                ex = !textTrifft(r, i < refNrA.size() ? texte.value(k).value(refNrA[i]) : QString(), p);
                break;
            case 'f':
                if (r.FilterTyp == QLatin1Char('1') || r.FilterTyp == QLatin1Char('2')) {
                    const QString text = i < refNrA.size() ? texte.value(k).value(refNrA[i]) : QString();
                    const QDate d = textDatum(text);
                    // Both ends of the range belong to it. An unreadable answer date or an
                    // unreadable bound rejects the record.
                    ex = !d.isValid() || !r.Von.isValid() || !r.Bis.isValid() || d < r.Von || d > r.Bis;
                } else if (p.FreitextMitText && r.FilterTyp == QLatin1Char('3')) {
                    ex = !textTrifft(r, i < refNrA.size() ? texte.value(k).value(refNrA[i]) : QString(), p);
                }
                break;
            case 'a':
            case 's':
                // Filters that belong to a group were settled above. With groups switched off, the
                // code is disregarded and each filter tests alone.
                if (!p.Gruppen || r.FilterTyp == QLatin1Char(' '))
                    ex = !trifft(r, v);
                break;
            case 'm':
                // Both bounds are inclusive. With the tolerance, an upper bound of 2.3 still
                // accepts a value slightly above it, below 2.30001, which absorbs rounding in
                // stored decimals. The lower bound has no tolerance.
                ex = v < r.Unten || (p.ObergrenzeMitToleranz ? v >= r.Oben + 0.00001 : v > r.Oben);
                break;
            case 'w': {
                std::int64_t w = 0;
                // A multiple choice answer holds one bit per ticked item. A value that is no whole
                // number counts as nothing ticked.
                const std::uint32_t ans = CountCore::toWhole(v, w) ? std::uint32_t(std::uint64_t(w)) : 0u;
                const std::uint32_t hit = ans & r.Maske;
                // Example: the filter accepts A and B (mask 3) and the answer is A and C (bits 5),
                // so hit is 1. 'i' rejects because the sets differ, 'n' because A is ticked, and
                // 'u' because B is not. 'x' passes with exactly one hit, and so does 'o'. For 'u'
                // further ticked items do no harm.
                switch (r.FilterTyp.unicode()) {
                case 'i': ex = ans != r.Maske; break;
                case 'n': ex = hit != 0; break;
                case 'u': ex = hit != r.Maske; break;
                case 'x': ex = std::popcount(hit) != 1; break;
                default: ex = hit == 0; break; // 'o', and a filter whose logic is not chosen yet
                }
                break;
            }
            default: break;
            }
            if (ex)
                excluded[s] = 1;
        }
        int passing = 0;
        for (int s = 0; s < nSlots; ++s)
            passing += excluded[std::size_t(s)] ? 0 : 1;
        bool ok;
        // With three slots of which one passes, UND rejects the record while ODER and XODER accept
        // it. A group counts as one slot here, however many filters it holds. Any value other than
        // 2 or 3 works as UND.
        switch (logik) {
        case 2: ok = passing > 0; break;
        case 3: ok = passing == 1; break;
        default: ok = passing == nSlots; break;
        }
        accepted[i] = ok ? 1 : 0;
    }
}

// ------------------------------------------------------------------------------- list file

void FilterListeLesen(const TFilterState& st, TTableForm* tfIn) {
    TTableForm* tf = modul(tfIn);
    if (!tf)
        return;
    TFragenliste& liste = tf->Fragenliste();
    for (const QString& line : st.FilterZeilen) {
        // Blank lines and lines with the word "Logik" hold no question filter. This method does
        // not take a logic setting from them.
        if (line.isEmpty() || line.contains(QStringLiteral("Logik")))
            continue;
        const QString f1 = feld(line, 1).trimmed();
        int nr;
        // The leading "R" tells the two line forms apart. The long form names the question by its
        // reference number, the short one by its position in the list.
        const bool lang = f1.startsWith(QLatin1Char('R'));
        if (lang) {
            nr = frageNrVonRef(liste, f1);
        } else {
            bool ok = false;
            nr = f1.toInt(&ok);
            if (!ok)
                nr = -1;
        }
        // Lines for questions that are not in the list are skipped, so a list with foreign or
        // outdated entries can still be read.
        if (nr < 1 || nr >= liste.count())
            continue;
        TFrage& f = *liste[nr];
        const QString filter = feld(line, 2);
        f.Filter = filter == QLatin1String(" ") ? QString() : filter;
        const QString f3 = feld(line, 3);
        // Without a third item the filter is switched off, and its type and flag keep the values
        // they had.
        if (f3.isEmpty()) {
            f.FilterAn = false;
            continue;
        }
        if (lang) {
            // R<ref>;Filter;w|f;type;w|f
            f.FilterAn = f3 != QLatin1String("f");
            // Deliberate: the stored type is read at start too: a multiple-choice filter saved as
            // "und", "nicht" or "identisch" is tested as it was saved, never as "oder" until the
            // filter form is confirmed again.
            const QString f4 = feld(line, 4);
            if (!f4.isEmpty())
                f.FilterTyp = f4.at(0);
            f.FilterNichtSpeichern = feld(line, 5) == QLatin1String("w");
        } else {
            // number;Filter;type;1|0 (active filters only)
            f.FilterAn = f3 != QLatin1String("f");
            if (f3.size() == 1)
                f.FilterTyp = f3.at(0);
            f.FilterNichtSpeichern = feld(line, 4) == QLatin1String("1");
        }
    }
}

bool FilterTextErzeugen(TFilterState& st, bool save, QString& text, TTableForm* tfIn) {
    TTableForm* tf = modul(tfIn);
    if (!tf)
        return false;
    // The lines are rebuilt from the question records, so whatever FilterZeilen held before is
    // lost. Filters that are switched off are included as long as they have a text.
    st.FilterZeilen.clear();
    const TFragenliste& liste = tf->Fragenliste();
    for (int i = 1; i < liste.count(); ++i)
        if (!liste[i]->Filter.isEmpty())
            st.FilterZeilen << langeZeile(*liste[i]);
    bool ok = true;
    if (save) {
        // The text parameter is filled only when nothing is saved, and the result then is true.
        // When saving, the result is that of the file write.
        ok = WriteTextLines(tf->GetFilterListName(), st.FilterZeilen);
    } else {
        text = st.FilterZeilen.join(QStringLiteral("\r\n"));
    }
    tf->FilterListImport();
    return ok;
}

bool FilterTextLesen(TFilterState& st, const QString& text, TFilterGrid* grid, TTableForm* tfIn) {
    TTableForm* tf = modul(tfIn);
    if (!tf)
        return false;
    TFragenliste& liste = tf->Fragenliste();
    int lines = 0;
    for (const QString& line : SplitLines(text)) {
        if (line.isEmpty())
            continue;
        ++lines;
        // Only lines in the long form with "R" take effect here, since a plain number gives -1.
        // Questions that the text does not mention keep their filters.
        const int nr = frageNrVonRef(liste, feld(line, 1).trimmed());
        if (nr < 1 || nr >= liste.count())
            continue;
        TFrage& f = *liste[nr];
        const QString filter = feld(line, 2);
        f.Filter = filter == QLatin1String(" ") ? QString() : filter;
        // Here only "w" switches a filter on, whereas FilterListeLesen takes anything but "f" as
        // on. An empty type likewise resets the type to blank instead of keeping the old one.
        f.FilterAn = feld(line, 3) == QLatin1String("w");
        const QString f4 = feld(line, 4);
        f.FilterTyp = f4.isEmpty() ? QLatin1Char(' ') : f4.at(0);
        f.FilterNichtSpeichern = feld(line, 5) == QLatin1String("w");
    }
    // The application reads the list file: store what was just read first.
    QString dummy;
    FilterTextErzeugen(st, true, dummy, tf);
    // Has an effect only while st.FilterNeuAnwenden is set. The result below tells whether the
    // text held lines, not whether the filters could be applied.
    FilterAnwenden(st, grid, tf);
    return lines > 0;
}

// ------------------------------------------------------------------------------------- applying

bool FilterBrauchtTexte(const TFilterRec& r, const TFilterProfil& p) {
    // Must agree with the branches of FilterTesten that read texte. If a branch there needs texts
    // that are not announced here, it sees an empty map and rejects the records.
    if (r.Typ == QLatin1Char('F'))
        return true;
    if (r.Typ != QLatin1Char('f'))
        return false;
    return r.FilterTyp == QLatin1Char('1') || r.FilterTyp == QLatin1Char('2') ||
           (p.FreitextMitText && r.FilterTyp == QLatin1Char('3'));
}

QList<FreiTextMap> FilterTexteLaden(SqlDatabase& db, const QList<TFilterRec>& recs, const QStringList& felder,
                                    const TFilterProfil& p) {
    QList<FreiTextMap> texte;
    for (int k = 0; k < recs.size(); ++k) {
        FreiTextMap m;
        // A record that needs no texts, or whose field does not exist in the table, still gets an
        // empty map, because FilterTesten finds the maps by position.
        if (FilterBrauchtTexte(recs.at(k), p) && db.hasField(SurveySchema::TblOpenAnswers, felder.value(k))) {
            SqlQuery q(db);
            // A column name cannot be bound as a parameter, so it is quoted and inserted. One
            // arg() call fills both places of %1.
            if (q.prepare(QStringLiteral("SELECT AntRef, %1 FROM openanswers WHERE %1 IS NOT NULL")
                              .arg(SqlDatabase::quoteIdentifier(felder.at(k)))) &&
                q.exec()) {
                while (q.next()) {
                    QString t = q.stringValue(1);
                    // The pair must be replaced before the single characters, otherwise one
                    // Windows line break would become two ";".
                    t.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
                    t.replace(QLatin1Char('\n'), QLatin1Char(';'));
                    t.replace(QLatin1Char('\r'), QLatin1Char(';'));
                    m.insert(q.intValue(0), t);
                }
            }
        }
        texte << m;
    }
    return texte;
}

bool MarkenSchreiben(SqlDatabase& db, const QString& markFeld, const AnswerColumns& daten,
                     const std::vector<double>& marks, QString* error) {
    if (daten.rowCount() != marks.size()) {
        if (error)
            *error = QStringLiteral("Markierungen passen nicht zu den Datensätzen");
        return false;
    }
    return MarkenSchreiben(db, markFeld, daten.rowIds(), daten.marks(), marks, error);
}

bool MarkenSchreiben(SqlDatabase& db, const QString& markFeld, const std::vector<std::int64_t>& rowIds,
                     const AnswerColumn& alt, const std::vector<double>& marks, QString* error, qint64* geaendertAus) {
    auto fehler = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    // The three lists run in parallel, with index i meaning the same record in each, so unequal
    // lengths are refused before anything is changed.
    if (rowIds.size() != marks.size() || alt.size() != marks.size())
        return fehler(QStringLiteral("Markierungen passen nicht zu den Datensätzen"));
    // A larger page cache for the time of the write keeps changed pages from spilling to the file
    // (and the journal from being synced) before the commit.
    const qint64 cacheVorher = db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    const qint64 tempVorher = db.scalar(QStringLiteral("PRAGMA temp.cache_size")).toLongLong();
    db.exec(QStringLiteral("PRAGMA cache_size = -16384"));
    db.exec(QStringLiteral("PRAGMA temp.cache_size = -16384"));
    // Restores the cache sizes on every way out, the early error returns included. It is declared
    // before the transaction and is therefore destroyed after it, so the sizes change back only
    // once the transaction object is gone.
    struct CacheZurueck {
        SqlDatabase& db;
        qint64 alt, altTemp;
        ~CacheZurueck() {
            db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(alt));
            db.exec(QStringLiteral("PRAGMA temp.cache_size = %1").arg(altTemp));
        }
    } cacheZurueck{db, cacheVorher, tempVorher};

    // The changed marks go into a temporary table; one UPDATE then writes them all in one pass.
    SqlTransaction tr(db);
    const QString temp = QStringLiteral("temp.orv_neue_marken");
    // The id is the table's rowid, so the UPDATE finds each new mark directly. A record number
    // that occurs twice among the changed marks would make the insert fail.
    if (!db.exec(QStringLiteral("CREATE TEMP TABLE orv_neue_marken (id INTEGER PRIMARY KEY, m REAL)")))
        return fehler(db.lastError());
    SqlQuery ins(db);
    if (!ins.prepare(QStringLiteral("INSERT INTO %1 (id, m) VALUES (?, ?)").arg(temp)))
        return fehler(ins.lastError());
    qint64 geaendert = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // A record without a mark gets one written, so that the counting finds it with mark 0.
        const double a = alt.value(i);
        // Comparing doubles exactly works here because FilterAnwenden passes only 0.0 and 1.0. An
        // old 0 with a new 0 is skipped, a 0 that becomes 1 is written.
        if (!AnswerColumn::missing(a) && a == marks[i])
            continue;
        if (!ins.bindInt64(1, rowIds[i]) || !ins.bindDouble(2, marks[i]) || !ins.exec())
            return fehler(ins.lastError());
        ++geaendert;
    }
    // Led by the changed records: each is found by its rowid (a join would scan every record of
    // the answers and look each up in the temporary table).
    if (geaendert > 0 &&
        !db.exec(QStringLiteral("UPDATE answers SET %1 = (SELECT t.m FROM %2 AS t WHERE t.id = answers.rowid) "
                                "WHERE rowid IN (SELECT id FROM %2)")
                     .arg(SqlDatabase::quoteIdentifier(markFeld), temp)))
        return fehler(db.lastError());
    // Dropped before the commit, so that the next call on the same connection can create the table
    // under the same name.
    if (!db.exec(QStringLiteral("DROP TABLE ") + temp))
        return fehler(db.lastError());
    if (!tr.commit())
        return fehler(db.lastError());
    // Set only after the commit has succeeded, so the caller's variable keeps its old value on
    // failure.
    if (geaendertAus)
        *geaendertAus = geaendert;
    return true;
}

bool FilterAnwenden(TFilterState& st, TFilterGrid* grid, TTableForm* tfIn, QString* error) {
    auto fehler = [&](const QString& t) {
        if (error)
            *error = t;
        return false;
    };
    TTableForm* tf = modul(tfIn);
    if (!tf || tf->Fragenliste().count() < 1)
        return fehler(QStringLiteral("Keine Fragen geladen"));
    // Without pending changes this counts as success, and neither the marks, the list file nor the
    // grid is touched.
    if (!st.FilterNeuAnwenden)
        return true;
    TFragenliste& liste = tf->Fragenliste();

    // 1. the list file into the question records
    st.FilterZeilen.clear();
    st.FilterBeschreibung = QStringList{QStringLiteral("   ")};
    const QString listName = tf->GetFilterListName();
    // The list file overrides the filters in the question records for each question it names.
    // Changes made in memory must therefore be saved, for instance by FilterTextErzeugen, before
    // this method runs.
    if (!listName.isEmpty() && QFileInfo::exists(listName)) {
        ReadTextLines(listName, st.FilterZeilen);
        FilterListeLesen(st, tf);
    }
    // 2. filter records and descriptions
    QList<TFilterRec> recs;
    QStringList beschreibung;
    QString err;
    // On this and the later errors FilterNeuAnwenden stays set, so the next call tries again. The
    // list file has not been rewritten at this point.
    if (!FilterRecordsErstellen(liste, recs, &beschreibung, &err))
        return fehler(err);
    st.FilterBeschreibung << beschreibung;
    // 3. the list file: every filter, switched on or off, with its type
    st.FilterZeilen.clear();
    for (int i = 1; i < liste.count(); ++i)
        if (!liste[i]->Filter.isEmpty())
            st.FilterZeilen << langeZeile(*liste[i]);
    // A list file in the short number form is thereby converted to the long form.
    if (!listName.isEmpty())
        WriteTextLines(listName, st.FilterZeilen);

    // 4. test every record and write the marks that change
    if (!tf->AntwortenDBConnected() && !tf->AntwortenDBConnect())
        return fehler(QStringLiteral("Antworten-Datenbank kann nicht geöffnet werden"));
    SqlDatabase& db = tf->AntwortenDB();
    // One field per filter record in the same order, as FilterTesten and FilterTexteLaden expect.
    QStringList felder;
    for (const TFilterRec& r : recs)
        felder << SurveySchema::AntFeldName(r.RefNrQ);
    // The same fields without repeats, so that no column is loaded twice. Case is ignored because
    // SQLite does not distinguish it in column names.
    QStringList ladeFelder;
    for (const QString& f : felder)
        if (!ladeFelder.contains(f, Qt::CaseInsensitive))
            ladeFelder << f;
    std::vector<std::uint8_t> accepted;
    // The counting form's held columns (those not held yet are read): they count with the new
    // marks at once, and the changed marks are written in the background.
    if (st.MarkenImHintergrund && ZaehlForm && ZaehlForm->DatenAktuell(db) && ZaehlForm->SpaltenHalten(ladeFelder)) {
        const AnswerColumns& gehalten = *ZaehlForm->Daten();
        FilterTesten(recs, st.FilterLogik, gehalten, felder, FilterTexteLaden(db, recs, felder), gehalten.rowIds(),
                     accepted);
        // If the form declines the background write, nothing has been settled yet, and the code
        // below loads the columns and tests the records again.
        if (ZaehlForm->MarkenImHintergrund(accepted)) {
            gridMarkieren(grid, accepted);
            st.FilterNeuAnwenden = false;
            return true;
        }
    }
    AnswerColumns daten;
    // The mark field is read along with the answers because MarkenSchreiben compares the new marks
    // with the old ones and writes only the differences.
    if (!daten.load(db, SurveySchema::TblAnswers, tf->markFeld(), ladeFelder, &err, true))
        return fehler(err);
    const QList<FreiTextMap> texte = FilterTexteLaden(db, recs, felder);
    // The rowids serve as record numbers: FilterTexteLaden keys its texts by AntRef, and the test
    // looks them up with these values.
    FilterTesten(recs, st.FilterLogik, daten, felder, texte, daten.rowIds(), accepted);

    // The counting form keeps its columns when they were current: it takes the new marks over.
    const bool zaehlformAktuell = ZaehlForm && ZaehlForm->DatenAktuell(db);
    std::vector<double> neu(accepted.size());
    // The sense is reversed here: accepted is 1 for a record that passes, the stored mark is 0 for
    // it.
    for (std::size_t i = 0; i < accepted.size(); ++i)
        neu[i] = accepted[i] ? 0.0 : 1.0;
    if (!MarkenSchreiben(db, tf->markFeld(), daten, neu, &err))
        return fehler(err);
    // Whether the form was current was asked before the write, since the write itself changes the
    // database.
    if (zaehlformAktuell)
        ZaehlForm->MarkenUebernehmen(db, accepted);
    gridMarkieren(grid, accepted);
    // 5.
    st.FilterNeuAnwenden = false;
    return true;
}

// ------------------------------------------------------------------------------ init and grid

bool FilterInit(TFilterState& st, TFilterGrid* grid, TTableForm* tfIn) {
    TTableForm* tf = modul(tfIn);
    if (!tf)
        return false;
    // The questions must be read before the list file, because FilterListeLesen attaches each line
    // to an existing question record and skips the rest.
    tf->SetAllActive(true);
    tf->OpenAntDatei(tf->GetFragebogenDateiName(), tf->FrageAnzahl());
    tf->FragenEinlesen(false);
    tf->SprungpfeileEntfernen();
    st.FilterZeilen.clear();
    st.FilterBeschreibung = QStringList{QStringLiteral("   ")};
    const QString listName = tf->GetFilterListName();
    if (!listName.isEmpty() && QFileInfo::exists(listName)) {
        ReadTextLines(listName, st.FilterZeilen);
        FilterListeLesen(st, tf);
        // Set here because FilterAnwenden would otherwise return at once. Without a list file the
        // flag and the stored marks stay as they are.
        st.FilterNeuAnwenden = true;
        return FilterAnwenden(st, grid, tf);
    }
    return true;
}

// Empties only the two text lists. The chosen logic and the flags of the state are kept.
void FilterFreigeben(TFilterState& st) {
    st.FilterZeilen.clear();
    st.FilterBeschreibung.clear();
}

void FilterGridInit(TFilterGrid& grid, bool reset, TTableForm* tfIn) {
    TTableForm* tf = modul(tfIn);
    if (!tf)
        return;
    TFragenliste& liste = tf->Fragenliste();
    grid.SetColCount(5);
    // Entry 0 of the question list is not used as a question, so its row holds the headings and
    // question k stands in row k. An empty list still leaves the heading row.
    grid.SetRowCount(std::max(1, liste.count()));
    grid.ColWidths[1] = 540;
    grid.ColWidths[2] = 50;
    grid.ColWidths[3] = 50;
    grid.ColWidths[4] = 100;
    grid.SetCell(1, 0, QStringLiteral("Merkmal"));
    grid.SetCell(2, 0, QStringLiteral("Filter"));
    grid.SetCell(3, 0, QStringLiteral("Zustand"));
    grid.SetCell(4, 0, QStringLiteral("Filtertyp"));
    for (int k = 1; k < liste.count(); ++k) {
        TFrage& f = *liste[k];
        // The reset changes the question records but not the list file. Since FilterAnwenden reads
        // that file first, the cleared state has to be saved before the filters are applied, or
        // the old ones return.
        if (reset) {
            f.FilterAn = false;
            f.Filter.clear();
            f.FilterTyp = QLatin1Char(' ');
        }
        // Writing the plain number also removes a "-" that gridMarkieren had put in front.
        grid.SetCell(0, k, QString::number(k));
        grid.SetCell(1, k, StripTextMarks(f.FrageText));
        // The state column separates three cases: "ein" for an active filter, "aus" for one that
        // is kept but switched off, and "---" for a question without a filter text.
        if (!f.Filter.isEmpty()) {
            grid.SetCell(2, k, f.Filter);
            grid.SetCell(3, k, f.FilterAn ? QStringLiteral("ein") : QStringLiteral("aus"));
        } else {
            grid.SetCell(2, k, QString());
            grid.SetCell(3, k, QStringLiteral("---"));
        }
        const bool gruppe = f.Typ == QLatin1Char('a') || f.Typ == QLatin1Char('s');
        grid.SetCell(4, k, gruppe ? FilterGruppenText(f.FilterTyp) : FilterTypText(f.FilterTyp));
    }
}
