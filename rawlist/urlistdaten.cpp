// Records of the raw-data list, read by blocks.
#include "rawlist/urlistdaten.h"

#include "common/counting/answercolumns.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlcolumnreader.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "rawlist/zelltext.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// Turns the answers table into a column list and a sorted list of record numbers, and reads the
// values of row ranges on demand. Fuellen comes first: it settles the columns, the distinct fields
// to select and two index lists that lead from a column to its place in a block. A row is a
// position in refs_, so the block readers turn a row range into a key range by its first and last
// number. BlockLesen fetches one range, BereichLesen streams a range block by block, and ZellText
// makes a cell from a block and a column.
bool fehler(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Compares without regard to case, as SQLite does with column names.
bool hat(const QList<SqlField>& felder, const QString& name) {
    return std::any_of(felder.begin(), felder.end(),
                       [&](const SqlField& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
}

QString kurzesDatum() {
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // A format such as dd.MM.yy becomes dd.MM.yyyy. One that has four digits already is left
    // alone, since the replacement would double it.
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return fmt;
}

} // namespace

QString ZeitText(const QString& gespeichert) {
    if (gespeichert.isEmpty())
        return {};
    // Nineteen characters cover the date and the time to the second, so a fraction as in
    // 2020-05-04 12:30:15.250 is cut off. Text in another ISO form, such as one with a T between
    // date and time, gets the second attempt.
    QDateTime dt = QDateTime::fromString(gespeichert.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(gespeichert, Qt::ISODate);
    if (!dt.isValid())
        return gespeichert;
    return QLocale().toString(dt, kurzesDatum() + QStringLiteral(" HH:mm:ss"));
}

void TUrlistDaten::Leeren() {
    spalten_.clear();
    refs_.clear();
    felder_.clear();
    textFelder_.clear();
    feldIndex_.clear();
    textIndex_.clear();
}

bool TUrlistDaten::Fuellen(const TUrlistAnzeige& anzeige, QString* error) {
    Leeren();
    anzeige_ = anzeige;
    if (!tf_ || !tf_->FragenDB().isOpen())
        return fehler(error, QStringLiteral("Keine Befragung geöffnet!"));
    QList<TUrlistFrage> fragen;
    QString err;
    if (!UrlistFragenLesen(tf_->FragenDB(), std::max(tf_->MerkmalAnzahl(), tf_->Fragenliste().count() - 1),
                           fragen, &err))
        return fehler(error, err);
    spalten_ = SpaltenlisteAufbauen(fragen, anzeige_);

    if (!tf_->AntwortenDBConnected() && !tf_->AntwortenDBConnect())
        return fehler(error, QStringLiteral("Die Antworten-Datenbank kann nicht geöffnet werden."));
    SqlDatabase& db = tf_->AntwortenDB();
    const QList<SqlField> antFelder = db.fields(SurveySchema::TblAnswers);
    if (antFelder.isEmpty())
        return fehler(error, QStringLiteral("Die Tabelle der Antworten fehlt."));
    const QList<SqlField> textFelder = db.fields(SurveySchema::TblOpenAnswers);
    mitMX_ = hat(antFelder, tf_->markFeld());
    mitZeit_ = hat(antFelder, QStringLiteral("Time"));
    mitDsnr_ = hat(antFelder, QStringLiteral("DatasetNr"));
    // Gives each distinct field one place in the SELECT list and notes that place per column.
    // Columns on fields A, B and B give felder_ A, B and feldIndex_ 0, 1, 1; a field that the
    // table lacks gets -1 and its cells read as unanswered.
    for (const TUrlistSpalte& s : spalten_) {
        int fi = -1;
        if (hat(antFelder, s.Feld)) {
            fi = int(felder_.indexOf(s.Feld));
            if (fi < 0) {
                fi = int(felder_.size());
                felder_ << s.Feld;
            }
        }
        feldIndex_ << fi;
        int ti = -1;
        const bool text = s.Art == QLatin1Char('f') || s.Art == QLatin1Char('F') || s.Art == QLatin1Char('z');
        if (text && anzeige_.FreiEinbetten && hat(textFelder, s.Feld)) {
            ti = int(textFelder_.indexOf(s.Feld));
            if (ti < 0) {
                ti = int(textFelder_.size());
                textFelder_ << s.Feld;
            }
        }
        textIndex_ << ti;
    }

    // The record numbers; SQLite reads them from the smallest index that holds them.
    SqlQuery q(db, QStringLiteral("SELECT RefNrA FROM answers"));
    if (!q.exec())
        return fehler(error, q.lastError());
    // The span of rowids is an upper bound for the number of records: rowids 5 to 9 reserve 5
    // places even if 7 was deleted. An empty table yields NULL, hence 0, and the upper limit stops
    // one huge rowid from reserving memory without measure.
    const QVariant anzahl = db.scalar(QStringLiteral("SELECT max(rowid) - min(rowid) + 1 FROM answers"));
    refs_.reserve(std::size_t(std::clamp<qint64>(anzahl.toLongLong(), 0, 50'000'000)));
    while (q.next())
        refs_.push_back(q.intValue(0));
    if (q.hasError())
        return fehler(error, q.lastError());
    // The query has no ORDER BY, so an index may deliver another order. ZeileVonRef and the range
    // reads need ascending numbers; the check saves the sort when they are in order already.
    if (!std::is_sorted(refs_.begin(), refs_.end()))
        std::sort(refs_.begin(), refs_.end());
    return true;
}

QStringList TUrlistDaten::BuildList() const {
    QStringList l;
    for (const TUrlistSpalte& s : spalten_)
        l << s.BuildListZeile();
    return l;
}

int TUrlistDaten::ZeileVonRef(qint64 ref) const {
    // Binary search stops at the first number not below ref. With 3, 7, 9 held, 7 gives row 1,
    // while 8 stops at 9 and gives -1.
    const auto it = std::lower_bound(refs_.begin(), refs_.end(), ref);
    return it != refs_.end() && *it == ref ? int(it - refs_.begin()) : -1;
}

QString TUrlistDaten::SatzKopf() const {
    if (anzeige_.DatensatzNr && anzeige_.Zeit)
        return QStringLiteral("Datensatz/Datum Zeit");
    if (anzeige_.DatensatzNr)
        return QStringLiteral("Datensatz");
    if (anzeige_.Zeit)
        return QStringLiteral("Datum Zeit");
    return {};
}

QString TUrlistDaten::satzText(qint64 dsnr, bool dsnrNull, const QString& zeit) const {
    QString t;
    if (anzeige_.DatensatzNr && !dsnrNull)
        t = QString::number(dsnr);
    if (anzeige_.DatensatzNr && anzeige_.Zeit)
        t += QLatin1Char('/');
    if (anzeige_.Zeit)
        t += ZeitText(zeit);
    return t;
}

bool TUrlistDaten::BlockLesen(int von, int anzahl, TUrlistBlock& b, QString* error) const {
    b = TUrlistBlock();
    b.ersteZeile = von;
    // Cuts the request at the end of the list: row 90 with 20 rows wanted out of 100 gives 10. A
    // start past the end gives an empty block and true; von itself must not be negative.
    const int n = std::max(0, std::min(anzahl, ZeilenAnzahl() - von));
    if (n <= 0 || !tf_)
        return true;
    SqlDatabase& db = tf_->AntwortenDB();
    const qint64 erster = refs_[std::size_t(von)];
    const qint64 letzter = refs_[std::size_t(von + n - 1)];
    const int fz = int(felder_.size());
    const int tz = int(textFelder_.size());

    // Missing columns are replaced by constants so that positions 0 to 3 keep their meaning and
    // the answer fields start at 4.
    QString sql = QStringLiteral("SELECT RefNrA, %1, %2, %3")
                      .arg(mitMX_ ? SqlDatabase::quoteIdentifier(tf_->markFeld()) : QStringLiteral("0"),
                           mitDsnr_ ? QStringLiteral("DatasetNr") : QStringLiteral("NULL"),
                           mitZeit_ ? QStringLiteral("Time") : QStringLiteral("NULL"));
    for (const QString& f : felder_)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    // refs_ is sorted, so the first and last number of the rows enclose just these records while
    // the table is unchanged. The order matters again below, where b.ref is searched by halves.
    sql += QStringLiteral(" FROM answers WHERE RefNrA BETWEEN ? AND ? ORDER BY RefNrA");
    SqlQuery q(db, sql);
    if (!q.exec({erster, letzter}))
        return fehler(error, q.lastError());
    b.ref.reserve(std::size_t(n));
    b.werte.reserve(std::size_t(n) * std::size_t(fz));
    const bool satz = anzeige_.MitSatzSpalte();
    while (q.next()) {
        b.ref.push_back(q.intValue(0));
        b.mx.push_back(q.doubleValue(1));
        if (satz)
            b.satzText << satzText(q.intValue(2), q.isNull(2), q.stringValue(3));
        for (int k = 0; k < fz; ++k)
            b.werte.push_back(q.isNull(4 + k) ? KeinWert : q.doubleValue(4 + k));
    }
    if (q.hasError())
        return fehler(error, q.lastError());
    // Counts what came back, which can be fewer than n when records have gone since Fuellen. The
    // text array is sized from this number.
    b.anzahl = int(b.ref.size());
    if (!satz)
        for (int i = 0; i < b.anzahl; ++i)
            b.satzText << QString();

    b.texte.assign(std::size_t(b.anzahl) * std::size_t(tz), QString());
    if (tz > 0) {
        QString tsql = QStringLiteral("SELECT AntRef");
        for (const QString& f : textFelder_)
            tsql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
        tsql += QStringLiteral(" FROM openanswers WHERE AntRef BETWEEN ? AND ?");
        SqlQuery t(db, tsql);
        if (!t.exec({erster, letzter}))
            return fehler(error, t.lastError());
        while (t.next()) {
            // The free texts come in no set order, so each one looks up its row in b.ref. A text
            // whose record is not in the block is passed over.
            const auto it = std::lower_bound(b.ref.begin(), b.ref.end(), t.intValue(0));
            if (it == b.ref.end() || *it != t.intValue(0))
                continue;
            const std::size_t i = std::size_t(it - b.ref.begin());
            for (int k = 0; k < tz; ++k)
                b.texte[i * std::size_t(tz) + std::size_t(k)] = t.stringValue(1 + k);
        }
        if (t.hasError())
            return fehler(error, t.lastError());
    }
    return true;
}

bool TUrlistDaten::AlleLesen(const std::function<bool(const TUrlistBlock&)>& proBlock, int blockGroesse,
                             QString* error) const {
    if (!tf_ || !tf_->AntwortenDB().isOpen())
        return fehler(error, QStringLiteral("Keine Befragung geöffnet!"));
    return BereichLesen(tf_->AntwortenDB(), 0, ZeilenAnzahl(), proBlock, blockGroesse, error);
}

// Walks up to three statements over the same key range side by side, each ordered by the record
// number, and cuts the flow into blocks. refs_ must still match the file that db reads.
bool TUrlistDaten::BereichLesen(SqlDatabase& db, int von, int bis,
                                const std::function<bool(const TUrlistBlock&)>& proBlock, int blockGroesse,
                                QString* error) const {
    von = std::max(von, 0);
    bis = std::min(bis, ZeilenAnzahl());
    if (von >= bis)
        return true;
    const QVariantList grenzen{refs_[std::size_t(von)], refs_[std::size_t(bis - 1)]};
    const QString bereich = QStringLiteral(" BETWEEN ? AND ?");
    const int fz = int(felder_.size());
    const int tz = int(textFelder_.size());
    blockGroesse = std::max(blockGroesse, 1);

    QString sql = QStringLiteral("SELECT RefNrA, %1")
                      .arg(mitMX_ ? SqlDatabase::quoteIdentifier(tf_->markFeld()) : QStringLiteral("0"));
    for (const QString& f : felder_)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM answers WHERE RefNrA") + bereich + QStringLiteral(" ORDER BY RefNrA");
    SqlColumnReader werte(db);
    if (!werte.start(sql, grenzen, true))
        return fehler(error, werte.lastError());

    const bool satz = anzeige_.MitSatzSpalte();
    SqlQuery satzQ(db);
    if (satz) {
        if (!satzQ.prepare(QStringLiteral("SELECT RefNrA, %1, %2 FROM answers WHERE RefNrA%3 ORDER BY RefNrA")
                               .arg(mitDsnr_ ? QStringLiteral("DatasetNr") : QStringLiteral("NULL"),
                                    mitZeit_ ? QStringLiteral("Time") : QStringLiteral("NULL"), bereich)) ||
            !satzQ.exec(grenzen))
            return fehler(error, satzQ.lastError());
    }
    SqlQuery texte(db);
    bool textZeile = false;
    if (tz > 0) {
        QString tsql = QStringLiteral("SELECT AntRef");
        for (const QString& f : textFelder_)
            tsql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
        tsql += QStringLiteral(" FROM openanswers WHERE AntRef") + bereich + QStringLiteral(" ORDER BY AntRef");
        if (!texte.prepare(tsql) || !texte.exec(grenzen))
            return fehler(error, texte.lastError());
        textZeile = texte.next();
    }

    // One buffer per value column: place 0 takes the mark, place k + 1 answer field k. zeiger
    // points into them, so they must not be resized during the read.
    std::vector<std::vector<double>> spalten(std::size_t(fz + 1), std::vector<double>(std::size_t(blockGroesse)));
    std::vector<double*> zeiger;
    for (auto& s : spalten)
        zeiger.push_back(s.data());
    std::vector<qint64> keys(static_cast<std::size_t>(blockGroesse));
    TUrlistBlock b;
    int zeile = von;
    while (!werte.atEnd()) {
        const qint64 n = werte.read(zeiger.data(), blockGroesse, KeinWert, keys.data());
        if (n < 0)
            return fehler(error, werte.lastError());
        if (n == 0)
            break;
        b.ersteZeile = zeile;
        b.anzahl = int(n);
        b.ref.assign(keys.begin(), keys.begin() + n);
        b.mx.resize(std::size_t(n));
        b.werte.resize(std::size_t(n) * std::size_t(fz));
        b.satzText.clear();
        for (qint64 i = 0; i < n; ++i) {
            const double m = spalten[0][std::size_t(i)];
            b.mx[std::size_t(i)] = IstKeinWert(m) ? 0.0 : m;
            // Turns the column buffers into the row-wise layout of werte: with 3 fields, field 1
            // of row 2 lands at 2 * 3 + 1 = 7.
            double* zielZeile = b.werte.data() + std::size_t(i) * std::size_t(fz);
            for (int k = 0; k < fz; ++k)
                zielZeile[k] = spalten[std::size_t(k + 1)][std::size_t(i)];
            if (satz) {
                // Both statements pick the same records in the same order, so one step here
                // matches one row above. Running out early means that records went away during the
                // read.
                if (!satzQ.next())
                    return fehler(error, satzQ.hasError() ? satzQ.lastError()
                                                          : QStringLiteral("Die Antworten haben sich beim Lesen geändert."));
                b.satzText << satzText(satzQ.intValue(1), satzQ.isNull(1), satzQ.stringValue(2));
            } else {
                b.satzText << QString();
            }
        }
        b.texte.assign(std::size_t(n) * std::size_t(tz), QString());
        for (qint64 i = 0; i < n && textZeile; ++i) {
            const qint64 ref = b.ref[std::size_t(i)];
            // A merge of two ascending lists. With records 4 and 6 and texts for 5 and 6, record 4
            // finds nothing, then record 6 skips text 5 and takes text 6.
            while (textZeile && texte.intValue(0) < ref)
                textZeile = texte.next();
            if (textZeile && texte.intValue(0) == ref)
                for (int k = 0; k < tz; ++k)
                    b.texte[std::size_t(i) * std::size_t(tz) + std::size_t(k)] = texte.stringValue(1 + k);
        }
        if (texte.hasError())
            return fehler(error, texte.lastError());
        zeile += int(n);
        // b is filled again for the next block, so proBlock must copy what it wants to keep. Its
        // false ends the read as a success.
        if (!proBlock(b))
            return true;
    }
    return true;
}

const TFrage* TUrlistDaten::Frage(int spalte) const {
    if (!tf_ || spalte < 0 || spalte >= spalten_.size())
        return nullptr;
    return tf_->Fragenliste().value(spalten_.at(spalte).FrageNr);
}

QString TUrlistDaten::ZellText(const TUrlistBlock& b, int i, int spalte) const {
    if (i < 0 || i >= b.anzahl || spalte < 0 || spalte >= spalten_.size())
        return {};
    const int fi = feldIndex_.at(spalte);
    const int ti = textIndex_.at(spalte);
    // A column without a field is passed on as unanswered, and one without free text with an empty
    // string, instead of indexing the block with -1.
    const double wert = fi < 0 ? KeinWert : b.werte[std::size_t(i) * felder_.size() + std::size_t(fi)];
    static const QString leer;
    const QString& text = ti < 0 ? leer : b.texte[std::size_t(i) * textFelder_.size() + std::size_t(ti)];
    return ::ZellText(spalten_.at(spalte), wert, text, Frage(spalte), anzeige_);
}

int TUrlistDaten::ErsterFehlerhafterDatensatz(QString* error) const {
    if (!tf_ || !anzeige_.MitItems())
        return 0;
    QList<int> spalten;
    QStringList felder;
    for (int s = 0; s < spalten_.size(); ++s) {
        const QChar art = spalten_.at(s).Art;
        if ((art == QLatin1Char('a') || art == QLatin1Char('w')) && feldIndex_.at(s) >= 0) {
            spalten << s;
            if (!felder.contains(spalten_.at(s).Feld))
                felder << spalten_.at(s).Feld;
        }
    }
    if (spalten.isEmpty())
        return 0;
    AnswerColumns daten;
    if (!daten.load(tf_->AntwortenDB(), SurveySchema::TblAnswers, tf_->markFeld(), felder, error, true))
        return 0;
    qint64 ersterRef = -1;
    // Each column is scanned in ascending record order and stops at the best record found so far:
    // after a fault at record 40 in the first column, the second looks no further than the records
    // below 40.
    for (int s : spalten) {
        const AnswerColumn* c = daten.column(spalten_.at(s).Feld);
        const TFrage* f = Frage(s);
        for (std::size_t i = 0; c && i < daten.rowCount(); ++i) {
            if (ersterRef >= 0 && daten.rowIds()[i] >= ersterRef)
                break;
            const double v = c->value(i);
            if (!AnswerColumn::missing(v) && ItemTextFehlt(spalten_.at(s), v, f, anzeige_)) {
                ersterRef = daten.rowIds()[i];
                break;
            }
        }
    }
    // A record that is not in the list gives -1 and so 0, the same answer as no fault.
    return ersterRef < 0 ? 0 : ZeileVonRef(ersterRef) + 1;
}
