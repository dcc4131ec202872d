// The details of one questionnaire, read through read-only connections: the survey module's own
// opening takes the survey's lock and brings older files up to date, which a browser must not do.
#include "browse/core/fragebogendetails.h"

#include "browse/core/fragebogensuche.h"
#include "common/base/pathutils.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace SurveySchema;

namespace {

// The index is the row number less one, so the order must match TDetailZeilenNr: kItems[8] is
// "URL", and dzURL is 9.
const QStringList kItems = {
    QStringLiteral("Fragebogen"), QStringLiteral("Datei"),        QStringLiteral("Fragen"),
    QStringLiteral("Datum"),      QStringLiteral("Antworten"),    QStringLiteral("Scans"),
    QStringLiteral("DSP"),        QStringLiteral("Name auf DSP"), QStringLiteral("URL"),
    QStringLiteral("Anmelder"),   QStringLiteral("angemeldet"),   QStringLiteral("Classic"),
    QStringLiteral("Mobile"),     QStringLiteral("Cla&Mob"),      QStringLiteral("TAN"),
    QStringLiteral("usePin"),     QStringLiteral("PINtext"),
};

bool lesenOeffnen(SqlDatabase& db, const QString& pfad) {
    return db.open(pfad, SqlDatabase::OpenMode::ReadOnly);
}

// Counts the files whose names start with "positions" in the folder of the same name beside the
// questionnaire. `ordner` must end in "/", because the folder name is simply appended.
int scanAnzahl(const QString& ordner) {
    QDir d(ordner + QStringLiteral("positions"));
    if (!d.exists())
        return 0;
    return int(d.entryList({QStringLiteral("positions*")}, QDir::Files).size());
}

// Whole numbers stored as floating point lose their decimals, so 3.0 becomes "3", and the
// comparisons with "0", "1" and "2" in FragenListe work whichever way a number is stored. A value
// that is no number passes through as text.
QString zahl(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    return QString::number(d, 'g', 15);
}

} // namespace

// Goes through wert(), so the list has seventeen entries even when only six rows exist.
// DetailZeileZulassen relies on these fixed positions.
QStringList TFragebogenDetails::werte() const {
    QStringList w;
    for (int nr = 1; nr <= 17; ++nr)
        w.append(wert(nr));
    return w;
}

// The header is the 15 visible characters plus a closing zero byte, hence the explicit length of
// 16. An empty or shorter file yields fewer bytes and therefore does not match.
bool IsSurveyDatabaseFile(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

TFragebogenDetails ReadQuestionnaireDetails(const QString& qdfPfad) {
    TFragebogenDetails d;
    d.pfad = qdfPfad;
    // The first six rows are created at once because the steps below fill them by index. A row
    // that is not reached keeps its label and an empty value.
    for (int i = 0; i < 6; ++i)
        d.zeilen.append({kItems[i], {}, {}});
    const QFileInfo fi(qdfPfad);
    const QString ordner = AddBackslash(fi.absolutePath());
    d.zeilen[0] = {kItems[0], qdfPfad, QStringLiteral("Windows Explorer")};

    // ReadQuestionnaireInfo
    if (!IsSurveyDatabaseFile(qdfPfad)) {
        // The other five rows stay empty here. The empty question count is no number for
        // IstZahlText, so the filter rule counts such a questionnaire among the faulty ones.
        d.zeilen[0] = {QStringLiteral("Fehler: "), QStringLiteral("qdf-Datei beschädigt"), qdfPfad};
    } else {
        d.zeilen[1] = {kItems[1], fi.fileName(), QStringLiteral("Orvanto starten")};
        SqlDatabase fdb;
        if (!lesenOeffnen(fdb, qdfPfad) || !fdb.tableExists(TblQuestions)) {
            // The error text stands in the value column, where a count would be. Its letters make
            // IstZahlText fail, and that is how DetailZeileZulassen recognises the error; a purely
            // numeric error value would pass as a count.
            d.zeilen[2] = {QStringLiteral("Fehler"), QStringLiteral("questions fehlt"), {}};
        } else {
            d.zeilen[2] = {kItems[2], QString::number(fdb.recordCount(TblQuestions)), QStringLiteral("Fragen zeigen")};
        }
        fdb.close();
        d.zeilen[3].wert = ErstellZeit(qdfPfad).toString(QStringLiteral("yyyy.MM.dd"));
        const QString qda = ChangeExtension(qdfPfad, QStringLiteral(".qda"));
        // Scans are looked for unless the answers file is missing or damaged. A valid database
        // without an answers table still has its scans counted.
        bool scans = true;
        if (!QFileInfo(qda).isFile()) {
            d.zeilen[4] = {QStringLiteral("Fehler: "), QStringLiteral("- keine qda-Datei -"), {}};
            scans = false;
        } else if (!IsSurveyDatabaseFile(qda)) {
            d.zeilen[4] = {QStringLiteral("Fehler: "), QStringLiteral("qda-Datei beschädigt"), {}};
            scans = false;
        } else {
            SqlDatabase adb;
            if (!lesenOeffnen(adb, qda) || !adb.tableExists(TblAnswers))
                d.zeilen[4] = {QStringLiteral("Fehler"), QStringLiteral("answers fehlt"), {}};
            else
                d.zeilen[4].wert = QString::number(adb.recordCount(TblAnswers));
        }
        if (scans) {
            const int n = scanAnzahl(ordner);
            // With fewer than two files the row stays empty, and the Scan filter then leaves the
            // questionnaire out, since an empty text is no number.
            if (n >= 2)
                d.zeilen[5] = {kItems[5], QString::number(n), QStringLiteral("Druckbogen zeigen")};
        }
    }

    // ReadPublishInfo: the .edq is read as it is (UTF-8, else Windows-1252) and never written
    const QString edq = ChangeExtension(qdfPfad, QStringLiteral(".edq"));
    // Without a .edq the result ends after six rows; wert() gives an empty text for the rows 7 to
    // 17.
    if (!QFileInfo(edq).isFile())
        return d;
    const TIniFile ini(edq);
    const auto lies = [&](const char* sektion, const char* schluessel) {
        return ini.readString(QLatin1String(sektion), QLatin1String(schluessel));
    };
    const auto jaNein = [](bool ja) { return ja ? QStringLiteral("ja") : QStringLiteral("nein"); };
    const QString url = lies("DSPInfo", "DSPediturl");
    const bool pin = lies("Security", "usePin") == QLatin1String("1");
    const bool tan = lies("Security", "TAN") == QLatin1String("1");
    // From here on the rows are appended, so the order of these calls sets the row numbers:
    // kItems[6] becomes row 7 and kItems[16] row 17. A row left out or moved would shift the
    // values that the dz constants address.
    d.zeilen.append({kItems[6], lies("DSPInfo", "ServerName"), QStringLiteral("edq-Datei zeigen")});
    d.zeilen.append({kItems[7], lies("DSPInfo", "DSPFbgname"), {}});
    // An address of fewer than 6 characters is treated as none: both its value and its action stay
    // empty.
    d.zeilen.append({kItems[8], url.size() >= 6 ? url : QString(),
                     url.size() >= 6 ? QStringLiteral("Webseite zeigen") : QString()});
    d.zeilen.append({kItems[9], lies("DSPInfo", "Vorname") + QLatin1Char(' ') + lies("DSPInfo", "Name"), {}});
    // Any value other than "0" counts as registered, unless EdqAusFruehererZusammenfuehrung
    // reports true for this file.
    const bool angemeldet =
        lies("DSPInfo", "fbgregistered") != QLatin1String("0") && !EdqAusFruehererZusammenfuehrung(ini);
    d.zeilen.append({kItems[10], jaNein(angemeldet), {}});
    // The two web forms differ only in the ending: .htm is the classic form, .html the mobile one.
    // Only their existence is tested.
    const bool classic = QFileInfo(ChangeExtension(qdfPfad, QStringLiteral(".htm"))).isFile();
    const bool mobile = QFileInfo(ChangeExtension(qdfPfad, QStringLiteral(".html"))).isFile();
    d.zeilen.append({kItems[11], jaNein(classic), classic ? QStringLiteral("Classicform zeigen") : QString()});
    d.zeilen.append({kItems[12], jaNein(mobile), mobile ? QStringLiteral("Mobilform zeigen") : QString()});
    d.zeilen.append({kItems[13], jaNein(lies("Form", "classicandmobile") == QLatin1String("1")), {}});
    d.zeilen.append({kItems[14], jaNein(tan), tan ? QStringLiteral("TANs zeigen") : QString()});
    // The leading blank belongs to the shown value. The PIN filter accepts it, because it only
    // asks whether the value is empty or "nein".
    d.zeilen.append({kItems[15], pin ? QStringLiteral(" ja") : QStringLiteral("nein"), {}});
    // The PIN text is shown only while the PIN is switched on, even if the .edq still holds one.
    d.zeilen.append({kItems[16], pin ? lies("Security", "PINtext") : QString(), {}});
    return d;
}

// The list is emptied first, so on each false return it holds no rows from an earlier
// questionnaire.
bool FragenListe(const QString& qdfPfad, QList<QStringList>& zeilen, QString* fehler) {
    zeilen.clear();
    SqlDatabase db;
    if (!IsSurveyDatabaseFile(qdfPfad) || !lesenOeffnen(db, qdfPfad) || !db.tableExists(TblQuestions)) {
        if (fehler)
            *fehler = QStringLiteral("Die Fragen von %1 können nicht gelesen werden.").arg(qdfPfad);
        return false;
    }
    const qint64 anzahl = db.recordCount(TblQuestions);
    // The row count is the upper limit of the numbers: with three questions numbered 1, 2 and 5,
    // only 1 and 2 are listed.
    SqlQuery q(db, QStringLiteral("SELECT * FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr"));
    q.bind(1, anzahl);
    if (!q.exec()) {
        if (fehler)
            *fehler = q.lastError();
        return false;
    }
    const int cDatum = q.columnIndex(Q::Datumsfeld);
    // A column that the table does not have gives an empty text, so a questionnaire with fewer
    // columns can still be listed.
    const auto feld = [&](const QString& name) {
        const int c = q.columnIndex(name);
        return c < 0 ? QString() : zahl(q.value(c));
    };
    while (q.next()) {
        QString text = q.stringValue(q.columnIndex(Q::Frage));
        // The pair must be replaced before the single characters; otherwise one Windows line break
        // would give two "<br>". Semicolons are replaced as well, so "a;b" becomes "a,.b".
        text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
        text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
        text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        text.replace(QLatin1Char(';'), QLatin1String(",."));
        const QString typ = q.stringValue(q.columnIndex(Q::Typ));
        // Only the first character counts, and its case matters: "f" is a free text, "F" a
        // selection list. An unknown or empty type still gets a row, with type and values empty.
        const QChar t = typ.isEmpty() ? QChar() : typ.at(0);
        QString art;
        QString werte;
        if (t == QLatin1Char('a') || t == QLatin1Char('w')) {
            art = t == QLatin1Char('a') ? QStringLiteral("Einfachwahl") : QStringLiteral("Mehrfachwahl");
            werte = feld(Q::Itemcount) + QStringLiteral(" Items");
        } else if (t == QLatin1Char('s')) {
            art = QStringLiteral("Skala");
            const bool absteigend = q.intValue(q.columnIndex(Q::descending)) != 0;
            // The order of the two limits shows the direction: a scale from 1 to 5 reads "1 .. 5",
            // or "5 .. 1" when it is descending.
            werte = absteigend ? feld(Q::Maxskala) + QStringLiteral(" .. ") + feld(Q::Minskala)
                               : feld(Q::Minskala) + QStringLiteral(" .. ") + feld(Q::Maxskala);
        } else if (t == QLatin1Char('m')) {
            art = QStringLiteral("Maßzahl");
            werte = feld(Q::Items);
        } else if (t == QLatin1Char('f')) {
            art = QStringLiteral("frei");
            // The "x" for a missing date column matches none of the cases below, so the values
            // stay empty. A column that exists but is empty counts like "0" and gives the number
            // of lines.
            const QString datum = cDatum < 0 ? QStringLiteral("x") : feld(Q::Datumsfeld);
            if (datum == QLatin1String("1")) {
                werte = QStringLiteral("Datum/Javascipt");
            } else if (datum == QLatin1String("2")) {
                werte = QStringLiteral("Datum/Browser");
            } else if (datum.isEmpty() || datum == QLatin1String("0")) {
                werte = feld(Q::Itemcount) + QStringLiteral(" Zeilen");
                const QString maxwert = feld(Q::MaxWert);
                // A maximum of 0 or an empty one means no limit is shown. With 3 lines and 200
                // characters the text is "3 Zeilen, 200 Zeichen".
                if (maxwert != QLatin1String("0") && !maxwert.isEmpty())
                    werte += QStringLiteral(", ") + maxwert + QStringLiteral(" Zeichen");
            }
        } else if (t == QLatin1Char('F')) {
            art = QStringLiteral("frei");
            // Deliberate: the entries of the list, not its lines: line 0 is the prompt and never an
            // entry, and an empty line is none either.
            const QStringList listenZeilen = SplitLines(feld(Q::Dropdowntext));
            // qMin keeps the start from passing the end when there are no lines at all. The lines
            // "Bitte wählen", "A", "" and "B" give 2 entries.
            const qsizetype eintraege =
                std::count_if(listenZeilen.cbegin() + qMin<qsizetype>(1, listenZeilen.size()),
                              listenZeilen.cend(), [](const QString& z) { return !z.trimmed().isEmpty(); });
            werte = QStringLiteral("Liste: ") + QString::number(eintraege) + QStringLiteral(" Elemente");
        }
        zeilen.append({q.stringValue(q.columnIndex(Q::Nr)) + QStringLiteral(") ") + text, art, werte});
    }
    return true;
}

// A TAN counts as used when it was issued but is gone from the working list: with A, B and C
// issued and A and C still in the working list, only B gets "ja". The rows follow the issued list,
// so a TAN that stands in the working list alone does not appear. An unreadable issued list is
// treated like a missing one.
bool TanAnsicht(const QString& qdfPfad, QList<QStringList>& zeilen) {
    zeilen.clear();
    QStringList arbeit;
    if (!QFileInfo(TanDateiName(qdfPfad)).isFile() || !TanListeLesen(TanDateiName(qdfPfad), arbeit))
        return false;
    QStringList ausgegeben;
    if (!QFileInfo(Ta0DateiName(qdfPfad)).isFile() || !TanListeLesen(Ta0DateiName(qdfPfad), ausgegeben)) {
        for (const QString& tan : arbeit)
            zeilen.append({tan});
        return true;
    }
    const QSet<QString> gueltig(arbeit.cbegin(), arbeit.cend());
    for (const QString& tan : ausgegeben)
        zeilen.append({tan, gueltig.contains(tan) ? QStringLiteral("nein") : QStringLiteral("ja")});
    return true;
}

// The order is by text, not by number, so "10.tif" comes before "2.tif". A missing folder gives no
// entries and therefore an empty result.
QString ErsteScanDatei(const QString& qdfPfad) {
    QDir d(AddBackslash(QFileInfo(qdfPfad).absolutePath()) + QStringLiteral("scan/OK"));
    const QStringList tifs = d.entryList({QStringLiteral("*.tif"), QStringLiteral("*.TIF")}, QDir::Files, QDir::Name);
    return tifs.isEmpty() ? QString() : d.filePath(tifs.first());
}

// Only the characters are tested, not their order, so "1.2.3" and "-" pass too. This is enough to
// tell a count from an empty value or an error text.
bool IstZahlText(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!QStringLiteral("0123456789+-.,").contains(c))
            return false;
    return true;
}

bool DetailZeileZulassen(const QStringList& werte, TDetailFilter filter) {
    const auto w = [&](int nr) { return nr <= werte.size() ? werte[nr - 1] : QString(); };
    // Both counts must be numbers. AlleFehlerhaften takes the questionnaires where this fails, and
    // the other filters, Aus included, take only those where it holds.
    const bool zahlen = IstZahlText(w(dzFragen)) && IstZahlText(w(dzAntworten));
    const auto gesetzt = [&](int nr) { return !w(nr).isEmpty() && w(nr).trimmed() != QLatin1String("nein"); };
    switch (filter) {
    case TDetailFilter::AlleFehlerhaften: return !zahlen;
    case TDetailFilter::Aus: return zahlen;
    // The length asked for here is greater than in ReadQuestionnaireDetails: an address of 6 to 9
    // characters is shown there but does not pass this filter.
    case TDetailFilter::Angemeldet: return zahlen && w(dzURL).size() >= 10 && gesetzt(dzAngemeldet);
    case TDetailFilter::Scan: return zahlen && IstZahlText(w(dzScans));
    case TDetailFilter::TANs: return zahlen && gesetzt(dzTAN);
    case TDetailFilter::PIN: return zahlen && gesetzt(dzUsePin);
    }
    return false;
}
