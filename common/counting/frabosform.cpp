// The satellites' questionnaire files module: opening, question list, counting, filters, read-outs.
#include "common/counting/frabosform.h"

#include "common/base/htmlurl.h"
#include "common/base/listutils.h"
#include "common/base/textutils.h"
#include "common/counting/answercolumns.h"
#include "common/counting/filterengine.h"
#include "common/counting/generalnumber.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytexts.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

// Opens a survey's question and answer databases through a TTableForm module, selects answer
// records and turns them into counts and text lists. The selection lives in the mark column of the
// answers table: a filter loads the marks, changes them in memory and writes them back, and a
// later count takes the records whose mark is missing or rounds to 0. Filters therefore have to
// run before the count they are meant for. Results go out as delimited strings, while the last
// count also stays in members such as countArray, stichprobe and fWerte.
TfrabosForm* frabosForm = nullptr;

namespace {

const QString kAnswers = QStringLiteral("answers");
// Records with a day: not empty, not the zero day.
const QString kDatiert = QStringLiteral("date(Time) IS NOT NULL AND date(Time) <> '1899-12-30'");

// The one test for a selected record: no mark, or a mark that rounds to 0. The filters below write
// 1 or -1 for an excluded record, and both fail this test.
bool gezaehlt(double mark) { return AnswerColumn::missing(mark) || CountCore::roundHalfEven(mark) == 0; }

// Counts separators, so "a;b;c" gives 3 and "a;" gives 2, because an empty last item still has its
// place. The empty string gives 0.
int itemAnzahl(const QString& items) { return items.isEmpty() ? 0 : int(items.count(QLatin1Char(';'))) + 1; }

QString kurzDatum(const QDate& d) {
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // The check keeps a format that already has a four-digit year from being widened to eight
    // letters; "dd.MM.yy" becomes "dd.MM.yyyy".
    if (!fmt.contains(QStringLiteral("yyyy")))
        fmt.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return QLocale().toString(d, fmt);
}

// std::unique drops equal neighbours only, so the sort must come first and use the same
// case-insensitive comparison. Of "Ja" and "ja" one remains, and which one is not fixed, since
// std::sort is not stable.
void sortiertOhneDoppelte(QStringList& l) {
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    l.erase(std::unique(l.begin(), l.end(),
                        [](const QString& a, const QString& b) {
                            return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                        }),
            l.end());
}

} // namespace

// Without a module the form creates and owns one; a module passed in stays the caller's and must
// outlive this object, as fModul is a plain pointer.
TfrabosForm::TfrabosForm(TTableForm* modul) {
    if (!modul) {
        fEigenesModul = std::make_unique<TTableForm>();
        modul = fEigenesModul.get();
    }
    fModul = modul;
}

TfrabosForm::~TfrabosForm() = default;

// Returns false so that a caller can store the error text and leave in one statement, also behind
// a || as in markenSchreiben.
bool TfrabosForm::fail(const QString& text) {
    fLastError = text;
    return false;
}

// ------------------------------------------------------------------------------- file names

void TfrabosForm::SetBefragungsname(const QString& v) {
    fBefragungsname = v;
    fModul->SetFragebogenDateiName(v);
}

QString TfrabosForm::FragebogenDateiName() const { return fModul->GetFragebogenDateiName(); }
QString TfrabosForm::AntwortenDateiName() const { return fModul->GetAntDateiName(); }
QString TfrabosForm::FilterListName() const { return fModul->GetFilterListName(); }
bool TfrabosForm::GruppierungsFeld() { return fModul->GetGruppierungsFeld(); }
void TfrabosForm::SetGruppierungsFeld(bool v) { fModul->SetGruppierungsFeld(v); }
// The pairing is applied only while the grouping field is on; otherwise the text comes back as the
// module holds it.
QString TfrabosForm::GruppenBeschreibung() {
    const QString text = fModul->GetGruppenBeschreibung();
    return GruppierungsFeld() ? GruppenPaare(text) : text;
}

// The text is "names|members", possibly with further parts, one entry per line on each side. Names
// A, B, C against members 1, 2 are cut to A, B and 1, 2; parts after the second bar stay
// unchanged.
QString TfrabosForm::GruppenPaare(const QString& text) {
    QStringList teile = text.split(QLatin1Char('|'));
    if (teile.size() < 2)
        return text;
    auto zeilen = [](const QString& s) {
        QString t = s;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return t.split(QLatin1Char('\n'));
    };
    const QStringList namen = zeilen(teile.at(0));
    const QStringList glieder = zeilen(teile.at(1));
    // Equal line counts leave the text as it was, with its own kind of line break; only a repaired
    // text is rebuilt with CR LF.
    if (namen.size() == glieder.size())
        return text;
    // Names and members in pairs from the front, up to the end of the shorter side (a trailing line
    // break ends a side as well).
    auto endetDort = [](const QStringList& l, qsizetype k) {
        // An empty line ends a side only in last place. Further up it is an entry like the others
        // and keeps its partner.
        return k >= l.size() || (k == l.size() - 1 && l.at(k).isEmpty());
    };
    QStringList n, g;
    for (qsizetype k = 0; !endetDort(namen, k) && !endetDort(glieder, k); ++k) {
        n << namen.at(k);
        g << glieder.at(k);
    }
    teile[0] = n.join(QStringLiteral("\r\n"));
    teile[1] = g.join(QStringLiteral("\r\n"));
    return teile.join(QLatin1Char('|'));
}

void TfrabosForm::SetGruppenBeschreibung(const QString& text) { fModul->SetGruppenBeschreibung(text); }
TFragenliste& TfrabosForm::Fragenliste() { return fModul->Fragenliste(); }

// Builds a key of 17 characters. With a point as decimal sign, 12.5 gives "00000012.50000000",
// -3.5 gives "-0000003.50000000" and -3 gives "-00000003.0000000".
QString TfrabosForm::WertSortKey(double v) {
    QString s = GeneralNumber(v);
    const bool neg = s.startsWith(QLatin1Char('-'));
    if (neg)
        s.remove(0, 1);
    const QString dp = QLocale().decimalPoint();
    qsizetype p = s.indexOf(dp);
    QString ganz = p < 0 ? s : s.left(p);
    QString rest = p < 0 ? QString() : s.mid(p + dp.size());
    // The minus of a negative value with a fractional part counts as one of the eight places.
    const int breite = neg && !rest.isEmpty() ? 7 : 8;
    // rightJustified pads but does not shorten, so a whole part of more than eight digits stays
    // complete and takes its extra places from the decimals when the key is cut.
    ganz = ganz.rightJustified(breite, QLatin1Char('0'));
    // Ten added zeros are enough to fill the key even when there are no decimals, so the final cut
    // has at least 17 characters to work on.
    QString key = (neg ? QStringLiteral("-") : QString()) + ganz + dp + rest + QStringLiteral("0000000000");
    return key.left(17);
}

// Reads the values left by the last count. zaehlen clears them at its start, so a count that stops
// early leaves an empty list.
QStringList TfrabosForm::werteliste() const {
    QStringList out;
    for (double v : fWerte.ascending())
        out << WertSortKey(v);
    return out;
}

// -------------------------------------------------------------------- opening and navigation

bool TfrabosForm::FragenDBOeffnen(const QString& dbname) {
    // A missing file is turned away before the name is set, so the form keeps pointing to the
    // previous survey.
    if (!QFileInfo::exists(dbname))
        return false;
    SetBefragungsname(dbname);
    return fModul->FragenDBOeffnen(dbname);
}

void TfrabosForm::FragenDBSchliessen() {
    fModul->AntwortenDBDisconnect();
    fModul->FragenDBDisconnect();
}

bool TfrabosForm::AntwortenDBOeffnen() {
    // This exit and the one for an empty answers table leave fLastError as it is; FilterSetzen
    // relies on that to put in its own message when there is none.
    if (!QFileInfo::exists(AntwortenDateiName()))
        return false;
    if (!fModul->AntwortenDBConnected() && !fModul->AntwortenDBConnect())
        return fail(fModul->LastError());
    SqlDatabase& db = fModul->AntwortenDB();
    // A database without any answer record counts as not opened, although the connection itself
    // stays up.
    if (!db.tableExists(kAnswers) || db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong() < 1) {
        fModul->TableA.close();
        return false;
    }
    if (!fModul->TableA.isOpen())
        fModul->TableA.open();
    if (db.tableExists(SurveySchema::TblOpenAnswers) && !fModul->TableOA.isOpen())
        fModul->TableOA.open();
    // Taken on each successful opening, so the range shown follows the data present at that
    // moment.
    fDatumsDaten = HoleDatumsbereich();
    return true;
}

void TfrabosForm::AntwortenDBSchliessen() { fModul->AntwortenDBDisconnect(); }

QString TfrabosForm::HoleDatumsbereich() {
    SqlDatabase& db = fModul->AntwortenDB();
    // The inner query turns undated records into NULL. min and max skip those, while the sum
    // counts them. The days are ISO texts, whose text order is their date order.
    SqlQuery q(db, QStringLiteral("SELECT min(d), max(d), sum(d IS NULL) FROM (SELECT CASE WHEN %1 THEN date(Time) "
                                  "END AS d FROM answers)")
                       .arg(kDatiert));
    // The minimum is NULL when no record has a day, and equally when the table is empty; both give
    // the text for data without a date.
    if (!q.exec() || !q.next() || q.isNull(0))
        return QStringLiteral("Daten ohne Datum");
    const QDate von = QDate::fromString(q.stringValue(0), Qt::ISODate);
    const QDate bis = QDate::fromString(q.stringValue(1), Qt::ISODate);
    QString t = kurzDatum(von) + QStringLiteral(" - ") + kurzDatum(bis);
    const qint64 ohne = q.intValue(2);
    if (ohne > 0)
        t += QStringLiteral(" - (%1 ohne Datum)").arg(ohne);
    return t;
}

int TfrabosForm::GotoMerkmal(int nr) { return fModul->GotoMerkmal(nr); }

// The two group values are copied right after the move, so that the form's copies agree with the
// module's state at that point.
int TfrabosForm::GotoFrage(int nr) {
    const int r = fModul->GotoFrage(nr);
    GroupOfFollower = fModul->GroupOfFollower;
    GroupOfPredecessor = fModul->GroupOfPredecessor;
    return r;
}

int TfrabosForm::GetFrageRefNr(int frageNr) { return fModul->GetFrageRefNr(frageNr); }
int TfrabosForm::GetFrageNrFromRef(const QString& refNr) { return fModul->GetFrageNrFromRef(refNr); }

// Place 0 of the list belongs to the mark field. The other entries keep their positions, so an
// index into the module's list also fits this one.
void TfrabosForm::MakeAntFeldListe() {
    fModul->MakeAntFeldListe();
    fAntFelder = fModul->AntFelder();
    if (fAntFelder.isEmpty())
        fAntFelder << fMarkfeld;
    else
        fAntFelder[0] = fMarkfeld;
}

bool TfrabosForm::UpdateFrageanzahl() {
    const bool ok = fModul->UpdateFrageanzahl();
    fFrageAnzahl = fModul->FrageAnzahl();
    fMerkmalAnzahl = fModul->MerkmalAnzahl();
    fVariablenAnzahl = fModul->fVariablenAnzahl;
    // A question record without a number takes the last one.
    SqlDatabase& db = fModul->FragenDB();
    // A read-only database cannot take the update, so its records keep the 0. Several records
    // without a number get the same one; FragebogenAuslesen lists just the first record of a
    // number.
    if (ok && db.isOpen() && !db.isReadOnly())
        db.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE Nr = 0"), {fMerkmalAnzahl});
    return ok;
}

// Rewrites an existing "dropdowns=" line in the form settings to the value 1. Settings without
// such a line stay as they are, and nothing is written when no line changes.
void TfrabosForm::SetDropdownsOption() {
    SqlDatabase& db = fModul->FragenDB();
    if (!db.isOpen() || db.isReadOnly() || !db.hasField(SurveySchema::TblProps, QStringLiteral("fm_cfg")))
        return;
    bool ok = false;
    const QVariant cfg = db.scalar(QStringLiteral("SELECT fm_cfg FROM props ORDER BY rowid LIMIT 1"), {}, &ok);
    if (!ok || cfg.isNull())
        return;
    QStringList zeilen = MemoLines(cfg.toString());
    bool geaendert = false;
    // The whole line is replaced wherever the key occurs in it, so other text on the same line is
    // lost.
    for (QString& z : zeilen)
        if (z.contains(QLatin1String("dropdowns=")) && z != QLatin1String("dropdowns=1")) {
            z = QStringLiteral("dropdowns=1");
            geaendert = true;
        }
    if (!geaendert)
        return;
    // The UPDATE goes past the table object, so tblProps is closed around it and opened again only
    // if it was open before.
    const bool offen = fModul->tblProps.isOpen();
    fModul->tblProps.close();
    db.exec(QStringLiteral("UPDATE props SET fm_cfg = ? WHERE rowid = (SELECT min(rowid) FROM props)"),
            {MemoText(zeilen)});
    if (offen)
        fModul->tblProps.open();
}

// Numbers and counts are settled first, then the module reads the questions, and the counts are
// copied once more afterwards so that they show the state after reading. Presets from an earlier
// questionnaire are cleared.
void TfrabosForm::FragenEinlesen(bool fragekurztext) {
    UpdateFrageanzahl();
    fModul->FragenEinlesen(fragekurztext);
    // A question shown as a drop-down list with its entries switches the form's drop-downs on.
    const TFragenliste& liste = fModul->Fragenliste();
    // Questions are taken from index 1, and a place may be empty. One match is enough, because the
    // option holds for the whole form.
    for (int i = 1; i < liste.count(); ++i)
        if (const TFrage* f = liste.value(i); f && f->Dropdown && !f->DropDownText.isEmpty()) {
            SetDropdownsOption();
            break;
        }
    fFrageAnzahl = fModul->FrageAnzahl();
    fMerkmalAnzahl = fModul->MerkmalAnzahl();
    fVariablenAnzahl = fModul->fVariablenAnzahl;
    fFelderzahl = fModul->fFelderZahl;
    Vorbelegungsnummern = fModul->Vorbelegungsnummern;
    Vorbelegungen.clear();
}

// The result is also 0 when the answers file does not exist, whatever number of questions there
// is. HoleAntwortenliste uses this as its entry test.
int TfrabosForm::HoleFragenAnzahl() {
    if (!QFileInfo::exists(AntwortenDateiName()) || !fModul->FragenDBConnected())
        return 0;
    return fModul->FragenDB().scalar(QStringLiteral("SELECT count(*) FROM questions")).toInt();
}

// ------------------------------------------------------------------------------------ filters

bool TfrabosForm::filterLesen(const QString& filterung, bool einfach, bool masszahl, bool skala, bool freitext,
                              Filter& f) {
    // The filter text is "field|code;code". Without a bar the whole text is the field and there
    // are no codes, which filterAnwenden takes as no restriction.
    const qsizetype bar = filterung.indexOf(QLatin1Char('|'));
    f = Filter();
    f.feld = bar < 0 ? filterung : filterung.left(bar);
    const QString codes = bar < 0 ? QString() : filterung.mid(bar + 1);
    f.codes = codes.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    f.freitext = freitext;
    f.wertliste = masszahl || skala;
    f.einfach = einfach;
    if (!freitext) {
        // Choice codes are powers of two, so their sum serves as a bit mask: 1;4 gives 5, which is
        // bits 0 and 2. This needs distinct codes, since 2;2 would add up to 4, another bit.
        std::int64_t summe = 0;
        for (const QString& c : std::as_const(f.codes)) {
            bool ok = false;
            const qint64 v = c.trimmed().toLongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(c));
            summe += v;
        }
        // The cast keeps the low 32 bits, so a code stored as a negative 32-bit number still lands
        // on its bit 31.
        f.maske = std::uint32_t(std::uint64_t(summe));
    }
    return true;
}

// A simple filter writes 0 for a match and -1 for the rest, so it starts a new selection. A
// narrowing one leaves the mark of a match alone and only excludes more records. Free-text filters
// write 0 or 1 in both modes and thus start anew as well.
void TfrabosForm::filterAnwenden(const Filter& f, const AnswerColumns& daten, const QHash<qint64, QString>& texte,
                                 std::vector<double>& marks) const {
    const std::size_t n = daten.rowCount();
    // No codes means every record is selected, and marks from earlier filters are dropped, in
    // narrowing mode too.
    if (f.codes.isEmpty()) {
        std::fill(marks.begin(), marks.end(), 0.0);
        return;
    }
    if (f.freitext) {
        const auto& ids = daten.rowIds();
        for (std::size_t i = 0; i < n; ++i) {
            // The texts are keyed by AntRef and looked up by rowid, so the two must be the same
            // number. A record without a text yields the empty string.
            const QString t = texte.value(ids[i]);
            bool treffer = false;
            // An empty text matches no code.
            if (!t.isEmpty())
                for (const QString& c : f.codes)
                    if (QString::compare(c, t, Qt::CaseInsensitive) == 0) {
                        treffer = true;
                        break;
                    }
            marks[i] = treffer ? 0.0 : 1.0;
        }
        return;
    }
    QSet<qint64> werte;
    // The conversion needs no check here, because filterLesen has already refused any code that is
    // not a whole number.
    for (const QString& c : f.codes)
        werte.insert(c.trimmed().toLongLong());
    // A field that was not loaded gives a null column; each record then reads as missing and is
    // excluded.
    const AnswerColumn* col = daten.column(f.feld);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = col ? col->value(i) : AnswerColumn::kMissing;
        std::int64_t w = 0;
        bool treffer = false;
        // Number and scale filters compare the value itself. Choice filters look for a common bit:
        // with mask 5, a stored 6 (bits 1 and 2) matches through bit 2, while a stored 2 does not.
        if (!AnswerColumn::missing(v) && CountCore::toWhole(v, w))
            treffer = f.wertliste ? werte.contains(w) : (std::uint32_t(std::uint64_t(w)) & f.maske) != 0;
        if (!treffer)
            marks[i] = -1.0;
        else if (f.einfach)
            marks[i] = 0.0;
    }
}

// Excludes records outside the date range and brings none back. It has to follow filterAnwenden,
// which would otherwise reset its marks to 0. Both limit days belong to the range, and undated
// records keep their marks.
void TfrabosForm::datumsFilterAnwenden(const std::vector<std::int64_t>& rowIds, std::vector<double>& marks) {
    if (!fDatumfiltern)
        return;
    SqlQuery q(fModul->AntwortenDB(),
               QStringLiteral("SELECT rowid FROM answers WHERE %1 AND (date(Time) < ? OR date(Time) > ?)").arg(kDatiert));
    q.bind(1, fStartDatum.toString(Qt::ISODate));
    q.bind(2, fEndeDatum.toString(Qt::ISODate));
    if (!q.exec())
        return;
    while (q.next()) {
        // The binary search needs the row ids in ascending order. The comparison after it skips a
        // record that is not among the loaded rows.
        const auto it = std::lower_bound(rowIds.begin(), rowIds.end(), q.intValue(0));
        if (it != rowIds.end() && *it == q.intValue(0))
            marks[std::size_t(it - rowIds.begin())] = 1.0;
    }
}

bool TfrabosForm::markenSchreiben(const AnswerColumns& daten, const std::vector<double>& marks) {
    QString err;
    return MarkenSchreiben(fModul->AntwortenDB(), fMarkfeld, daten, marks, &err) || fail(err);
}

// Gives the texts by AntRef; with two texts for one reference the one read last stays. Without the
// column the result is empty, so a free-text filter with codes excludes all records.
QHash<qint64, QString> TfrabosForm::freieTexte(const QString& feld) {
    QHash<qint64, QString> out;
    SqlDatabase& db = fModul->AntwortenDB();
    if (!db.hasField(SurveySchema::TblOpenAnswers, feld))
        return out;
    SqlQuery q(db, QStringLiteral("SELECT AntRef, %1 FROM openanswers WHERE %1 IS NOT NULL")
                       .arg(SqlDatabase::quoteIdentifier(feld)));
    if (q.exec())
        while (q.next())
            out.insert(q.intValue(0), q.stringValue(1));
    return out;
}

// Connects if necessary and leaves the connection open; closing it is up to the caller. The mark
// column is loaded along with the requested fields.
bool TfrabosForm::ladeSpalten(const QStringList& felder, AnswerColumns& daten) {
    if (!fModul->AntwortenDBConnected() && !fModul->AntwortenDBConnect())
        return fail(QStringLiteral("Antworten-Datenbank kann nicht geöffnet werden"));
    QString err;
    if (!daten.load(fModul->AntwortenDB(), kAnswers, fMarkfeld, felder, &err, true))
        return fail(err);
    return true;
}

// Copies the marks so that filters can change them in memory. A missing mark becomes 0, which
// keeps the record selected just as gezaehlt would.
static std::vector<double> markenVon(const AnswerColumns& daten) {
    std::vector<double> m(daten.rowCount());
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double v = daten.marks().value(i);
        m[i] = AnswerColumn::missing(v) ? 0.0 : v;
    }
    return m;
}

// The filter text is read before the database is touched, so an invalid code leaves the stored
// marks unchanged.
bool TfrabosForm::FilterSetzen(const QString& filterung, bool einfachfilter, bool masszahl, bool skala, bool freitext) {
    fLastError.clear();
    Filter f;
    if (!filterLesen(filterung, einfachfilter, masszahl, skala, freitext, f))
        return false;
    // Remembered so that a connection the caller already had stays open at the end.
    const bool warVerbunden = fModul->AntwortenDBConnected();
    if (!AntwortenDBOeffnen())
        return fail(fLastError.isEmpty() ? QStringLiteral("Keine Antworten vorhanden") : fLastError);
    AnswerColumns daten;
    // Free texts come from their own table, and a filter without codes tests no value, so neither
    // needs an answer column.
    const bool mitFeld = !f.freitext && !f.codes.isEmpty();
    if (!ladeSpalten(mitFeld ? QStringList{f.feld} : QStringList(), daten))
        return false;
    // Starting from the stored marks lets a narrowing filter build on the one set before it.
    std::vector<double> marks = markenVon(daten);
    const QHash<qint64, QString> texte = f.freitext ? freieTexte(f.feld) : QHash<qint64, QString>();
    filterAnwenden(f, daten, texte, marks);
    datumsFilterAnwenden(daten.rowIds(), marks);
    const bool ok = markenSchreiben(daten, marks);
    if (!warVerbunden)
        fModul->AntwortenDBDisconnect();
    return ok;
}

// Excludes by a direct update, independent of fDatumfiltern and the form's own range. Earlier
// exclusions stay, since no mark is set back to 0.
bool TfrabosForm::DatumsFilterSetzen(const QDate& start, const QDate& ende) {
    if (!fModul->AntwortenDBConnected() && !fModul->AntwortenDBConnect())
        return fail(QStringLiteral("Antworten-Datenbank kann nicht geöffnet werden"));
    // IS NOT 1 also holds for a NULL mark, where a plain <> would skip the record; rows already
    // marked 1 are not written again. The column name is quoted into the text because SQL cannot
    // bind names.
    const QString sql = QStringLiteral("UPDATE answers SET %1 = 1 WHERE %2 AND (date(Time) < ? OR date(Time) > ?) AND "
                                       "%1 IS NOT 1")
                            .arg(SqlDatabase::quoteIdentifier(fMarkfeld), kDatiert);
    SqlDatabase& db = fModul->AntwortenDB();
    return db.exec(sql, {start.toString(Qt::ISODate), ende.toString(Qt::ISODate)}) || fail(db.lastError());
}

bool TfrabosForm::NachDatumFiltern(const QDate& start, const QDate& ende) {
    if (!fModul->AntwortenDBConnected() && !fModul->AntwortenDBConnect())
        return fail(QStringLiteral("Antworten-Datenbank kann nicht geöffnet werden"));
    // The difference from DatumsFilterSetzen is the fixed lower limit: records dated on or before
    // it keep their marks, not just those with the zero day.
    const QString sql = QStringLiteral("UPDATE answers SET %1 = 1 WHERE date(Time) > '1900-01-01' AND "
                                       "(date(Time) < ? OR date(Time) > ?) AND %1 IS NOT 1")
                            .arg(SqlDatabase::quoteIdentifier(fMarkfeld));
    SqlDatabase& db = fModul->AntwortenDB();
    return db.exec(sql, {start.toString(Qt::ISODate), ende.toString(Qt::ISODate)}) || fail(db.lastError());
}

// ----------------------------------------------------------------------------------- counting

QString TfrabosForm::zaehlen(const AnswerColumns& daten, const QString& feld, const std::vector<double>& marks,
                             const QString& aktTyp, const QString& aktItemsIn, bool mitOhneAntwort, int minSkala) {
    // Counts one field over the selected records. The returned line starts with named figures from
    // z= to q3= and ends with the item counts; the members keep the same count for later calls.
    // Too many items or a missing field give an empty string.
    QString aktItems = aktItemsIn;
    // Both separators are accepted in the item list, so "x|y;z" has three items.
    aktItems.replace(QLatin1Char('|'), QLatin1Char(';'));
    const int N = itemAnzahl(aktItems);
    // The results are cleared before the checks, so a count that ends early does not leave the
    // figures of the previous question. Index 0 of countArray is left out, as items are numbered
    // from 1.
    stichprobe = ohneAntwort = 0;
    summe = 0;
    std::fill(countArray.begin() + 1, countArray.end(), 0);
    fWerte = CountCore::OrderedValues();
    // The output loop reads countArray up to index N, so a longer item list is refused here.
    if (N > 9999)
        return {};
    const AnswerColumn* col = daten.column(feld);
    if (!col) {
        fail(QStringLiteral("Feld %1 fehlt").arg(feld));
        return {};
    }
    std::vector<std::uint8_t> sel(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        sel[i] = gezaehlt(marks[i]) ? 1 : 0;

    using K = CountCore::CategoryRule::Kind;
    CountCore::CategoryRule rule;
    const bool wertTyp = aktTyp == QLatin1String("s") || aktTyp == QLatin1String("m");
    // The type decides how a stored value leads to an item. Choice items are coded as powers of
    // two, as kreuzauszaehlen's filters show: in type "w" a stored 5 stands for items 1 and 3.
    if (aktTyp == QLatin1String("a")) {
        rule.kind = K::LowestBit;
    } else if (aktTyp == QLatin1String("w")) {
        rule.kind = K::EveryBit;
        rule.bits = std::min(N, 31); // bit 31 never counts
    } else if (aktTyp == QLatin1String("m")) {
        rule.kind = K::ItemCode;
        const QStringList items = aktItems.split(QLatin1Char(';'));
        for (int k = 1; k <= N; ++k) {
            bool ok = false;
            const qint64 c = items.at(k - 1).toLongLong(&ok);
            // An item counts only in its plain spelling: "5" is accepted, "05" is not. If a number
            // is listed twice, its answers go to the first place and the second stays at 0.
            if (ok && QString::number(c) == items.at(k - 1) && !rule.itemCodes.contains(c))
                rule.itemCodes.insert(c, k);
        }
    } else {
        rule.kind = K::Code;
    }
    CountCore::CategoryCount cc;
    // The counters get the size of countArray so that the copy below can use one index for both.
    cc.counters.assign(countArray.size(), 0);
    CountCore::countCategories(*col, sel, rule, cc);
    for (std::size_t i = 1; i < countArray.size(); ++i)
        countArray[i] = qint32(cc.counters[i]);
    stichprobe = qint32(cc.answered);
    ohneAntwort = qint32(cc.missing);
    // A sum makes sense for scales and numbers only; the values of choice questions are bit codes,
    // so their sum and both means are 0.
    summe = wertTyp ? cc.sum : 0.0;
    const qint64 z = cc.answered + cc.missing;

    // When missing answers are included, they join the value list as zeros and so take part in
    // minimum, quartiles and deviation.
    fWerte.build(*col, sel, mitOhneAntwort ? cc.missing : 0, 0.0);
    const qint64 L = fWerte.size();
    // mw1 divides by all selected records, mw2 by those with an answer. With a sum of 12, four
    // answers and two missing, mw1 is 2 and mw2 is 3. The tests avoid a division by zero.
    const double mw1 = z > 0 ? summe / double(z) : 0;
    const double mw2 = stichprobe > 0 ? summe / double(stichprobe) : 0;
    // Smallest, largest and the quartile entries in one selection.
    // Deliberate: the quartiles index the list by its own length L, answers without a value included.
    // Deliberate: every count takes the one rule of the suite's positions (quantilePosition), below
    // five entries too: three values a <= b <= c give a, b, c, where a table of small counts gave
    // b as the third quartile.
    using OV = CountCore::OrderedValues;
    const std::vector<double> w = fWerte.valuesAt(
        {0, L - 1, OV::quantilePosition(0.25, L), OV::quantilePosition(0.5, L), OV::quantilePosition(0.75, L)});
    const double mn = w[0];
    const double mx = w[1];
    // The deviation needs the mean that belongs to the list: mw1 when the list holds zeros for
    // missing answers, mw2 when it does not. It divides by L, not by L - 1.
    const double mitte = mitOhneAntwort ? mw1 : mw2;
    const double sa = L >= 1 ? std::sqrt(fWerte.sumSquaredDeviation(mitte) / double(L)) : 0;
    auto G = [](double v) { return GeneralNumber(v); };
    // Quartiles are values for any number of answers, also below five (never sort keys).
    auto quartil = [&](double v) { return L == 0 ? QStringLiteral("0") : G(v); };
    // minSkala shifts the two means only; sum, minimum, maximum and quartiles are given in stored
    // values.
    QString s = QStringLiteral("z=%1|n=%2|k=%3|s=%4|min=%5|max=%6|mw1=%7|mw2=%8|sa=%9|")
                    .arg(z)
                    .arg(stichprobe)
                    .arg(ohneAntwort)
                    .arg(G(summe), G(mn), G(mx), G(minSkala + mw1), G(minSkala + mw2), G(sa));
    s += QStringLiteral("q1=%1|q2=%2|q3=%3|").arg(quartil(w[2]), quartil(w[3]), quartil(w[4]));
    for (int i = 1; i <= N; ++i)
        s += QString::number(countArray[std::size_t(i)]) + QLatin1Char('|');
    // A question without items still needs one entry in place of the counts.
    if (N == 0)
        s += QStringLiteral("0;");
    // The last separator either leads to the number of missing answers or is cut off. Counts 4, 0,
    // 2 with one missing end in "4|0|2|1" or in "4|0|2".
    if (mitOhneAntwort)
        s += QString::number(ohneAntwort);
    else
        s.chop(1);
    return s;
}

// Counts with the marks as stored, so the last filter written decides the selection. The first
// argument is not used.
QString TfrabosForm::auszaehlen(int, const QString& refNr, const QString& aktTyp, const QString& aktItems,
                                bool mitOhneAntwort, int minSkala) {
    fLastError.clear();
    AnswerColumns daten;
    if (!ladeSpalten({refNr}, daten))
        return {};
    return zaehlen(daten, refNr, markenVon(daten), aktTyp, aktItems, mitOhneAntwort, minSkala);
}

// For callers that count several questions on one load. The columns must contain refNr, and marks
// needs one entry per loaded row.
QString TfrabosForm::auszaehlen(const AnswerColumns& daten, const std::vector<double>& marks, const QString& refNr,
                                const QString& aktTyp, const QString& aktItems, bool mitOhneAntwort, int minSkala) {
    fLastError.clear();
    return zaehlen(daten, refNr, marks, aktTyp, aktItems, mitOhneAntwort, minSkala);
}

// Returns one count line per category of the leading question, each closed by a semicolon. The
// category becomes a temporary filter, and the other question is counted within it.
QString TfrabosForm::kreuzauszaehlen(int frage1, const QString& refNr1, const QString& aktTyp1,
                                     const QString& aktItems1, int frage2, const QString& refNr2,
                                     const QString& aktTyp2, const QString& aktItems2, bool mitOhneAntwort,
                                     bool mittelwerte, const QString& aktfilter, QChar aktFilterFrageTyp,
                                     int minSkala1, int minSkala2) {
    fLastError.clear();
    SetItemSeparator(QLatin1Char(';'));
    QStringList zeilen;
    // A number question has no fixed categories to filter by, so both questions are counted
    // separately on the stored marks.
    if (aktTyp1 == QLatin1String("m")) {
        zeilen << auszaehlen(frage1, refNr1, aktTyp1, aktItems1, mitOhneAntwort, 0)
               << auszaehlen(frage2, refNr2, aktTyp2, aktItems2, mitOhneAntwort, 0);
    } else {
        Filter basis;
        const bool basisText = aktFilterFrageTyp == QLatin1Char('f') || aktFilterFrageTyp == QLatin1Char('F');
        if (!filterLesen(aktfilter, true, aktFilterFrageTyp == QLatin1Char('m'), aktFilterFrageTyp == QLatin1Char('s'),
                         basisText, basis))
            return {};
        QStringList felder{refNr1};
        // SQLite compares column names without regard to case, so the list does too and a field is
        // not loaded twice.
        if (!felder.contains(refNr2, Qt::CaseInsensitive))
            felder << refNr2;
        if (!basis.freitext && !basis.codes.isEmpty() && !felder.contains(basis.feld, Qt::CaseInsensitive))
            felder << basis.feld;
        AnswerColumns daten;
        if (!ladeSpalten(felder, daten))
            return {};
        const QHash<qint64, QString> texte = basis.freitext ? freieTexte(basis.feld) : QHash<qint64, QString>();
        std::vector<double> marks = markenVon(daten);
        bool geaendert = false;
        // One count per category: the base filter, then the category as a narrowing filter.
        auto runde = [&](const QString& kategorie, bool skala, const QString& zaehlFeld, const QString& typ,
                         const QString& items, int minSkala) {
            // The base filter is a simple one, so it wipes the previous category's selection;
            // without this step each round would count only inside the round before it.
            filterAnwenden(basis, daten, texte, marks);
            datumsFilterAnwenden(daten.rowIds(), marks);
            Filter k;
            // The text is put together below from a field and one whole number, so reading it does
            // not fail and the result needs no check.
            filterLesen(kategorie, false, false, skala, false, k);
            filterAnwenden(k, daten, texte, marks);
            // The category filter may have turned a 1 into -1 on records outside the date range;
            // this sets the 1 again. Both values exclude, so the count is the same.
            datumsFilterAnwenden(daten.rowIds(), marks);
            geaendert = true;
            zeilen << zaehlen(daten, zaehlFeld, marks, typ, items, mitOhneAntwort, minSkala);
        };
        // Item i + 1 has the code 2^i: the third item gives 4. From the 32nd item on the code is
        // 0, and as a choice mask this shares no bit with any value.
        auto zweiHoch = [](int i) { return i < 31 ? QString::number(1LL << i) : QStringLiteral("0"); };
        // For a comparison of means the roles change: the items of the second question form the
        // groups, and the scale is counted in each of them, giving one mean per group.
        if (aktTyp1 == QLatin1String("s") && aktTyp2 == QLatin1String("a") && mittelwerte) {
            const int n = itemAnzahl(aktItems2);
            for (int i = 0; i < n; ++i)
                runde(refNr2 + QLatin1Char('|') + zweiHoch(i), true, refNr1, aktTyp1, aktItems1, minSkala1);
        } else {
            const int n = itemAnzahl(aktItems1);
            // Scale categories are filtered by their position, choice categories by their bit, so
            // the third category is 3 in one case and 4 in the other.
            const bool skala = aktTyp1 == QLatin1String("s");
            for (int i = 0; i < n; ++i)
                runde(refNr1 + QLatin1Char('|') + (skala ? QString::number(i + 1) : zweiHoch(i)), skala, refNr2,
                      aktTyp2, aktItems2, skala ? minSkala1 : minSkala2);
        }
        // The marks stay as the last category filter left them.
        if (geaendert)
            markenSchreiben(daten, marks);
    }
    QString out;
    for (const QString& z : std::as_const(zeilen))
        out += z + QLatin1Char(';');
    return out;
}

// ----------------------------------------------------------------------------------- read-outs

QString TfrabosForm::ItemsFromAnswers(const QString& refNrQ) {
    // The connection is restored to its earlier state at the end, so this can be called in the
    // middle of other work such as FragebogenAuslesen.
    const bool warVerbunden = fModul->AntwortenDBConnected();
    if (!warVerbunden && !fModul->AntwortenDBConnect())
        return {};
    SqlDatabase& db = fModul->AntwortenDB();
    QList<double> werte;
    if (db.hasField(kAnswers, refNrQ)) {
        SqlQuery q(db, QStringLiteral("SELECT DISTINCT %1 FROM answers WHERE %1 IS NOT NULL")
                           .arg(SqlDatabase::quoteIdentifier(refNrQ)));
        if (q.exec())
            while (q.next())
                werte << q.doubleValue(0);
    }
    if (!warVerbunden)
        fModul->AntwortenDBDisconnect();
    // Each distinct value once, in the order of the numbers.
    std::sort(werte.begin(), werte.end());
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    QStringList t;
    for (double v : werte)
        t << GeneralNumber(v);
    return t.join(QLatin1Char('|'));
}

// Lists the open answers to one question, sorted and without duplicates. Numbered, each record's
// text is one entry under its number; otherwise each line of a text is an entry of its own, so
// equal lines from different records merge.
QString TfrabosForm::HoleFreieAntworten(int fnr, bool nummeriert, bool gefiltert) {
    if (!fModul->AntwortenDBConnected() && !fModul->AntwortenDBConnect())
        return {};
    SqlDatabase& db = fModul->AntwortenDB();
    const QString feld = SurveySchema::AntFeldName(GetFrageRefNr(fnr));
    if (!db.hasField(kAnswers, feld) || !db.hasField(SurveySchema::TblOpenAnswers, feld))
        return {};
    const QString f = SqlDatabase::quoteIdentifier(feld);
    SqlQuery q(db, QStringLiteral("SELECT a.%1, a.%2, o.%2 FROM answers a LEFT JOIN openanswers o ON o.AntRef = "
                                  "a.RefNrA ORDER BY a.rowid")
                       .arg(SqlDatabase::quoteIdentifier(fMarkfeld), f));
    QStringList eintraege;
    if (!q.exec())
        return {};
    qint64 r = 0;
    while (q.next()) {
        // Counted before any record is skipped, so the number is the record's place among all
        // answers and does not depend on the filter.
        ++r;
        // The same rule as gezaehlt: a missing mark or one that rounds to 0 keeps the record.
        if (gefiltert && !q.isNull(0) && CountCore::roundHalfEven(q.doubleValue(0)) != 0)
            continue;
        // A text alone is not enough; the answers table must also hold a value above 0 for this
        // question.
        if (q.isNull(1) || q.doubleValue(1) <= 0 || q.isNull(2))
            continue;
        const QString text = LineBreakTagsToCrLf(q.stringValue(2));
        if (text.isEmpty())
            continue;
        if (nummeriert) {
            eintraege << QStringLiteral("[%1]\r\n").arg(r) + text;
            continue;
        }
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The caret counts as a line break within a text, so "a^b" gives two entries.
        t.replace(QLatin1Char('^'), QLatin1Char('\n'));
        QStringList stuecke = t.split(QLatin1Char('\n'));
        // Only blank lines at the end are dropped; one inside the text stays as an entry with
        // nothing after the prefix.
        while (!stuecke.isEmpty() && stuecke.last().isEmpty())
            stuecke.removeLast();
        for (const QString& s : std::as_const(stuecke))
            eintraege << QStringLiteral(">> ") + s;
    }
    sortiertOhneDoppelte(eintraege);
    QString out;
    for (const QString& e : std::as_const(eintraege))
        out += e + QStringLiteral("\r\n");
    return out;
}

// Offers the values to filter a question by: text pieces for types A, F and f, stored numbers for
// m, and an empty string for other types.
QString TfrabosForm::HoleAntwortenliste(int fnr, QChar fratyp) {
    if (HoleFragenAnzahl() < 1)
        return {};
    const QString datei = FragebogenDateiName();
    if (!fModul->FragenDBConnected())
        FragenDBOeffnen(datei);
    UpdateFrageanzahl();
    AntwortenDBOeffnen();
    if (fratyp == QLatin1Char('A') || fratyp == QLatin1Char('F') || fratyp == QLatin1Char('f')) {
        GotoFrage(fnr);
        QString t = HoleFreieAntworten(fnr, false, false);
        // Line breaks become semicolons, so a semicolon inside an answer splits it as well: "a;b"
        // is offered as two values.
        t.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
        QStringList stuecke;
        for (const QString& s : t.split(QLatin1Char(';'))) {
            // One long piece makes the whole question unsuitable, and a fixed text comes back in
            // place of the list. The length includes the ">> " prefix, so a line of 48 characters
            // is already too long.
            if (s.size() > 50)
                return QStringLiteral("><;items\r\nkein Filter;keine Filterung");
            QString p = s.startsWith(QStringLiteral(">> ")) ? s.mid(3) : s;
            if (!p.isEmpty())
                stuecke << p;
        }
        // Cutting at semicolons can produce new duplicates, so the pieces are sorted and reduced
        // again.
        sortiertOhneDoppelte(stuecke);
        QString out;
        for (const QString& s : std::as_const(stuecke))
            out += s + QStringLiteral("\r\n");
        return out;
    }
    if (fratyp == QLatin1Char('m')) {
        SqlDatabase& db = fModul->AntwortenDB();
        const QString feld = SurveySchema::AntFeldName(GetFrageRefNr(fnr));
        QStringList texte;
        if (db.isOpen() && db.hasField(kAnswers, feld)) {
            SqlQuery q(db, QStringLiteral("SELECT %1 FROM answers WHERE %1 IS NOT NULL").arg(SqlDatabase::quoteIdentifier(feld)));
            if (q.exec())
                while (q.next())
                    texte << GeneralNumber(q.doubleValue(0));
        }
        // The numbers are sorted as texts, so "10" stands before "9", unlike in ItemsFromAnswers.
        texte.sort();
        texte.removeDuplicates();
        QString out;
        for (const QString& s : std::as_const(texte))
            out += s + QStringLiteral("\r\n");
        return out;
    }
    return {};
}

// Writes a heading and then one line per question, with semicolons between the columns. If the
// question database is closed, the heading is all there is.
void TfrabosForm::FragebogenAuslesen(QStringList& tl, bool zahlenWerte) {
    tl.clear();
    tl << QStringLiteral("Nr;Frage;Anworten;Typ;RefNr;frei");
    SqlDatabase& db = fModul->FragenDB();
    if (!db.isOpen())
        return;
    // The number of records is the upper limit for Nr, so a question numbered beyond it is left
    // out.
    const int anzahl = db.scalar(QStringLiteral("SELECT count(*) FROM questions")).toInt();
    SqlQuery q(db, QStringLiteral("SELECT Nr, Frage, Kurztext, Typ, Itemcount, Items, Shortitems, Minskala, "
                                  "descending, noCenter, RefNrQ FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr"));
    q.bind(1, anzahl);
    if (!q.exec())
        return;
    // Turns a list with line breaks into one with bars and drops one bar at the end, so "A", "B"
    // and a closing line break give "A|B".
    auto balken = [](QString s) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        s.replace(QLatin1Char('\n'), QLatin1Char('|'));
        if (s.endsWith(QLatin1Char('|')))
            s.chop(1);
        return s;
    };
    int letzte = 0;
    while (q.next()) {
        const int nr = int(q.intValue(0));
        // Works because the query is ordered by Nr, which puts equal numbers next to each other; 0
        // as the start value is below every number read.
        if (nr == letzte)
            continue; // a number that occurs twice gives its first record
        letzte = nr;
        // A number offered as a list ("M") is listed and counted as the number it stores.
        const QString gespeichert = q.stringValue(3);
        // An empty type has no first character to read, so it is passed on as empty.
        const QString typ =
            gespeichert.isEmpty() ? QString() : QString(FrageTyp::ZaehlTyp(gespeichert.at(0)));
        const int itemcount = int(q.intValue(4));
        const int minSkala = int(q.intValue(7));
        const qint64 ref = q.intValue(10);
        QString antw, skala;
        if (typ == QLatin1String("m")) {
            if (zahlenWerte)
                antw = ItemsFromAnswers(SurveySchema::AntFeldName(int(ref)));
        } else {
            antw = balken(q.stringValue(6));
            // The short texts are preferred. If there are none, or the first two are blank, the
            // full item texts are used.
            if (antw.isEmpty() || antw.startsWith(QStringLiteral("||")))
                antw = balken(q.stringValue(5));
            if (typ == QLatin1String("s")) {
                // Lowest value first, each text after its own value (see SkalaItemsMitWerten).
                antw = SkalaItemsMitWerten(antw, minSkala, itemcount, q.intValue(8) != 0);
                // The scale's lowest and highest value: from 0 with five items gives "|0|4".
                skala = QStringLiteral("|%1|%2").arg(minSkala).arg(itemcount + minSkala - 1);
            }
        }
        const QString kurz = q.stringValue(2);
        const QString name = StripFormatTags(kurz.isEmpty() ? q.stringValue(1) : kurz);
        const int n = antw.isEmpty() ? 0 : int(antw.count(QLatin1Char('|'))) + 1;
        // The type column is the type letter and the number of items, for scales followed by the
        // range, as in "a5" or "s5|0|4". From 33 items on it is the letter and a 1, without a
        // range.
        const QString typSpalte = n >= 33 ? typ + QLatin1Char('1') : typ + QString::number(n) + skala;
        tl << QStringList{QString::number(nr), name, antw, typSpalte, QString::number(ref)}.join(QLatin1Char(';')) +
                  QLatin1Char(';') + (q.intValue(9) != 0 ? QStringLiteral("m") : QString());
    }
}
