// Reading and taking over collection files.
#include "common/merge/sammlung.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

using namespace SurveySchema;

// Starts from an empty object, so a second call does not mix the questions of two surveys. The
// result is false when the query cannot start and also when reading breaks off midway; in that
// case the questions read so far stay in the object, so look at the result before using it.
bool TSammlungFragen::lesen(SqlDatabase& fragen) {
    *this = TSammlungFragen();
    SqlQuery q(fragen, QStringLiteral("SELECT Nr, RefNrQ, Typ, Itemcount FROM questions ORDER BY Nr"));
    if (!q.exec())
        return false;
    while (q.next()) {
        const QString typ = q.stringValue(2);
        // An empty Typ becomes a null QChar, which matches none of the type letters
        // SammlungUebernehmen tests: such a question can still take a free text, but no number.
        add({int(q.intValue(0)), int(q.intValue(1)), typ.isEmpty() ? QChar() : typ.at(0),
             int(q.intValue(3))});
    }
    return !q.hasError();
}

// Both indexes hold positions in fragen_, so they are filled before the append, while size() is
// still the position the new entry will get. With a repeated nr or ref the later entry is the one
// found.
void TSammlungFragen::add(const TSammlungFrage& f) {
    nr_.insert(f.nr, int(fragen_.size()));
    ref_.insert(f.ref, int(fragen_.size()));
    fragen_.append(f);
}

// The pointer leads into fragen_, so it must not be kept across a later add or lesen.
const TSammlungFrage* TSammlungFragen::nachNr(int nr) const {
    const auto it = nr_.constFind(nr);
    return it == nr_.constEnd() ? nullptr : &fragen_.at(*it);
}

const TSammlungFrage* TSammlungFragen::nachRef(int ref) const {
    const auto it = ref_.constFind(ref);
    return it == ref_.constEnd() ? nullptr : &fragen_.at(*it);
}

QList<int> TSammlungFragen::refsNachNr() const {
    // Sorts a copy: the positions stored in nr_ and ref_ would no longer fit if fragen_ itself
    // were reordered.
    QList<TSammlungFrage> sortiert = fragen_;
    std::sort(sortiert.begin(), sortiert.end(),
              [](const TSammlungFrage& a, const TSammlungFrage& b) { return a.nr < b.nr; });
    QList<int> refs;
    for (const TSammlungFrage& f : std::as_const(sortiert))
        refs << f.ref;
    return refs;
}

QList<TSammlungsWert> SammlungsZeileLesen(const QString& zeile, const TSammlungFragen& fragen) {
    QList<TSammlungsWert> werte;
    // s counts the items after a free text of its own: the value item that follows it for the same
    // question belongs to that free-text question.
    int s = 0;
    QString vorige = QStringLiteral("0");
    int letzteS = 0; // reference of the question of the last "S" item
    QString ref;     // the reference of the last item that named one
    const QStringList items = zeile.split(QLatin1Char('|'));
    for (QString item : items) {
        QString text;
        QString wert;
        if (item.startsWith(QLatin1Char('S'))) {
            const int doppel = item.indexOf(QLatin1Char(':'));
            // Without a ":" the length -1 makes mid take the whole rest as the number; text that
            // is no number gives 0.
            const int nr = item.mid(1, doppel < 0 ? -1 : doppel - 1).toInt();
            const TSammlungFrage* f = fragen.nachNr(nr);
            letzteS = f ? f->ref : 0;
            ref = QString::number(letzteS);
            const QString rest = doppel < 0 ? QString() : item.mid(doppel + 1);
            const int tilde = rest.indexOf(QLatin1Char('~'));
            if (tilde >= 0) {
                // Text and value in one item: if question 5 has the reference 12, "S5:gut~a12:3"
                // leaves "a12:3" to be read below and gives one entry with reference 12, value "3"
                // and text "gut".
                text = rest.left(tilde);
                item = rest.mid(tilde + 1);
            } else {
                text = rest;
                item.clear();
                // Text alone: "S5:gut|a12:3" gives two entries for reference 12, first the text (s
                // goes from 1 to 2), then the value "3" (s passes 2 and returns to 0).
                s = 1;
            }
        }
        if (!item.isEmpty()) {
            const int doppel = item.indexOf(QLatin1Char(':'));
            ref = item.mid(1, doppel < 0 ? -1 : doppel - 1);
            wert = doppel < 0 ? QString() : item.mid(doppel + 1);
            // A value item for another question ends the waiting for a value, so it is stored
            // under its own reference.
            if (ref != vorige)
                s = 0;
        }
        vorige = ref;
        if (!wert.isEmpty() || !text.isEmpty()) {
            if (s > 0) {
                werte.append({letzteS, wert, text});
                if (++s > 2)
                    s = 0;
            } else {
                werte.append({ref.toInt(), wert, text});
            }
        } else if (s > 0) {
            // An empty item is not stored but still uses up its place in the pairing.
            if (++s > 2)
                s = 0;
        }
    }
    return werte;
}

namespace {

// A number written with a decimal comma (as German settings write it) or a decimal point; no
// group separators.
bool zahl(QString text, double& wert) {
    // "3,5" and "3.5" both give 3.5. "1.234,5" becomes "1.234.5" and is refused, as is an empty
    // text.
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = QLocale::c().toDouble(text, &ok);
    return ok;
}

} // namespace

// Turns each line into one answers row and, where the table exists, one openanswers row. Every
// failure returns before the commit, so rows already inserted for earlier lines are not kept.
TSammlungErgebnis SammlungUebernehmen(SqlDatabase& antworten, const TSammlungFragen& fragen,
                                      const QStringList& zeilen) {
    TSammlungErgebnis r;
    if (!antworten.isOpen() || !antworten.tableExists(TblAnswers)) {
        r.fehler = QStringLiteral("Die Antwortdatei kann nicht geöffnet werden!");
        return r;
    }
    const QSet<QString> aFelder = antworten.fieldNames(TblAnswers);
    const bool mitTexten = antworten.tableExists(TblOpenAnswers);
    const QSet<QString> oFelder = mitTexten ? antworten.fieldNames(TblOpenAnswers) : QSet<QString>();
    SqlTransaction tr(antworten);
    bool ok = false;
    // Numbers from ScanNummernBasis upwards are left out of the maximum, so they do not pull the
    // new numbers into their range. An empty table gives 0 and the first record gets 1.
    qint64 ds =
        antworten
            .scalar(QStringLiteral("SELECT coalesce(max(DatasetNr), 0) FROM answers WHERE DatasetNr < ?"),
                    {ScanNummernBasis}, &ok)
            .toLongLong();
    if (!ok || !tr.isActive()) {
        r.fehler = antworten.lastError();
        return r;
    }
    const QString zeit = TimeValue(QDateTime::currentDateTime());
    for (int z = 0; z < zeilen.size(); ++z) {
        QHash<QString, double> zahlen; // answer field -> value, in the order first set
        QStringList zahlFelder;
        QHash<QString, QString> texte; // free-text field -> text
        QStringList textFelder;
        // A field set twice in a line keeps its last value but is listed once, so the INSERT below
        // names each column once.
        const auto setzeZahl = [&](const QString& feld, double v) {
            if (!zahlen.contains(feld))
                zahlFelder << feld;
            zahlen[feld] = v;
        };
        const auto setzeText = [&](const QString& feld, const QString& t) {
            // A text whose column is missing in openanswers is dropped without an error. With no
            // openanswers table oFelder is empty and no text is kept.
            if (!oFelder.contains(feld.toLower()))
                return;
            if (!texte.contains(feld))
                textFelder << feld;
            texte[feld] = UnescapeBrackets(TagToCrLf(t));
        };
        for (const TSammlungsWert& w : SammlungsZeileLesen(zeilen.at(z), fragen)) {
            const TSammlungFrage* f = fragen.nachRef(w.ref);
            const QString feld = AntFeldName(w.ref);
            if (!f || !aFelder.contains(feld.toLower()))
                continue; // a reference that names no question
            QString v = w.wert;
            const QChar t = f->typ;
            if (!w.text.isEmpty()) {
                // The value of the last choice when choices are stored as bits: 5 items give 1 <<
                // 4 = 16. The shift stops at 52 because the number later passes through a double,
                // which holds such sums exactly.
                const qint64 letztes = f->items > 0 ? (qint64(1) << qMin(f->items - 1, 52)) : 0;
                if (t == QLatin1Char('a'))
                    v = QString::number(letztes);
                else if (t == QLatin1Char('s'))
                    v = QString::number(f->items);
                else if (t == QLatin1Char('w')) {
                    double d = 0;
                    const qint64 bisher = zahl(v, d) ? qint64(d) : 0;
                    // A free text marks the last choice in addition to those already given: with 4
                    // items and the value 3 the result is 8 | 3 = 11. With no value it is 8.
                    v = QString::number(letztes | bisher);
                }
            }
            if (t == QLatin1Char('a') || t == QLatin1Char('m') || t == QLatin1Char('s') ||
                t == QLatin1Char('w')) {
                if (!v.isEmpty()) {
                    double d = 0;
                    // The conversion also accepts spellings such as "inf" and "nan", hence the
                    // separate test for a finite number.
                    if (!zahl(v, d) || !std::isfinite(d)) {
                        r.fehler =
                            QStringLiteral("Zeile %1 der Datensammlung: \"%2\" ist keine gültige Zahl!\r\n"
                                           "Es wurden keine Daten übernommen.")
                                .arg(z + 1)
                                .arg(v);
                        return r;
                    }
                    setzeZahl(feld, d);
                }
            } else if (t == QLatin1Char('f')) {
                // For this type the answers column holds the mark 1 and the content goes to
                // openanswers. A text of its own in the same entry is set afterwards and replaces
                // v.
                setzeZahl(feld, 1);
                setzeText(feld, v);
            }
            if (!w.text.isEmpty())
                setzeText(feld, w.text);
        }
        QStringList spalten{QStringLiteral("MX"), QStringLiteral("DatasetNr"), QStringLiteral("Time")};
        // The number is raised for every line, also for one without a usable item, which still
        // becomes a record.
        QVariantList werte{0, ++ds, zeit};
        for (const QString& feld : std::as_const(zahlFelder)) {
            // Column names cannot be bound as parameters and are quoted instead; the values are
            // bound in the same order.
            spalten << SqlDatabase::quoteIdentifier(feld);
            werte << zahlen.value(feld);
        }
        QString platz = QStringLiteral("?");
        for (int i = 1; i < spalten.size(); ++i)
            platz += QStringLiteral(",?");
        if (!antworten.exec(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                .arg(spalten.join(QLatin1Char(',')), platz),
                            werte)) {
            r.fehler = antworten.lastError();
            return r;
        }
        if (mitTexten) {
            QStringList tSpalten{QStringLiteral("AntRef")};
            // The row id must be read here, before the next INSERT changes it. The openanswers row
            // is written even when the line has no texts.
            QVariantList tWerte{antworten.lastInsertRowId()};
            for (const QString& feld : std::as_const(textFelder)) {
                tSpalten << SqlDatabase::quoteIdentifier(feld);
                tWerte << texte.value(feld);
            }
            QString tPlatz = QStringLiteral("?");
            for (int i = 1; i < tSpalten.size(); ++i)
                tPlatz += QStringLiteral(",?");
            if (!antworten.exec(QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                                    .arg(tSpalten.join(QLatin1Char(',')), tPlatz),
                                tWerte)) {
                r.fehler = antworten.lastError();
                return r;
            }
        }
        ++r.saetze;
    }
    if (!tr.commit()) {
        r.fehler = antworten.lastError();
        r.saetze = 0;
        return r;
    }
    // Set only after the commit has succeeded.
    r.ok = true;
    return r;
}

// Compares the second ";" cell with both kinds of slashes made equal, so "x;daten\a.dti" is found
// for "daten/a.dti". The first match wins; rows without a second cell are passed over, so an empty
// `erwartet` finds nothing.
int SammlungsZeileFinden(const QStringList& zeilen, const QString& erwartet) {
    QString e = erwartet;
    e.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (int i = 0; i < zeilen.size(); ++i) {
        QString zelle = zeilen.at(i).section(QLatin1Char(';'), 1, 1);
        zelle.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!zelle.isEmpty() && zelle == e)
            return i;
    }
    return -1;
}
