// Writing answer records.
#include "common/surveydb/antwortschreiber.h"

#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>

#include <cmath>

using namespace SurveySchema;

namespace {

// For n = 3 this gives "?,?,?", one placeholder for each column named in the statement.
QString platzhalter(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

QString zuweisungen(const QStringList& namen) {
    QStringList z;
    for (const QString& n : namen)
        z << SqlDatabase::quoteIdentifier(n) + QStringLiteral(" = ?");
    return z.join(QLatin1Char(','));
}

// NaN needs its own test because every comparison with it is false. The limit lies just above the
// lowest double, so -1.7e308 counts as empty while -5 is an ordinary value.
bool leer(double v) {
    return std::isnan(v) || v <= -1.6e308;
}

} // namespace

TAntwortSchreiber::TAntwortSchreiber(SqlDatabase& antworten) : db_(antworten) {}

TAntwortSchreiber::~TAntwortSchreiber() = default;

bool TAntwortSchreiber::Vorbereiten(const QStringList& felder, bool mitAendern, QString* fehler) {
    // Entry 0 is unused, so a list of 4 fields means questions 1 to 3.
    n_ = int(felder.size()) - 1;
    hatDatasetNr_ = db_.hasField(TblAnswers, A::DatasetNr);
    hatQuelle_ = db_.hasField(TblAnswers, A::quelle);
    const bool textTabelle = db_.tableExists(TblOpenAnswers);
    // A question without a column in openanswers keeps an empty entry here. hatText and
    // texteSchreiben skip such entries, which keeps their order equal to that of the column list
    // `texte`.
    textFelder_ = QStringList(n_ + 1, QString());
    QStringList werte, texte;
    for (int nr = 1; nr <= n_; ++nr) {
        werte << felder.at(nr);
        if (textTabelle && db_.hasField(TblOpenAnswers, felder.at(nr))) {
            textFelder_[nr] = felder.at(nr);
            texte << felder.at(nr);
        }
    }
    auto vorbereitet = [&](std::unique_ptr<SqlQuery>& q, const QString& sql) {
        q = std::make_unique<SqlQuery>(db_);
        return q->prepare(sql);
    };
    // The column order is a contract with Anfuegen, which binds by position: mark, time, data set
    // number if present, source if present, then the answers. A column added here needs its bind
    // at the same place there.
    QStringList neu{A::MX, A::Time};
    if (hatDatasetNr_)
        neu << A::DatasetNr;
    if (hatQuelle_)
        neu << A::quelle;
    neu << werte;
    bool ok = vorbereitet(einfuegen_, QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                          .arg(SqlDatabase::quoteIdentifiers(neu), platzhalter(neu.size())));
    textEinfuegen_.reset();
    if (textTabelle)
        ok = ok && vorbereitet(textEinfuegen_,
                               QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                                   .arg(SqlDatabase::quoteIdentifiers(texte + QStringList{A::AntRef}),
                                        platzhalter(texte.size() + 1)));
    // Dropping the statements of an earlier call matters because Aendern and Anfuegen read a null
    // pointer as "not prepared" or "no free texts".
    aendern_.reset();
    textDa_.reset();
    textAendern_.reset();
    if (mitAendern) {
        QStringList setzen{A::MX};
        if (hatDatasetNr_)
            setzen << A::DatasetNr;
        setzen << werte;
        ok = ok &&
             vorbereitet(aendern_,
                         QStringLiteral("UPDATE answers SET %1 WHERE RefNrA = ?").arg(zuweisungen(setzen)));
        // Without text columns the SET list would be empty and the SQL invalid. textDa_ then stays
        // null, and Aendern leaves out the free texts.
        if (!texte.isEmpty()) {
            ok = ok &&
                 vorbereitet(textDa_, QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = ?"));
            ok = ok &&
                 vorbereitet(
                     textAendern_,
                     QStringLiteral("UPDATE openanswers SET %1 WHERE AntRef = ?").arg(zuweisungen(texte)));
        }
    }
    if (!ok && fehler)
        *fehler = db_.lastError();
    return ok;
}

// Advances the caller's position `p` by one for each question, so the caller can go on binding
// behind the answers. `werte` must reach up to index n_, since at() throws beyond the end.
void TAntwortSchreiber::werteBinden(SqlQuery& q, int& p, const TSatz& satz) const {
    for (int nr = 1; nr <= n_; ++nr) {
        const double v = satz.werte.at(size_t(nr));
        leer(v) ? q.bindNull(p++) : q.bindDouble(p++, v);
    }
}

// A text counts only when its question has a column in openanswers; any other text could not be
// stored and must not cause a record.
bool TAntwortSchreiber::hatText(const TSatz& satz) const {
    for (int nr = 1; nr <= n_; ++nr)
        if (!textFelder_.at(nr).isEmpty() && !satz.texte.at(size_t(nr)).isEmpty())
            return true;
    return false;
}

// Serves both the INSERT and the UPDATE, because both take the texts first and AntRef last. With
// text columns for questions 2 and 5, the texts go to positions 1 and 2 and `ref` to 3. An empty
// text is bound as null, so an update also clears a text stored before.
bool TAntwortSchreiber::texteSchreiben(SqlQuery& q, qint64 ref, const TSatz& satz) const {
    int k = 1;
    for (int nr = 1; nr <= n_; ++nr) {
        if (textFelder_.at(nr).isEmpty())
            continue;
        const QString& text = satz.texte.at(size_t(nr));
        text.isEmpty() ? q.bindNull(k++) : q.bindText(k++, text.toUtf8());
    }
    q.bindInt64(k++, ref);
    return q.exec();
}

qint64 TAntwortSchreiber::Anfuegen(const TSatz& satz, int quelle, bool textSatzImmer,
                                   const TSchritte& schritte, QString* fehler) {
    auto scheitern = [&](const QString& text) -> qint64 {
        if (fehler)
            *fehler = text;
        return -1;
    };
    if (!einfuegen_)
        return scheitern(QStringLiteral("Die Antwortdatei ist nicht geöffnet."));
    SqlTransaction tr(db_);
    SqlQuery& q = *einfuegen_;
    int p = 1;
    q.bindDouble(p++, 0.0);
    q.bindText(p++, TimeValue(QDateTime::currentDateTime()).toUtf8());
    if (hatDatasetNr_)
        satz.datasetNr > 0 ? q.bindInt64(p++, std::llround(satz.datasetNr)) : q.bindNull(p++);
    if (hatQuelle_)
        q.bindInt64(p++, quelle);
    werteBinden(q, p, satz);
    if (!q.exec())
        return scheitern(q.lastError());
    // Read before the free texts are inserted, since that insert would replace the connection's
    // last row id. The texts refer to the answers record through this number.
    const qint64 ref = db_.lastInsertRowId();
    if (schritte.zwischenSchritt)
        schritte.zwischenSchritt();
    // With textSatzImmer a record whose texts are all empty still gets its openanswers row,
    // holding only nulls and AntRef.
    if (textEinfuegen_ && (textSatzImmer || hatText(satz)) && !texteSchreiben(*textEinfuegen_, ref, satz))
        return scheitern(textEinfuegen_->lastError());
    if (schritte.vorAbschluss)
        schritte.vorAbschluss();
    if (!tr.commit())
        return scheitern(db_.lastError());
    return ref;
}

bool TAntwortSchreiber::Aendern(qint64 ref, const TSatz& satz, const TSchritte& schritte, QString* fehler) {
    auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (!aendern_)
        return scheitern(QStringLiteral("Die Antwortdatei ist nicht geöffnet."));
    SqlTransaction tr(db_);
    SqlQuery& q = *aendern_;
    int p = 1;
    // Correcting a record sets its mark back to 0, so a filter or deletion mark it carried is gone
    // afterwards.
    q.bindDouble(p++, 0.0);
    if (hatDatasetNr_)
        satz.datasetNr > 0 ? q.bindInt64(p++, std::llround(satz.datasetNr)) : q.bindNull(p++);
    werteBinden(q, p, satz);
    // The WHERE placeholder follows all those of the SET list, so `ref` is bound last.
    q.bindInt64(p++, ref);
    if (!q.exec())
        return scheitern(q.lastError());
    if (schritte.zwischenSchritt)
        schritte.zwischenSchritt();
    if (textDa_) {
        if (!textDa_->bind(1, ref) || !textDa_->exec() || !textDa_->next())
            return scheitern(textDa_->lastError());
        const bool da = textDa_->intValue(0) > 0;
        // The count has been read; resetting ends the SELECT so that it does not stay open across
        // the following write and the commit.
        textDa_->reset();
        // An existing row is updated even when all texts are now empty, otherwise the old ones
        // would remain. A missing row is inserted only when there is a text to keep.
        if ((da || hatText(satz)) && !texteSchreiben(da ? *textAendern_ : *textEinfuegen_, ref, satz))
            return scheitern((da ? textAendern_ : textEinfuegen_)->lastError());
    }
    if (schritte.vorAbschluss)
        schritte.vorAbschluss();
    if (!tr.commit())
        return scheitern(db_.lastError());
    return true;
}
