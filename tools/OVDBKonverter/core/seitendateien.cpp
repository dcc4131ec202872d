// Free texts and side files of an old survey.
#include "tools/OVDBKonverter/core/seitendateien.h"

#include "common/base/textfile.h"
#include "common/counting/auswertfeld.h"
#include "common/settings/inifile.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Stores the message when the caller passed a place for it and returns false in either case, so a
// failing step can report and leave with one return statement. A null `fehler` loses only the
// text, not the failure.
bool falsch(QString* fehler, const QString& text) {
    if (fehler)
        *fehler = text;
    return false;
}

// One "[q]" entry of a record's block. The text stays null until a first line has been added; the
// line collecting below uses this to tell "no line yet" from "an empty first line".
struct TEintrag {
    int frage;
    QString text;
};

// One question number as its field name; false when it is no number of the list.
bool feldname(const QString& nummer, const QStringList& feldnamen, QString& name) {
    // The number is an index into the list, and entry 0 is valid here. With {MX, R12, R7}, " 2 "
    // gives R7, while "3", "-1" and an empty string give false and leave `name` as it was.
    // `nummer` is parsed before `name` is written, so callers may pass the same string as both.
    bool ok = false;
    const int n = nummer.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= feldnamen.size())
        return false;
    name = feldnamen.at(n);
    return true;
}

// A ";"-list of question numbers in its escaped form, as the ";"-list of field names, escaped.
bool listeUmwandeln(const QString& zeile, int item, const QStringList& feldnamen, QString& ergebnis) {
    // The list is read from the untouched line, not from the split items, because it has to be
    // unescaped first. Empty parts keep their place: with {MX, R12, R7}, "1;;2" becomes "R12;;R7".
    // One bad number rejects the whole list, and `ergebnis` is then not written.
    const QString liste = AuswertFeldLesen(zeile, item);
    QStringList teile = liste.split(QLatin1Char(';'));
    for (QString& t : teile)
        if (!t.trimmed().isEmpty() && !feldname(t, feldnamen, t))
            return false;
    ergebnis = AuswertFeldKodieren(teile.join(QLatin1Char(';')));
    // The last character of the encoded form goes, since the separators between items are set when
    // EvalZeileUmwandeln joins the line again.
    ergebnis.chop(1);
    return true;
}

} // namespace

bool ImportFreeAnswers(SqlDatabase& adb, const QString& fre, const QList<TFrageKurz>& fragen, QStringList& log,
                       QString* fehler) {
    // Works block by block: the entries of one record are collected first, then written as one row
    // of openanswers, then the answer fields that go with them are updated. Wrong question numbers
    // only cost the entry and a log line; a damaged head or an SQL error ends the import with
    // false.
    QString text;
    if (!ReadTextFile(fre, text, fehler))
        return false;
    const QStringList zeilen = SplitLines(text);
    // A file with no text or a single line has nothing to import and counts as success.
    if (zeilen.size() <= 1)
        return true;
    static const QRegularExpression kopfMuster(QStringLiteral("^--- Nr (\\d+) ---\\s*$"));
    static const QRegularExpression eintragMuster(QStringLiteral("^\\[(\\d+)\\]"));
    // The fields that exist in openanswers, looked up below with the lower-case name.
    const QSet<QString> oaFelder = adb.fieldNames(QStringLiteral("openanswers"));
    // Opened before the first write and committed after the last block, so a failure part way
    // returns without the commit instead of keeping half of the texts.
    SqlTransaction tr(adb);
    int i = 0;
    while (i < zeilen.size() && zeilen.at(i).trimmed().isEmpty())
        ++i;
    while (i < zeilen.size()) {
        const QRegularExpressionMatch kopf = kopfMuster.match(zeilen.at(i));
        // The entry loop below runs on until the next head or the end of the file, so this can
        // only fail at the first line that is not blank. The message counts lines from 1, hence i
        // + 1.
        if (!kopf.hasMatch())
            return falsch(fehler, QStringLiteral("Die Datei \"%1\" ist beschädigt: in Zeile %2 fehlt der Blockkopf \"--- Nr ... ---\".")
                                      .arg(QFileInfo(fre).fileName())
                                      .arg(i + 1));
        // The record number serves twice: as AntRef in openanswers and as RefNrA in answers.
        const qint64 n = kopf.captured(1).toLongLong();
        ++i;
        QList<TEintrag> eintraege;
        while (i < zeilen.size() && !kopfMuster.match(zeilen.at(i)).hasMatch()) {
            const QRegularExpressionMatch e = eintragMuster.match(zeilen.at(i));
            if (e.hasMatch()) {
                // What follows the bracket on the same line is not taken; the text starts on the
                // next line. A number too large for int becomes 0 and is passed over below as a
                // question that does not exist. Lines before a block's first entry are dropped.
                eintraege.append({e.captured(1).toInt(), QString()});
            } else if (!eintraege.isEmpty()) {
                QString& t = eintraege.last().text;
                // The line break goes in front of each line except the first, so the text has none
                // at its start. The explicit empty string makes an empty first line turn the null
                // text into an empty one, and the next line then gets its break.
                t += (t.isNull() ? QString(QLatin1String("")) : QStringLiteral("\r\n")) + zeilen.at(i);
            }
            ++i;
        }
        // Column names and values grow in step, starting with the record number, so that position
        // k of one belongs to position k of the other.
        QStringList spalten{QStringLiteral("AntRef")};
        QVariantList werte{n};
        QList<QPair<QString, QVariant>> antworten;
        for (TEintrag& e : eintraege) {
            // Blank lines between the entry and the next head were collected as text; the loop
            // removes them from the end, while breaks inside the text stay.
            while (e.text.endsWith(QLatin1String("\r\n")))
                e.text.chop(2);
            // Entry 0 of the list is unused, so valid numbers run from 1 to size - 1.
            if (e.frage < 1 || e.frage >= fragen.size()) {
                log << QStringLiteral("Freier Text zu Frage %1 im Datensatz %2 übergangen: diese Frage gibt es nicht.")
                           .arg(e.frage)
                           .arg(n);
                continue;
            }
            const TFrageKurz& f = fragen.at(e.frage);
            // A question without a new reference number has no R field to write to and is left out
            // without a log line.
            if (f.refNrQ <= 0)
                continue;
            // Square brackets are written as "{*" and "*}" in the file. They are restored only
            // now, after the entries have been split: a text line "{*3*}" becomes "[3]" without
            // having been taken for the entry of question 3.
            e.text.replace(QLatin1String("{*"), QLatin1String("[")).replace(QLatin1String("*}"), QLatin1String("]"));
            const QString feld = QStringLiteral("R") + QString::number(f.refNrQ);
            if (f.typ == QLatin1String("f")) {
                // Type "f" also has a field in answers: 1 when there is text, NULL when there is
                // none. The updates are kept back until the row of openanswers is written. An
                // empty text of this type gets no column there, whereas the other types store it
                // as an empty string.
                antworten.append({feld, e.text.isEmpty() ? QVariant() : QVariant(1.0)});
                if (e.text.isEmpty())
                    continue;
            }
            // Checked beforehand, because an unknown column would make the INSERT fail and with it
            // the whole import.
            if (!oaFelder.contains(feld.toLower())) {
                log << QStringLiteral("Freier Text zu Frage %1 im Datensatz %2 übergangen: die Frage hat kein Textfeld.")
                           .arg(e.frage)
                           .arg(n);
                continue;
            }
            spalten << SqlDatabase::quoteIdentifier(feld);
            werte << e.text;
        }
        // The first "?" belongs to AntRef and one ",?" follows per text: two texts make three
        // columns and "?,?,?". A record without usable texts still gets a row with its number
        // alone. An existing row in conflict is replaced whole, so columns not named here do not
        // keep their old values.
        if (!adb.exec(QStringLiteral("INSERT OR REPLACE INTO openanswers (%1) VALUES (?%2)")
                          .arg(spalten.join(QLatin1Char(',')), QStringLiteral(",?").repeated(int(spalten.size()) - 1)),
                      werte))
            return falsch(fehler, adb.lastError());
        for (const auto& a : antworten)
            if (!adb.exec(QStringLiteral("UPDATE answers SET %1 = ? WHERE RefNrA = ?").arg(SqlDatabase::quoteIdentifier(a.first)),
                          {a.second, n}))
                return falsch(fehler, adb.lastError());
    }
    if (!tr.commit())
        return falsch(fehler, adb.lastError());
    return true;
}

TSeitendateien::TSeitendateien(const QString& alt, const QString& neu, const QString& programmOrdner)
    : alt_(alt), neu_(neu), programmOrdner_(programmOrdner) {}

// The extension is added to the full name, so a dot in the survey's name survives: "umfrage.alt"
// gives "umfrage.alt.qsa". The folder is listed and compared without regard to case because on a
// case-sensitive file system "UMFRAGE.QSA" would not be found by asking for the lower-case name.
// Returns an empty string when there is no such file.
QString TSeitendateien::alteDatei(const QString& ext) const {
    const QFileInfo fi(alt_);
    const QString gesucht = fi.fileName() + QLatin1Char('.') + ext;
    const QDir dir = fi.absoluteDir();
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.compare(gesucht, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

bool TSeitendateien::Umwandeln(const QList<int>& refs, QStringList& log, QString* fehler) {
    // The list index is the old question number: refs {0, 12, 7} give {MX, R12, R7}. Entry 0 gets
    // a name of its own, as the saved evaluations may refer to number 0.
    QStringList feldnamen{QStringLiteral("MX")};
    for (int i = 1; i < refs.size(); ++i)
        feldnamen << QStringLiteral("R") + QString::number(refs.at(i));
    // The first failing step stops the chain, so later side files are not written; those already
    // written stay.
    return ConvertEvalFile(feldnamen, log, fehler) && ConvertUserTitles(refs, log, fehler) && ConvertSettings(fehler);
}

bool TSeitendateien::EvalZeileUmwandeln(QString& zeile, const QStringList& feldnamen) {
    // Changes a split copy and puts it back into `zeile` in the last step, so a line that fails
    // keeps its old content. Section starts are found on the unchanged line, which makes the order
    // matter: section 6 replaces items in place, section 5 inserts some, and the block at item 52
    // comes last.
    QStringList it = zeile.split(QLatin1Char(';'));
    // Items count from 1, as in the section positions. A line that is too short is filled up with
    // empty items. The reference holds only until the list grows; passing item(n) twice in one
    // call is fine, since the second access to the same n adds nothing.
    auto item = [&](int n) -> QString& {
        while (it.size() < n)
            it << QString();
        return it[n - 1];
    };
    for (int n : {2, 3})
        if (!feldname(item(n), feldnamen, item(n)))
            return false;
    const int anzahl = int(feldnamen.size());
    bool ok = true;
    // Both positions are 1-based items of the original line; a value above 0 means that the
    // section is there.
    int a = AuswertAbschnittStart(zeile, 6, anzahl, false, &ok);
    const int p0 = AuswertAbschnittStart(zeile, 5, anzahl, false, &ok);
    if (!ok)
        return false;
    if (a > 0) {
        bool zahlOk = false;
        const int c = item(a).toInt(&zahlOk);
        // An empty count is accepted as 0, that is, a section without groups; other text that is
        // not a number rejects the line.
        if (!zahlOk && !item(a).isEmpty())
            return false;
        if (c > 0) {
            // Example with the count 1 at item 20: the common list is item 22 and the first group
            // starts at 24, with its list at 25 and its own count d at 27. Question numbers follow
            // at 28, 30 and so on, each with a second item that is kept. With d = 2 the next group
            // would start at 32.
            if (!listeUmwandeln(zeile, a + 2, feldnamen, item(a + 2)))
                return false;
            a += 4;
            for (int k = 0; k < c; ++k) {
                if (!listeUmwandeln(zeile, a + 1, feldnamen, item(a + 1)))
                    return false;
                a += 3;
                const int d = item(a).toInt(&zahlOk);
                // Unlike the outer count, this one may not be empty. That also catches an outer
                // count too large for the line: the missing items read as empty, and the loop ends
                // here with false.
                if (!zahlOk)
                    return false;
                a += 1;
                for (int j = 0; j < d; ++j) {
                    if (!feldname(item(a), feldnamen, item(a)))
                        return false;
                    a += 2;
                }
            }
        }
    }
    if (p0 > 0) {
        // Each field name gets its name in front of its group of three items. With p0 = 10 the
        // first name becomes item 10, the old items 10 to 12 move to 11 to 13, and the next group
        // starts at 14, hence the step of 4.
        int p = p0;
        for (const QString& f : feldnamen) {
            // Fills a short line up to p, so that the insert position p - 1 lies inside the list.
            item(p); // the group exists
            it.insert(p - 1, f);
            p += 4;
        }
    }
    // Makes sure that 52 items exist. Then the number of field names, entry 0 included, becomes
    // item 52, four empty items follow as 53 to 56, and the old item 52 ends up as item 57.
    item(52);
    it.insert(51, QString::number(anzahl));
    for (int k = 0; k < 4; ++k)
        it.insert(52, QString());
    zeile = it.join(QLatin1Char(';'));
    return true;
}

bool TSeitendateien::ConvertEvalFile(const QStringList& feldnamen, QStringList& log, QString* fehler) {
    const QString qsa = alteDatei(QStringLiteral("qsa"));
    // A survey without saved evaluations is no error; no .qal is written then.
    if (qsa.isEmpty())
        return true;
    const QString qal = neu_ + QStringLiteral(".qal");
    log << QStringLiteral("Auswertungsdatei umkodieren und als ") + QFileInfo(qal).fileName() + QStringLiteral(" speichern");
    QStringList zeilen;
    if (!ReadTextLines(qsa, zeilen, fehler))
        return false;
    for (int i = 0; i < zeilen.size(); ++i) {
        QString& z = zeilen[i];
        // The first line is a head, not an evaluation: everything from the first "~" on is
        // replaced by the new mark, and a head without "~" stays as it is. Blank lines further
        // down are carried over unchanged.
        if (i == 0) {
            const int tilde = z.indexOf(QLatin1Char('~'));
            if (tilde >= 0)
                z = z.left(tilde) + QStringLiteral("~v2007.11");
        } else if (!z.trimmed().isEmpty() && !EvalZeileUmwandeln(z, feldnamen)) {
            return falsch(fehler, QStringLiteral("Die gespeicherte Auswertung in Zeile %1 von \"%2\" ist beschädigt.")
                                      .arg(i + 1)
                                      .arg(QFileInfo(qsa).fileName()));
        }
    }
    // Written only after all lines were converted, so a damaged line leaves no partial .qal
    // behind.
    return WriteTextLines(qal, zeilen, {}, fehler);
}

bool TSeitendateien::ConvertUserTitles(const QList<int>& refs, QStringList& log, QString* fehler) {
    const QString qsu = alteDatei(QStringLiteral("qsu"));
    if (qsu.isEmpty())
        return true;
    const QString qau = neu_ + QStringLiteral(".qau");
    log << QStringLiteral("Benutzerüberschriften umkodieren und als ") + QFileInfo(qau).fileName() + QStringLiteral(" speichern");
    QStringList zeilen;
    if (!ReadTextLines(qsu, zeilen, fehler))
        return false;
    if (zeilen.isEmpty())
        return true;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).isEmpty())
            continue;
        // The first two parts are question numbers, the rest is text. With refs.at(3) = 12,
        // "3|0|Titel$0C$0A" becomes "R12|-|Titel|". Number 0 is written as "-" here, not as MX as
        // in the evaluations.
        const QStringList teile = zeilen.at(i).split(QLatin1Char('|'));
        QString neu;
        for (int k = 0; k < teile.size(); ++k) {
            QString t = teile.at(k);
            if (k < 2) {
                bool ok = false;
                const int nr = t.trimmed().toInt(&ok);
                if (!ok || nr < 0 || nr >= refs.size())
                    return falsch(fehler, QStringLiteral("Die Benutzerüberschrift in Zeile %1 von \"%2\" nennt keine Frage.")
                                              .arg(i + 1)
                                              .arg(QFileInfo(qsu).fileName()));
                t = nr == 0 ? QStringLiteral("-") : QStringLiteral("R") + QString::number(refs.at(nr));
            } else if (t.endsWith(QLatin1String("$0C$0A"))) {
                // Takes off the six characters of the mark, and only at the end of a part; inside
                // the text it stays.
                t.chop(6);
            }
            neu += t + QLatin1Char('|');
        }
        // Each part got a closing bar above, and the count is taken with the last one still in
        // place. Above five fields that bar is removed, otherwise it stays.
        if (AuswertFeldAnzahl(neu, QLatin1Char('|')) > 5)
            neu.chop(1);
        zeilen[i] = neu;
    }
    return WriteTextLines(qau, zeilen, {}, fehler);
}

bool TSeitendateien::ConvertSettings(QString* fehler) {
    const QString cfgDatei = neu_ + QStringLiteral(".cfg");
    TIniFile cfg(cfgDatei);

    // Print settings: the survey's .stv or the program's template, with its section line.
    QString stv = alteDatei(QStringLiteral("stv"));
    // The survey's own print settings win over the template in the program folder.
    if (stv.isEmpty())
        stv = QDir(programmOrdner_).filePath(QStringLiteral("template.stv"));
    QString stvText;
    // Without both files the print settings take their defaults.
    if (QFileInfo::exists(stv) && !ReadTextFile(stv, stvText, fehler))
        return false;
    // The reads below ask for section "Druck", so text that does not begin with its section line
    // gets one. With neither file present this line is the whole content.
    if (!stvText.startsWith(QLatin1String("[Druck]")))
        stvText.prepend(QStringLiteral("[Druck]\r\n"));
    // Has to come before `druck` is opened, as the settings are read back from this new file and
    // not from the old one.
    if (!WriteTextFile(neu_ + QStringLiteral(".stv"), stvText, {}, fehler))
        return false;
    TIniFile druck(neu_ + QStringLiteral(".stv"));
    // Each row holds the old key, the new key and the default for a missing value.
    static const char* const kDruck[][3] = {
        {"Titel", "Title", "Arial;15;standard"},  {"Anleitung", "Instruction", "Arial;9;standard"},
        {"Hinweis", "Hint", "Arial;8;standard"},  {"Kommentar", "Comment", "Arial;9;standard"},
        {"Frage", "Question", "Arial;10;standard"}, {"Items", "Items", "Arial;9;standard"},
        {"Format", "Format", "Portrait"},         {"Spalten", "Columns", "1"},
        {"Heftrand", "Binding", "0"},             {"Raender", "Margins", "1"},
        {"optimieren", "optimise", "0"},          {"Groesse", "Size", "100"},
        {"Zeilenabstand", "Linespacing", "100"},  {"Nummerierung", "Numbering", "0"},
        {"Trennlinie", "Separator", "1"},         {"Leerzeile", "Blankline", "0"},
        {"LeerHoehe", "Blankheight", "100"}};
    for (const auto& k : kDruck)
        cfg.writeString(QStringLiteral("Print"), QString::fromLatin1(k[1]),
                        druck.readString(QStringLiteral("Druck"), QString::fromLatin1(k[0]), QString::fromLatin1(k[2])));

    // Web form settings: kind i integer, b boolean, t text.
    const TIniFile web(alteDatei(QStringLiteral("stw")));
    // Each row holds old section, old key, new section, new key, kind and default. All are text;
    // the loop below converts the default to fit the kind.
    static const char* const kWeb[][6] = {
        {"Web", "Breite", "Web", "Width", "i", "640"},
        {"Web", "ItemsProZeile", "Web", "ItemsPerLine", "i", "2"},
        {"Web", "Fragesize", "Web", "Questionsize", "i", "0"},
        {"Web", "Anredesize", "Web", "Addresssize", "i", "0"},
        {"Web", "Itemsize", "Web", "Itemsize", "i", "0"},
        {"Web", "Kommentarsize", "Web", "Commentsize", "i", "0"},
        {"Web", "Hinweissize", "Web", "Remarksize", "i", "0"},
        {"Web", "Fragekursiv", "Web", "QuestionItalic", "b", "0"},
        {"Web", "Fragefett", "Web", "QuestionBold", "b", "1"},
        {"Web", "Anredekursiv", "Web", "AddressItalic", "b", "1"},
        {"Web", "Anredefett", "Web", "AddressBold", "b", "0"},
        {"Web", "Itemkursiv", "Web", "ItemItalic", "b", "0"},
        {"Web", "Itemfett", "Web", "ItemBold", "b", "0"},
        {"Web", "Kommentarkursiv", "Web", "CommentItalic", "b", "0"},
        {"Web", "Kommentarfett", "Web", "CommentBold", "b", "0"},
        {"Web", "Hinweiskursiv", "Web", "RemarkItalic", "b", "0"},
        {"Web", "Hinweisfett", "Web", "RemarkBold", "b", "0"},
        {"Webfarben", "HtmlBg", "WebColors", "HtmlBG", "b", "0"},
        {"Webfarben", "HtmlBgColor", "WebColors", "HtmlBgColor", "t", "FFFFFF"},
        {"Webfarben", "FrageBg", "WebColors", "QuestionBg", "b", "1"},
        {"Webfarben", "FrageBgColor", "WebColors", "QuestionBgColor", "t", "F0FFF0"},
        {"Webfarben", "HinweisBg", "WebColors", "RemarkBg", "b", "1"},
        {"Webfarben", "HinweisBgColor", "WebColors", "RemarkBgColor", "t", "F0F0F0"},
        {"Webfarben", "AnleitBg", "WebColors", "AddressBg", "b", "1"},
        {"Webfarben", "AnleitBgColor", "WebColors", "AddressBgColor", "t", "F0F0F0"},
        {"Webfarben", "AuswahlBg", "WebColors", "MultiChoiceBg", "b", "0"},
        {"Webfarben", "AuswahlBgColor", "WebColors", "MultiChoiceBgColor", "t", "F0FFFF"},
        {"Webfarben", "EinfachBg", "WebColors", "SingleChoiceBg", "b", "0"},
        {"Webfarben", "EinfachBgColor", "WebColors", "SingleChoiceBgColor", "t", "F0FFFF"},
        {"Webfarben", "SkalenBg", "WebColors", "ScaleBg", "b", "0"},
        {"Webfarben", "SkalenBgColor", "WebColors", "ScaleBgColor", "t", "F0FFFF"},
        {"Web", "Trennlinie", "Web", "Separator", "b", "0"},
        {"Web", "Leerzeile", "Web", "BlankLine", "b", "0"},
        {"Web", "Nummern", "Web", "Numbers", "b", "0"},
        {"Web", "Headerfont", "Web", "Headerfont", "t", "Arial"},
        {"Web", "Anredefont", "Web", "Addressfont", "t", "Arial"},
        {"Web", "Textfont", "Web", "Textfont", "t", "Arial"},
        {"Web", "Kommentarfont", "Web", "Commentfont", "t", "Arial"},
        {"Web", "Fragefont", "Web", "Questionfont", "t", "Arial"},
        {"Web", "Itemsfont", "Web", "Itemsfont", "t", "Arial"},
        {"Web", "Hinweisfont", "Web", "Remarkfont", "t", "Arial"},
        {"WebForm", "check", "WebForm", "check", "i", "0"},
        {"WebForm", "dropdowns", "Webform", "dropdowns", "b", "0"},
        {"WebForm", "noAnswer", "WebForm", "noAnswer", "b", "0"},
        {"Webform", "noAnswerText", "Webform", "noAnswerText", "t", "n/a"}};
    for (const auto& k : kWeb) {
        const QString as = QString::fromLatin1(k[0]), ak = QString::fromLatin1(k[1]);
        const QString ns = QString::fromLatin1(k[2]), nk = QString::fromLatin1(k[3]);
        const QString def = QString::fromLatin1(k[5]);
        // The kind decides how a value is read and written. A boolean default is true only for
        // "1"; any kind other than i and b is handled as text.
        switch (k[4][0]) {
        case 'i': cfg.writeInteger(ns, nk, web.readInteger(as, ak, def.toInt())); break;
        case 'b': cfg.writeBool(ns, nk, web.readBool(as, ak, def == QLatin1String("1"))); break;
        default: cfg.writeString(ns, nk, web.readString(as, ak, def)); break;
        }
    }

    // Evaluation fonts and colours: both sections are carried only together.
    const QString stx = alteDatei(QStringLiteral("stx"));
    if (!stx.isEmpty()) {
        const TIniFile eva(stx);
        // Returns one section as "key=value" lines; an empty list means that the section is
        // missing or has no keys.
        auto eintraege = [&](const QString& sektion) {
            QStringList z;
            for (const QString& k : eva.keys(sektion))
                z << k + QLatin1Char('=') + eva.readString(sektion, k);
            return z;
        };
        const QStringList fonts = eintraege(QStringLiteral("fonts"));
        const QStringList colors = eintraege(QStringLiteral("colors"));
        if (!fonts.isEmpty() && !colors.isEmpty()) {
            // The sections are appended as raw lines to what cfg holds so far. setText takes the
            // complete text, so this has to start from cfg.text(), or the print and web settings
            // above would be lost.
            QStringList text = SplitLines(cfg.text());
            text << QString() << QStringLiteral("[EvaFonts]") << fonts << QString() << QStringLiteral("[EvaColors]") << colors;
            cfg.setText(text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        }
    }

    // Form options and checks.
    const TIniFile fck(alteDatei(QStringLiteral("fck")));
    cfg.writeInteger(QStringLiteral("Formoptions"), QStringLiteral("leftcol"),
                     fck.readInteger(QStringLiteral("Formoptions"), QStringLiteral("leftcol"), 1));
    cfg.writeString(QStringLiteral("Formoptions"), QStringLiteral("dropdowns"),
                    fck.readString(QStringLiteral("Formoptions"), QStringLiteral("dropdownst")));
    for (const QString& k : {QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("mandatory")})
        cfg.writeString(QStringLiteral("Checks"), k, fck.readString(QStringLiteral("Checks"), k));
    // Comes after the last value is set; its result and message are those of the whole method.
    return cfg.updateFile(fehler);
}
