// The evaluation window's chart style: fonts, size percentages and colours taken from the chart,
// written into the survey's settings file and the user's default style file, applied when the
// window is prepared, and imposed in chosen parts on every saved evaluation of the survey.
#include "main/eval/window/auswertform.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/colorvalue.h"
#include "common/counting/auswertfeld.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/einheitsstildlg.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/ui/modalresponder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Moves the chart's look between the chart itself, the records FontStile and FarbStile, and text
// in settings files or saved evaluation lines. StilErfassen reads the chart into the records and
// StilAnwenden writes them back, while stilSchreiben and StilLaden exchange them with an ini file.
// The records also carry flags for the parts to impose on saved lines, filled from the dialog by
// StilAuswahlSetzen. The chart has to be captured before the lines are patched, because converting
// an older line loads it into the window and changes the chart.
const QString kFonts = QStringLiteral("EvaFonts");
const QString kFarben = QStringLiteral("EvaColors");

// These values index FontStile and, in the same order, the list of FontStilSchluessel. A moved
// entry has to move in both, or a font is saved under another one's key.
enum FontIndex { fTitel, fUntertitel, fFuss, fLinks, fUnten, fLegende, fTitelX, fTitelY, fKommentarA, fKommentarB };
enum FarbIndex { cHintergrund, cRueckwand, cLegende, cKommentarA, cKommentarB, cLinkeWand, cUntereWand, cWerte };

// Drops the upper byte and pads with zeros, so a colour takes six characters whatever its value:
// 255 becomes 0000FF. The packed palette of a saved line relies on this width.
QString hex6(quint32 v) { return QStringLiteral("%1").arg(v & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }
QString hex6(const QColor& c) { return hex6(QColorToTColor(c)); }

// A colour record's text as a colour; false for "-", an empty or a malformed text.
bool farbeLesen(const QString& t, QColor& farbe) {
    // farbe is written on success alone, so callers can pass one variable through several reads. A
    // longer number keeps its low 24 bits: 1FF0000 gives FF0000.
    bool ok = false;
    const uint v = t.trimmed().toUInt(&ok, 16);
    if (!ok || t.trimmed().isEmpty())
        return false;
    farbe = TColorToQColor(v & 0xFFFFFF);
    return true;
}

// "value|flag" into its value and flag.
void wertUndFlag(const QString& eintrag, QString& wert, bool& flag) {
    // The first bar splits: Arial|1 gives Arial and true. An entry without a bar is all value,
    // with the flag off.
    const qsizetype p = eintrag.indexOf(QLatin1Char('|'));
    wert = p < 0 ? eintrag : eintrag.left(p);
    flag = p >= 0 && eintrag.mid(p + 1) == QLatin1String("1");
}

QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// Keys of the EvaFonts section, looked up by position. After a change of a key, StilLaden no
// longer finds the values in existing files and takes its defaults.
const QStringList& TAuswertform::FontStilSchluessel() {
    static const QStringList k = {QStringLiteral("title"),    QStringLiteral("subtitle"), QStringLiteral("foot"),
                                  QStringLiteral("left"),     QStringLiteral("bottom"),   QStringLiteral("legend"),
                                  QStringLiteral("titlex"),   QStringLiteral("titley"),   QStringLiteral("commentA"),
                                  QStringLiteral("commentB")};
    return k;
}

const QStringList& TAuswertform::FarbStilSchluessel() {
    static const QStringList k = {QStringLiteral("background"), QStringLiteral("backwall"), QStringLiteral("legend"),
                                  QStringLiteral("commentA"),   QStringLiteral("commentB"), QStringLiteral("leftwall"),
                                  QStringLiteral("bottomwall"), QStringLiteral("values")};
    return k;
}

void TAuswertform::StilVorgaben() {
    for (TFontStil& f : FontStile)
        f = TFontStil();
    for (TFarbStil& c : FarbStile)
        c = TFarbStil();
    QStringList striche;
    for (int i = 0; i < 17; ++i)
        striche << QStringLiteral("-");
    // A dash is no hexadecimal number, so farbeLesen refuses each of these entries and
    // StilAnwenden leaves the palette as it stands.
    FarbStile[cWerte].farbe = striche.join(QLatin1Char(';'));
}

void TAuswertform::StilErfassen() {
    TOvTChart* c = aktiverChart_;
    const TChart& ch = c->chart();
    // Leaves nameGilt and prozentGilt alone, so a choice made in the dialog survives the capture.
    auto setzen = [&](int i, const QFont& font, int prozent) {
        FontStile[size_t(i)].name = font.family();
        FontStile[size_t(i)].prozent = prozent;
    };
    setzen(fTitel, ch.title.font, c->GroessenProzent[ceTitel]);
    setzen(fUntertitel, ch.subTitle.font, c->GroessenProzent[ceUntertitel]);
    setzen(fFuss, ch.foot.font, c->GroessenProzent[ceFuss]);
    setzen(fLinks, ch.leftAxis.labelFont, c->GroessenProzent[ceWerte]);
    setzen(fUnten, ch.bottomAxis.labelFont, c->GroessenProzent[ceKategorien]);
    setzen(fLegende, ch.legend.font, c->GroessenProzent[ceLegende]);
    setzen(fTitelX, ch.bottomAxis.titleFont, c->XTitelProzent);
    setzen(fTitelY, ch.leftAxis.titleFont, c->YTitelProzent);
    setzen(fKommentarA, c->GetKommentar1()->Font, c->GetKommentar1()->TextProzent);
    setzen(fKommentarB, c->GetKommentar2()->Font, c->GetKommentar2()->TextProzent);
    FarbStile[cHintergrund].farbe = hex6(ch.backColor);
    FarbStile[cRueckwand].farbe = hex6(ch.walls.backColor);
    FarbStile[cLegende].farbe = hex6(ch.legend.color);
    FarbStile[cKommentarA].farbe = hex6(c->GetKommentar1()->Farbe);
    FarbStile[cKommentarB].farbe = hex6(c->GetKommentar2()->Farbe);
    FarbStile[cLinkeWand].farbe = hex6(ch.walls.sideColor);
    FarbStile[cUntereWand].farbe = hex6(ch.walls.floorColor);
    // The palette is read through a static call: it belongs to the chart class, not to this one
    // chart, and the same holds for SetFarbe in StilAnwenden.
    std::array<quint32, 16> palette{};
    TOvTChart::GetFarben(palette);
    QStringList werte;
    for (quint32 f : palette)
        werte << hex6(f);
    FarbStile[cWerte].farbe = werte.join(QLatin1Char(';'));
}

// Does not look at the flags. They matter for the saved evaluations, not for the chart in the
// window.
void TAuswertform::StilAnwenden() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    // Changes the family alone; the size comes from the percentage set next to it. An empty name
    // keeps the chart's font.
    auto name = [&](int i, QFont& font) {
        const QString& n = FontStile[size_t(i)].name;
        if (!n.isEmpty())
            font.setFamily(n);
    };
    name(fTitel, ch.title.font);
    c->SetTitelProzent(FontStile[fTitel].prozent);
    name(fUntertitel, ch.subTitle.font);
    c->SetUntertitelProzent(FontStile[fUntertitel].prozent);
    name(fFuss, ch.foot.font);
    c->SetFussProzent(FontStile[fFuss].prozent);
    name(fLinks, ch.leftAxis.labelFont);
    c->SetYBeschriftungProzent(FontStile[fLinks].prozent);
    name(fUnten, ch.bottomAxis.labelFont);
    c->SetXBeschriftungProzent(FontStile[fUnten].prozent);
    name(fLegende, ch.legend.font);
    c->SetLegendeProzent(FontStile[fLegende].prozent);
    name(fTitelX, ch.bottomAxis.titleFont);
    c->SetXTitelProzent(FontStile[fTitelX].prozent);
    name(fTitelY, ch.leftAxis.titleFont);
    c->SetYTitelProzent(FontStile[fTitelY].prozent);
    name(fKommentarA, c->GetKommentar1()->Font);
    c->GetKommentar1()->SetTextProzent(FontStile[fKommentarA].prozent);
    name(fKommentarB, c->GetKommentar2()->Font);
    c->GetKommentar2()->SetTextProzent(FontStile[fKommentarB].prozent);
    // A record without a colour leaves the chart's colour as it is.
    QColor f;
    if (farbeLesen(FarbStile[cHintergrund].farbe, f))
        ch.backColor = f;
    if (farbeLesen(FarbStile[cRueckwand].farbe, f))
        ch.walls.backColor = f;
    if (farbeLesen(FarbStile[cLegende].farbe, f))
        ch.legend.color = f;
    if (farbeLesen(FarbStile[cKommentarA].farbe, f))
        c->GetKommentar1()->SetFarbe(f);
    if (farbeLesen(FarbStile[cKommentarB].farbe, f))
        c->GetKommentar2()->SetFarbe(f);
    if (farbeLesen(FarbStile[cLinkeWand].farbe, f))
        ch.walls.sideColor = f;
    if (farbeLesen(FarbStile[cUntereWand].farbe, f))
        ch.walls.floorColor = f;
    const QStringList werte = FarbStile[cWerte].farbe.split(QLatin1Char(';'));
    for (int i = 0; i < 16 && i < werte.size(); ++i)
        if (farbeLesen(werte.at(i), f))
            TOvTChart::SetFarbe(i, QColorToTColor(f));
    // Families and colours were assigned straight to the chart's data, which draws nothing by
    // itself, so the repaint is asked for here.
    c->update();
}

namespace {

// Writes the two style sections into an ini file (other sections stay as they are).
bool stilSchreiben(const QString& datei, const std::array<TAuswertform::TFontStil, 10>& fonts,
                   const std::array<TAuswertform::TFarbStil, 8>& farben, QString* fehler) {
    TIniFile ini(datei);
    // Both sections are emptied first, so that no old key lingers. The entries then read like
    // title.name with Arial|1, title.percent with 120|0 and background with FFFFFF|1.
    ini.eraseSection(kFonts);
    ini.eraseSection(kFarben);
    for (int i = 0; i < 10; ++i) {
        const auto& f = fonts[size_t(i)];
        const QString k = TAuswertform::FontStilSchluessel().at(i);
        ini.writeString(kFonts, k + QStringLiteral(".name"), f.name + QLatin1Char('|') + flag(f.nameGilt));
        ini.writeString(kFonts, k + QStringLiteral(".percent"),
                        QString::number(f.prozent) + QLatin1Char('|') + flag(f.prozentGilt));
    }
    for (int i = 0; i < 8; ++i)
        ini.writeString(kFarben, TAuswertform::FarbStilSchluessel().at(i),
                        farben[size_t(i)].farbe + QLatin1Char('|') + flag(farben[size_t(i)].gilt));
    return ini.updateFile(fehler);
}

} // namespace

QString TAuswertform::StilDatei() const {
    const QString fragen = TableForm ? TableForm->GetFrageDateiName() : QString();
    return fragen.isEmpty() ? QString() : ChangeExtension(fragen, QStringLiteral("cfg"));
}

QString TAuswertform::StandardStilDatei(bool schreiben) const {
    QString ordner = Settings().configpath.isEmpty() ? Settings().DataFolder : Settings().configpath;
    const QString datei = ordner.isEmpty() ? QString() : QDir(ordner).filePath(QStringLiteral("orvanto4.cfg"));
    // For writing, the user's path comes back even if the file does not exist yet, and is empty
    // without a folder. For reading, a missing file there leads to the one beside the program.
    if (schreiben || (!datei.isEmpty() && QFileInfo::exists(datei)))
        return datei;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvanto4.cfg"));
}

bool TAuswertform::StilSpeichern() {
    const QString datei = StilDatei();
    if (datei.isEmpty())
        return false;
    QString fehler;
    if (!stilSchreiben(datei, FontStile, FarbStile, &fehler)) {
        AskUser(QStringLiteral("Der Stil kann nicht gespeichert werden:\r\n") + fehler, mtWarning, mbOK);
        return false;
    }
    return true;
}

// Without a file the records stay as they are. Otherwise a missing font key gives Arial or 100,
// with the flag off because the default text has no bar.
bool TAuswertform::StilLaden(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return false;
    TIniFile ini(datei);
    for (int i = 0; i < 10; ++i) {
        TFontStil& f = FontStile[size_t(i)];
        const QString k = FontStilSchluessel().at(i);
        wertUndFlag(ini.readString(kFonts, k + QStringLiteral(".name"), QStringLiteral("Arial")), f.name, f.nameGilt);
        QString prozent;
        wertUndFlag(ini.readString(kFonts, k + QStringLiteral(".percent"), QStringLiteral("100")), prozent,
                    f.prozentGilt);
        // A percentage that is no number reads as 100.
        bool ok = false;
        const int p = prozent.trimmed().toInt(&ok);
        // Zero and negative numbers fall back to 100 too: 120|1 gives 120 and 0|1 gives 100, with
        // the flag on in both cases.
        f.prozent = ok && p > 0 ? p : 100;
    }
    for (int i = 0; i < 8; ++i)
        wertUndFlag(ini.readString(kFarben, FarbStilSchluessel().at(i)), FarbStile[size_t(i)].farbe,
                    FarbStile[size_t(i)].gilt);
    return true;
}

void TAuswertform::StandardStilLaden() {
    if (StilLaden(StandardStilDatei(false)))
        StilAnwenden();
}

// The survey's own file comes first; if that fails, the default file is left alone. The flags
// written along are those already in the records, as this method sets none.
bool TAuswertform::Stilspeichern1Click() {
    StilErfassen();
    if (!StilSpeichern())
        return false;
    // Only the two style sections go into the user's default file; its other sections stay.
    const QString standard = StandardStilDatei(true);
    if (standard.isEmpty())
        return false;
    QString fehler;
    if (!stilSchreiben(standard, FontStile, FarbStile, &fehler)) {
        AskUser(QStringLiteral("Der Stil kann nicht als Vorgabe gespeichert werden:\r\n") + fehler, mtWarning, mbOK);
        return false;
    }
    return true;
}

void TAuswertform::StilAuswahlSetzen(const QString& namen, const QString& groessen, const QString& farben) {
    // The dialog's entries: Titel, Untertitel, Fußzeile, Skala X, Skalentitel X, Skala Y,
    // Skalentitel Y, Kommentar 1, Kommentar 2, Legende.
    static const int reihe[10] = {fTitel, fUntertitel, fFuss, fUnten, fTitelX, fLinks, fTitelY, fKommentarA, fKommentarB, fLegende};
    const QStringList n = namen.split(QLatin1Char(';'));
    const QStringList g = groessen.split(QLatin1Char(';'));
    for (int i = 0; i < 10; ++i) {
        // The dialog's order is not that of FontIndex, so reihe translates: entry 3, counted from
        // 0, is the X scale and sets the record fUnten. An entry past the end of the list reads as
        // 0.
        FontStile[size_t(reihe[i])].nameGilt = n.value(i, QStringLiteral("0")) != QLatin1String("0");
        FontStile[size_t(reihe[i])].prozentGilt = g.value(i, QStringLiteral("0")) != QLatin1String("0");
    }
    const QStringList f = farben.split(QLatin1Char(';'));
    auto an = [&](int i) { return f.value(i, QStringLiteral("0")) != QLatin1String("0"); };
    FarbStile[cHintergrund].gilt = an(0);
    // One choice covers several records here: the three walls follow entry 1, and both comments
    // follow entry 3.
    FarbStile[cRueckwand].gilt = FarbStile[cLinkeWand].gilt = FarbStile[cUntereWand].gilt = an(1);
    FarbStile[cLegende].gilt = an(2);
    FarbStile[cKommentarA].gilt = FarbStile[cKommentarB].gilt = an(3);
    FarbStile[cWerte].gilt = an(4);
}

bool TAuswertform::StilVereinheitlichen() {
    TEinheitsStilDlg dlg(this);
    if (RunModal(&dlg) != 1)
        return false;
    // The flags have to be in the records before StilSpeichern writes them and before the lines
    // are patched by them.
    StilAuswahlSetzen(dlg.GetSchriftarten(), dlg.GetSchriftgroessen(), dlg.GetFarben());
    StilErfassen();
    StilSpeichern();
    return AuswertListeAktualisieren();
}

// Returns the line with the flagged parts of the style replaced. Field numbers count from 1, and a
// section start of 0 or less stands for a part the line has not got.
QString TAuswertform::AuswertungStilAnpassen(const QString& zeile) {
    QString z = zeile;
    const int eintraege = frageAnzahl() + 1;
    const bool ref = AuswertFeldLesen(z, 2).startsWith(QLatin1Char('R')) || AuswertFeldLesen(z, 2) == QLatin1String("MX");
    int fuss = AuswertAbschnittStart(z, 12, eintraege, ref);
    // 1. An older, shorter line takes the current layout first (through the window).
    if (fuss <= 0 || fuss > AuswertFeldAnzahl(z)) {
        const QString name = z.section(QLatin1Char(';'), 0, 0);
        // Reads the line into the window, which changes the evaluation on show. A line that cannot
        // be read goes back untouched and so stays in the list.
        if (!AuswertungAusText(z))
            return zeile;
        z = AuswertungZuText(name);
        fuss = AuswertAbschnittStart(z, 12, eintraege, true);
        if (fuss <= 0)
            return z;
    }
    // 2. The chosen parts of the style into their fields.
    QStringList f = z.split(QLatin1Char(';'));
    // With a closing semicolon, split adds an empty last field: a;b; gives three parts. It is
    // taken off here and put back at the end, so the line keeps its form.
    const bool schluss = z.endsWith(QLatin1Char(';'));
    if (schluss)
        f.removeLast();
    // Replaces a field but never adds one, so the section starts worked out from z stay valid
    // while f changes.
    auto setzen = [&](int feld, const QString& wert) {
        if (feld >= 1 && feld <= f.size())
            f[feld - 1] = wert;
    };
    auto text = [](const QString& t) { return AuswertFeldKodieren(t).chopped(1); };
    const int t2 = AuswertAbschnittStart(z, 11, eintraege, true);
    const int blaseA = AuswertAbschnittStart(z, 7, eintraege, true);
    const int blaseB = AuswertAbschnittStart(z, 8, eintraege, true);
    // Name and size of a font need not be neighbours: the left scale has its family at t2 + 1 and
    // its percentage in field 35. A bubble the line lacks gets field 0, which the loops below
    // skip.
    const struct {
        int font;
        int nameFeld, prozentFeld;
    } orte[10] = {
        {fTitel, 32, 33},          {fUntertitel, fuss + 2, fuss + 3}, {fFuss, fuss, fuss + 1},
        {fLinks, t2 + 1, 35},      {fUnten, t2, 37},                  {fLegende, 38, 39},
        {fTitelX, 36, 41},         {fTitelY, 34, 43},
        {fKommentarA, blaseA > 0 ? blaseA + 7 : 0, blaseA > 0 ? blaseA + 8 : 0},
        {fKommentarB, blaseB > 0 ? blaseB + 7 : 0, blaseB > 0 ? blaseB + 8 : 0},
    };
    for (const auto& o : orte) {
        const TFontStil& s = FontStile[size_t(o.font)];
        if (s.nameGilt && o.nameFeld > 0)
            setzen(o.nameFeld, text(s.name));
        if (s.prozentGilt && o.prozentFeld > 0)
            setzen(o.prozentFeld, QString::number(s.prozent));
    }
    const struct {
        int farbe;
        int feld;
    } farbOrte[] = {{cLegende, 48},
                    {cKommentarA, blaseA > 0 ? blaseA + 5 : 0},
                    {cKommentarB, blaseB > 0 ? blaseB + 5 : 0},
                    {cHintergrund, 44},
                    {cRueckwand, 45},
                    {cLinkeWand, fuss + 5},
                    {cUntereWand, fuss + 6}};
    for (const auto& o : farbOrte) {
        const TFarbStil& s = FarbStile[size_t(o.farbe)];
        QColor c;
        if (s.gilt && o.feld > 0 && farbeLesen(s.farbe, c))
            setzen(o.feld, hex6(c));
    }
    if (FarbStile[cWerte].gilt) {
        // Only a palette of 16 colours replaces the line's.
        const QStringList werte = FarbStile[cWerte].farbe.split(QLatin1Char(';'));
        QString palette;
        QColor c;
        for (int i = 0; i < 16; ++i)
            if (farbeLesen(werte.value(i), c))
                palette += hex6(c);
        // 16 colours of six digits make 96 characters, held in one field without separators. With
        // one entry unreadable the length is 90, and the line keeps its own palette.
        if (palette.size() == 96)
            setzen(51, palette);
    }
    return f.join(QLatin1Char(';')) + (schluss ? QStringLiteral(";") : QString());
}

// Works on the list as it is on disk, which replaces the one in memory. False also comes back for
// a survey that has no saved evaluations yet.
bool TAuswertform::AuswertListeAktualisieren() {
    const QString datei = GetAuswertListeName();
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return false;
    if (!listeLaden(datei))
        return false;
    for (int i = 1; i < AuswertListe.size(); ++i)
        AuswertListe[i] = AuswertungStilAnpassen(AuswertListe.at(i));
    // The header stays as it was.
    QString fehler;
    if (!WriteFileAtomically(datei, (AuswertListe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &fehler)) {
        AskUser(QStringLiteral("Die gespeicherten Auswertungen können nicht geschrieben werden:\r\n") + fehler, mtWarning,
                mbOK);
        return false;
    }
    // The database's copy is renewed once the file is written, and not at all if writing failed.
    if (TableForm)
        TableForm->ImportList(QStringLiteral("evalists"), QStringLiteral("qal"), false);
    return true;
}
