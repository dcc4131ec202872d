// Checking and importing the rows of an answer file.
#include "common/dataimport/datenimport.h"

#include "common/base/progress.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>

using namespace SurveySchema;

namespace {

// The column is given counted from 1, so callers add 1 to their loop index. The text ends in a
// colon and a blank because the reason is appended directly to it.
QString ortText(int zeile, int spalte) {
    return QStringLiteral("Zeile %1, Spalte %2: ").arg(zeile).arg(spalte);
}

// "Zeile 2, Spalte 5 (Frage 4): " for a cell of a question's column.
QString zellOrt(int zeile, int spalte, int frage) {
    return QStringLiteral("Zeile %1, Spalte %2 (Frage %3): ").arg(zeile).arg(spalte).arg(frage);
}

QString zuVieleFelder(int felder, int spalten) {
    return QStringLiteral("Die Zeile hat %1 Felder, der Fragebogen nimmt nur %2 Spalten auf.").arg(felder).arg(spalten);
}

QString platzhalter(qsizetype n) {
    // Joins n question marks with commas, so 3 gives "?,?,?". Both inserts pass the size of their
    // column list, which keeps names and placeholders equal in number.
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

} // namespace

// Keeps a reference to the form, which must therefore outlive this object. The plan is built at
// once, so Pruefen and Importieren can rely on it.
TDatenImport::TDatenImport(TTableForm& tf) : tf_(tf) {
    PlanAufbauen();
}

void TDatenImport::PlanAufbauen() {
    QStringList textFelder;
    SqlDatabase& db = tf_.AntwortenDB();
    // The fields of openanswers can be read only while the answer database is open. A plan built
    // while it is closed leaves every text column without a text field.
    if (db.isOpen())
        for (const SqlField& f : db.fields(TblOpenAnswers))
            textFelder << f.name;
    plan_.Aufbauen(tf_.Fragenliste(), tf_.FrageAnzahl(), tf_.AntFelder(), textFelder);
}

// Converts every cell with the same Umwandeln that the import uses, but stores nothing and carries
// on after an error, so that one run reports many places.
TImportPruefung TDatenImport::Pruefen(const TCsvTabelle& tabelle, bool mitFeldnamen) const {
    TImportPruefung p;
    auto merken = [&p](int zeile, int spalte, const QString& ort, const QString& text) {
        // The count goes on after the list is full: 250 bad cells give fehlerZahl 250 and 200 kept
        // entries. ok() depends on the count, not on the list.
        if (p.fehlerZahl++ < TImportPruefung::kGemerkt)
            p.fehler << TCsvFehler{zeile, spalte, ort + text};
    };
    const int spalten = plan_.Spalten();
    for (int r = mitFeldnamen ? 1 : 0; r < tabelle.Zeilen(); ++r) {
        const int zeile = tabelle.ZeilenNr(r);
        const int felder = tabelle.Felder(r);
        // A row shorter than the plan raises no error for its missing cells; only the cells it has
        // are converted.
        for (int c = 0; c < qMin(felder, spalten); ++c) {
            const TZellWert w = plan_.Umwandeln(c, tabelle.Feld(r, c));
            if (w.art == TZellWert::Fehler)
                merken(zeile, c + 1, zellOrt(zeile, c + 1, plan_.Spalte(c).frageNr), w.grund);
        }
        // A separator at the end of the line gives one empty field more; any filled field beyond
        // the columns is refused.
        for (int c = spalten; c < felder; ++c) {
            if (!tabelle.Feld(r, c).trimmed().isEmpty()) {
                merken(zeile, c + 1, ortText(zeile, c + 1), zuVieleFelder(felder, spalten));
                // One message covers all surplus fields of the row, so the row counts as one error
                // here.
                break;
            }
        }
    }
    return p;
}

// Works in stages: open the database, derive the column lists from the plan, prepare the inserts,
// then convert and store row by row, and commit at the end. It does not need an earlier call of
// Pruefen, because each cell is converted again here.
bool TDatenImport::Importieren(const TCsvTabelle& tabelle, bool mitFeldnamen, TImportBericht* bericht,
                               QString* fehler) {
    // Returns false so that each failing step can report and leave in one statement. The caller
    // may pass a null `fehler`.
    auto scheitern = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    SqlDatabase& db = tf_.AntwortenDB();
    if (!db.isOpen() && !tf_.AntwortenDBConnect())
        return scheitern(QStringLiteral("Die Antwortdatei kann nicht geöffnet werden: %1").arg(tf_.LastError()));

    // Columns of the two inserts: answer fields in column order, the text fields once each.
    const int spalten = plan_.Spalten();
    QStringList antCols{A::MX, A::Time, A::DatasetNr, A::quelle};
    QStringList textFelder;
    // Maps a plan column to its place in textFelder and texte; -1 marks a column without text.
    // Umwandeln returns Text only for the three kinds selected below, so a text never meets a -1.
    std::vector<int> textIndex(static_cast<size_t>(spalten), -1);
    for (int c = 0; c < spalten; ++c) {
        const TImportSpalte& s = plan_.Spalte(c);
        if (s.art != TImportArt::Sonstiges)
            antCols << SqlDatabase::quoteIdentifier(s.antFeld);
        const bool mitText =
            s.art == TImportArt::Freitext || s.art == TImportArt::ListenText || s.art == TImportArt::Sonstiges;
        if (!mitText)
            continue;
        // Checked before the transaction starts, because a text without a field could not be
        // stored.
        if (s.textFeld.isEmpty())
            return scheitern(QStringLiteral("Die Antwortdatei hat kein Textfeld für die Frage %1. "
                                            "Es wurde nichts importiert.")
                                 .arg(s.frageNr));
        // Columns that name the same text field share one index, as a field may appear only once
        // in the column list of an INSERT.
        qsizetype k = textFelder.indexOf(s.textFeld);
        if (k < 0) {
            k = textFelder.size();
            textFelder << s.textFeld;
        }
        textIndex[static_cast<size_t>(c)] = static_cast<int>(k);
    }

    // Every return between here and the commit leaves the transaction uncommitted, so rows already
    // inserted are dropped too.
    SqlTransaction tr(db);
    SqlQuery ins(db);
    if (!ins.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                         .arg(antCols.join(QLatin1Char(',')), platzhalter(antCols.size()))))
        return scheitern(QStringLiteral("Der Import kann nicht beginnen: %1").arg(ins.lastError()));
    SqlQuery insText(db);
    if (!textFelder.isEmpty()) {
        QStringList cols{A::AntRef};
        for (const QString& f : textFelder)
            cols << SqlDatabase::quoteIdentifier(f);
        if (!insText.prepare(QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                                 .arg(cols.join(QLatin1Char(',')), platzhalter(cols.size()))))
            return scheitern(QStringLiteral("Der Import kann nicht beginnen: %1").arg(insText.lastError()));
    }

    // A cell that does not fit ends the import; nothing is stored (the transaction is not committed).
    auto nichtPassend = [&](int r, int c, const QString& grund) {
        const int zeile = tabelle.ZeilenNr(r);
        // A surplus field has no plan column and so no question number; asking the plan for it
        // would go past its end.
        const QString ort = c < spalten ? zellOrt(zeile, c + 1, plan_.Spalte(c).frageNr) : ortText(zeile, c + 1);
        return scheitern(QStringLiteral("Die Daten passen nicht zur Struktur des Fragebogens. Es wurde nichts "
                                        "importiert.\r\n\r\n%1%2")
                             .arg(ort, grund));
    };
    const int erste = mitFeldnamen ? 1 : 0;
    // An empty table read with field names gives -1 here. The loop then does not run, and the
    // later uses of zeilen allow for it.
    const int zeilen = tabelle.Zeilen() - erste;
    // Taken once, so all records of one import carry the same time.
    const QByteArray zeit = TimeValue(QDateTime::currentDateTime()).toUtf8();
    // Raised before each use: if 120 is the highest number, the first row gets 121 and the second
    // 122.
    int dsNr = tf_.FindMaxDatasetNr(tf_.GetLastBogenNr());
    std::vector<QByteArray> texte(static_cast<size_t>(textFelder.size()));
    TProgressScope fortschritt(QStringLiteral("Daten werden importiert"), zeilen);
    for (int r = erste; r < tabelle.Zeilen(); ++r) {
        // The binds must follow the order of antCols: the four fixed fields, then one value or
        // NULL for each column that is not an other text. Every placeholder is bound anew for each
        // row.
        int p = 1;
        ins.bindDouble(p++, 0.0);
        ins.bindText(p++, zeit);
        ins.bindInt64(p++, ++dsNr);
        ins.bindInt64(p++, QuelleListe);
        bool mitText = false;
        // The buffers are reused from row to row; without the clearing, an unanswered text would
        // take over the text of the row before.
        for (auto& t : texte)
            t.clear();
        for (int c = 0; c < spalten; ++c) {
            const TImportSpalte& s = plan_.Spalte(c);
            const QStringView zelle = tabelle.Feld(r, c);
            const TZellWert w = plan_.Umwandeln(c, zelle);
            if (w.art == TZellWert::Fehler)
                return nichtPassend(r, c, w.grund);
            if (w.art == TZellWert::Text) {
                // Only cells that contain one of the two bracket marks take the detour through
                // UnescapeBrackets; the others are encoded directly.
                const bool klammern = zelle.contains(u"{*") || zelle.contains(u"*}");
                texte[static_cast<size_t>(textIndex[static_cast<size_t>(c)])] =
                    klammern ? UnescapeBrackets(zelle.toString()).toUtf8() : zelle.toUtf8();
                mitText = true;
            }
            // An other text has no field in answers. Binding a value for it would shift all the
            // following ones by one place.
            if (s.art == TImportArt::Sonstiges)
                continue;
            if (w.art == TZellWert::Wert || w.art == TZellWert::Text)
                ins.bindDouble(p++, w.zahl);
            else
                ins.bindNull(p++);
        }
        for (int c = spalten; c < tabelle.Felder(r); ++c)
            if (!tabelle.Feld(r, c).trimmed().isEmpty())
                return nichtPassend(r, c, zuVieleFelder(tabelle.Felder(r), spalten));
        if (!ins.exec())
            return scheitern(QStringLiteral("%1Der Datensatz kann nicht gespeichert werden: %2\r\n"
                                            "Es wurde nichts importiert.")
                                 .arg(ortText(tabelle.ZeilenNr(r), 1), ins.lastError()));
        // A record without any text gets no row in openanswers.
        if (mitText) {
            int q = 1;
            // Must be read after the insert into answers and before insText runs, since that
            // insert sets a new last row id.
            insText.bindInt64(q++, db.lastInsertRowId());
            for (const QByteArray& t : texte)
                t.isEmpty() ? insText.bindNull(q++) : insText.bindText(q++, t);
            if (!insText.exec())
                return scheitern(QStringLiteral("%1Die Freitexte können nicht gespeichert werden: %2\r\n"
                                                "Es wurde nichts importiert.")
                                     .arg(ortText(tabelle.ZeilenNr(r), 1), insText.lastError()));
        }
        // A false result means the user cancelled; the rows stored so far go with the uncommitted
        // transaction.
        if (!fortschritt.step(r - erste + 1))
            return scheitern(QStringLiteral("Der Import wurde abgebrochen. Es wurde nichts importiert."));
    }
    // Without data rows the last number stays as it was.
    if (zeilen > 0)
        tf_.SetLastBogenNr(dsNr);
    if (!tr.commit())
        return scheitern(QStringLiteral("Der Import kann nicht abgeschlossen werden: %1\r\nEs wurde nichts importiert.")
                             .arg(db.lastError()));
    if (bericht) {
        bericht->importiert = qMax(0, zeilen);
        bericht->gesamt = tf_.GetAntwortAnzahl();
    }
    return true;
}
