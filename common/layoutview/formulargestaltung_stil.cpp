// The layout window's style: defaults, reading and writing style files, fonts, sizes and spacing.
#include "common/layoutview/formulargestaltung.h"

#include "common/base/prompt.h"
#include "common/controls/slider.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

namespace {

// The style key of each text kind of the fonts page, by tag.
TStilSchrift& StilSchrift(TDruckStil& s, int tag) {
    // Returning a reference lets DruckStilLesen read and StilAusFenster write through the same
    // mapping, so the two cannot drift apart. Tag 7 has no case of its own and reaches Heading
    // through the default.
    switch (tag) {
    case 1: return s.Title;
    case 2: return s.Instruction;
    case 3: return s.Question;
    case 4: return s.Comment;
    case 5: return s.Items;
    case 6: return s.Hint;
    default: return s.Heading;
    }
}

// Packs the font's style into the flags that DruckStilLesen tests with &, so a font survives
// saving and loading. Strike-out belongs to it because LayoutStil reads it as the mark for a grey
// background.
int Stilbits(const QFont& f) {
    return (f.bold() ? kStilFett : 0) | (f.italic() ? kStilKursiv : 0) | (f.strikeOut() ? kStilDurch : 0);
}

} // namespace

// Resets the fonts in two passes: first the families and nominal sizes, then SchriftFaktorAnwenden
// works out the pixel sizes from the spin boxes. The sizes in groessen are ordered by tag, so tag
// 1 gets 19 and tag 4 gets 9.
void TFormularGestaltungsForm::StandardSchriftenSetzen() {
    const int groessen[] = {19, 11, 11, 9, 10, 9, 11};
    for (TSchriftGruppe& g : Gruppen) {
        *g.font = QFont(g.tag == 5 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        // Without the block, each setValue would run the handlers of a user's change while the
        // other groups still hold their old fonts.
        g.spin->blockSignals(true);
        g.spin->setValue(groessen[g.tag - 1]);
        g.spin->blockSignals(false);
    }
    HeadLineFont = QFont(QStringLiteral("Arial"));
    HeadLineFont.setPointSize(KopfZeilenGroesse);
    FootLineFont = QFont(QStringLiteral("Arial"));
    FootLineFont.setPointSize(FussZeilenGroesse);
    SchriftFaktorAnwenden();
    for (int t = 1; t <= 7; ++t)
        SchriftZeigen(t);
    // Defaults do not count as a change by the user. A caller that wants the style marked as
    // changed has to set the flag after this call.
    StilChanged = false;
}

// Puts fields and controls back to the defaults with noRendering set. The old flag is restored at
// the end instead of being cleared, because DruckStilLesen calls this while it holds the flag
// itself and goes on filling controls afterwards.
void TFormularGestaltungsForm::StandardwerteSetzen() {
    const bool vorher = noRendering;
    noRendering = true;
    glbGroesse = altGroesse = 100;
    glbFontFaktor = 1.0;
    StandardSchriftenSetzen();
    Spalten = 1;
    spBtn[0]->setChecked(true);
    vHeftRand = 200;
    HeftRand = 0;
    // Margins from the settings: four numbers of millimetres, else the defaults.
    auto rand = [](const QString& text, TRect standard) {
        const QStringList t = text.split(QLatin1Char(','));
        if (text.trimmed().isEmpty() || t.size() != 4)
            return standard;
        int v[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            // Whole millimetres become tenths: "10,10,10,15" gives 100, 100, 100, 150. One entry
            // that is not a whole number, such as "7.5", discards all four and returns the
            // defaults.
            v[i] = t.at(i).trimmed().toInt(&ok) * 10;
            if (!ok)
                return standard;
        }
        return TRect{v[0], v[1], v[2], v[3]};
    };
    vRand = rand(Settings().borders, TRect{100, 100, 100, 150});
    MinRand = rand(Settings().minborders, TRect{50, 50, 50, 150});
    const QString m = Settings().margin.trimmed();
    bool ok = false;
    // The binding margin is also kept in tenths of a millimetre: an empty setting gives 200, "15"
    // gives 150, and text that is no number gives 0. ok stays false for an empty setting too,
    // hence the second isEmpty test below.
    vHeftRand = m.isEmpty() ? 200 : m.toInt(&ok) * 10;
    if (!m.isEmpty() && !ok)
        vHeftRand = 0;
    Rand = vRand;
    hochBtn->setChecked(true);
    ZeilenAbstand = ItemAbstand = 100;
    Raender = true;
    RaenderCbx->setChecked(true);
    HeftrandCbx->setChecked(false);
    PlatzOptimieren = true;
    OptimierenCbx->setChecked(true);
    Slider1->SetValue(20);
    Slider3->SetValue(20);
    // Position 20 stands for 100 percent, since the slider counts from 80 (see DruckStilLesen).
    Slider2->SetValue(20);
    glbFontFaktor = 1.0;
    GroesseLbl->setText(QStringLiteral("100%"));
    noRendering = vorher;
}

// Derives each group's pixel size from its spin box and the zoom factor, never from the previous
// pixel size, so repeated calls do not add up rounding errors. Size 11 gives 27.94, so 28 pixels
// at factor 1.0, and 33.5, so 34, at 1.2. The lower bound of 1 is there because QFont accepts only
// pixel sizes above zero.
void TFormularGestaltungsForm::SchriftFaktorAnwenden() {
    for (TSchriftGruppe& g : Gruppen)
        g.font->setPixelSize(qMax(1, qRound(g.spin->value() * 2.54 * glbFontFaktor)));
}

// Copies a group's font into its controls. Gruppen is indexed by tag - 1, so its entries must stay
// in tag order, starting at 1. With noRendering set, a control's handler that ends in
// StilGeaendert has no effect, and showing a font does not mark the style as changed.
void TFormularGestaltungsForm::SchriftZeigen(int tag) {
    TSchriftGruppe& g = Gruppen[tag - 1];
    const bool vorher = noRendering;
    noRendering = true;
    g.nameEd->setText(g.font->family());
    g.fettBtn->setChecked(g.font->bold());
    g.kursivBtn->setChecked(g.font->italic());
    if (tag == 1)
        TitHBox->setChecked(g.font->strikeOut());
    noRendering = vorher;
}

// Works as a toggle: a second click on a font button closes the open list. Otherwise the list is
// filled afresh, recent fonts first, and fSchriftTag remembers which group SchriftGewaehlt has to
// change.
void TFormularGestaltungsForm::SchriftNameWaehlen(int tag) {
    if (fontbox->isVisible()) {
        fontbox->hide();
        return;
    }
    fontbox->clear();
    fontbox->addItems(lrufonts);
    // The leading dash matters: SchriftGewaehlt recognises the separator by it and ignores a click
    // on it.
    fontbox->addItem(QStringLiteral("-------------"));
    fontbox->addItems(QFontDatabase::families());
    fSchriftTag = tag;
    QWidget* knopf = Gruppen[tag - 1].nameBtn;
    QWidget* seite = fontbox->parentWidget();
    // The button's height cancels out, so the list starts 21 pixels below the button's upper edge,
    // in the page's coordinates.
    const QPoint unter = knopf->mapTo(seite, QPoint(0, knopf->height() + 21 - knopf->height()));
    // The list ends 5 pixels above the page's lower edge and is at most 300 high: on a page of 400
    // with the list starting at 200 it gets 195. The minimum of 80 in the next line wins even when
    // less room is left.
    const int hoehe = qMin(300, seite->height() - unter.y() - 5);
    fontbox->setGeometry(4, unter.y(), seite->width() - 8, qMax(80, hoehe));
    fontbox->show();
    fontbox->raise();
    fontbox->setFocus();
}

void TFormularGestaltungsForm::SchriftGewaehlt(const QString& name) {
    if (name.startsWith(QLatin1Char('-')) || fSchriftTag < 1)
        return;
    // Removing the name before prepending it keeps the recent list free of duplicates; a font
    // chosen again just moves to the front. The list holds at most six names.
    lrufonts.removeAll(name);
    lrufonts.prepend(name);
    while (lrufonts.size() > 6)
        lrufonts.removeLast();
    Gruppen[fSchriftTag - 1].font->setFamily(name);
    SchriftZeigen(fSchriftTag);
    fontbox->hide();
    StilGeaendert();
}

// Common end of the style commands: marks the style as unsaved and the pages as out of date. While
// noRendering is set it does nothing, which is what lets the loading code set controls freely.
void TFormularGestaltungsForm::StilGeaendert() {
    if (noRendering)
        return;
    StilChanged = true;
    SetRendered(false);
}

// Loads a style file into fGelesen and from there into fields and controls. The order counts:
// defaults first, then fonts, paper and format, then the columns the format allows, and the
// derived margins last. noRendering stays set throughout and is cleared at the end whatever it was
// before.
void TFormularGestaltungsForm::DruckStilLesen(const QString& datei) {
    const bool haupt = fProgramm == TGestaltungsProgramm::Hauptprogramm;
    noRendering = true;
    // Also fetches the margins from the settings, among them vHeftRand, which is needed below when
    // the style asks for a binding margin.
    StandardwerteSetzen();
    QStringList meldungen;
    ::DruckStilLesen(datei, fGelesen, &meldungen);
    const TDruckStil& s = fGelesen;
    for (TSchriftGruppe& g : Gruppen) {
        const TStilSchrift& w = StilSchrift(fGelesen, g.tag);
        g.font->setFamily(w.Name);
        g.font->setBold(w.Stil & kStilFett);
        g.font->setItalic(w.Stil & kStilKursiv);
        g.font->setStrikeOut(w.Stil & kStilDurch);
        g.spin->blockSignals(true);
        g.spin->setValue(w.Size);
        g.spin->blockSignals(false);
        SchriftZeigen(g.tag);
    }
    auto kopfFuss = [](QFont& f, const TStilSchrift& w) {
        // Starting from a new QFont drops every attribute of the previous one. setPointSize needs
        // a value above zero, so a size of 0 is raised to 1 here, while the size fields below keep
        // the number as read.
        f = QFont(w.Name);
        f.setPointSize(qMax(1, w.Size));
        f.setBold(w.Stil & kStilFett);
        f.setItalic(w.Stil & kStilKursiv);
    };
    kopfFuss(FootLineFont, s.Footline);
    kopfFuss(HeadLineFont, s.Headline);
    FussZeilenGroesse = s.Footline.Size;
    KopfZeilenGroesse = s.Headline.Size;
    PapierNr = s.Paper;
    PapierformatWaehlen(PapierNr);
    // Booklet checks the landscape button as well. StilAusFenster therefore asks for HeftBtn
    // first, so that a booklet is not written back as landscape.
    switch (FormatAusText(s.Format)) {
    case 1: querBtn->setChecked(true); break;
    case 2:
        querBtn->setChecked(true);
        HeftBtn->setChecked(true);
        break;
    default: hochBtn->setChecked(true); break;
    }
    KopplungsFall = HatSkalenBloecke();
    // Booklet allows 2 columns, landscape 4 and portrait 3. The stored count then steps down to
    // the next enabled button: 4 becomes 3 if only the fourth is disabled. It indexes spBtn
    // directly, so it must lie between 1 and 4.
    SpaltenFreigeben(HeftBtn->isChecked() ? 2 : querBtn->isChecked() ? 4 : 3);
    int spalten = s.Columns;
    while (spalten > 1 && !spBtn[spalten - 1]->isEnabled())
        --spalten;
    spBtn[spalten - 1]->setChecked(true);
    Spalten = spalten;
    HeftrandCbx->setChecked(s.Binding);
    // The style stores only whether there is a binding margin; its width comes from the settings.
    HeftRand = s.Binding ? vHeftRand : 0;
    RaenderCbx->setChecked(s.Margins);
    Raender = s.Margins;
    OptimierenCbx->setChecked(s.optimise);
    PlatzOptimieren = s.optimise;
    // The slider counts from 80 percent: a stored size of 120 puts it at 40 and makes the font
    // factor 1.2. The pixel sizes can be worked out only now, after both the spin boxes and the
    // factor are set.
    Slider2->SetValue(s.Size - 80);
    glbGroesse = s.Size;
    glbFontFaktor = s.Size / 100.0;
    SchriftFaktorAnwenden();
    altGroesse = glbGroesse;
    ZeilenAbstand = s.Linespacing;
    // Runs backwards, a higher position meaning tighter lines: spacing 100 gives position 50, and
    // StilAusFenster turns 50 into 100 again. Both formulas have to change together; the same goes
    // for Slider3.
    Slider1->SetValue(150 - s.Linespacing);
    ItemAbstand = s.Itemspacing;
    Slider3->SetValue(150 - s.Itemspacing);
    OhneNummern = s.Numbering;
    // Loading a style also changes the program-wide setting, not just this window.
    Settings().Numbering = s.Numbering;
    OhneNummernCbx->setChecked(s.Numbering);
    TrennlinieCbx->setChecked(s.Separator);
    LeerZeileCbx->setChecked(s.Blankline);
    LeerSizePnl->setVisible(s.Blankline);
    LeerSizeValSlider->SetValue(s.Blankheight);
    fLeerSizeVal = s.Blankheight;
    GrauerRahmen = s.Frameline;
    GrauerRahmenCbx->setChecked(s.Frameline);
    LogoOben = s.LogoOnTop;
    (LogoOben ? LogoOnTopBtn : LogoRechtsBtn)->setChecked(true);
    LogoZeigen = s.ShowLogo;
    LogoCbx->setChecked(s.ShowLogo);
    // Values other than 0 and 2 check the letter button. The field keeps the number as read,
    // whereas StilAusFenster saves the checked button as 0, 1 or 2.
    fVisCoding = s.Coding;
    (s.Coding == 0 ? CodeNoneRbn : s.Coding == 2 ? CodeNumberRbn : CodeLetterRbn)->setChecked(true);
    EinzeiligCbx->setChecked(s.singleline);
    UeberBGbtn->setChecked(s.ueberschriftenbg);
    ItemBgBtn->setChecked(s.koppelbg);
    // The main program does not take these keys over into the window. They stay in fGelesen, and
    // StilAusFenster writes them back unchanged.
    if (!haupt) {
        ScannerCbx->setChecked(s.ScanPrep);
        FrageBogenCodeCbx->setChecked(s.QuestCoding);
        BogenNrCbx->setChecked(s.Sequencenumbers);
        NumCodePosRightCbx->setChecked(s.NumCodePosRight);
        feditioncounter = qMax(1, s.editioncount);
        lastPrintdate = s.lastPrintdate;
        TabellenDesignCbx->setChecked(s.Tabledesign);
        innenoben = s.innertop;
        innenunten = s.innerbottom;
        innenlinks = s.innerleft;
        innenrechts = s.innerright;
        TopRandEd->setText(QString::number(innenoben));
        BottomRandEd->setText(QString::number(innenunten));
        LeftRandEd->setText(QString::number(innenlinks));
        RightRandEd->setText(QString::number(innenrechts));
        HeftenCbx->setChecked(s.heften);
        scantopextra = s.heften ? 100 : 50;
        ScanPrep = s.ScanPrep;
        BarCodePnl->setVisible(ScanPrep);
        // Scanner preparation locks margins, binding margin, landscape and booklet; a style
        // without it releases them again.
        const bool aus = !ScanPrep;
        for (QWidget* w : std::initializer_list<QWidget*>{RaenderCbx, HeftrandCbx, querBtn, HeftBtn})
            w->setEnabled(aus);
    }
    OrientierungSetzen(!hochBtn->isChecked());
    RaenderBerechnen();
    noRendering = false;
    StileEd->setText(QFileInfo(datei).completeBaseName());
    // Messages from reading wait until here, so that the box opens over a completely filled window
    // with noRendering already cleared.
    if (!meldungen.isEmpty())
        AskUser(meldungen.join(QStringLiteral("\r\n")), mtWarning, mbOK);
    fStilVersion++;
}

// Counterpart of DruckStilLesen: builds the style from the window's present state without changing
// anything.
TDruckStil TFormularGestaltungsForm::StilAusFenster() const {
    const bool haupt = fProgramm == TGestaltungsProgramm::Hauptprogramm;
    // Starting from the style last read or saved carries along the keys this window does not set,
    // such as the scanner keys in the main program.
    TDruckStil s = fGelesen;
    for (const TSchriftGruppe& g : Gruppen) {
        TStilSchrift& w = StilSchrift(s, g.tag);
        w.Name = g.font->family();
        w.Size = g.spin->value();
        w.Stil = Stilbits(*g.font);
    }
    s.Headline = TStilSchrift{HeadLineFont.family(), KopfZeilenGroesse, Stilbits(HeadLineFont)};
    s.Footline = TStilSchrift{FootLineFont.family(), FussZeilenGroesse, Stilbits(FootLineFont)};
    s.Format = HeftBtn->isChecked() ? QStringLiteral("booklet")
               : querBtn->isChecked() ? QStringLiteral("landscape")
                                      : QStringLiteral("portrait");
    s.Columns = 1;
    for (int i = 0; i < 4; ++i)
        if (spBtn[i]->isChecked())
            s.Columns = i + 1;
    s.Binding = HeftrandCbx->isChecked();
    s.Margins = RaenderCbx->isChecked();
    s.optimise = OptimierenCbx->isChecked();
    // Rounding is needed because the factor is a floating-point number: 1.15 * 100 may come out
    // just under 115, and cutting it off would lose a percent.
    s.Size = qRound(glbFontFaktor * 100);
    // Amounts to 150 minus the position, the inverse of what DruckStilLesen sets.
    s.Linespacing = 70 - Slider1->Value() + 80;
    s.Itemspacing = 70 - Slider3->Value() + 80;
    s.Numbering = OhneNummern;
    s.Separator = TrennlinieCbx->isChecked();
    s.Blankline = LeerZeileCbx->isChecked();
    s.Blankheight = fLeerSizeVal;
    s.Frameline = GrauerRahmen;
    s.LogoOnTop = LogoOben;
    s.ShowLogo = LogoZeigen;
    s.Paper = PapierNr;
    s.Coding = CodeNumberRbn->isChecked() ? 2 : CodeLetterRbn->isChecked() ? 1 : 0;
    s.singleline = EinzeiligCbx->isChecked();
    s.ueberschriftenbg = UeberBGbtn->isChecked();
    s.koppelbg = ItemBgBtn->isChecked();
    if (!haupt) {
        s.ScanPrep = ScanPrep;
        s.QuestCoding = FrageBogenCodeCbx->isChecked();
        s.Sequencenumbers = BogenNrCbx->isChecked();
        s.NumCodePosRight = NumCodePosRightCbx->isChecked();
        s.editioncount = feditioncounter;
        s.Tabledesign = TabellenDesignCbx->isChecked();
        s.innertop = innenoben;
        s.innerbottom = innenunten;
        s.innerleft = innenlinks;
        s.innerright = innenrechts;
        s.heften = HeftenCbx->isChecked();
        s.lastPrintdate = lastPrintdate;
    }
    return s;
}

bool TFormularGestaltungsForm::DruckStilSpeichern(const QString& datei) {
    QString fehler;
    const TDruckStil s = StilAusFenster();
    // The leading :: is required: inside the class the bare name finds this method, not the
    // function that writes the file.
    if (!::DruckStilSpeichern(datei, s, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return false;
    }
    // Only a style that was really written becomes the new basis for StilAusFenster; after a
    // failure fGelesen stays as it was.
    fGelesen = s;
    return true;
}

bool TFormularGestaltungsForm::SpaltenstartsSpeichern() {
    QString fehler;
    if (::SpaltenstartsSpeichern(SurveyDatei(QStringLiteral(".pfm")), fUmbrueche, &fehler))
        return true;
    AskUser(fehler, mtWarning, mbOK);
    return false;
}

void TFormularGestaltungsForm::SpeichernBtnClick() {
    const QString vorschlag = Settings().DataFolder + QFileInfo(fTf.GetFragebogenDateiName()).completeBaseName() +
                              QStringLiteral(".stv");
    QString datei = PromptSaveFileName(this, QStringLiteral("Stildatei für Druckformular speichern"), vorschlag,
                                       QStringLiteral("Stiledatei (Druck) (*.stv)"));
    if (datei.isEmpty())
        return;
    // Only a name without a suffix gets one: "bogen" becomes "bogen.stv", while "bogen.txt" stays
    // as typed.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".stv");
    // The style goes first to the survey's own .cfg, then to the chosen file. If the first write
    // fails, the second is not tried, and StilChanged is cleared only when both succeeded.
    if (DruckStilSpeichern(SurveyDatei(QStringLiteral(".cfg"))) && DruckStilSpeichern(datei)) {
        SpaltenstartsSpeichern();
        StilChanged = false;
        StileEd->setText(QFileInfo(datei).completeBaseName());
    }
}

void TFormularGestaltungsForm::OpenStileBtnClick() {
    const QString ordner =
        Settings().WorkingMode == nmCd ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : Settings().DataFolder;
    const QString datei = PromptOpenFileName(this, QStringLiteral("Druckstil wählen"), ordner,
                                             QStringLiteral("Stiledatei (Druck) (*.stv)"));
    if (datei.isEmpty())
        return;
    DruckStilLesen(datei);
    // Loading has reset the flag through StandardSchriftenSetzen and kept StilGeaendert from
    // acting, so both of its steps are made up for here. The style counts as unsaved because the
    // survey's .cfg does not have it yet.
    StilChanged = true;
    SetRendered(false);
}

// Gathers everything the page layout needs from fonts, fields and controls into one value. It is
// not const because it may correct the start number field near the end.
TLayoutStil TFormularGestaltungsForm::LayoutStil() {
    const bool haupt = fProgramm == TGestaltungsProgramm::Hauptprogramm;
    TLayoutStil s = TLayoutStil::Standard(haupt ? TLayoutProfil::Hauptprogramm() : TLayoutProfil::Rohdatenliste());
    auto schrift = [](const QFont& q) {
        TLayoutFont f;
        f.Name = q.family();
        // pixelSize() is -1 for a font set in points; the point size is then converted with the
        // same 2.54 as in SchriftFaktorAnwenden, so 10 points become 25.
        f.SetSize(q.pixelSize() > 0 ? q.pixelSize() : qRound(q.pointSizeF() * 2.54));
        f.Bold = q.bold();
        f.Italic = q.italic();
        return f;
    };
    s.HeaderFont = schrift(HeaderFont);
    s.AnredeFont = schrift(AnredeFont);
    s.KommentarFont = schrift(KommentarFont);
    s.UeberschriftenFont = schrift(UeberschriftenFont);
    s.HinweisFont = schrift(HinweisFont);
    s.FrageFont = schrift(FrageFont);
    s.ItemsFont = schrift(ItemsFont);
    // Header and footer lines pass their size in points, without the factor 2.54 and untouched by
    // the zoom.
    auto zeile = [](const QFont& q, int punkte) {
        TLayoutFont f;
        f.Name = q.family();
        f.SetSize(punkte);
        f.Bold = q.bold();
        f.Italic = q.italic();
        return f;
    };
    s.HeadLineFont = zeile(HeadLineFont, KopfZeilenGroesse);
    s.FootLineFont = zeile(FootLineFont, FussZeilenGroesse);
    const QColor grau(0xC0, 0xC0, 0xC0);
    // Strike-out is never passed on as a font style; it only selects the grey background. Headings
    // are not in this list, as their grey comes from UeberBGbtn.
    s.HeaderBG = HeaderFont.strikeOut() ? grau : QColor(Qt::white);
    s.Anredebg = AnredeFont.strikeOut() ? grau : QColor(Qt::white);
    s.Kommentarbg = KommentarFont.strikeOut() ? grau : QColor(Qt::white);
    s.Hinweisbg = HinweisFont.strikeOut() ? grau : QColor(Qt::white);
    s.fragebg = FrageFont.strikeOut() ? grau : QColor(Qt::white);
    s.itemsbg = ItemsFont.strikeOut() ? grau : QColor(Qt::white);
    s.UeberschriftenGrau = UeberBGbtn->isChecked();
    s.KoppelGrau = ItemBgBtn->isChecked();
    s.ZeilenAbstand = ZeilenAbstand;
    s.ItemAbstand = ItemAbstand;
    s.Spalten = Spalten;
    const int breite = PrinterVars().PaperWidth(), hoehe = PrinterVars().PaperHeight();
    s.PapierBreite = breite;
    s.PapierHoehe = hoehe;
    // True for booklet as well, since anything but portrait counts; Heft then tells the two apart.
    s.Quer = !hochBtn->isChecked();
    s.Heft = HeftBtn->isChecked();
    s.Rand = Rand;
    s.innenLinks = innenlinks;
    s.innenRechts = innenrechts;
    s.innenOben = innenoben;
    s.innenUnten = innenunten;
    s.PlatzOptimieren = PlatzOptimieren;
    s.Coding = fVisCoding;
    s.OhneNummern = OhneNummern;
    s.Kurztexte = KurztextCbx->isChecked();
    s.Einzeilig = EinzeiligCbx->isChecked();
    s.Leerzeile = LeerZeileCbx->isChecked();
    s.LeerSize = fLeerSizeVal;
    s.Trennlinie = TrennlinieCbx->isChecked();
    s.AnredeBreit = false;
    s.ScanPrep = ScanPrep;
    s.Heften = HeftenCbx->isChecked();
    s.GrauerRahmen = GrauerRahmen;
    s.LogoZeigen = LogoZeigen;
    s.LogoOben = LogoOben;
    s.DruckerTest = PrnScalePnl->isVisible();
    s.TestRand = vRand;
    s.KreuzFarbe = Settings().crossboxcolor;
    s.HeaderText = HeaderEd;
    s.Spaltenstarts = spaltenstarts;
    // A reprint needs a set number above 0; without one the form is laid out as a new one.
    s.Reprint = fReprint && fSetNr > 0;
    s.SetNr = fSetNr;
    s.Vorbelegung = fVorbelegung.vorbelegung;
    int start = BogenStartNrEd->text().toInt();
    // New forms are numbered from 50000 up: start 12 gives 50012. A reprint keeps its own number.
    // If the result is 0, as for a reprint with fBogenNummer 0, 50001 is used and the field shows
    // 1.
    int bogen = fReprint ? fBogenNummer : start + 50000;
    if (bogen == 0) {
        bogen = 50001;
        BogenStartNrEd->setText(QStringLiteral("1"));
    }
    s.BogenNr = bogen;
    s.LayoutCode = akthash;
    s.ProgrammOrdner = QCoreApplication::applicationDirPath();
    return s;
}
