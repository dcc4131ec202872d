// The four option pages of the designer window ("Texte", "Seite", "Schrift", "Formular") and how
// their controls show the options record.
#include "common/controls/bilder.h"
#include "common/controls/formfarben.h"
#include "webform/designer/ovhtmlform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace Webform {

namespace {

// A button of a page: picture on the left, the caption beside it.
QPushButton* knopf(const QString& text, QWidget* parent, const QString& bild = {}) {
    auto* b = new QPushButton(text, parent);
    // Without a picture name the button shows its text alone.
    if (!bild.isEmpty())
        b->setIcon(OrvBild(bild));
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 8px;"));
    return b;
}

// Besides framing a topic, the box is the parent of its radio buttons. Qt makes radio buttons of
// one parent exclude each other, so each choice needs its own box.
QGroupBox* gruppe(const QString& titel, QWidget* parent) {
    auto* g = new QGroupBox(titel, parent);
    return g;
}

// Creates the button still uncoloured; farbeZeigen() paints it once a colour is known. Callers
// with several colours in one panel replace the text "Farbe".
QToolButton* farbPanel(QWidget* parent, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("Farbe"));
    b->setToolTip(tip);
    b->setAutoRaise(false);
    b->setMinimumWidth(52);
    return b;
}

// Returns a button that stays pressed, used for bold and italic. It is owned by its parent.
QToolButton* schalter(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setFixedWidth(26);
    QFont f = b->font();
    // The caption decides the look: "F" is drawn bold and "K" italic, so each button shows its own
    // effect. Another caption would stay plain.
    f.setBold(text == QLatin1String("F"));
    f.setItalic(text == QLatin1String("K"));
    b->setFont(f);
    return b;
}

// The kinds of text on the page "Schrift", in the order of the panels.
struct TSchriftArt {
    const char* titel;
    int art; // the kind for SchriftWaehlen
    // Limits of the size spin box, in steps relative to the standard size. QSpinBox pulls a value
    // outside them to the nearest limit when it is shown.
    int min, max;
    // Pointers to members name the font and the background in the options record, so one loop can
    // show the seven kinds.
    TSchrift TFormularOptionen::*schrift;
    THintergrund TFormularOptionen::*hg;
};
// Row i builds and fills Schriften[i], while verbinden() connects the same panel through its own
// tables arten and hg. A change of order here must be made there too, or a panel would show one
// kind of text and alter another.
const TSchriftArt kSchriftArten[7] = {
    {"Items", 6, -5, 6, &TFormularOptionen::Items, &TFormularOptionen::SkalaBg},
    {"Überschrift", 1, -4, 12, &TFormularOptionen::Kopf, &TFormularOptionen::KopfBg},
    {"Anrede/Schluss", 2, -5, 6, &TFormularOptionen::Anrede, &TFormularOptionen::AnredeBg},
    {"Zwischentexte 1 (vor Frage)", 3, -4, 6, &TFormularOptionen::Hinweis, &TFormularOptionen::HinweisBg},
    {"Fragen", 4, -5, 12, &TFormularOptionen::Frage, &TFormularOptionen::FrageBg},
    {"Zwischentexte 2 (hinter Frage)", 5, -4, 6, &TFormularOptionen::Anleitung, &TFormularOptionen::AnleitungBg},
    {"Überschriften", 7, -5, 10, &TFormularOptionen::Zwischen, &TFormularOptionen::ZwischenBg},
};

} // namespace

// Builds the page and stores its controls in members; the handlers are attached by verbinden(),
// which therefore needs the pages to exist. The returned widget has no parent yet, so the caller
// must place it somewhere that takes ownership.
QWidget* TOVHtmlForm::seiteTexte() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(2, 6, 2, 2);
    auto* texte = gruppe(QStringLiteral("Texte des Formulars"), seite);
    auto* tl = new QVBoxLayout(texte);
    TitelBtn = knopf(QStringLiteral("Hauptüberschrift"), texte, QStringLiteral("bearbeiten"));
    AnredeBtn = knopf(QStringLiteral("Anredetext"), texte, QStringLiteral("bearbeiten"));
    AbschlussBtn = knopf(QStringLiteral("Abschlusstext"), texte, QStringLiteral("bearbeiten"));
    AutorBtn = knopf(QStringLiteral("Autor / Impressum"), texte, QStringLiteral("teilnehmer"));
    KommentarBtn = knopf(QStringLiteral("Zwischenüberschriften"), texte, QStringLiteral("anleitungen"));
    SonstigeBtn = knopf(QStringLiteral("Sonstige Texte"), texte, QStringLiteral("bearbeiten"));
    SpeedButton9 = knopf(QStringLiteral("Fragebogen: Texte bearbeiten"), texte, QStringLiteral("frage"));
    for (QPushButton* b : {TitelBtn, AnredeBtn, AbschlussBtn, AutorBtn, KommentarBtn, SonstigeBtn, SpeedButton9})
        tl->addWidget(b);
    // Hidden and disabled, yet it has to exist: HtmlSeiteErzeugen() reads its checked state for
    // BearbeitenZulassen before each generation.
    FragenBearbeitenBtn = new QPushButton(QStringLiteral("Fragen bearbeiten"), texte);
    FragenBearbeitenBtn->setCheckable(true);
    FragenBearbeitenBtn->setEnabled(false);
    FragenBearbeitenBtn->hide();
    l->addWidget(texte);

    auto* dsp = gruppe(QStringLiteral("Datensammelpunkt"), seite);
    auto* dl = new QVBoxLayout(dsp);
    DSPBtn = knopf(QStringLiteral("Datensammelpunkt"), dsp, QStringLiteral("netzwerk"));
    FTPBtn = knopf(QStringLiteral("Formular hochladen"), dsp, QStringLiteral("hochladen"));
    MeldungsBtn = knopf(QStringLiteral("Meldungsseite (Störung etc.)"), dsp, QStringLiteral("warnung"));
    MeldungsBtn->setEnabled(false);
    RueckmeldeTextBtn = knopf(QStringLiteral("DSP-Rückmeldeseite"), dsp, QStringLiteral("info"));
    TANbtn = knopf(QStringLiteral("TANs erweitern"), dsp, QStringLiteral("tans"));
    // These two start hidden but are still added to the layout below. Qt layouts leave no room for
    // hidden widgets, and a later show() makes them appear in their place.
    RueckmeldeTextBtn->hide();
    TANbtn->hide();
    for (QPushButton* b : {DSPBtn, FTPBtn, MeldungsBtn, RueckmeldeTextBtn, TANbtn})
        dl->addWidget(b);
    l->addWidget(dsp);

    auto* info = gruppe(QStringLiteral("Infotext"), seite);
    auto* il = new QVBoxLayout(info);
    OrvantoInfoCbx = new QCheckBox(QStringLiteral("Orvanto Info"), info);
    confirmformcbx = new QCheckBox(QStringLiteral("mit Bestätigungsformular"), info);
    // Starts hidden like the two buttons above, while its state is still set by OptionenZeigen().
    confirmformcbx->hide();
    il->addWidget(OrvantoInfoCbx);
    il->addWidget(confirmformcbx);
    l->addWidget(info);
    // The stretch takes up the spare height, so the boxes stay together at the top.
    l->addStretch();
    return seite;
}

// Builds the page for width, columns, separators, scales and page background. The checked buttons
// are starting values until OptionenZeigen() replaces them with the record.
QWidget* TOVHtmlForm::seiteSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(2, 6, 2, 2);

    auto* breite = gruppe(QStringLiteral("Textbreite"), seite);
    auto* bl = new QGridLayout(breite);
    schmalBtn = new QRadioButton(QStringLiteral("schmal"), breite);
    normalBtn = new QRadioButton(QStringLiteral("normal"), breite);
    breitBtn = new QRadioButton(QStringLiteral("breit"), breite);
    extrabreitBtn = new QRadioButton(QStringLiteral("genau:"), breite);
    PDAbtn = new QRadioButton(QStringLiteral("Smartphone (400)"), breite);
    TextWidthEd = new QLineEdit(QStringLiteral("720"), breite);
    // Four characters and the validator limit the width to whole numbers from 0 to 9999, so the
    // toInt() in breiteGewaehlt() gets digits or an empty text.
    TextWidthEd->setMaxLength(4);
    TextWidthEd->setValidator(new QIntValidator(0, 9999, TextWidthEd));
    TextWidthEd->setFixedWidth(60);
    // Set before verbinden() attaches handlers to the finished controls, so it starts no
    // generation.
    normalBtn->setChecked(true);
    bl->addWidget(schmalBtn, 0, 0);
    bl->addWidget(normalBtn, 0, 1);
    bl->addWidget(breitBtn, 0, 2);
    bl->addWidget(extrabreitBtn, 1, 0);
    bl->addWidget(TextWidthEd, 1, 1);
    // Spans the three columns of the first row, since its caption is longer than the others.
    bl->addWidget(PDAbtn, 2, 0, 1, 3);
    l->addWidget(breite);

    auto* spalten = gruppe(QStringLiteral("Antworten nebeneinander"), seite);
    auto* sl = new QHBoxLayout(spalten);
    sp1Btn = new QRadioButton(QStringLiteral("1"), spalten);
    sp2Btn = new QRadioButton(QStringLiteral("2"), spalten);
    sp3Btn = new QRadioButton(QStringLiteral("3"), spalten);
    Sp4Btn = new QRadioButton(QStringLiteral("4"), spalten);
    // The column buttons have the box "spalten" as parent, so this choice does not release the
    // width button checked above.
    sp2Btn->setChecked(true);
    for (QRadioButton* b : {sp1Btn, sp2Btn, sp3Btn, Sp4Btn})
        sl->addWidget(b);
    l->addWidget(spalten);

    auto* trenn = gruppe(QStringLiteral("Zwischen den Fragen"), seite);
    auto* trl = new QHBoxLayout(trenn);
    TrennlinieChk = new QCheckBox(QStringLiteral("Trennlinie"), trenn);
    LeerZeileChk = new QCheckBox(QStringLiteral("Leerzeile"), trenn);
    trl->addWidget(TrennlinieChk);
    trl->addWidget(LeerZeileChk);
    l->addWidget(trenn);

    auto* bloecke = gruppe(QStringLiteral("Frageblöcke und Skalen"), seite);
    auto* kl = new QGridLayout(bloecke);
    KopplungsBtn = new QPushButton(QStringLiteral("Blocken"), bloecke);
    // Shows dashes until SetneuerBogen() writes the width of the question column after a
    // generation.
    TextbreiteLbl = new QLabel(QStringLiteral("---"), bloecke);
    TextbreiteLbl->setToolTip(QStringLiteral("Breite der Fragespalte in Frageblöcken"));
    SkalenDarstellBtn = new QPushButton(QStringLiteral("Reihenfolge"), bloecke);
    KeineAngabeCbx = new QCheckBox(QStringLiteral("keine Angabe"), bloecke);
    KaEd = new QLineEdit(QStringLiteral("k.A."), bloecke);
    // Matches the unchecked box beside it; afterwards the click handler and OptionenZeigen() keep
    // the two in step.
    KaEd->setEnabled(false);
    kl->addWidget(KopplungsBtn, 0, 0);
    kl->addWidget(TextbreiteLbl, 0, 1);
    kl->addWidget(SkalenDarstellBtn, 0, 2);
    kl->addWidget(KeineAngabeCbx, 1, 0);
    kl->addWidget(KaEd, 1, 1, 1, 2);
    l->addWidget(bloecke);

    auto* hg = gruppe(QStringLiteral("Seite"), seite);
    auto* hl = new QGridLayout(hg);
    HtmlHgChk = new QCheckBox(QStringLiteral("Hintergrund"), hg);
    HGColorPnl = farbPanel(hg, QStringLiteral("Farbe des Seitenhintergrunds"));
    NummernCbx = new QCheckBox(QStringLiteral("Nummern unsichtbar"), hg);
    CodeHinzuCbx = new QCheckBox(QStringLiteral("Codierung zeigen"), hg);
    KurzTexteCbx = new QCheckBox(QStringLiteral("Kurztexte zeigen"), hg);
    RoemischeCbx = new QCheckBox(QStringLiteral("IVX in Überschriften zeigen"), hg);
    hl->addWidget(HtmlHgChk, 0, 0);
    hl->addWidget(HGColorPnl, 0, 1);
    hl->addWidget(NummernCbx, 1, 0, 1, 2);
    hl->addWidget(CodeHinzuCbx, 2, 0, 1, 2);
    hl->addWidget(KurzTexteCbx, 3, 0, 1, 2);
    hl->addWidget(RoemischeCbx, 4, 0, 1, 2);
    l->addWidget(hg);
    // One of three buttons on different pages that open the same text editor; verbinden() connects
    // them in one loop.
    FragebogenBtn = knopf(QStringLiteral("Fragebogen: Texte bearbeiten"), seite, QStringLiteral("frage"));
    l->addWidget(FragebogenBtn);
    l->addStretch();
    return seite;
}

// Seven font panels and the compositions are taller than the other pages, so this page is wrapped
// in a scroll area, and that area is what is returned.
QWidget* TOVHtmlForm::seiteSchrift() {
    auto* rahmen = new QScrollArea;
    // Lets the page follow the width of the scroll area; otherwise it would keep its own size
    // hint.
    rahmen->setWidgetResizable(true);
    rahmen->setFrameShape(QFrame::NoFrame);
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(2, 6, 2, 2);
    l->setSpacing(4);
    for (int i = 0; i < 7; ++i) {
        // A reference into the member array, so the controls created here are the ones that
        // verbinden() connects and OptionenZeigen() fills.
        TSchriftPanel& p = Schriften[i];
        p.Panel = gruppe(QString::fromUtf8(kSchriftArten[i].titel), seite);
        auto* g = new QGridLayout(p.Panel);
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(3);
        // "Arial" is only the first caption; OptionenZeigen() puts in the font name of the style.
        p.SchriftBtn = new QPushButton(QStringLiteral("Arial"), p.Panel);
        p.SchriftBtn->setToolTip(QStringLiteral("Schriftart wählen"));
        p.FettBtn = schalter(QStringLiteral("F"), QStringLiteral("fett"), p.Panel);
        p.KursivBtn = schalter(QStringLiteral("K"), QStringLiteral("kursiv"), p.Panel);
        p.Stufe = new QSpinBox(p.Panel);
        // The range is set before a handler is connected. A later change of range could move the
        // value and so trigger the valueChanged handler.
        p.Stufe->setRange(kSchriftArten[i].min, kSchriftArten[i].max);
        p.Stufe->setToolTip(QStringLiteral("Größe (Stufen zur Standardgröße)"));
        p.HgChk = new QCheckBox(QStringLiteral("Hintergrund"), p.Panel);
        g->addWidget(p.SchriftBtn, 0, 0, 1, 2);
        g->addWidget(p.FettBtn, 0, 2);
        g->addWidget(p.KursivBtn, 0, 3);
        g->addWidget(p.Stufe, 0, 4);
        g->addWidget(p.HgChk, 1, 0);
        // Only this panel gets FarbePnl2 and FarbePnl3. Code that runs over the panels has to test
        // them, or address panel 0 directly as OptionenZeigen() does.
        if (i == 0) {
            // Items: one background each for scales, multiple and single choice.
            p.FarbePnl = farbPanel(p.Panel, QStringLiteral("Skala"));
            p.FarbePnl->setText(QStringLiteral("Skala"));
            p.FarbePnl2 = farbPanel(p.Panel, QStringLiteral("Mehrfachwahl"));
            p.FarbePnl2->setText(QStringLiteral("Mehrfach"));
            p.FarbePnl3 = farbPanel(p.Panel, QStringLiteral("Einfachwahl"));
            p.FarbePnl3->setText(QStringLiteral("Einfach"));
            g->addWidget(p.FarbePnl, 1, 1);
            g->addWidget(p.FarbePnl2, 1, 2, 1, 2);
            g->addWidget(p.FarbePnl3, 1, 4);
        } else {
            p.FarbePnl = farbPanel(p.Panel, QStringLiteral("Hintergrundfarbe"));
            g->addWidget(p.FarbePnl, 1, 1);
        }
        // The column with the font button and the first colour button takes the spare width; the
        // small buttons keep theirs.
        g->setColumnStretch(1, 1);
        l->addWidget(p.Panel);
    }
    auto* komp = gruppe(QStringLiteral("Farbkompositionen"), seite);
    auto* kl = new QHBoxLayout(komp);
    FarbkompositionCbx = new QComboBox(komp);
    // Filling the box selects its first entry without applying it, because verbinden() listens to
    // textActivated, which comes from the user.
    FarbkompositionCbx->addItems(Farbkompositionen());
    FarbkompositionCbx->setMaxVisibleItems(20);
    kl->addWidget(FarbkompositionCbx);
    l->addWidget(komp);
    l->addStretch();
    // The scroll area takes ownership of the page, so returning rahmen hands over both.
    rahmen->setWidget(seite);

    // The font list, shown below the font button that opened it.
    SchriftListe = new QListWidget(this);
    SchriftListe->setObjectName(QStringLiteral("SchriftListe"));
    // As a popup the list is a window of its own, although the designer owns it.
    // schriftListeZeigen() therefore places it in global coordinates, and a click outside closes
    // it.
    SchriftListe->setWindowFlags(Qt::Popup);
    SchriftListe->hide();
    return rahmen;
}

// Builds the page for input checks, field kinds, language, sliders and sections. Buttons that
// depend on a box start disabled, in line with the box starting unchecked.
QWidget* TOVHtmlForm::seiteErweitert() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(2, 6, 2, 2);

    auto* pruef = gruppe(QStringLiteral("Prüfung der Eingaben"), seite);
    auto* pl = new QGridLayout(pruef);
    noFormChk = new QRadioButton(QStringLiteral("keine"), pruef);
    massFormChk = new QRadioButton(QStringLiteral("nur Maßzahlen"), pruef);
    allFormChk = new QRadioButton(QStringLiteral("alle Felder"), pruef);
    specialFormChk = new QRadioButton(QStringLiteral("bestimmte Felder"), pruef);
    FelderWahlbtn = new QPushButton(QStringLiteral("Felder wählen"), pruef);
    // Opened only for "bestimmte Felder"; pruefmodusGewaehlt() and OptionenZeigen() apply the same
    // condition.
    FelderWahlbtn->setEnabled(false);
    noFormChk->setChecked(true);
    pl->addWidget(noFormChk, 0, 0);
    pl->addWidget(massFormChk, 0, 1);
    pl->addWidget(allFormChk, 1, 0);
    pl->addWidget(specialFormChk, 1, 1);
    pl->addWidget(FelderWahlbtn, 2, 1);
    l->addWidget(pruef);

    auto* felder = gruppe(QStringLiteral("Felder"), seite);
    auto* fl = new QGridLayout(felder);
    dropdownchk = new QCheckBox(QStringLiteral("Drop-Down-Listen"), felder);
    DropDownWahlBtn = new QPushButton(QStringLiteral("Felder wählen"), felder);
    DropDownWahlBtn->setEnabled(false);
    readonlyCbx = new QCheckBox(QStringLiteral("Geschützte Felder"), felder);
    ReadOnlyWahlBtn = new QPushButton(QStringLiteral("Felder wählen"), felder);
    ReadOnlyWahlBtn->setEnabled(false);
    DruckenButtonCbx = new QCheckBox(QStringLiteral("Drucken-Button"), felder);
    fl->addWidget(dropdownchk, 0, 0);
    fl->addWidget(DropDownWahlBtn, 0, 1);
    fl->addWidget(readonlyCbx, 1, 0);
    fl->addWidget(ReadOnlyWahlBtn, 1, 1);
    fl->addWidget(DruckenButtonCbx, 2, 0);
    l->addWidget(felder);

    auto* sprache = gruppe(QStringLiteral("Sprache der Meldungen"), seite);
    auto* spl = new QHBoxLayout(sprache);
    // Check boxes and not radio buttons, because both languages may be off. The mutual exclusion
    // is done in sprachGewaehlt().
    EnglischCbx = new QCheckBox(QStringLiteral("Englisches Formular"), sprache);
    franzoesischCbx = new QCheckBox(QStringLiteral("Französisches Formular"), sprache);
    spl->addWidget(EnglischCbx);
    spl->addWidget(franzoesischCbx);
    l->addWidget(sprache);

    SchieberPnl = gruppe(QStringLiteral("Schieber"), seite);
    auto* schl = new QGridLayout(SchieberPnl);
    SchieberCbx = new QCheckBox(QStringLiteral("Schieber"), SchieberPnl);
    SchiebeReglerBtn = new QPushButton(QStringLiteral("Fragen wählen"), SchieberPnl);
    // A label dressed as a link, with a pointing hand as cursor. Clicks reach it through
    // eventFilter(), which passes them to SchiebeReglerBtn.
    Image1 = new QLabel(QStringLiteral("Einstellungen für Schieberegler -> hier anklicken"), SchieberPnl);
    Image1->setStyleSheet(QStringLiteral("color: #1f5fa8; text-decoration: underline;"));
    Image1->setCursor(Qt::PointingHandCursor);
    // Shown only while sliders are on; SetSchieber() and OptionenZeigen() both set this.
    Image1->hide();
    schl->addWidget(SchieberCbx, 0, 0);
    schl->addWidget(SchiebeReglerBtn, 0, 1);
    schl->addWidget(Image1, 1, 0, 1, 2);
    // Hides the box with its contents. Image1 keeps its own visibility setting, so showing the box
    // later reveals the label only if sliders are on.
    SchieberPnl->hide();
    l->addWidget(SchieberPnl);

    auto* abschnitte = gruppe(QStringLiteral("Abschnitte"), seite);
    auto* al = new QGridLayout(abschnitte);
    AbschnitteCbx = new QCheckBox(QStringLiteral("Abschnitte"), abschnitte);
    AbschnittWahlBtn0 = new QPushButton(QStringLiteral("Fragen wählen"), abschnitte);
    AbschnittWahlBtn0->setEnabled(false);
    BeideRichtungenCBX = new QCheckBox(QStringLiteral("[zurück] - Button"), abschnitte);
    AnfangEndeCBX = new QCheckBox(QStringLiteral("[<< erste] [letzte >>] - Buttons"), abschnitte);
    // Starting values for the two navigation options; checking the boxes here does not write to
    // the record.
    BeideRichtungenCBX->setChecked(true);
    AnfangEndeCBX->setChecked(true);
    AbschnittSteuerungsCbx = new QCheckBox(QStringLiteral("Fragesteuerung"), abschnitte);
    AbschnittSteuerungsCbx->setEnabled(false);
    AbschnittWahlBtn = new QPushButton(QStringLiteral("Fragen wählen"), abschnitte);
    AbschnittWahlBtn->setEnabled(false);
    AbschnittProFrageBtn = new QPushButton(QStringLiteral("Abschnitt pro Frage"), abschnitte);
    // Checkable, so clicked hands the new state to abschnittProFrageGeklickt().
    AbschnittProFrageBtn->setCheckable(true);
    SprunghinweiseCbx = new QCheckBox(QStringLiteral("Sprunghinweise zeigen"), abschnitte);
    al->addWidget(AbschnitteCbx, 0, 0);
    al->addWidget(AbschnittWahlBtn0, 0, 1);
    al->addWidget(BeideRichtungenCBX, 1, 0, 1, 2);
    al->addWidget(AnfangEndeCBX, 2, 0, 1, 2);
    al->addWidget(AbschnittSteuerungsCbx, 3, 0);
    al->addWidget(AbschnittWahlBtn, 3, 1);
    al->addWidget(AbschnittProFrageBtn, 4, 0);
    al->addWidget(SprunghinweiseCbx, 4, 1);
    l->addWidget(abschnitte);

    // The three template controls are hidden and have no place in the layout, but OptionenZeigen()
    // sets the box and the name field, so they must be created.
    VorlageCbx = new QCheckBox(QStringLiteral("HTML-Vorlage"), seite);
    OpenVorlageBtn = new QPushButton(QStringLiteral("..."), seite);
    VorlageNameEd = new QLineEdit(seite);
    // The casts give the list one element type; from three different pointer types the compiler
    // could not deduce it for the loop.
    for (QWidget* w : {static_cast<QWidget*>(VorlageCbx), static_cast<QWidget*>(OpenVorlageBtn),
                       static_cast<QWidget*>(VorlageNameEd)})
        w->hide();
    SpeedButton2 = knopf(QStringLiteral("Fragebogen: Texte bearbeiten"), seite, QStringLiteral("frage"));
    l->addWidget(SpeedButton2);
    l->addStretch();
    return seite;
}

// farbe comes without "#", as farbeWaehlen() stores it. The letters turn white on dark colours:
// "1F5FA8" has a lightness of about 99, below 110, and gets white, while "FFFFFF" has 255 and gets
// dark letters.
void TOVHtmlForm::farbeZeigen(QToolButton* panel, const QString& farbe) {
    const QColor c(QLatin1Char('#') + farbe);
    panel->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #7a8a99; "
                                        "border-radius: 2px; padding: 2px 6px; }")
                             .arg(c.name(), c.lightness() < 110 ? QStringLiteral("#ffffff") : QStringLiteral("#1b2733")));
}

// Carries the record into the controls and not the other way round. It does not regenerate;
// callers do that afterwards. A new option needs its line here, or its control keeps the state of
// the previous style.
void TOVHtmlForm::OptionenZeigen() {
    const TFormularOptionen& o = Optionen();
    // The blockers live until the end of the method and then release the signals again. Without
    // them the size boxes and confirmformcbx would run their handlers here and write half-shown
    // values back into the record.
    std::vector<QSignalBlocker> sperren;
    for (QWidget* w : findChildren<QWidget*>())
        sperren.emplace_back(w);
    // The counterpart of breiteGewaehlt(): from the stored width BreitenKnopf() finds the button
    // to check.
    switch (BreitenKnopf(o.Breite)) {
    case KnopfSmartphone: PDAbtn->setChecked(true); break;
    case KnopfSchmal: schmalBtn->setChecked(true); break;
    case KnopfNormal: normalBtn->setChecked(true); break;
    case KnopfBreit: breitBtn->setChecked(true); break;
    case KnopfGenau: extrabreitBtn->setChecked(true); break;
    }
    TextWidthEd->setText(QString::number(o.GenauBreite));
    QRadioButton* spalten[] = {sp1Btn, sp2Btn, sp3Btn, Sp4Btn};
    // The bounds protect the array from a value outside 1 to 4 in a style: 0 gives index 0, the
    // button "1", and 7 gives index 3, the button "4".
    spalten[qBound(1, o.Spalten, 4) - 1]->setChecked(true);
    TrennlinieChk->setChecked(o.Trennlinie);
    LeerZeileChk->setChecked(o.Leerzeile);
    KeineAngabeCbx->setChecked(o.KeineAngabe);
    KaEd->setText(o.KeineAngabeText);
    // Set here because the click handler that normally does it does not run for setChecked().
    KaEd->setEnabled(o.KeineAngabe);
    HtmlHgChk->setChecked(o.Seite.An);
    farbeZeigen(HGColorPnl, o.Seite.Farbe);
    NummernCbx->setChecked(o.NummernUnsichtbar);
    CodeHinzuCbx->setChecked(o.CodierungZeigen);
    KurzTexteCbx->setChecked(o.KurztexteZeigen);
    RoemischeCbx->setChecked(o.RoemischeZeigen);
    for (int i = 0; i < 7; ++i) {
        const TSchriftArt& a = kSchriftArten[i];
        TSchriftPanel& p = Schriften[i];
        // Resolves the pointer to member from the table, so s is the font of this panel's kind in
        // the current record.
        const TSchrift& s = o.*a.schrift;
        p.SchriftBtn->setText(s.Name);
        // The button shows its caption in the chosen font but keeps its own point size; the size
        // step of the style does not alter it.
        p.SchriftBtn->setFont(QFont(s.Name, p.SchriftBtn->font().pointSize()));
        p.FettBtn->setChecked(s.Fett);
        p.KursivBtn->setChecked(s.Kursiv);
        p.Stufe->setValue(s.Stufe);
        p.HgChk->setChecked((o.*a.hg).An);
        farbeZeigen(p.FarbePnl, (o.*a.hg).Farbe);
    }
    // Replaces what the loop set for panel 0 from SkalaBg alone. If only EinfachBg is on, the loop
    // leaves the box unchecked and this line checks it.
    Schriften[0].HgChk->setChecked(o.SkalaBg.An || o.MehrfachBg.An || o.EinfachBg.An);
    farbeZeigen(Schriften[0].FarbePnl2, o.MehrfachBg.Farbe);
    farbeZeigen(Schriften[0].FarbePnl3, o.EinfachBg.Farbe);
    // The order follows the mode numbers used by pruefmodusGewaehlt(): the index is the stored
    // Pruefmodus.
    QRadioButton* modi[] = {noFormChk, massFormChk, allFormChk, specialFormChk};
    // An unknown mode from a style is pulled into 0 to 3, so -1 shows "keine" and 9 shows
    // "bestimmte Felder".
    modi[qBound(0, o.Pruefmodus, 3)]->setChecked(true);
    FelderWahlbtn->setEnabled(o.Pruefmodus == PruefBestimmte);
    dropdownchk->setChecked(o.DropDowns);
    DropDownWahlBtn->setEnabled(o.DropDowns);
    readonlyCbx->setChecked(o.NurLesenSteuerung);
    ReadOnlyWahlBtn->setEnabled(o.NurLesenSteuerung);
    EnglischCbx->setChecked(o.Englisch);
    // If a record has both languages set, English wins in the display, so the two boxes are not
    // shown checked together.
    franzoesischCbx->setChecked(o.Franzoesisch && !o.Englisch);
    SchieberCbx->setChecked(o.Schieber);
    // The same rule as in SetSchieber(); it is repeated because this method sets the controls
    // directly.
    Image1->setVisible(o.Schieber);
    DruckenButtonCbx->setChecked(o.Dsp.mitPrintBtn);
    OrvantoInfoCbx->setChecked(o.Dsp.orvantoinfo);
    // This box listens to toggled, so the signal block above is what keeps an upload from starting
    // here.
    confirmformcbx->setChecked(o.Dsp.confirmform);
    BeideRichtungenCBX->setChecked(o.ZurueckKnopf);
    AnfangEndeCBX->setChecked(o.ErsteLetzteKnoepfe);
    AbschnitteCbx->setChecked(o.AbschnitteBilden);
    AbschnittWahlBtn0->setEnabled(o.AbschnitteBilden);
    AbschnittSteuerungsCbx->setChecked(o.AbschnittSteuerung);
    SprunghinweiseCbx->setChecked(o.SprunghinweiseZeigen);
    VorlageCbx->setChecked(o.Dsp.useVorlage);
    VorlageNameEd->setText(o.Dsp.Vorlage);
    StilNameEd->setText(fFormular->StilName);
    // Called last, when the section boxes already show the record, and still under the signal
    // block.
    AbschnittOptionenAbgleichen();
}

} // namespace Webform
