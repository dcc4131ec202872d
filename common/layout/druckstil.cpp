// The print style file: section "Print" through the suite's ini reader.
#include "common/layout/druckstil.h"

#include "common/settings/inifile.h"

#include <QFileInfo>

namespace {

// Converts the print style record to and from ini text. Reading resets the record to its defaults
// and passes its fields by reference to a small reader class, which overwrites a field only when
// its key exists and converts; otherwise the value already there stands. Saving reloads the ini
// file first, sets the values and updates the file only if something changed or it does not exist
// yet. Font values travel as one text "name;size;style", whose style part is translated by a pair
// of functions that undo each other. A separate function picks just the size out of such a text.
const QString kPrint = QStringLiteral("Print");

// Gives for example "Arial;9;bold/"; Leser::schrift splits the same three fields at the
// semicolons, so order and separator must match there.
QString SchriftWert(const TStilSchrift& s) {
    return s.Name + QLatin1Char(';') + QString::number(s.Size) + QLatin1Char(';') + StilText(s.Stil);
}

QString Bool(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Typed access to the section for one file. Each reader leaves its target untouched when the key
// is absent, so the caller sets the fallback before the call.
class Leser {
public:
    Leser(const QString& datei, QStringList* meldungen) : fIni(datei), fDatei(datei), fMeldungen(meldungen) {}

    void schrift(const QString& key, TStilSchrift& s) {
        if (!fIni.valueExists(kPrint, key))
            return;
        // value() yields an empty string for a missing field: "Arial" alone fails the number test,
        // while "Arial;9" is accepted and gets style 0.
        const QStringList teile = fIni.readString(kPrint, key).split(QLatin1Char(';'));
        bool ok = false;
        const int groesse = teile.value(1).trimmed().toInt(&ok);
        if (teile.size() < 2 || !ok) {
            ungueltig(key);
            return;
        }
        // Assigned only after the size has converted, so a bad entry never leaves a font half
        // changed.
        s.Name = teile.at(0).trimmed();
        s.Size = groesse;
        s.Stil = StilAusText(teile.value(2));
    }

    // A number outside the range is limited without a message: Size=200 becomes 125. Only text
    // that is no int, which includes one too large for an int, is reported and leaves `wert`
    // alone.
    void zahl(const QString& key, int& wert, int min, int max) {
        if (!fIni.valueExists(kPrint, key))
            return;
        bool ok = false;
        const int v = fIni.readString(kPrint, key).trimmed().toInt(&ok);
        if (!ok) {
            ungueltig(key);
            return;
        }
        wert = qBound(min, v, max);
    }

    void flag(const QString& key, bool& wert) {
        if (!fIni.valueExists(kPrint, key))
            return;
        bool ok = false;
        const int v = fIni.readString(kPrint, key).trimmed().toInt(&ok);
        if (!ok) {
            ungueltig(key);
            return;
        }
        // Any number other than 0 counts as true, so 2 and -1 do too; a word such as "true" is no
        // number and is reported.
        wert = v != 0;
    }

    void text(const QString& key, QString& wert) {
        if (fIni.valueExists(kPrint, key))
            wert = fIni.readString(kPrint, key);
    }

    bool hat(const QString& key) const { return fIni.valueExists(kPrint, key); }

private:
    void ungueltig(const QString& key) {
        // Without a list the bad value is passed over silently; the caller's fallback holds either
        // way.
        if (fMeldungen)
            fMeldungen->append(
                QStringLiteral("In der Stildatei „%1“ hat „%2“ keinen gültigen Wert; es gilt die Voreinstellung.")
                    .arg(QFileInfo(fDatei).fileName(), key));
    }

    TIniFile fIni;
    QString fDatei;
    // Not owned, may be null; the list must outlive the reader.
    QStringList* fMeldungen;
};

} // namespace

// The style bits are the index into the table: bold 1 plus strikeout 4 gives entry 5,
// "bold//strikeout". The mask keeps the index within the eight entries, so higher bits are
// dropped.
QString StilText(int stil) {
    static const char* const texte[] = {"standard",  "bold/",          "italic",           "bold/italic",
                                        "/strikeout", "bold//strikeout", "italic/strikeout", "bold/italic/strikeout"};
    return QString::fromLatin1(texte[stil & 7]);
}

int StilAusText(const QString& text) {
    int stil = 0;
    // The double slash in "bold//strikeout" yields an empty piece that matches nothing, leaving 1
    // | 4 = 5. Order and repetition of the words do not matter, since bits are only set.
    for (const QString& teil : text.toLower().split(QLatin1Char('/'))) {
        const QString t = teil.trimmed();
        if (t == QLatin1String("bold"))
            stil |= kStilFett;
        else if (t == QLatin1String("italic"))
            stil |= kStilKursiv;
        else if (t == QLatin1String("strikeout"))
            stil |= kStilDurch;
    }
    return stil;
}

int FormatAusText(const QString& format) {
    const QString f = format.trimmed().toUpper();
    if (f == QLatin1String("PORTRAIT"))
        return 0;
    if (f == QLatin1String("LANDSCAPE"))
        return 1;
    if (f == QLatin1String("BOOKLET"))
        return 2;
    return -1;
}

void DruckStilLesen(const QString& datei, TDruckStil& stil, QStringList* meldungen) {
    // Clears whatever the caller's record held, so values from an earlier file cannot survive
    // where this one lacks a key.
    stil = TDruckStil();
    if (!QFileInfo::exists(datei))
        return;
    Leser l(datei, meldungen);
    l.schrift(QStringLiteral("Title"), stil.Title);
    l.schrift(QStringLiteral("Instruction"), stil.Instruction);
    l.schrift(QStringLiteral("Heading"), stil.Heading);
    l.schrift(QStringLiteral("Hint"), stil.Hint);
    l.schrift(QStringLiteral("Comment"), stil.Comment);
    l.schrift(QStringLiteral("Question"), stil.Question);
    l.schrift(QStringLiteral("Items"), stil.Items);
    l.schrift(QStringLiteral("Footline"), stil.Footline);
    l.schrift(QStringLiteral("Headline"), stil.Headline);
    l.zahl(QStringLiteral("Paper"), stil.Paper, 0, 2147483647);
    QString format;
    l.text(QStringLiteral("Format"), format);
    // An unknown or missing format keeps the default without a message; a known one is stored
    // trimmed and in lower case, " Landscape " as "landscape".
    if (FormatAusText(format) >= 0)
        stil.Format = format.trimmed().toLower();
    l.zahl(QStringLiteral("Columns"), stil.Columns, 1, 4);
    l.flag(QStringLiteral("Binding"), stil.Binding);
    l.flag(QStringLiteral("Margins"), stil.Margins);
    l.flag(QStringLiteral("optimise"), stil.optimise);
    l.zahl(QStringLiteral("Size"), stil.Size, 80, 125);
    l.zahl(QStringLiteral("Linespacing"), stil.Linespacing, 80, 150);
    // Must stand between the two reads: with Linespacing=120 and no Itemspacing, both end up 120.
    // Reading Itemspacing earlier would lose its own value here.
    stil.Itemspacing = stil.Linespacing;
    l.zahl(QStringLiteral("Itemspacing"), stil.Itemspacing, 80, 150);
    l.flag(QStringLiteral("Numbering"), stil.Numbering);
    l.flag(QStringLiteral("Separator"), stil.Separator);
    l.flag(QStringLiteral("Blankline"), stil.Blankline);
    l.zahl(QStringLiteral("Blankheight"), stil.Blankheight, 0, 150);
    l.flag(QStringLiteral("Frameline"), stil.Frameline);
    l.flag(QStringLiteral("LogoOnTop"), stil.LogoOnTop);
    l.flag(QStringLiteral("ShowLogo"), stil.ShowLogo);
    int coding = stil.Coding;
    // Read over practically the whole int range and checked afterwards, because limiting to 0..2
    // would turn an unknown 7 into 2; this way 7 leaves the default 1.
    l.zahl(QStringLiteral("Coding"), coding, -2147483647, 2147483647);
    if (coding >= 0 && coding <= 2)
        stil.Coding = coding;
    l.flag(QStringLiteral("ScanPrep"), stil.ScanPrep);
    l.flag(QStringLiteral("QuestCoding"), stil.QuestCoding);
    l.flag(QStringLiteral("Sequencenumbers"), stil.Sequencenumbers);
    l.flag(QStringLiteral("NumCodePosRight"), stil.NumCodePosRight);
    l.zahl(QStringLiteral("Editioncount"), stil.editioncount, 0, 2147483647);
    l.flag(QStringLiteral("Tabledesign"), stil.Tabledesign);
    l.zahl(QStringLiteral("innertop"), stil.innertop, 0, 20);
    l.zahl(QStringLiteral("innerbottom"), stil.innerbottom, 0, 20);
    l.zahl(QStringLiteral("innerleft"), stil.innerleft, 0, 20);
    l.zahl(QStringLiteral("innerright"), stil.innerright, 0, 20);
    l.flag(QStringLiteral("heften"), stil.heften);
    l.flag(QStringLiteral("singleline"), stil.singleline);
    l.flag(QStringLiteral("ueberschriftenbg"), stil.ueberschriftenbg);
    l.flag(QStringLiteral("koppelbg"), stil.koppelbg);
    l.text(QStringLiteral("lastPrintdate"), stil.lastPrintdate);
}

bool DruckStilSpeichern(const QString& datei, const TDruckStil& s, QString* fehler) {
    TIniFile ini(datei);
    QString e;
    // If loading the present contents fails, the function gives up before setting any value, and
    // updateFile is not reached.
    if (!ini.reload(&e)) {
        if (fehler)
            *fehler = QStringLiteral("Die Stildatei %1 konnte nicht geschrieben werden.\n%2").arg(datei, e);
        return false;
    }
    auto w = [&](const char* key, const QString& v) { ini.writeString(kPrint, QString::fromLatin1(key), v); };
    w("Title", SchriftWert(s.Title));
    w("Instruction", SchriftWert(s.Instruction));
    w("Hint", SchriftWert(s.Hint));
    w("Heading", SchriftWert(s.Heading));
    w("Comment", SchriftWert(s.Comment));
    w("Question", SchriftWert(s.Question));
    w("Items", SchriftWert(s.Items));
    w("Headline", SchriftWert(s.Headline));
    w("Footline", SchriftWert(s.Footline));
    w("Format", s.Format);
    w("Columns", QString::number(s.Columns));
    w("Binding", Bool(s.Binding));
    w("Margins", Bool(s.Margins));
    w("optimise", Bool(s.optimise));
    w("Size", QString::number(s.Size));
    w("Linespacing", QString::number(s.Linespacing));
    w("Itemspacing", QString::number(s.Itemspacing));
    w("Numbering", Bool(s.Numbering));
    w("Separator", Bool(s.Separator));
    w("Blankline", Bool(s.Blankline));
    w("Blankheight", QString::number(s.Blankheight));
    w("ScanPrep", Bool(s.ScanPrep));
    w("QuestCoding", Bool(s.QuestCoding));
    w("Sequencenumbers", Bool(s.Sequencenumbers));
    w("NumCodePosRight", Bool(s.NumCodePosRight));
    w("Frameline", Bool(s.Frameline));
    w("LogoOnTop", Bool(s.LogoOnTop));
    w("ShowLogo", Bool(s.ShowLogo));
    w("editioncount", QString::number(s.editioncount));
    w("Paper", QString::number(s.Paper));
    w("Coding", QString::number(s.Coding));
    w("Tabledesign", Bool(s.Tabledesign));
    w("innertop", QString::number(s.innertop));
    w("innerbottom", QString::number(s.innerbottom));
    w("innerleft", QString::number(s.innerleft));
    w("innerright", QString::number(s.innerright));
    w("heften", Bool(s.heften));
    w("singleline", Bool(s.singleline));
    w("ueberschriftenbg", Bool(s.ueberschriftenbg));
    w("koppelbg", Bool(s.koppelbg));
    w("lastPrintdate", s.lastPrintdate);
    // With nothing changed the write is skipped, but a missing file still goes on to updateFile so
    // that it gets created.
    if (!ini.isModified() && QFileInfo::exists(datei))
        return true;
    if (ini.updateFile(&e))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Stildatei %1 konnte nicht geschrieben werden.\n%2").arg(datei, e);
    return false;
}

int KopfFussGroesseLesen(const QString& cfg, const QString& key, int def) {
    if (!QFileInfo::exists(cfg))
        return def;
    const TIniFile ini(cfg);
    const QString v = ini.readString(kPrint, key);
    if (v.isEmpty())
        return def;
    bool ok = false;
    // Field 1 counts from zero: "Arial;12;bold/" gives 12. A text without a semicolon has no such
    // field, and the failed conversion leads to `def`. The size is not limited to a range.
    const int n = v.section(QLatin1Char(';'), 1, 1).trimmed().toInt(&ok);
    return ok ? n : def;
}
