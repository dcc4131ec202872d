// Answer records of list data entry.
#include "main/hub/antwortsaetze.h"

#include "common/surveydb/antwortschreiber.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace SurveySchema;

// Keeps the keys of all answer records in an ascending list in memory, so a position becomes a key
// without a query. Vorbereiten has to succeed before records are read or saved: it connects the
// database, notes which questions have a text field, prepares the statements and the writer, and
// fills the list. A record then travels as one TEingabeSatz, filled by Lesen and handed to
// Speichern. Saving a new record and deleting one touch the list only after the database has
// accepted the change.
TAntwortSaetze::TAntwortSaetze(TTableForm& tf, int frageAnzahl) : tf_(tf), n_(frageAnzahl) {}

TAntwortSaetze::~TAntwortSaetze() = default;

bool TAntwortSaetze::fail(const QString& text) {
    fehler_ = text;
    return false;
}

QString TAntwortSaetze::antFeld(int nr) const {
    return tf_.AntFelder().value(nr);
}

qint64 TAntwortSaetze::RefNr(int pos) const {
    return pos >= 1 && pos <= Anzahl() ? refs_[static_cast<size_t>(pos - 1)] : -1;
}

// Relies on refs_ being sorted. With the keys 3, 7, 9, key 7 is found at index 1 and gives
// position 2; key 5 stops at 7, which differs, and gives 0.
int TAntwortSaetze::Position(qint64 ref) const {
    const auto it = std::lower_bound(refs_.begin(), refs_.end(), ref);
    return it != refs_.end() && *it == ref ? static_cast<int>(it - refs_.begin()) + 1 : 0;
}

bool TAntwortSaetze::HatTextFeld(int nr) const {
    return !textFelder_.value(nr).isEmpty();
}

bool TAntwortSaetze::Vorbereiten(QString* fehler) {
    auto scheitern = [&](const QString& text) {
        fail(text);
        if (fehler)
            *fehler = text;
        return false;
    };
    SqlDatabase& db = tf_.AntwortenDB();
    if (!db.isOpen() && !tf_.AntwortenDBConnect())
        return scheitern(tf_.LastError());
    // Fields are looked up by question number up to n_, so the list needs more than n_ entries:
    // for 10 questions a size of 10 builds it anew, 11 is enough.
    if (tf_.AntFelder().size() <= n_)
        tf_.MakeAntFeldListe();
    hatDatasetNr_ = db.hasField(TblAnswers, A::DatasetNr);
    QStringList felder;
    textFelder_ = QStringList(n_ + 1, QString());
    QStringList texte;
    for (int nr = 1; nr <= n_; ++nr) {
        felder << antFeld(nr);
        if (db.hasField(TblOpenAnswers, antFeld(nr))) {
            textFelder_[nr] = antFeld(nr);
            texte << antFeld(nr);
        }
    }
    auto vorbereitet = [&](std::unique_ptr<SqlQuery>& q, const QString& sql) {
        q = std::make_unique<SqlQuery>(db);
        return q->prepare(sql);
    };
    // The constant 0 takes the place of a missing data set column, so question nr is column nr in
    // both cases and Lesen needs no second layout.
    const QString ds = hatDatasetNr_ ? A::DatasetNr : QStringLiteral("0");
    bool ok = vorbereitet(lesen_, QStringLiteral("SELECT %1, %2 FROM answers WHERE RefNrA = ?").arg(ds, SqlDatabase::quoteIdentifiers(felder)));
    // Without any text field no second statement is prepared; Lesen tests lesenText_ for null and
    // then skips the texts.
    if (!texte.isEmpty())
        ok = ok && vorbereitet(lesenText_,
                               QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = ?").arg(SqlDatabase::quoteIdentifiers(texte)));
    schreiber_ = std::make_unique<TAntwortSchreiber>(db);
    // The extra entry in front moves the field of question 1 to index 1, the layout that werte and
    // texte have too.
    ok = ok && schreiber_->Vorbereiten(QStringList{QString()} + felder, true);
    if (!ok)
        return scheitern(QStringLiteral("Die Antworttabelle kann nicht gelesen werden: %1").arg(db.lastError()));
    return SatzListeAufbauen() || scheitern(fehler_);
}

bool TAntwortSaetze::SatzListeAufbauen() {
    refs_.clear();
    // Without ORDER BY the smallest index that holds the record numbers is read instead of the
    // wide table; the numbers are sorted here.
    SqlQuery q(tf_.AntwortenDB(), QStringLiteral("SELECT RefNrA FROM answers"));
    if (!q.exec())
        return fail(q.lastError());
    while (q.next())
        refs_.push_back(q.intValue(0));
    // next() ends the loop both at the last row and on an error; only this check tells a complete
    // list from one that broke off.
    if (q.hasError())
        return fail(q.lastError());
    // Position, Speichern and Loeschen search this list by bisection and would miss keys if it
    // were unsorted.
    std::sort(refs_.begin(), refs_.end());
    return true;
}

bool TAntwortSaetze::Lesen(qint64 ref, TEingabeSatz& satz) {
    // The record is emptied before reading, so values of the previous one can't linger. After a
    // false return refNrA is -1, which Speichern takes for a new record.
    satz.refNrA = -1;
    satz.werte.assign(static_cast<size_t>(n_ + 1), std::nan(""));
    satz.texte.assign(static_cast<size_t>(n_ + 1), QString());
    satz.datasetNr = 0;
    if (!lesen_ || !lesen_->bind(1, ref) || !lesen_->exec())
        return fail(lesen_ ? lesen_->lastError() : QString());
    if (!lesen_->next()) {
        lesen_->reset();
        return false;
    }
    satz.refNrA = ref;
    satz.datasetNr = lesen_->isNull(0) ? 0 : lesen_->doubleValue(0);
    for (int nr = 1; nr <= n_; ++nr)
        if (!lesen_->isNull(nr))
            satz.werte[static_cast<size_t>(nr)] = lesen_->doubleValue(nr);
    lesen_->reset();
    if (lesenText_ && lesenText_->bind(1, ref) && lesenText_->exec() && lesenText_->next()) {
        // The text query holds only the questions that have a field, so its columns are counted
        // apart: with fields for questions 2 and 5, column 0 goes to texte[2] and column 1 to
        // texte[5]. A record without an open-answers row keeps empty texts and still counts as
        // read.
        int k = 0;
        for (int nr = 1; nr <= n_; ++nr)
            if (HatTextFeld(nr))
                satz.texte[static_cast<size_t>(nr)] = lesenText_->stringValue(k++);
    }
    if (lesenText_)
        lesenText_->reset();
    return true;
}

bool TAntwortSaetze::Speichern(TEingabeSatz& satz, QString* fehler) {
    const bool neu = satz.refNrA < 0;
    // A data set number above the survey's last one becomes the last one, in the same transaction.
    TAntwortSchreiber::TSchritte schritte;
    // The last number only rises: if it is 120, saving 125 makes it 125, while 118 or 0 (none)
    // leaves it alone.
    schritte.vorAbschluss = [&] {
        if (satz.datasetNr > 0 && tf_.GetLastBogenNr() < satz.datasetNr)
            tf_.SetLastBogenNr(static_cast<int>(std::llround(satz.datasetNr)));
    };
    const TAntwortSchreiber::TSatz werte{satz.werte, satz.texte, satz.datasetNr};
    QString grund;
    // Both ways of writing are brought to one result, the record's key or a negative number on
    // failure.
    const qint64 ref = neu ? schreiber_->Anfuegen(werte, QuelleListe, false, schritte, &grund)
                           : (schreiber_->Aendern(satz.refNrA, werte, schritte, &grund) ? satz.refNrA : -1);
    if (ref < 0) {
        fail(QStringLiteral("Der Datensatz kann nicht gespeichert werden: %1").arg(grund));
        if (fehler)
            *fehler = fehler_;
        return false;
    }
    if (neu) {
        // With the key set, saving the same TEingabeSatz again changes this record instead of
        // appending a second one.
        satz.refNrA = ref;
        refs_.insert(std::upper_bound(refs_.begin(), refs_.end(), ref), ref);
    }
    return true;
}

bool TAntwortSaetze::Loeschen(qint64 ref, QString* fehler) {
    SqlDatabase& db = tf_.AntwortenDB();
    SqlTransaction tr(db);
    // The chain stops at the first failure, so commit is reached only when both deletes went
    // through. A database without the openanswers table skips the first one.
    const bool ok = (!db.tableExists(TblOpenAnswers) ||
                     db.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef = ?"), {ref})) &&
                    db.exec(QStringLiteral("DELETE FROM answers WHERE RefNrA = ?"), {ref}) && tr.commit();
    if (!ok) {
        fail(QStringLiteral("Der Datensatz kann nicht gelöscht werden: %1").arg(db.lastError()));
        if (fehler)
            *fehler = fehler_;
        return false;
    }
    // Records behind the deleted one move up: after deleting position 3, the former position 4 is
    // position 3.
    const auto it = std::lower_bound(refs_.begin(), refs_.end(), ref);
    if (it != refs_.end() && *it == ref)
        refs_.erase(it);
    return true;
}

// Only works out the number; it is recorded as the last one when Speichern stores a record with
// it.
int TAntwortSaetze::NaechsteDSNr() {
    return tf_.FindMaxDatasetNr(tf_.GetLastBogenNr()) + 1;
}

qint64 TAntwortSaetze::DSNummerSuchen(double nr, qint64 nach) {
    if (!hatDatasetNr_)
        return -1;
    SqlDatabase& db = tf_.AntwortenDB();
    bool ok = false;
    // Looks behind `nach` first, then wraps round. If records 3, 8 and 12 carry the number, `nach`
    // 8 gives 12 and `nach` 12 gives 3; a sole match finds itself again.
    QVariant r = db.scalar(
        QStringLiteral("SELECT RefNrA FROM answers WHERE DatasetNr = ? AND RefNrA > ? ORDER BY RefNrA LIMIT 1"),
        {nr, nach}, &ok);
    if (r.isNull())
        r = db.scalar(QStringLiteral("SELECT RefNrA FROM answers WHERE DatasetNr = ? ORDER BY RefNrA LIMIT 1"), {nr},
                      &ok);
    return r.isNull() ? -1 : r.toLongLong();
}

qint64 TAntwortSaetze::WertSuchen(int nr, double wert, bool alleBits, qint64 start, bool vorwaerts) {
    const QString feld = SqlDatabase::quoteIdentifier(antFeld(nr));
    // With alleBits, 5 matches a stored 5 or 7 but not 4, as both bits must be set; 0 matches
    // every answered record. ?1 appears twice but is bound once.
    const QString bedingung =
        alleBits ? QStringLiteral("%1 IS NOT NULL AND (CAST(%1 AS INTEGER) & ?1) = ?1").arg(feld)
                 : QStringLiteral("%1 = ?1").arg(feld);
    // `start` itself counts as a hit, so to continue a search the caller has to pass a key beyond
    // the last hit.
    const QString sql = vorwaerts
                            ? QStringLiteral("SELECT RefNrA FROM answers WHERE %1 AND RefNrA >= ?2 ORDER BY RefNrA LIMIT 1")
                            : QStringLiteral("SELECT RefNrA FROM answers WHERE %1 AND RefNrA <= ?2 ORDER BY RefNrA DESC LIMIT 1");
    const QVariant w = alleBits ? QVariant(static_cast<qint64>(std::llround(wert))) : QVariant(wert);
    const QVariant r = tf_.AntwortenDB().scalar(sql.arg(bedingung), {w, start});
    return r.isNull() ? -1 : r.toLongLong();
}

qint64 TAntwortSaetze::TextSuchen(int nr, const QString& text, bool gross, bool ganzesWort, qint64 start,
                                  bool vorwaerts) {
    if (!HatTextFeld(nr) || text.isEmpty())
        return -1;
    const QString feld = QStringLiteral("o.") + SqlDatabase::quoteIdentifier(textFelder_[nr]);
    // SQL supplies only direction and order, and the join drops texts without an answers row. The
    // comparison runs in the loop below, where Qt also treats Ä and ä as equal when case is
    // ignored.
    SqlQuery q(tf_.AntwortenDB(),
               QStringLiteral("SELECT o.AntRef, %1 FROM openanswers o JOIN answers a ON a.RefNrA = o.AntRef "
                              "WHERE %1 IS NOT NULL AND o.AntRef %2 ? ORDER BY o.AntRef %3")
                   .arg(feld, vorwaerts ? QStringLiteral(">=") : QStringLiteral("<="),
                        vorwaerts ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    q.bind(1, start);
    if (!q.exec())
        return -1;
    const Qt::CaseSensitivity cs = gross ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QRegularExpression wort;
    if (ganzesWort) {
        // Without Unicode properties \w would not cover umlauts, and "T" would pass as a whole
        // word in "Tür".
        QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
        if (!gross)
            o |= QRegularExpression::CaseInsensitiveOption;
        // "Bus" is found in "Bus, Bahn" but not in "Busse". The lookarounds also work for text
        // that starts or ends with a sign, such as "(neu)", where \b would fail next to a space;
        // escape() keeps such signs literal.
        wort = QRegularExpression(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(text)), o);
    }
    while (q.next()) {
        const QString feldText = q.stringValue(1);
        if (ganzesWort ? wort.match(feldText).hasMatch() : feldText.contains(text, cs))
            return q.intValue(0);
    }
    return -1;
}
