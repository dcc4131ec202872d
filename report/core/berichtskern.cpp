// Building the rows of a report.
#include "report/core/berichtskern.h"

#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/counting/countcore.h"
#include "common/counting/filterengine.h"
#include "common/counting/filterprofil.h"
#include "common/counting/frabosform.h"
#include "common/counting/generalnumber.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/locale/programmlocale.h"
#include "platform/report/reporttemplate.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "report/core/minigraph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Turns a survey and its answers into the rows and small charts of a report. FragebogenLaden comes
// first and fills Zeilen from the questionnaire; the selection methods, AussenfilterSetzen and
// LinksRechtsListeBilden then adjust Zeilen or the marks, and FillAuswertungen stores a row and a
// chart per question. Answer columns are held in daten_ and fetched on demand by spaltenLaden.
// marks_ runs parallel to its records: 0 means counted, 1 left out. A filter changes only marks_
// until FilterSpeichern writes it to the survey.
const QString kCrLf = QStringLiteral("\r\n");

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// The value behind "=" of a counting result item (at most 15 characters), read as a number.
double ergebnisWert(const QStringList& teile, int pos) {
    // pos counts from 1. A position past the end gives an empty text and so ends as 0, like any
    // other text that is no number.
    QString s = teile.value(pos - 1);
    const qsizetype eq = s.indexOf(QLatin1Char('='));
    if (eq >= 0)
        s = s.mid(eq + 1);
    s = s.left(15);
    bool ok = false;
    // The current locale is tried first and the C locale second, so under a German locale "x=2,5"
    // is read as 2.5.
    double v = QLocale().toDouble(s, &ok);
    if (!ok)
        v = QLocale::c().toDouble(s, &ok);
    return ok ? v : 0;
}

QString prozentText(qint64 c, qint64 n) {
    // Covers a base of 0, which could not be divided by. Otherwise the share is rounded to whole
    // percent with halves to even: 1 of 8 is 12.5 and gives "12", 3 of 8 is 37.5 and gives "38".
    if (c == 0 || n <= 0)
        return QStringLiteral("0");
    return QString::number(qint64(std::nearbyint(double(c) / double(n) * 100)));
}

} // namespace

const TFilterProfil& BerichtsFilterProfil() {
    // Built at the first call and then shared. AussenfilterSetzen passes this one profile to each
    // step of a filter, so that building, loading and testing work under the same settings.
    static const TFilterProfil p = [] {
        TFilterProfil f;
        f.Gruppen = false;
        f.MindestTextLaenge = 2;
        f.FreitextMitText = true;
        f.ObergrenzeMitToleranz = false;
        f.BeschreibungMitKurztext = false;
        return f;
    }();
    return p;
}

int SkalierungFuer(int p) {
    // Upper limits of the percentages for the chart heights 10, 20 up to 90, leaving some room
    // above the tallest column: 9 gives 10, 10 gives 20, 47 gives 50, 48 gives 60, and anything
    // above 85 gives 100.
    static const int grenzen[] = {9, 18, 28, 37, 47, 56, 66, 75, 85};
    for (int i = 0; i < 9; ++i)
        if (p <= grenzen[i])
            return (i + 1) * 10;
    return 100;
}

QString BerichtsZahl(double v) {
    // Six fixed decimals without group separators: 1234.5 is written "1234,500000" under a German
    // locale.
    QLocale l = ProgrammLocale();
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 6);
}

void KopfTexteSetzen(TReportTemplate& t, const QString& objekt, const QString& text) {
    // A semicolon stands for a line break in these texts: "A;B" is shown on two lines.
    QString s = text;
    s.replace(QLatin1Char(';'), QLatin1Char('\n'));
    t.setText(objekt, s);
}

TBerichtsKern::TBerichtsKern(TfrabosForm& frabos) : frabos_(frabos) {}

bool TBerichtsKern::FragebogenLaden(const QString& qdf, QString* error) {
    // Drops the previous survey first, so that a failure in the two checks below leaves no old
    // rows behind.
    Schliessen();
    if (!QFileInfo::exists(qdf))
        return fail(error, QStringLiteral("Die Befragung %1 wurde nicht gefunden.").arg(qdf));
    if (!frabos_.FragenDBOeffnen(qdf))
        return fail(error, QStringLiteral("Die Befragung %1 kann nicht geöffnet werden. %2")
                               .arg(qdf, frabos_.Modul().LastError()));
    // Set only once the question database is open, because Schliessen takes a filled path as the
    // sign that there is one to close.
    pfad_ = qdf;
    QStringList liste;
    frabos_.FragebogenAuslesen(liste, false);
    // Entry 0 is skipped. The others hold number, title, items, type and reference number
    // separated by ";", and a field that is absent becomes an empty text.
    for (int i = 1; i < liste.size(); ++i) {
        const QStringList c = liste.at(i).split(QLatin1Char(';'));
        TFrageZeile z;
        z.nr = c.value(0);
        z.titel = c.value(1);
        z.items = c.value(2);
        z.typ = c.value(3);
        z.refNr = c.value(4);
        Zeilen << z;
    }
    // Whether there are answers, without the date range the counting module reads on opening.
    TTableForm& modul = frabos_.Modul();
    // The order matters: each test runs only if the one before it held, so the table is not
    // queried without a connection. EXISTS stops at the first record instead of counting them all.
    hatAntworten_ = QFileInfo::exists(frabos_.AntwortenDateiName()) &&
                    (modul.AntwortenDBConnected() || modul.AntwortenDBConnect()) &&
                    modul.AntwortenDB().tableExists(QStringLiteral("answers")) &&
                    modul.AntwortenDB().scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)")).toBool();
    // A failure here only leaves a notice in hinweis_ and loading goes on, since spaltenLaden
    // starts marks_ at 0 whatever the table holds.
    if (hatAntworten_ && !markierungenLoeschen(&hinweis_))
        hinweis_ = QStringLiteral("Die Markierungen der Befragung konnten nicht zurückgesetzt werden: ") + hinweis_;
    frabos_.FragenEinlesen(false);
    frabos_.MakeAntFeldListe();
    if (!hatAntworten_)
        return true;
    // The number questions' items are their distinct answered values, ascending, from their
    // columns read in one pass (the columns stay held for the report).
    QStringList zahlFelder;
    SqlDatabase& adb = frabos_.Modul().AntwortenDB();
    for (const TFrageZeile& z : std::as_const(Zeilen))
        if (z.typ.startsWith(QLatin1Char('m')) && adb.hasField(QStringLiteral("answers"), QStringLiteral("R") + z.refNr))
            zahlFelder << QStringLiteral("R") + z.refNr;
    // Called even when there are no number fields: this first load also fixes the number of
    // records and sizes marks_, which GezaehlteSaetze counts.
    if (!spaltenLaden(zahlFelder, error))
        return false;
    // One entry of 1 per record, so the items come from all records. makeAuswertung builds its own
    // list later from the counted records only.
    const std::vector<std::uint8_t> alle(daten_.rowCount(), 1);
    for (TFrageZeile& z : Zeilen) {
        const AnswerColumn* col = z.typ.startsWith(QLatin1Char('m')) ? daten_.column(QStringLiteral("R") + z.refNr) : nullptr;
        if (!col)
            continue;
        const CountCore::SelectedValues werte(*col, alle);
        QStringList items;
        // In the histogram form bin b stands for the value histLow() + b: a low value of 3 with
        // the bins 2, 0, 5 gives the items 3 and 5.
        if (werte.isHistogram()) {
            const auto& bins = werte.bins();
            for (std::size_t b = 0; b < bins.size(); ++b)
                if (bins[b])
                    items << GeneralNumber(double(werte.histLow() + std::int64_t(b)));
        } else {
            // Ascending order puts equal values side by side, so comparing with the neighbour is
            // enough to drop repeats: 1, 1, 2.5 gives 1 and 2.5.
            std::size_t n = 0;
            const double* v = werte.ascending(n);
            for (std::size_t i = 0; i < n; ++i)
                if (i == 0 || v[i] != v[i - 1])
                    items << GeneralNumber(v[i]);
        }
        z.items = items.join(QLatin1Char('|'));
        // The type carries the number of distinct values up to 32, as in "m32"; from 33 on it is
        // plain "m1". The first letter stays "m", which is what Auswertbar and makeAuswertung go
        // by.
        z.typ = items.size() >= 33 ? QStringLiteral("m1") : QStringLiteral("m") + QString::number(items.size());
    }
    return true;
}

void TBerichtsKern::Schliessen() {
    if (!pfad_.isEmpty())
        frabos_.FragenDBSchliessen();
    pfad_.clear();
    Zeilen.clear();
    // datenGeladen_ has to fall together with daten_; otherwise spaltenLaden would try to add
    // columns to an emptied store instead of loading afresh.
    hatAntworten_ = linksRechts_ = datenGeladen_ = false;
    daten_.clear();
    marks_.clear();
    filterBeschreibung_.clear();
    hinweis_.clear();
    FilterLogik = 1;
}

// Deliberate: the user's marks go; the report counts every record unless its own filter says
// otherwise, and leaves the survey marked as it counted.
bool TBerichtsKern::markierungenLoeschen(QString* error) {
    SqlDatabase& db = frabos_.Modul().AntwortenDB();
    const QString feld = frabos_.markFeld();
    // Without the mark field there is nothing to reset, which counts as success.
    if (!db.hasField(QStringLiteral("answers"), feld))
        return true;
    SqlTransaction tx(db);
    // IS NOT also catches NULL, which "<> 0" would miss, and records already at 0 are not written
    // again.
    if (!db.exec(QStringLiteral("UPDATE answers SET %1 = 0 WHERE %1 IS NOT 0").arg(SqlDatabase::quoteIdentifier(feld))) ||
        !tx.commit())
        return fail(error, db.lastError());
    return true;
}

bool TBerichtsKern::spaltenLaden(const QStringList& felder, QString* error) {
    QString err;
    TTableForm& m = frabos_.Modul();
    if (!m.AntwortenDBConnected() && !m.AntwortenDBConnect())
        return fail(error, QStringLiteral("Die Antworten der Befragung können nicht gelesen werden."));
    // The first load takes the mark field along and sets every mark to 0. Later calls only add
    // columns and leave marks_ alone, so a filter set in between stays in force.
    if (!datenGeladen_) {
        if (!daten_.load(m.AntwortenDB(), QStringLiteral("answers"), frabos_.markFeld(), felder, &err, true))
            return fail(error, QStringLiteral("Die Antworten der Befragung können nicht gelesen werden: %1").arg(err));
        datenGeladen_ = true;
        marks_.assign(daten_.rowCount(), 0.0);
        return true;
    }
    // Columns already held and names asked for twice are left out, and when nothing remains the
    // database is not read.
    QStringList fehlend;
    for (const QString& f : felder)
        if (daten_.indexOf(f) < 0 && !fehlend.contains(f, Qt::CaseInsensitive))
            fehlend << f;
    if (!fehlend.isEmpty() && !daten_.loadMore(m.AntwortenDB(), QStringLiteral("answers"), fehlend, &err))
        return fail(error, QStringLiteral("Die Antworten der Befragung können nicht gelesen werden: %1").arg(err));
    return true;
}

void TBerichtsKern::AuswahlSetzen(int modus) {
    // modus 1 selects every question, 2 none, and any other value inverts each selection.
    for (TFrageZeile& z : Zeilen)
        z.gewaehlt = modus == 1 ? true : modus == 2 ? false : !z.gewaehlt;
}

void TBerichtsKern::AuswahlUmschalten(int zeile) {
    // An index outside the list, such as -1 for no row, is ignored.
    if (zeile >= 0 && zeile < Zeilen.size())
        Zeilen[zeile].gewaehlt = !Zeilen[zeile].gewaehlt;
}

void TBerichtsKern::TypAuswaehlen(QChar typ, bool an) {
    // Only the first letter of the type is compared, so 's' also reaches a type like "s|1|5".
    // Questions of other types keep their selection.
    for (TFrageZeile& z : Zeilen)
        if (z.typ.startsWith(typ))
            z.gewaehlt = an;
}

int TBerichtsKern::VorbelegungenAuswerten() {
    const QFileInfo fi(pfad_);
    QFile f(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".vblg")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString erste = QString::fromUtf8(f.readLine()).trimmed();
    // The number of semicolons in the first line tells how many questions, counted from the top,
    // are deselected: "x;y;z" splits into 3 parts and gives 2. The number is returned as read,
    // even if the survey has fewer questions.
    const int anzahl = std::max(0, int(erste.split(QLatin1Char(';')).size()) - 1);
    for (int i = 0; i < anzahl && i < Zeilen.size(); ++i)
        Zeilen[i].gewaehlt = false;
    return anzahl;
}

bool TBerichtsKern::AussenfilterSetzen(int frage, const QString& wert, QString* error) {
    // The earlier filter is dropped before anything is checked, so after a failure below every
    // record counts again.
    filterBeschreibung_.clear();
    std::fill(marks_.begin(), marks_.end(), 0.0);
    TFragenliste& liste = frabos_.Fragenliste();
    if (frage < 1 || frage >= liste.count() || !liste[frage])
        return fail(error, QStringLiteral("Die Filterfrage %1 gibt es in dieser Befragung nicht.").arg(frage));
    // Only the switch is cleared. The filter texts of the other questions stay, and
    // FilterSpeichern writes them to the list as well.
    for (int i = 1; i < liste.count(); ++i)
        if (liste[i])
            liste[i]->FilterAn = false;
    TFrage& f = *liste[frage];
    // The report writes number ranges as "3..7"; the engine reads them as "3.. 7".
    QString w = wert;
    // Remembered beyond the replacement, because the blank is taken out of the description again
    // at the end. A value that already contains ".. " is left as it is.
    const bool bereich =
        FrageTyp::IstZahl(f.Typ) && w.contains(QLatin1String("..")) && !w.contains(QLatin1String(".. "));
    if (bereich)
        w.replace(QLatin1String(".."), QLatin1String(".. "));
    f.Filter = w;
    f.FilterAn = true;
    f.FilterPersists = false;
    QList<TFilterRec> recs;
    QStringList beschreibung;
    QString err;
    const TFilterProfil& profil = BerichtsFilterProfil();
    // From here on a failure must also switch the question's filter off again, since it was turned
    // on above.
    auto abbrechen = [&](const QString& text) {
        f.FilterAn = false;
        filterBeschreibung_.clear();
        return fail(error, text);
    };
    if (!FilterRecordsErstellen(liste, recs, &beschreibung, &err, profil))
        return abbrechen(QStringLiteral("Der Filter für Frage %1 ist nicht verwendbar: %2").arg(frage).arg(err));
    if (recs.isEmpty())
        return abbrechen(QStringLiteral("Der Filter für Frage %1 ist leer.").arg(frage));
    const QString feld = SurveySchema::AntFeldName(f.RefNrQ);
    // Asked only after the filter was built, so an unusable or empty filter gets its own message
    // even in a survey without answers.
    if (!hatAntworten_)
        return abbrechen(QStringLiteral("Die Befragung enthält noch keine Antworten!"));
    // FilterTesten reads the answers from daten_, so the filter question's column must be there
    // first.
    if (!spaltenLaden({feld}, &err))
        return abbrechen(err);
    const QList<FreiTextMap> texte = FilterTexteLaden(frabos_.Modul().AntwortenDB(), recs, {feld}, profil);
    std::vector<std::int64_t> refNrA(daten_.rowCount());
    if (FilterBrauchtTexte(recs.first(), profil)) {
        // Only the position links these numbers to the records in daten_, so this order must match
        // the one the columns were loaded in. The size check below ends the loop if the table has
        // more records than were loaded.
        SqlQuery q(frabos_.Modul().AntwortenDB(), QStringLiteral("SELECT RefNrA FROM answers ORDER BY rowid"));
        std::size_t i = 0;
        if (q.exec())
            while (q.next() && i < refNrA.size())
                refNrA[i++] = q.intValue(0);
    }
    std::vector<std::uint8_t> accepted;
    FilterTesten(recs, FilterLogik, daten_, {feld}, texte, refNrA, accepted, profil);
    // The sense is reversed here: an accepted record gets mark 0 and is counted, a rejected one
    // gets 1.
    for (std::size_t i = 0; i < marks_.size(); ++i)
        marks_[i] = accepted[i] ? 0.0 : 1.0;
    if (bereich)
        for (QString& b : beschreibung)
            b.replace(QLatin1String(".. "), QLatin1String(".."));
    filterBeschreibung_ = beschreibung;
    return true;
}

bool TBerichtsKern::FilterSpeichern(QString* error) {
    // Without an active filter nothing is written, and that counts as success.
    if (filterBeschreibung_.isEmpty())
        return true;
    QStringList zeilen{QStringLiteral("Logik=%1").arg(FilterLogik)};
    const TFragenliste& liste = frabos_.Fragenliste();
    // Decided by the filter text and not by FilterAn, so filters that are switched off are listed
    // too.
    for (int i = 1; i < liste.count(); ++i)
        if (liste[i] && !liste[i]->Filter.isEmpty())
            zeilen << FilterZeileLang(*liste[i]);
    QString err;
    if (!WriteTextLines(frabos_.FilterListName(), zeilen, {}, &err))
        return fail(error, QStringLiteral("Die Filterliste der Befragung konnte nicht gespeichert werden: ") + err);
    if (!MarkenSchreiben(frabos_.Modul().AntwortenDB(), frabos_.markFeld(), daten_, marks_, &err))
        return fail(error, QStringLiteral("Die Markierungen der Befragung konnten nicht gespeichert werden: ") + err);
    // The marks held in daten_ follow only after the table was written, so they do not run ahead
    // of what the survey holds.
    for (std::size_t i = 0; i < marks_.size(); ++i)
        daten_.setMark(i, marks_[i]);
    return true;
}

QString TBerichtsKern::FilterZeile() const {
    if (filterBeschreibung_.isEmpty())
        return {};
    // FilterLogik 1 joins with UND, 2 with ODER and 3 with XODER. Values outside are clamped to
    // that range, so the first entry only fills index 0.
    static const char* woerter[] = {" UND ", " UND ", " ODER ", " XODER "};
    QString s = QStringLiteral("Filter: ");
    for (int i = 0; i < filterBeschreibung_.size(); ++i) {
        if (i > 0)
            s += QLatin1String(woerter[std::clamp(FilterLogik, 1, 3)]);
        QString d = filterBeschreibung_.at(i);
        d.remove(QStringLiteral(" ["));
        d.remove(QStringLiteral("] "));
        s += QLatin1Char(' ') + d;
    }
    return s + kCrLf + kCrLf;
}

qint64 TBerichtsKern::GezaehlteSaetze() const {
    // The exact comparison works because marks_ receives only 0.0 and 1.0. Before the answers are
    // loaded the list is empty and the result is 0.
    return std::count(marks_.begin(), marks_.end(), 0.0);
}

bool TBerichtsKern::LinksRechtsListeBilden(QString* error) {
    if (!hatAntworten_ || daten_.rowCount() == 0)
        return fail(error, QStringLiteral("Die Befragung enthält noch keine Antworten!"));
    QStringList felder;
    for (const TFrageZeile& z : std::as_const(Zeilen))
        felder << QStringLiteral("R") + z.refNr;
    // Fields that the answers table lacks give empty values.
    SqlDatabase& db = frabos_.Modul().AntwortenDB();
    QStringList vorhanden;
    for (const QString& f : felder)
        if (db.hasField(QStringLiteral("answers"), f))
            vorhanden << f;
    if (!spaltenLaden(vorhanden, error))
        return false;
    for (TFrageZeile& z : Zeilen) {
        const AnswerColumn* col = daten_.column(QStringLiteral("R") + z.refNr);
        // Only the first record is read; the row count test at the top makes sure that there is
        // one.
        const double v = col ? col->value(0) : 0;
        z.gewaehlt = true;
        z.items.clear();
        // An empty type marks a question without a value, and FillAuswertungen then draws an empty
        // field for it.
        if (!col || AnswerColumn::missing(v) || std::isnan(v)) {
            z.typ.clear();
            continue;
        }
        // One stored number holds two values: the whole part goes to typ and the first decimal to
        // items, so 3.3 gives "3" and "3". Rounding is needed because 3.3 - 3 comes out slightly
        // below 0.3 and cutting off would give 2. Both fields lose their questionnaire content, so
        // Auswertbar no longer accepts these rows and the other report kinds need FragebogenLaden
        // again.
        const double c = std::trunc(v);
        const double d = std::nearbyint(std::abs(v - c) * 10);
        z.items = QLocale().toString(d, 'g', 15);
        z.typ = QLocale().toString(c, 'g', 15);
    }
    linksRechts_ = true;
    return true;
}

bool TBerichtsKern::Auswertbar(const TFrageZeile& z) {
    // Only the first letter decides. An empty type gives a null character and is refused, which
    // makeAuswertung relies on when it reads the first letter without a check.
    const QChar t = z.typ.isEmpty() ? QChar() : z.typ.at(0);
    return t == QLatin1Char('a') || t == QLatin1Char('s') || t == QLatin1Char('m') || t == QLatin1Char('w');
}

bool TBerichtsKern::FillAuswertungen(int art, TBerichtsDB& db, TMiniGraph& graph, const TBerichtsOptionen& opt,
                                     QString* error) {
    // Done before the transaction starts, so leaving without a commit does not bring the old rows
    // back.
    if (!db.AuswertungenLeeren(error))
        return false;
    // One transaction spans all rows, which is faster than one per row; each early return below
    // leaves before the commit.
    SqlTransaction tx(db.Datenbank());
    int lfdNr = 0;
    if (art == LinksRechts) {
        // Needs LinksRechtsListeBilden beforehand, as only that puts the two values into items and
        // typ.
        if (!linksRechts_)
            return fail(error, QStringLiteral("Die Befragung enthält noch keine Antworten!"));
        for (int i = 0; i < Zeilen.size(); ++i) {
            const TFrageZeile& z = Zeilen.at(i);
            // Every question gets a row here, selected or not, numbered by its place in Zeilen.
            if (!db.AppendAuswertung(i + 1, z.titel, QString(), error))
                return false;
            graph.Stellen = 2;
            if (z.typ.isEmpty())
                graph.PrepareGraphRect(16, graph.height() / 8, 8, QStringLiteral("tlrb"), Qt::white);
            else
                graph.BarWertDiff(QLocale().toDouble(z.items), QLocale().toDouble(z.typ), 1, 6, z.titel,
                                  QStringLiteral("tlrb"), BgrFarbe(0x00808080));
            if (!db.StoreMiniGraph(i + 1, graph.Png(), error))
                return false;
        }
    } else {
        QStringList felder;
        QList<int> gewaehlt;
        for (int i = 0; i < Zeilen.size(); ++i) {
            const TFrageZeile& z = Zeilen.at(i);
            // Selected questions of other types are passed over without a message. As lfdNr counts
            // only the ones kept, the row numbers have no gaps.
            if (z.gewaehlt && Auswertbar(z)) {
                gewaehlt << i;
                felder << QStringLiteral("R") + z.refNr;
            }
        }
        // With nothing selected no answers are needed, and the report is stored without rows.
        if (!gewaehlt.isEmpty()) {
            if (!hatAntworten_)
                return fail(error, QStringLiteral("Die Befragung enthält noch keine Antworten!"));
            // All columns are fetched in one go before the loop; makeAuswertung only looks them up
            // in daten_.
            if (!spaltenLaden(felder, error))
                return false;
        }
        TProgressScope fortschritt(QStringLiteral("Bericht wird erstellt ..."), gewaehlt.size());
        for (int i : std::as_const(gewaehlt)) {
            if (!makeAuswertung(i, ++lfdNr, Zeilen.at(i), art, db, graph, opt, error))
                return false;
            if (!fortschritt.step(lfdNr))
                return fail(error, QStringLiteral("Der Bericht wurde abgebrochen."));
        }
    }
    if (!tx.commit())
        return fail(error, QStringLiteral("Der Bericht konnte nicht gespeichert werden: %1").arg(db.Datenbank().lastError()));
    return true;
}

bool TBerichtsKern::makeAuswertung(int, int lfdNr, const TFrageZeile& z, int art, TBerichtsDB& db, TMiniGraph& graph,
                                   const TBerichtsOptionen& opt, QString* error) {
    const QChar typ = z.typ.at(0);
    const QStringList typTeile = z.typ.split(QLatin1Char('|'));
    const bool skala = typ == QLatin1Char('s');
    const bool zahl = typ == QLatin1Char('m');
    // A scale's type has the form "s|1|5", with the lowest and the highest shown value behind the
    // letter.
    const int minSkala = skala ? typTeile.value(1).toInt() : 0;
    const QString feld = QStringLiteral("R") + z.refNr;
    QStringList items = z.items.isEmpty() ? QStringList() : z.items.split(QLatin1Char('|'));

    // A number question's columns are its distinct answered values among the counted records,
    // ascending, each labelled with its value.
    QList<qint64> wertZaehler;
    if (zahl) {
        // The map keeps the values distinct and ascending. items and wertZaehler are filled from
        // it in the same pass, so equal positions in both belong to the same value.
        std::map<double, qint64> werte;
        if (const AnswerColumn* col = daten_.column(feld))
            for (std::size_t i = 0; i < col->size(); ++i) {
                const double v = col->value(i);
                if (marks_[i] == 0.0 && !AnswerColumn::missing(v) && !std::isnan(v))
                    ++werte[v];
            }
        items.clear();
        for (const auto& [v, c] : werte) {
            items << GeneralNumber(v);
            wertZaehler << c;
        }
    }
    // A number question is counted without items; the result then supplies only the statistics,
    // while the counts come from wertZaehler.
    const QString ergebnis = frabos_.auszaehlen(daten_, marks_, feld, QString(typ), zahl ? QString() : items.join(QLatin1Char('|')),
                                                false, minSkala);
    if (ergebnis.isEmpty())
        return fail(error, QStringLiteral("Die Frage %1 (%2) konnte nicht ausgezählt werden. %3")
                               .arg(z.nr, z.titel, frabos_.LastError()));
    const QStringList teile = ergebnis.split(QLatin1Char('|'));
    // The positions count from 1. The statistics end at position 12, and the counts per item
    // follow from position 13, which is index 12 in the loop below.
    const qint64 zAnz = qint64(ergebnisWert(teile, 1));
    const qint64 n = qint64(ergebnisWert(teile, 2));
    const double minW = ergebnisWert(teile, 5), maxW = ergebnisWert(teile, 6);
    double mean = ergebnisWert(teile, 8), sa = ergebnisWert(teile, 9);
    double q1 = ergebnisWert(teile, 10), median = ergebnisWert(teile, 11), q3 = ergebnisWert(teile, 12);
    // Turns a stored scale position, which starts at 1, into the shown value: with a minimum of 0
    // the shift is -1 and position 3 is shown as 2.
    const double versatz = skala ? minSkala - 1 : 0;
    if (zAnz == 0)
        mean = sa = q1 = median = q3 = 0;
    const int nItems = int(items.size());

    QList<qint64> zaehler;
    if (zahl) {
        zaehler = wertZaehler;
    } else {
        for (int i = 12; i < teile.size(); ++i)
            zaehler << teile.at(i).toLongLong();
        // Surplus counts are dropped from the end so that none is without an item. A question
        // without items is handled by the step after it.
        while (zaehler.size() > nItems && nItems > 0)
            zaehler.removeLast();
        if (nItems == 0)
            zaehler.clear();
    }
    QStringList zaehlListe, prozentListe;
    qint64 groesster = 0;
    for (qint64 c : std::as_const(zaehler)) {
        zaehlListe << QString::number(c);
        prozentListe << prozentText(c, n);
        groesster = std::max(groesster, c);
    }
    // Scaled to the tallest column: 12 of 40 answers are 30 percent and give a chart height of 40.
    // A base below 1 is taken as 0 percent, which avoids the division.
    graph.maxGraphValue = SkalierungFuer(n < 1 ? 0 : int(std::nearbyint(double(groesster) / double(n) * 100)));
    const QString proz = opt.prozentual ? QStringLiteral("%") : QString();
    const QString bereich = items.isEmpty() ? QString() : items.first() + QStringLiteral(" .. ") + items.last();
    const QString kopf = QStringLiteral("[N=%1] ").arg(n);

    // The chart must be drawn before this is called, as its picture is taken here. The row goes
    // first because StoreMiniGraph can only update an existing one.
    auto speichern = [&](const QString& itemsText) {
        return db.AppendAuswertung(lfdNr, z.titel, itemsText, error) && db.StoreMiniGraph(lfdNr, graph.Png(), error);
    };

    if (typ == QLatin1Char('a') || typ == QLatin1Char('w')) {
        const QChar erster = typ == QLatin1Char('a') ? QLatin1Char('a') : QLatin1Char('A');
        QStringList buchstaben;
        for (int i = 0; i < nItems; ++i)
            buchstaben << QChar(erster.unicode() + i);
        QString legende;
        // Up to 19 items are spelled out beside their letters; from 20 on the legend lists the
        // letters alone.
        if (nItems < 20) {
            for (int i = 0; i < nItems; ++i)
                legende += QStringLiteral("<b>%1</b>:%2 |").arg(buchstaben.at(i), items.at(i));
            // Takes off the separator behind the last entry; an empty legend stays empty.
            legende.chop(1);
        } else {
            QStringList l;
            for (const QString& b : std::as_const(buchstaben))
                l << QStringLiteral("<b>%1</b>").arg(b);
            legende = l.join(QLatin1Char(';'));
        }
        graph.HistoAuswahl(buchstaben.join(QLatin1Char(';')), prozentListe.join(QLatin1Char(';')),
                           zaehlListe.join(QLatin1Char(';')), QString(), proz, QStringLiteral("tlb"), BgrFarbe(0x00FABB96));
        return speichern(kopf + kCrLf + legende);
    }
    // Scale and number questions.
    if (skala)
        mean -= 1;
    if (art == Saeulen) {
        QStringList beschriftung;
        for (int i = 0; i < nItems; ++i) {
            if (opt.kurzlegende)
            {
                // The short form labels a column with the last word of its item, so "very good"
                // becomes "good". Otherwise number questions show the value itself and scales
                // count up from their minimum.
                const QStringList w = items.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                beschriftung << (w.isEmpty() ? QString() : w.last());
            }
            else
                beschriftung << (zahl ? items.at(i) : QString::number(minSkala + i));
        }
        // One colour entry per column, to match the labels.
        QStringList farben;
        for (int i = 0; i < nItems; ++i)
            farben << QStringLiteral("$00FABB96");
        graph.HistoColored(beschriftung.join(QLatin1Char(';')), prozentListe.join(QLatin1Char(';')),
                           zaehlListe.join(QLatin1Char(';')), QString(), proz, QStringLiteral("tlb"), farben.join(QLatin1Char(';')));
        // With the short legend the mean, the median and the range are left out and only the
        // number of answers remains.
        const QString stat = opt.kurzlegende ? QString()
                                             : QStringLiteral("  MW: ") + BerichtsZahl(mean) + QStringLiteral("  Median: ") +
                                                   BerichtsZahl(median + versatz) + kCrLf + bereich;
        return speichern(kopf + stat + kCrLf);
    }
    // A scale's axis runs over its whole defined range, whatever was answered; a number question's
    // axis runs from the smallest to the largest value found.
    const double skMin = skala ? typTeile.value(1).toDouble() : minW;
    const double skMax = skala ? typTeile.value(2).toDouble() : maxW;
    graph.Stellen = skala ? 1 : 2;
    if (art == Mittelwerte) {
        // The band reaches one sa to each side: a mean of 3 with 0.8 gives 2.2 to 3.8.
        graph.Mean(mean, mean - sa, mean + sa, skMin, skMax, QStringLiteral("tbl"), BgrFarbe(0x00FFEFB0));
        return speichern(kopf + QStringLiteral("  MW: ") + BerichtsZahl(mean) + QStringLiteral("  Abw.: ") + BerichtsZahl(sa) +
                         kCrLf + bereich + kCrLf);
    }
    // The quartiles go in as stored positions with the shift beside them, while the axis limits
    // are already shown values. The text below has to add the shift to the median itself.
    graph.BoxPlot(q1, median, q3, skMin, skMax, std::nearbyint(skMin), std::nearbyint(skMax), versatz, QStringLiteral("tbl"),
                  BgrFarbe(0x00B0EFB0));
    return speichern(kopf + QStringLiteral("Median: ") + BerichtsZahl(median + versatz) + kCrLf + bereich);
}
