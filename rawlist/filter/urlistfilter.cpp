// Record filters of the raw-data list on the suite's filter engine.
#include "rawlist/filter/urlistfilter.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/counting/answercolumns.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Keeps the record filters in step between three places, the filter list file, the lines in
// st.FilterZeilen and the question records, and turns them into marks on the answer records.
// Loading strips the logic line into st.FilterLogik and puts the other lines onto the question
// records; saving puts the logic line back in front. FilterAnwenden is the full run: it reloads
// the file, builds the engine's records from the questions, rewrites list and file, tests the
// answers and writes the marks. st.FilterNeuAnwenden decides whether a run tests at all, so it has
// to be set beforehand.
bool fehler(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// True when the first field of a filter line names a question: "R" and a number, or a number.
bool zeileLesbar(const QString& zeile) {
    // Only the part before the first semicolon is checked: "R12;1;w" is readable through "R12",
    // while "Rx;1;w" is not.
    static const QRegularExpression form(QStringLiteral("^\\s*R?\\s*-?\\d+\\s*$"));
    return form.match(zeile.section(QLatin1Char(';'), 0, 0)).hasMatch();
}

} // namespace

QString TUrlistFilter::pfad() const {
    return tf_ ? tf_->GetFilterListName() : QString();
}

QString TUrlistFilter::FilterLogikText(int logik) {
    switch (logik) {
    case 1:
        return QStringLiteral("FilterTyp: UND\r\n");
    case 2:
        return QStringLiteral("FilterTyp: ODER\r\n");
    case 3:
        return QStringLiteral("FilterTyp: EXCUSIV ODER\r\n");
    default:
        return QStringLiteral("FilterTyp: \r\n");
    }
}

// "Logik=2" gives 2 from the character at index 6, "Logik=7" falls back to 1 but counts as
// readable, and a bare "Logik=" gives 1 with `lesbar` false. In all three cases the line is taken
// off the list, so the caller goes on with filter lines only.
int TUrlistFilter::LogikLesen(QStringList& liste, bool* lesbar) {
    if (lesbar)
        *lesbar = true;
    if (liste.isEmpty() || !liste.first().startsWith(QStringLiteral("Logik=")))
        return 1;
    const QString zeile = liste.takeFirst();
    // One digit is read; a logic outside 1 to 3 joins the filters by UND.
    const QChar c = zeile.size() > 6 ? zeile.at(6) : QChar();
    if (!c.isDigit()) {
        if (lesbar)
            *lesbar = false;
        return 1;
    }
    const int logik = c.digitValue();
    return logik >= 1 && logik <= 3 ? logik : 1;
}

// The set only answers whether a line was seen; the list carries the order. As the first
// occurrence stays in its place, a logic line at the top is still at the top for LogikLesen.
QString TUrlistFilter::DoppelteZeilenEntfernen(const QStringList& liste) {
    QStringList behalten;
    QSet<QString> gesehen;
    for (const QString& z : liste)
        if (!gesehen.contains(z)) {
            gesehen.insert(z);
            behalten << z;
        }
    QString t;
    for (const QString& z : behalten)
        t += z + QStringLiteral("\r\n");
    return t;
}

// Three blanks are the placeholder that FilterInitialisieren and FilterAnwenden put at the head of
// st.FilterBeschreibung; it is dropped here so that it does not show up in the description.
QString TUrlistFilter::LeereZeilenEntfernen(const QStringList& liste) {
    QString t;
    for (const QString& z : liste)
        if (!z.isEmpty() && z != QLatin1String("   "))
            t += z + QStringLiteral("\r\n");
    return t;
}

void TUrlistFilter::FragenNeuEinlesen() {
    if (tf_)
        tf_->FragenEinlesen(false);
}

void TUrlistFilter::FilterListenFreigeben() {
    FilterFreigeben(st);
}

QString TUrlistFilter::FilterInitialisieren(bool anwenden) {
    if (!tf_ || !tf_->GetFragenTableBenannt())
        return {};
    tf_->SetAllActive(true);
    st.FilterNeuAnwenden = false;
    tf_->OpenAntDatei(tf_->GetFragebogenDateiName(), tf_->FrageAnzahl());
    // The questions must be read before the list is loaded, because loading writes the filters
    // into their records.
    tf_->FragenEinlesen(false);
    st.FilterZeilen.clear();
    st.FilterBeschreibung = QStringList{QStringLiteral("   ")};
    if (!QFileInfo::exists(pfad()))
        return {};
    FilterlisteLaden(pfad());
    if (!anwenden)
        return {};
    // Without this flag FilterAnwenden would skip the test and leave the description empty.
    st.FilterNeuAnwenden = true;
    QString beschreibung;
    FilterAnwenden(&beschreibung);
    return beschreibung;
}

void TUrlistFilter::FilterlisteLaden(const QString& datei) {
    if (!QFileInfo::exists(datei))
        return;
    QStringList zeilen;
    ReadTextLines(datei, zeilen);
    st.FilterZeilen = SplitLines(DoppelteZeilenEntfernen(zeilen));
    bool lesbar = true;
    // A file without a logic line sets the logic to 1, whatever was chosen before.
    st.FilterLogik = LogikLesen(st.FilterZeilen, &lesbar);
    if (!lesbar)
        AskUser(
            QStringLiteral("Die Filterlogik der Filterliste kann nicht gelesen werden; die Filter werden mit "
                           "UND verknüpft."),
            mtWarning, mbOK);
    FilterlisteUebernehmen();
}

void TUrlistFilter::FilterlisteUebernehmen() {
    if (!tf_)
        return;
    // The readable lines go to the engine in a state of their own, so st.FilterZeilen keeps its
    // full content during this step.
    TFilterState lesbare;
    QStringList unlesbar;
    for (const QString& z : st.FilterZeilen) {
        // FilterlisteEinlesen leaves a logic line in the list, so it has to be passed over here;
        // it does not change st.FilterLogik on this path.
        if (z.isEmpty() || z.contains(QStringLiteral("Logik")))
            continue;
        if (zeileLesbar(z))
            lesbare.FilterZeilen << z;
        else if (!gemeldet_.contains(z))
            unlesbar << z;
    }
    FilterListeLesen(lesbare, tf_);
    // The set lives as long as this object. Each testing run loads the file again, and without it
    // the same lines would be reported every time.
    for (const QString& z : unlesbar)
        gemeldet_.insert(z);
    if (!unlesbar.isEmpty())
        AskUser(
            QStringLiteral("Diese Zeilen der Filterliste können nicht gelesen werden und werden übersprungen:"
                           "\r\n") +
                unlesbar.join(QStringLiteral("\r\n")),
            mtWarning, mbOK);
}

bool TUrlistFilter::FilterlisteEinlesen(const QString& text) {
    st.FilterZeilen = SplitLines(text);
    const bool zeilen = !st.FilterZeilen.isEmpty();
    if (zeilen)
        FilterlisteUebernehmen();
    return zeilen;
}

QString TUrlistFilter::FilterlisteAusFragen(bool speichern) {
    st.FilterZeilen.clear();
    if (!tf_)
        return {};
    const TFragenliste& liste = tf_->Fragenliste();
    for (int i = 1; i < liste.count(); ++i)
        if (!liste[i]->Filter.isEmpty())
            st.FilterZeilen << FilterZeileLang(*liste[i]);
    // Saving comes before the text is joined, so with `speichern` the text of a non-empty list
    // begins with the logic line; without it the text holds filter lines only.
    if (speichern)
        FilterlisteSpeichern(pfad());
    const QString text = st.FilterZeilen.join(QStringLiteral("\r\n"));
    tf_->FilterListImport();
    return text;
}

bool TUrlistFilter::FilterlisteSpeichern(const QString& datei, QString* error) {
    // The logic line is added to st.FilterZeilen itself, not to a copy, and stays there after the
    // call. An empty list gets none.
    if (!st.FilterZeilen.isEmpty() && !st.FilterZeilen.first().startsWith(QStringLiteral("Logik=")))
        st.FilterZeilen.prepend(QStringLiteral("Logik=%1").arg(st.FilterLogik));
    if (datei.isEmpty())
        return fehler(error, QStringLiteral("Kein Name für die Filterliste"));
    return WriteTextLines(datei, st.FilterZeilen, {}, error);
}

bool TUrlistFilter::FilterAnwenden(QString* beschreibung, QString* error) {
    if (beschreibung)
        beschreibung->clear();
    if (!tf_ || tf_->Fragenliste().count() < 1)
        return fehler(error, QStringLiteral("Keine Fragen geladen"));
    const TFilterProfil& profil = TFilterProfil::Urliste();
    // Read once at the start, since the flag in st is cleared only at the very end.
    const bool testen = st.FilterNeuAnwenden;
    QList<TFilterRec> recs;
    QStringList felder;
    QString err;
    if (testen) {
        st.FilterZeilen.clear();
        st.FilterBeschreibung = QStringList{QStringLiteral("   ")};
        // An existing file also replaces st.FilterLogik and overwrites filters in the question
        // records, so changes made in memory must be saved to it before a testing run.
        if (QFileInfo::exists(pfad()))
            FilterlisteLaden(pfad());
        QStringList zeilen;
        if (!FilterRecordsErstellen(tf_->Fragenliste(), recs, &zeilen, &err, profil))
            return fehler(error, err);
        st.FilterBeschreibung << zeilen;
        // The list is rebuilt from the question records, so lines that reached no question are
        // gone from it and from the file written below.
        st.FilterZeilen.clear();
        const TFragenliste& liste = tf_->Fragenliste();
        for (int i = 1; i < liste.count(); ++i)
            if (!liste[i]->Filter.isEmpty())
                st.FilterZeilen << FilterZeileLang(*liste[i]);
        if (beschreibung)
            *beschreibung = FilterLogikText(st.FilterLogik) + LeereZeilenEntfernen(st.FilterBeschreibung);
        // A failed save only warns: the test works on `recs`, which are already built.
        if (!FilterlisteSpeichern(pfad(), &err))
            AskUser(QStringLiteral("Die Filterliste konnte nicht gespeichert werden:\r\n") + err, mtWarning,
                    mbOK);
        // One field name per filter record, in the same order and with repeats, because
        // FilterTesten receives both lists side by side.
        for (const TFilterRec& r : recs)
            felder << SurveySchema::AntFeldName(r.RefNrQ);
    }
    // Nothing to test and no day range means no mark can change, so the answers are not even
    // opened.
    if (!testen && !DatumsFilterAn)
        return true;

    if (!tf_->AntwortenDBConnected() && !tf_->AntwortenDBConnect())
        return fehler(error, QStringLiteral("Die Antworten-Datenbank kann nicht geöffnet werden."));
    SqlDatabase& db = tf_->AntwortenDB();
    // Two filters on one question need its column only once, and a column missing from the table
    // is not requested.
    QStringList laden;
    for (const QString& f : felder)
        if (!laden.contains(f, Qt::CaseInsensitive) && db.hasField(SurveySchema::TblAnswers, f))
            laden << f;
    AnswerColumns daten;
    if (!daten.load(db, SurveySchema::TblAnswers, tf_->markFeld(), laden, &err, true))
        return fehler(error, err);

    std::vector<double> marken(daten.rowCount());
    if (testen) {
        std::vector<std::uint8_t> akzeptiert;
        FilterTesten(recs, st.FilterLogik, daten, felder, FilterTexteLaden(db, recs, felder, profil),
                     daten.rowIds(), akzeptiert, profil);
        // The engine reports accepted records, the mark field filtered ones, so the value is
        // turned round: accepted 1 becomes mark 0.
        for (std::size_t i = 0; i < marken.size(); ++i)
            marken[i] = akzeptiert[i] ? 0.0 : 1.0;
    } else {
        for (std::size_t i = 0; i < marken.size(); ++i) {
            const double m = daten.marks().value(i);
            // Without a test the stored marks are carried over, a missing one as 0, so the day
            // range can only add marks.
            marken[i] = AnswerColumn::missing(m) ? 0.0 : m;
        }
    }
    if (DatumsFilterAn && db.hasField(SurveySchema::TblAnswers, QStringLiteral("Time"))) {
        // Records without a day are never marked by the range.
        const QString von = DatumsFilterStart.toString(Qt::ISODate);
        // ISO days sort as text in calendar order, which lets the loop compare strings; the first
        // and last day of the range are both kept.
        const QString bis = DatumsFilterEnde.toString(Qt::ISODate);
        SqlQuery q(db, QStringLiteral("SELECT rowid, substr(Time, 1, 10) FROM answers ORDER BY rowid"));
        if (!q.exec())
            return fehler(error, q.lastError());
        const std::vector<std::int64_t>& ids = daten.rowIds();
        std::size_t i = 0;
        while (q.next()) {
            const qint64 id = q.intValue(0);
            // Both sides are walked once in ascending rowid order, which is why the query sorts.
            // With loaded ids 2 and 5 and query rows 2, 3, 5, row 3 moves `i` on to 5, finds no
            // match and is skipped; row 5 then matches.
            while (i < ids.size() && ids[i] < id)
                ++i;
            if (i >= ids.size())
                break;
            if (ids[i] != id)
                continue;
            const QString tag = q.stringValue(1);
            if (tag.size() == 10 && tag != QLatin1String("1899-12-30") && (tag < von || tag > bis))
                marken[i] = 1.0;
        }
        if (q.hasError())
            return fehler(error, q.lastError());
    }
    if (!MarkenSchreiben(db, tf_->markFeld(), daten, marken, &err))
        return fehler(error, err);
    // Reached only after the marks are written. Every failure returns earlier, so the flag stays
    // set and the next run tests again.
    st.FilterNeuAnwenden = false;
    return true;
}
