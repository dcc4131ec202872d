// The converter of old surveys.
#include "tools/OVDBKonverter/core/konverter.h"
#include "platform/file/gruppenordner.h"

#include "common/base/listutils.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "tools/OVDBKonverter/core/dbfleser.h"
#include "tools/OVDBKonverter/core/seitendateien.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <stdexcept>

using namespace SurveySchema;

namespace {

// Logged after a table's reported outcome, good or bad. The line of plain dashes ends the part of
// a whole survey, so the two must stay distinct for someone reading the log.
const QString kTrenner = QStringLiteral("-            -");

// A file of `ordner` named `name` without regard to letter case; empty when there is none.
QString findeDatei(const QString& ordner, const QString& name) {
    const QDir dir(ordner);
    // The exact spelling is tried first, so the folder is listed only when that fails. On a file
    // system that tells case apart, "x.dbf" therefore wins over "X.DBF" when both exist. A folder
    // that is not there lists no files and gives the empty result.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

// Gives a folder path the form the rest of the code relies on: forward slashes and one at the end,
// so a file name can be appended directly and a prefix can be cut off by length. "C:/alt" becomes
// "C:/alt/", a path that already ends in a slash stays, and an empty path becomes "/".
QString mitTrenner(QString pfad) {
    pfad = QDir::fromNativeSeparators(pfad);
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad;
}

// A damaged survey: the message stands in the log, the survey is left out.
struct TBefragungsFehler : std::runtime_error {
    // The text goes through UTF-8 into the base class and back again in text(), so the umlauts of
    // the German messages survive.
    explicit TBefragungsFehler(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// One row of the old questionnaire table: its values by lower-case field name.
using TZeile = QHash<QString, QVariant>;

// `feld` must be given in lower case, because the keys of a row are lowered when it is read. A
// field the old table lacks gives an empty text, not an error.
QString txt(const TZeile& z, const char* feld) {
    return z.value(QString::fromLatin1(feld)).toString();
}
// Goes through double since numeric fields may arrive as floating point values; 2.0 gives 2. A
// missing field or a text that is no number gives 0, so callers cannot tell these from a stored 0
// and must check the range where it matters.
int zahl(const TZeile& z, const char* feld) {
    return qRound(z.value(QString::fromLatin1(feld)).toDouble());
}

// The value as the new table stores it.
QVariant speicherwert(const QVariant& v) {
    // This test has to come first: a null logical value would otherwise be stored as 0 and a null
    // date as an empty text instead of NULL.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default: return v;
    }
}

// Maps the dBase type letter to a column kind of the new table. Numeric fields become floating
// point even without decimals, and an unlisted letter falls back to text. The text length is at
// least 1, so a field of length 0 still gets a usable column.
QString spaltenArt(const TDbfFeld& f) {
    switch (f.typ) {
    case 'N':
    case 'F': return KindFloat;
    case 'I': return KindInt;
    case 'L': return KindBool;
    case 'D': return KindDateTime;
    case 'M': return KindMemo;
    default: return KindText(qMax(1, f.laenge));
    }
}

// The validity checks of the old fields: defaults become column defaults (for the fields added
// here); minimum, maximum and required are named in the message, as nothing of the suite reads them.
QStringList pruefungenMelden(const TDbfLeser& t) {
    QStringList m;
    for (const TDbfFeld& f : t.Felder()) {
        QStringList teile;
        if (f.pflicht)
            teile << QStringLiteral("Pflichtfeld");
        if (!f.minimum.isNull())
            teile << QStringLiteral("Minimum ") + f.minimum.toString();
        if (!f.maximum.isNull())
            teile << QStringLiteral("Maximum ") + f.maximum.toString();
        // One entry per field that has a check, with the parts joined: a required field ALTER with
        // minimum 1 gives "Gültigkeitsprüfung von ALTER nicht übernommen: Pflichtfeld, Minimum 1".
        // Fields without checks add nothing, so an empty list means there is nothing to report.
        if (!teile.isEmpty())
            m << QStringLiteral("Gültigkeitsprüfung von %1 nicht übernommen: %2").arg(f.name, teile.join(QStringLiteral(", ")));
    }
    if (t.HatIndexdatei())
        m << QStringLiteral("Indizes der Indexdatei nicht übernommen (nur nridx wird angelegt)");
    return m;
}

// Page sizes of the new files: powers of two from 512 to 65536.
int seitengroesse(int geschaetzt) {
    // Doubles until the estimate fits: 500 gives 512, 610 gives 1024, and anything above 65536
    // stays at 65536. SQLite accepts only powers of two in this range as a page size.
    int s = 512;
    while (s < geschaetzt && s < 65536)
        s *= 2;
    return s;
}

// Rebuilds a finished database file with the given page size. It opens its own connection, so the
// caller must have closed the file first; VACUUM cannot run while another connection is using the
// database.
bool verkleinern(const QString& datei, int seite) {
    SqlDatabase db;
    if (!db.open(datei, SqlDatabase::OpenMode::ReadWrite))
        return false;
    // For a database that already has content, SQLite only notes the new page size here and
    // applies it during the VACUUM that follows. Both must therefore run on the same connection
    // and in this order.
    db.exec(QStringLiteral("PRAGMA page_size = %1").arg(seite));
    return db.vacuum();
}

} // namespace

TKonverter::TKonverter(const QString& programmOrdner) : programmOrdner_(programmOrdner) {}

// The line is stored before the callback runs, so a listener that reads Log() already finds it
// there. The test is needed because calling an empty std::function throws.
void TKonverter::log(const QString& zeile) {
    log_ << zeile;
    if (beiLogzeile)
        beiLogzeile(zeile);
}

// With root "C:/alt" and folder "C:/alt/2009" the result is "C:/alt_new/2009/". The slash at the
// end of the root keeps "C:/alt2" from counting as a folder below "C:/alt". A folder that does not
// lie below the root maps to the target root itself.
QString TKonverter::ZielOrdner(const QString& root, const QString& ordner) {
    const QString r = mitTrenner(root);
    const QString o = mitTrenner(ordner);
    const QString unter = o.startsWith(r) ? o.mid(r.size()) : QString();
    return r.left(r.size() - 1) + QStringLiteral("_new/") + unter;
}

QList<TAlteBefragung> TKonverter::FindSurveys(const QString& root, bool unterordner) {
    QList<TAlteBefragung> liste;
    const QString r = mitTrenner(root);
    // Held in a std::function because the lambda calls itself for the subfolders. They are visited
    // before the files of the folder, which gives the depth-first order of the list.
    std::function<void(const QString&)> suchen = [&](const QString& ordner) {
        const QDir dir(ordner);
        if (unterordner)
            for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                suchen(mitTrenner(dir.filePath(sub)));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            // The limit includes the four characters of ".dbt", so the base name has at most 7
            // characters. That leaves room for the "a" of the answers file within the eight
            // characters of a classic DOS name.
            if (!name.endsWith(QLatin1String(".dbt"), Qt::CaseInsensitive) || name.size() > 11)
                continue;
            TAlteBefragung b;
            b.datei = name;
            b.ordner = ordner;
            const QString basis = name.left(name.size() - 4);
            const QString a = findeDatei(ordner, basis + QStringLiteral("a.dbf"));
            const QString q = findeDatei(ordner, basis + QStringLiteral(".dbf"));
            // Cutting by length works because `r` ends in a slash and the folders searched start
            // with it: "C:/alt/2009/xa.dbf" becomes "2009/xa.dbf". The empty case is kept apart so
            // that a missing file stays recognisable. A survey without its tables is still listed;
            // the conversion reports what is missing.
            b.antworten = a.isEmpty() ? QString() : a.mid(r.size());
            b.fragen = q.isEmpty() ? QString() : q.mid(r.size());
            b.ziel = ZielOrdner(r, ordner);
            liste << b;
        }
    };
    if (QFileInfo(r).isDir())
        suchen(r);
    return liste;
}

QStringList TKonverter::Dateiliste(const QList<TAlteBefragung>& liste) {
    // Four semicolons are a header of five empty fields, matching the five values of each line
    // below.
    QStringList zeilen{QStringLiteral(";;;;")};
    for (const TAlteBefragung& b : liste)
        zeilen << QStringList{b.datei, QDir::toNativeSeparators(b.ordner), QDir::toNativeSeparators(b.antworten),
                              QDir::toNativeSeparators(b.fragen), QDir::toNativeSeparators(b.ziel)}
                      .join(QLatin1Char(';'));
    return zeilen;
}

int TKonverter::RunConversion(const QString& root, const QList<TAlteBefragung>& liste) {
    log_.clear();
    log(QStringLiteral("Verlauf der Konvertierung"));
    // The same rule as in ZielOrdner, so the list file and the closing message name the folder
    // under which the targets of FindSurveys lie.
    const QString r = mitTrenner(root);
    const QString zielRoot = r.left(r.size() - 1) + QStringLiteral("_new/");
    int gewaehlt = 0;
    for (const TAlteBefragung& b : liste)
        gewaehlt += b.gewaehlt ? 1 : 0;
    // Nothing to convert: said so, and no target tree is made.
    if (gewaehlt == 0) {
        log(liste.isEmpty() ? KeineBefragungenText(root) : QStringLiteral("Es ist keine Befragung zum Umwandeln markiert."));
        return 0;
    }
    // The list of found surveys goes into the new tree, never into the old folder.
    if (OrdnerAnlegen(zielRoot))
        WriteTextLines(zielRoot + QStringLiteral("dateiliste.txt"), Dateiliste(liste));
    // The progress runs over the chosen surveys, not the whole list, so `n` below grows only for
    // those and reaches `gewaehlt` at the end. Failed surveys count as a step too, while `fertig`
    // counts the successes.
    TProgressScope fortschritt(QStringLiteral("Verlauf:"), gewaehlt);
    int n = 0, fertig = 0;
    for (const TAlteBefragung& b : liste) {
        if (!b.gewaehlt)
            continue;
        if (beiBefragung)
            beiBefragung(b.ordner, b.datei);
        if (ConvertSurvey(b.ordner + b.datei, b.ziel))
            ++fertig;
        // A false result ends the run between two surveys, never in the middle of one. The surveys
        // already moved stay in the target, and the closing lines and the count are still given.
        if (!fortschritt.step(++n))
            break;
    }
    log(QStringLiteral("============================"));
    log(QStringLiteral("Import der Dateien abgeschlossen"));
    log(QStringLiteral("Die umkodierten Befragungen liegen im Ordner ") + QDir::toNativeSeparators(zielRoot));
    log(QStringLiteral("============================"));
    return fertig;
}

bool TKonverter::ConvertSurvey(const QString& dbtPfad, const QString& ziel) {
    const QFileInfo dbt(dbtPfad);
    const QString name = dbt.completeBaseName();
    const QString ordner = mitTrenner(dbt.absolutePath());
    const QString zielOrdner = mitTrenner(ziel);
    // Refuses before anything is created when the target holds a questions or answers file of this
    // name in any letter case. Existing results are thus never replaced; to convert a survey
    // again, its files must first leave the target.
    for (const QString& ext : {ExtFragen, ExtAntworten})
        if (!findeDatei(zielOrdner, name + QLatin1Char('.') + ext).isEmpty()) {
            log(QStringLiteral("Im Zielordner \"%1\" liegt schon die Befragung \"%2\": nicht umgewandelt.")
                    .arg(QDir::toNativeSeparators(zielOrdner), name));
            log(QStringLiteral("--------------"));
            return false;
        }
    if (!OrdnerAnlegen(zielOrdner)) {
        log(QStringLiteral("Der Zielordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(zielOrdner)));
        return false;
    }
    // Everything is built in a private work folder inside the target and moved only when complete.
    QTemporaryDir arbeit(zielOrdner + QStringLiteral(".umwandeln-XXXXXX"));
    // QTemporaryDir deletes the folder with its content when it goes out of scope, so each return
    // below clears up half-built files. As it lies inside the target, the final moves are renames
    // within one folder tree.
    if (!arbeit.isValid()) {
        log(QStringLiteral("Im Zielordner \"%1\" kann nicht gearbeitet werden.").arg(QDir::toNativeSeparators(zielOrdner)));
        return false;
    }
    const QString P = arbeit.filePath(name + QStringLiteral(".qdf"));
    QStringList neueDateien;
    // A damaged old table: its import failed with what the reader found, and the survey is left out.
    auto beschaedigt = [&](const QString& tabelle, QString schaden) {
        // The message puts its own full stop after the error text, so one at the end of the
        // reader's text is dropped to avoid two.
        if (schaden.endsWith(QLatin1Char('.')))
            schaden.chop(1);
        log(QStringLiteral("Import der Tabelle \"%1\" fehlgeschlagen. Fehler: %2. Meldung: %3")
                .arg(tabelle, schaden, QStringLiteral("Die Tabelle ist beschädigt und wird nicht übernommen.")));
        log(kTrenner);
        throw TBefragungsFehler(QStringLiteral("Die Tabelle \"%1\" ist beschädigt.").arg(tabelle));
    };
    // The databases live inside this block and the work folder outside it. When an error is
    // thrown, they are therefore destroyed before the folder is deleted, which matters on Windows,
    // where open files cannot be removed.
    try {
        // 1. The questionnaire table.
        const QString qdbf = findeDatei(ordner, name + QStringLiteral(".dbf"));
        log(QStringLiteral("Importiere Tabelle von \"%1\" nach \"%2\"").arg(name + QStringLiteral(".dbf"), name + QStringLiteral(".qdf")));
        TDbfLeser q;
        if (qdbf.isEmpty() || !q.Oeffnen(qdbf)) {
            log(QStringLiteral("Import der Tabelle \"%1\" fehlgeschlagen. Fehler: %2. Meldung: %3")
                    .arg(name + QStringLiteral(".dbf"),
                         qdbf.isEmpty() ? QStringLiteral("Die Datei fehlt") : q.Fehler(), QStringLiteral("Kein Fehler")));
            log(kTrenner);
            log(QStringLiteral("--------------"));
            return false;
        }
        QList<TZeile> zeilen;
        qint64 uebersprungen = 0;
        while (q.Naechster()) {
            // Rows marked as deleted are counted for the log but get no place in `zeilen`, so the
            // table positions used from here on count only the rows kept.
            if (q.Geloescht()) {
                ++uebersprungen;
                continue;
            }
            TZeile z;
            for (int i = 0; i < q.Felder().size(); ++i)
                z.insert(q.Felder().at(i).name.toLower(), q.Wert(i));
            zeilen << z;
        }
        // The read loop ends the same way at the end of the table and on a damaged record; only
        // the error text tells them apart. Without this test a cut-off questionnaire would be
        // converted as if it were complete.
        if (!q.Fehler().isEmpty())
            beschaedigt(name + QStringLiteral(".dbf"), q.Fehler());
        if (zeilen.isEmpty())
            throw TBefragungsFehler(QStringLiteral("Der Fragebogen \"%1\" enthält keine Zeilen.").arg(name));
        QStringList meldungen = pruefungenMelden(q);
        log(QStringLiteral("Tabelle \"%1\" importiert. %2 Datensätze übertragen, %3 Datensätze übersprungen.\r\nMeldung: %4")
                .arg(name + QStringLiteral(".dbf"))
                .arg(zeilen.size())
                .arg(uebersprungen)
                .arg(meldungen.isEmpty() ? QStringLiteral("Kein Fehler") : meldungen.join(QStringLiteral("; "))));
        log(kTrenner);

        // 2.-5. Numbers, references and the adjusted rows. The first row is the header row.
        const int N = int(zeilen.size());
        QList<int> refListe(N, -1); // index: old question number, value: RefNrQ (= table position)
        for (int i = 0; i < N; ++i) {
            const int nr = i == 0 ? 0 : zahl(zeilen.at(i), "nr");
            // Rows 1 to N - 1 must carry the numbers 1 to N - 1, each once. After the loop
            // `refListe` has no -1 left, and later lookups need no check. With N = 4 and the
            // numbers 2, 1, 3 in table order it holds 0, 2, 1, 3: question 1 stands in row 2.
            if (i > 0 && (nr < 1 || nr >= N || refListe.at(nr) >= 0))
                throw TBefragungsFehler(
                    QStringLiteral("Die Fragenummer %1 in Zeile %2 ist doppelt oder liegt außerhalb von 1 bis %3.")
                        .arg(nr)
                        .arg(i + 1)
                        .arg(N - 1));
            refListe[nr] = i;
        }
        TZeile& kopf = zeilen[0];
        const int variablen = zahl(kopf, "gruppe");
        if (variablen < 0 || variablen >= N)
            throw TBefragungsFehler(QStringLiteral("Die Zahl der Variablen (%1) passt nicht zum Fragebogen.").arg(variablen));
        for (int i = 1; i < N; ++i) {
            TZeile& z = zeilen[i];
            const int nr = zahl(z, "nr");
            const QString typ = txt(z, "typ").trimmed();
            z.insert(QStringLiteral("nocenter"), false);
            z.insert(QStringLiteral("descending"), false);
            z.insert(QStringLiteral("noskala"), QString());
            z.insert(QStringLiteral("columns"), 0);
            z.insert(QStringLiteral("picturelistref"), 0);
            z.insert(QStringLiteral("linklistref"), 0);
            z.insert(QStringLiteral("variable"), 0);
            // The variables are the questions with the highest numbers. With N = 11 and two
            // variables the limit is 8, so the numbers 9 and 10 are variables and 1 to 8 are
            // ordinary questions.
            if (nr > (N - 1) - variablen) {
                QString def = txt(z, "kommentar");
                const int amp = def.indexOf(QLatin1Char('&'));
                // The part before "&" lists question numbers, which must become table positions
                // like the other references. If question 3 stands in row 4 and question 5 in row
                // 5, "3;5&x" becomes "4;5&x". Empty entries stay as they are, the "&" and what
                // follows are kept, and a number outside 1 to N - 1 fails the survey. A text
                // without "&" is taken over unchanged.
                if (amp >= 0) {
                    QStringList nummern = def.left(amp).split(QLatin1Char(';'));
                    for (QString& n : nummern) {
                        if (n.trimmed().isEmpty())
                            continue;
                        bool ok = false;
                        const int f = n.trimmed().toInt(&ok);
                        if (!ok || f < 1 || f >= N)
                            throw TBefragungsFehler(
                                QStringLiteral("Die Variable in Zeile %1 nennt die fehlende Frage %2.").arg(i + 1).arg(n));
                        n = QString::number(refListe.at(f));
                    }
                    def = nummern.join(QLatin1Char(';')) + def.mid(amp);
                }
                z.insert(QStringLiteral("varinfo"), def);
                // Emptied here because the definition now stands in `varinfo`. Otherwise the
                // comment step further down would read its first character as a marker.
                z.insert(QStringLiteral("kommentar"), QString());
                z.insert(QStringLiteral("variable"), (N - 1) - nr);
            }
            if (typ == QLatin1String("a") || typ == QLatin1String("w"))
                z.insert(QStringLiteral("sonstiges"), zahl(z, "maxskala") == 1);
            z.insert(QStringLiteral("spaltenmass"), typ == QLatin1String("m") ? zahl(z, "minskala") : zahl(z, "minwert"));
            QString kommentar = txt(z, "kommentar");
            if (!kommentar.isEmpty()) {
                // The first character says what the text is: 1 makes it the instruction text and
                // leaves the comment empty, while 2 or "?" is only a marker and is cut off. A text
                // starting with any other character stays whole.
                if (kommentar.at(0) == QChar(1)) {
                    z.insert(QStringLiteral("anleitung"), kommentar.mid(1));
                    kommentar.clear();
                } else if (kommentar.at(0) == QChar(2) || kommentar.at(0) == QLatin1Char('?')) {
                    kommentar.remove(0, 1);
                }
                z.insert(QStringLiteral("kommentar"), kommentar);
            }
            // The end of the scale follows from its start and the number of items: start 1 with 5
            // items gives 5, start 0 with 5 items gives 4.
            if (typ == QLatin1String("s"))
                z.insert(QStringLiteral("maxskala"), zahl(z, "minskala") + zahl(z, "itemcount") - 1);
            QString items = txt(z, "items");
            // Two line breaks at the end are reduced to one; chop(2) removes one CR and LF pair.
            if (items.endsWith(QLatin1String("\r\n\r\n")))
                items.chop(2);
            // Only when the old table had the field. Inserting it regardless would store an empty
            // text where a missing value gives NULL.
            if (z.contains(QStringLiteral("items")))
                z.insert(QStringLiteral("items"), items);
        }

        // The answers page size: 500 plus 10 or 90 per question.
        int schaetzung = 500;
        for (int i = 1; i < N; ++i) {
            const TZeile& z = zeilen.at(i);
            const QString typ = txt(z, "typ").trimmed();
            // The condition as a whole chooses between 90 and 10, since "||" binds tighter than
            // "?:". One such question with an open entry and two of other types with 10 each give
            // 500 + 90 + 20 = 610, so the page size becomes 1024.
            if (typ == QLatin1String("a") || typ == QLatin1String("w"))
                schaetzung += zahl(z, "maxskala") == 1 || z.value(QStringLiteral("sonstiges")).toBool() ? 90 : 10;
            else if (typ == QLatin1String("f"))
                schaetzung += zahl(z, "itemcount") == 1 ? 90 : 10;
            else
                schaetzung += 10;
        }

        // The questions database from the survey module's schema.
        TTableForm tf;
        if (!tf.FragebogenNeu(P, false))
            throw TBefragungsFehler(QStringLiteral("Kann die Datenbankdatei \"%1\" nicht öffnen! %2")
                                        .arg(QDir::toNativeSeparators(P), tf.LastError()));
        SqlDatabase& qdb = tf.FragenDB();
        QHash<QString, QString> spalten; // lower-case name -> column name
        for (const SqlField& f : qdb.fields(TblQuestions))
            spalten.insert(f.name.toLower(), f.name);
        // Old fields the schema does not know are carried over as they are.
        for (const TDbfFeld& f : q.Felder())
            if (!spalten.contains(f.name.toLower())) {
                // The old default value becomes the column default, in the same stored form as the
                // row values. Entering the new name in `spalten` also lets the insert below fill
                // the column.
                SqlField neu{f.name, spaltenArt(f), false, speicherwert(f.vorgabe), false};
                if (!qdb.addColumn(TblQuestions, neu))
                    throw TBefragungsFehler(qdb.lastError());
                spalten.insert(f.name.toLower(), f.name);
            }
        QStringList namen, schluessel;
        // One pass fills both lists, so names and keys stay in the same order although a QHash has
        // no fixed one. RefNrQ is left out because the insert writes it itself from the row's
        // position.
        for (auto it = spalten.cbegin(); it != spalten.cend(); ++it)
            if (it.key() != QLatin1String("refnrq")) {
                schluessel << it.key();
                namen << SqlDatabase::quoteIdentifier(it.value());
            }
        {
            SqlTransaction tr(qdb);
            SqlQuery ins(qdb);
            if (!ins.prepare(QStringLiteral("INSERT INTO questions (RefNrQ, %1) VALUES (?%2)")
                                 .arg(namen.join(QLatin1Char(',')), QStringLiteral(",?").repeated(int(namen.size())))))
                throw TBefragungsFehler(ins.lastError());
            // Starts at 1: the header row is no question, and its values go into the info table
            // below. Columns for which the old row has no value are bound as NULL.
            for (int i = 1; i < N; ++i) {
                QVariantList werte{i};
                for (const QString& k : schluessel)
                    werte << speicherwert(zeilen.at(i).value(k));
                if (!ins.exec(werte))
                    throw TBefragungsFehler(ins.lastError());
            }
            // The survey's texts from the header row.
            const QStringList kurz = SplitLines(txt(kopf, "shortitems"));
            const TZeile& letzte = zeilen.at(refListe.at(N - 1) >= 0 ? refListe.at(N - 1) : N - 1);
            // Points to the row of the question with the highest number if its short text contains
            // "CodeWdh", otherwise 0. The test for N > 1 keeps the header row from being taken for
            // a question when there are no others.
            const int tanrepref =
                N > 1 && txt(letzte, "kurztext").contains(QLatin1String("CodeWdh")) ? refListe.at(N - 1) : 0;
            const TIniFile fck(findeDatei(ordner, name + QStringLiteral(".fck")));
            const int colwidth = fck.readInteger(QStringLiteral("Formoptions"), QStringLiteral("leftcolwidth"), 300);
            // Without a WHERE clause this sets every row of the info table. The header values are
            // still the old ones, as the adjustment loop starts at row 1. The question count
            // leaves the variables out: N = 11 with two variables stores 8.
            if (!qdb.exec(QStringLiteral("UPDATE info SET version = ?, questname = ?, header = ?, response = ?, "
                                         "wwwserver = ?, appendix = ?, variablescount = ?, colwidth = ?, "
                                         "questionscount = ?, author = ?, email = ?, institution = ?, tanrepref = ?, "
                                         "status = 0"),
                          {QStringLiteral("V=4.20;D=01/2010"), name, txt(kopf, "frage"), txt(kopf, "kommentar"),
                           txt(kopf, "kurztext"), txt(kopf, "items"), variablen, colwidth, (N - 1) - variablen,
                           kurz.value(0), kurz.value(1), kurz.value(2), tanrepref}) ||
                !tr.commit())
                throw TBefragungsFehler(qdb.lastError());
        }
        neueDateien << P << arbeit.filePath(name + QLatin1Char('.') + ExtEdq);

        // The answers.
        const QString adbf = findeDatei(ordner, name + QStringLiteral("a.dbf"));
        bool antwortenDa = false;
        if (!adbf.isEmpty()) {
            log(QStringLiteral("Importiere Tabelle von \"%1\" nach \"%2\"").arg(QFileInfo(adbf).fileName(), name + QStringLiteral(".qda")));
            TDbfLeser a;
            // An answers table that cannot be opened is only logged, and the survey is converted
            // without answers. Damage found later while reading its records fails the whole survey
            // instead.
            if (!a.Oeffnen(adbf)) {
                log(QStringLiteral("Import der Tabelle \"%1\" fehlgeschlagen. Fehler: %2. Meldung: %3")
                        .arg(QFileInfo(adbf).fileName(), a.Fehler(), QStringLiteral("Kein Fehler")));
                log(kTrenner);
            } else {
                antwortenDa = true;
                const QString qda = arbeit.filePath(name + QStringLiteral(".qda"));
                if (!tf.AntwortenNeu(qda, N - 1))
                    throw TBefragungsFehler(QStringLiteral("Kann die Datenbankdatei \"%1\" nicht öffnen! %2")
                                                .arg(QDir::toNativeSeparators(qda), tf.LastError()));
                log(QStringLiteral("Datenfelder umbenennen"));
                const QStringList& felder = tf.AntFelder();
                SqlDatabase& adb = tf.AntwortenDB();
                // The column order fixes the placeholder numbers used below: first the leading
                // field, then one column per question in number order, then the two record
                // numbers, N + 2 in all.
                QStringList cols{A::MX};
                QList<bool> frei(N, false); // free-text questions: their answer field starts empty
                for (int i = 1; i < N; ++i) {
                    cols << SqlDatabase::quoteIdentifier(felder.value(i, AntFeldName(refListe.at(i))));
                    frei[i] = txt(zeilen.at(refListe.at(i)), "typ").trimmed() == QLatin1String("f");
                }
                cols << A::RefNrA << A::DatasetNr;
                // The work file is private and thrown away on any failure: no journal, no syncing,
                // and the index is built once after the records.
                adb.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
                adb.exec(QStringLiteral("PRAGMA synchronous = OFF"));
                adb.exec(QStringLiteral("DROP INDEX IF EXISTS Datasetidx"));
                SqlTransaction tr(adb);
                SqlQuery ins(adb);
                if (!ins.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (?%2)")
                                     .arg(cols.join(QLatin1Char(',')), QStringLiteral(",?").repeated(int(cols.size()) - 1))))
                    throw TBefragungsFehler(ins.lastError());
                const int altFelder = int(a.Felder().size());
                // `satz` counts deleted records too, so the numbers stored match the positions in
                // the old table. Of five records with the third deleted, 1, 2, 4 and 5 are
                // written, `uebertragen` is 4 and `weg` is 1.
                qint64 satz = 0, uebertragen = 0, weg = 0;
                TProgressScope fortschritt(QStringLiteral("Antworten übernehmen"), a.Anzahl());
                while (a.Naechster()) {
                    ++satz;
                    if (a.Geloescht()) {
                        ++weg;
                        continue;
                    }
                    int p = 1;
                    // Old field i belongs to question number i and goes to placeholder i + 1, as
                    // SQL parameters count from 1. With N = 4 the fields 0 to 3 fill the
                    // placeholders 1 to 4, and the record number follows in 5 and 6.
                    for (int i = 0; i < N; ++i, ++p) {
                        double wert = 0;
                        bool ok = true;
                        // The order of the tests matters: a field the old table lacks is never
                        // read. `ok` can turn false only inside Zahl, so the field name used in
                        // the error message exists. A false result with `ok` still true means
                        // there is no value, which gives NULL, or 0 in the leading field.
                        if (i >= altFelder || (i > 0 && frei.at(i)) || !a.Zahl(i, wert, ok)) {
                            if (!ok)
                                throw TBefragungsFehler(QStringLiteral("Im Datensatz %1 steht im Feld %2 keine Zahl: \"%3\".")
                                                            .arg(satz)
                                                            .arg(a.Felder().at(i).name, a.Text(i)));
                            if (i == 0)
                                ins.bindDouble(p, 0);
                            else
                                ins.bindNull(p);
                            continue;
                        }
                        ins.bindDouble(p, wert);
                    }
                    ins.bindInt64(p++, satz);
                    ins.bindInt64(p++, satz);
                    if (!ins.exec())
                        throw TBefragungsFehler(ins.lastError());
                    ++uebertragen;
                    fortschritt.step(satz);
                }
                if (!a.Fehler().isEmpty())
                    beschaedigt(QFileInfo(adbf).fileName(), a.Fehler());
                if (!adb.exec(QStringLiteral("CREATE INDEX Datasetidx ON answers (DatasetNr)")) || !tr.commit())
                    throw TBefragungsFehler(adb.lastError());
                log(QStringLiteral("Tabelle \"%1\" importiert. %2 Datensätze übertragen, %3 Datensätze übersprungen.\r\nMeldung: %4")
                        .arg(QFileInfo(adbf).fileName())
                        .arg(uebertragen)
                        .arg(weg)
                        .arg(QStringLiteral("Kein Fehler")));
                log(kTrenner);
                tf.SetLastBogenNr(int(satz));

                // Free texts.
                log(QStringLiteral("Freie Antworten in Datenbank übernehmen"));
                QList<TFrageKurz> fragen(N);
                // Indexed by question number, with the row position and type of each question,
                // since the free texts are matched through the old numbers. Entry 0 stays empty.
                for (int nr = 1; nr < N; ++nr)
                    fragen[nr] = {refListe.at(nr), txt(zeilen.at(refListe.at(nr)), "typ").trimmed()};
                const QString fre = findeDatei(ordner, name + QStringLiteral(".fre"));
                if (!fre.isEmpty()) {
                    QString fehler;
                    QStringList freiLog;
                    if (!ImportFreeAnswers(adb, fre, fragen, freiLog, &fehler))
                        throw TBefragungsFehler(fehler);
                    for (const QString& z : freiLog)
                        log(z);
                }
                neueDateien << qda;
            }
        }
        // Side files: saved evaluations, user headings and the settings (built in the work folder).
        TSeitendateien seiten(ordner + name, arbeit.filePath(name), programmOrdner_);
        QList<int> refs(N, 0);
        for (int nr = 1; nr < N; ++nr)
            refs[nr] = refListe.at(nr);
        QStringList seitenLog;
        QString fehler;
        if (!seiten.Umwandeln(refs, seitenLog, &fehler))
            throw TBefragungsFehler(fehler);
        for (const QString& z : seitenLog)
            log(z);
        if (antwortenDa) {
            tf.ImportEvaLists(false);
            neueDateien << arbeit.filePath(name + QStringLiteral(".qal")) << arbeit.filePath(name + QStringLiteral(".qau"));
        }
        tf.ImportPropsLists(true);
        // Closes the databases before they are shrunk and moved, as both steps need the files to
        // be free.
        tf.BefragungSchliessen();

        log(QStringLiteral("Fragebogen-Datenbank verkleinern"));
        if (!verkleinern(P, 4096))
            throw TBefragungsFehler(QStringLiteral("Die Datei \"%1\" kann nicht verkleinert werden.").arg(name + QStringLiteral(".qdf")));
        if (antwortenDa) {
            log(QStringLiteral("Antworten-Datenbank verkleinern"));
            if (!verkleinern(arbeit.filePath(name + QStringLiteral(".qda")), seitengroesse(schaetzung)))
                throw TBefragungsFehler(QStringLiteral("Die Datei \"%1\" kann nicht verkleinert werden.").arg(name + QStringLiteral(".qda")));
            log(QStringLiteral("Import beendet"));
        }
    } catch (const TBefragungsFehler& e) {
        log(QStringLiteral("Die Befragung \"%1\" wurde nicht umgewandelt: %2").arg(name, e.text()));
        log(QStringLiteral("--------------"));
        return false;
    }
    // The old survey's collection point settings (server, TANs, registration) replace the fresh
    // ones of the new survey, as they are.
    const QString altEdq = findeDatei(ordner, name + QLatin1Char('.') + ExtEdq);
    if (!altEdq.isEmpty()) {
        const QString neuEdq = arbeit.filePath(name + QLatin1Char('.') + ExtEdq);
        // QFile::copy does not overwrite, so the fresh file has to go first. A failure here
        // returns before anything has been moved into the target.
        QFile::remove(neuEdq);
        if (!QFile::copy(altEdq, neuEdq)) {
            log(QStringLiteral("Die Befragung \"%1\" wurde nicht umgewandelt: Die Datei \"%2\" kann nicht kopiert werden.")
                    .arg(name, QDir::toNativeSeparators(altEdq)));
            log(QStringLiteral("--------------"));
            return false;
        }
    }
    // Into the target: the new files, then the old data collection file (.dta) as a copy.
    const QString dta = findeDatei(ordner, name + QStringLiteral(".dta"));
    if (!dta.isEmpty() && QFile::copy(dta, zielOrdner + name + QStringLiteral(".dta")))
        GruppenrechteGeben(zielOrdner + name + QStringLiteral(".dta"));
    QStringList bewegt;
    for (const QString& datei : neueDateien) {
        // Some listed files exist only when the survey had matching data, so a missing one is
        // passed over and does not count as an error.
        if (!QFileInfo::exists(datei))
            continue;
        const QString nach = zielOrdner + QFileInfo(datei).fileName();
        if (!QFile::rename(datei, nach)) {
            // Takes back the files already moved, so the target does not keep a partial survey.
            // Left there, a questions or answers file would also make the test at the start refuse
            // the next attempt.
            for (const QString& b : bewegt)
                QFile::remove(b);
            log(QStringLiteral("Die Befragung \"%1\" konnte nicht nach \"%2\" gelegt werden.")
                    .arg(name, QDir::toNativeSeparators(zielOrdner)));
            log(QStringLiteral("--------------"));
            return false;
        }
        GruppenrechteGeben(nach);
        bewegt << nach;
    }
    log(QStringLiteral("--------------"));
    return true;
}

QString OrdnerFehltText(const QString& root) {
    return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(mitTrenner(root)));
}

QString KeineBefragungenText(const QString& root) {
    return QStringLiteral("Im Ordner \"%1\" wurden keine alten Befragungen gefunden.")
        .arg(QDir::toNativeSeparators(mitTrenner(root)));
}
