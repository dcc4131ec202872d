// The option handlers of the designer window: each writes its option into the options record,
// marks the style changed where the option belongs to the style, and regenerates the form; the
// generation itself with the preview and the status panel; the style file, the font list and the
// colour compositions.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/colorvalue.h"
#include "common/controls/pastellform.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/uorvtexter.h"
#include "platform/browser/browserview.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "webform/designer/designerablaeufe.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovhtmlform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace Webform {

namespace {
// Divides the recently used fonts from the system families in SchriftListe. It is an ordinary list
// row, so the itemClicked handler in verbinden() compares the clicked text with it and ignores a
// match.
const char kTrennzeile[] = "-------------";
} // namespace

// ------------------------------------------------------------------------------- connections

void TOVHtmlForm::verbinden() {
    // Most handlers hang on clicked, which Qt emits for user clicks and click(), but not for
    // setChecked(). That is why setters such as SetSchieber can move a box without starting its
    // handler. The context object "this" ends the connections together with the window.
    auto klick = [this](QAbstractButton* b, auto fn) { connect(b, &QAbstractButton::clicked, this, fn); };

    connect(Timer1, &QTimer::timeout, this, &TOVHtmlForm::Timer1Timer);
    klick(OeffnenBtn, [this] { OeffnenBtnClick(); });
    klick(endeBtn, [this] { close(); });
    klick(HilfeBtn, [] { ShowHelpTopic(17); });
    HilfeThemaSetzen(this, 17);
    klick(StilSpeichernBtn, [this] { stilDateiSpeichern(); });
    klick(StilOeffnenBtn, [this] { stilDateiOeffnen(); });
    connect(OptionenTabs, &QTabBar::currentChanged, this, [this](int i) {
        OptionenSeiten->setCurrentIndex(i);
        // Enabled before the call, so that whatever AbschnittOptionenAbgleichen() decides about
        // the section controls is applied last.
        AbschnitteCbx->setEnabled(true);
        AbschnittOptionenAbgleichen();
    });
    // tabBarClicked also comes when the tab is already the current one, unlike currentChanged. A
    // click on the first tab therefore regenerates the form even while the preview is showing.
    connect(VorschauTabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) {
        if (i == 0)
            neu();
    });
    // The source text is filled on demand here. Switching back and forth costs nothing, because
    // QuelltextLaden() returns at once while the text is still current.
    connect(VorschauTabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            QuelltextLaden();
    });
    // A colon is taken as the mark of an address. An empty field or a text without one keeps both
    // buttons disabled.
    connect(FbgUrlEd, &QLineEdit::textChanged, this, [this](const QString& t) {
        UrlKopierenBtn->setEnabled(t.contains(u':'));
        QrCodeBtn->setEnabled(t.contains(u':'));
    });
    klick(UrlKopierenBtn, [this] { UrlKopierenBtnClick(); });
    klick(QrCodeBtn, [this] { QrCodeBtnClick(); });

    // Page "Text"
    klick(TitelBtn, [this] { textDialog(0); });
    klick(AnredeBtn, [this] { textDialog(1); });
    klick(AbschlussBtn, [this] { textDialog(2); });
    klick(AutorBtn, [this] { textDialog(3); });
    klick(KommentarBtn, [this] { textDialog(4); });
    klick(SonstigeBtn, [this] { textDialog(5); });
    for (QPushButton* b : {SpeedButton9, FragebogenBtn, SpeedButton2})
        klick(b, [this] { texterOeffnen(); });
    klick(DSPBtn, [this] { DSPBtnClick(); });
    klick(FTPBtn, [this] { FTPBtnClick(); });
    klick(RueckmeldeTextBtn, [this] { RueckmeldeTextBtnClick(); });
    klick(TANbtn, [this] { TansErweitern(); });
    // This option sits in the Dsp part of the record, and the handler calls neu() rather than
    // stilGeaendert(): the form is rebuilt, but the style is not marked changed.
    klick(OrvantoInfoCbx, [this] {
        Optionen().Dsp.orvantoinfo = OrvantoInfoCbx->isChecked();
        if (!juststarted)
            neu();
    });
    // Connected to toggled, which setChecked() from code emits as well. The checks of juststarted
    // and Fremdsteuerung keep such programmatic changes from starting an upload.
    connect(confirmformcbx, &QCheckBox::toggled, this, [this](bool an) {
        if (an && !juststarted && !Fremdsteuerung) {
            Optionen().Dsp.confirmform = true;
            BestaetigungsformularHochladen();
        }
        if (!juststarted)
            neu();
    });

    // Page "Seite"
    for (QRadioButton* b : {schmalBtn, normalBtn, breitBtn, extrabreitBtn, PDAbtn})
        klick(b, [this] { breiteGewaehlt(); });
    // The exact width is recorded at once but takes effect only with "genau" selected. Typing 850
    // while "normal" is checked sets GenauBreite to 850 and leaves Breite at 740.
    connect(TextWidthEd, &QLineEdit::editingFinished, this, [this] {
        Optionen().GenauBreite = TextWidthEd->text().toInt();
        if (extrabreitBtn->isChecked())
            breiteGewaehlt();
    });
    for (QRadioButton* b : {sp1Btn, sp2Btn, sp3Btn, Sp4Btn})
        klick(b, [this] { spaltenGewaehlt(); });
    klick(TrennlinieChk, [this] {
        Optionen().Trennlinie = TrennlinieChk->isChecked();
        stilGeaendert();
    });
    klick(LeerZeileChk, [this] {
        Optionen().Leerzeile = LeerZeileChk->isChecked();
        stilGeaendert();
    });
    klick(KopplungsBtn, [this] {
        FragenBlocken();
        stilGeaendert();
    });
    // The order dialog reports through its return value whether something was changed; without a
    // change neither the style mark nor a new generation is needed.
    klick(SkalenDarstellBtn, [this] {
        if (SkalenDarstellungBearbeiten(this, fTf))
            stilGeaendert();
    });
    klick(KeineAngabeCbx, [this] {
        Optionen().KeineAngabe = KeineAngabeCbx->isChecked();
        KaEd->setEnabled(KeineAngabeCbx->isChecked());
        stilGeaendert();
    });
    // The text goes into the record on Return and not with each letter, so one entry costs one
    // generation.
    connect(KaEd, &QLineEdit::returnPressed, this, [this] {
        Optionen().KeineAngabeText = KaEd->text();
        stilGeaendert();
    });
    klick(HtmlHgChk, [this] {
        Optionen().Seite.An = HtmlHgChk->isChecked();
        stilGeaendert();
    });
    // Picking a colour also switches the page background on. setChecked() does not emit clicked,
    // so the handler of HtmlHgChk stays quiet and the form is generated once.
    klick(HGColorPnl, [this] {
        if (farbeWaehlen(HGColorPnl, Optionen().Seite.Farbe)) {
            Optionen().Seite.An = true;
            HtmlHgChk->setChecked(true);
            stilGeaendert();
        }
    });
    // Plain on/off options share one handler through a pointer to member. A further option of this
    // kind needs a row here and its line in OptionenZeigen().
    const std::pair<QCheckBox*, bool TFormularOptionen::*> schalter[] = {
        {NummernCbx, &TFormularOptionen::NummernUnsichtbar},
        {CodeHinzuCbx, &TFormularOptionen::CodierungZeigen},
        {KurzTexteCbx, &TFormularOptionen::KurztexteZeigen},
        {RoemischeCbx, &TFormularOptionen::RoemischeZeigen},
        {BeideRichtungenCBX, &TFormularOptionen::ZurueckKnopf},
        {AnfangEndeCBX, &TFormularOptionen::ErsteLetzteKnoepfe},
        {SprunghinweiseCbx, &TFormularOptionen::SprunghinweiseZeigen},
    };
    // box and feld are copied into the handler by init capture. The table is local to verbinden(),
    // so a reference into it would dangle once the connections are made.
    for (const auto& [box, feld] : schalter)
        klick(box, [this, box = box, feld = feld] {
            Optionen().*feld = box->isChecked();
            stilGeaendert();
        });

    // Page "Schrift"
    static const struct {
        // The kind number goes to schriftListeZeigen() and from there to SchriftWaehlen(). Row i
        // belongs to Schriften[i], so the order must agree with hg below and with kSchriftArten,
        // which builds the panels.
        int art;
        TSchrift TFormularOptionen::*schrift;
    } arten[7] = {{6, &TFormularOptionen::Items},     {1, &TFormularOptionen::Kopf},
                  {2, &TFormularOptionen::Anrede},    {3, &TFormularOptionen::Hinweis},
                  {4, &TFormularOptionen::Frage},     {5, &TFormularOptionen::Anleitung},
                  {7, &TFormularOptionen::Zwischen}};
    // Backgrounds in the same panel order. Panel 0 has two more, MehrfachBg and EinfachBg, which
    // are handled separately below.
    static THintergrund TFormularOptionen::*const hg[7] = {
        &TFormularOptionen::SkalaBg,   &TFormularOptionen::KopfBg,      &TFormularOptionen::AnredeBg,
        &TFormularOptionen::HinweisBg, &TFormularOptionen::FrageBg,     &TFormularOptionen::AnleitungBg,
        &TFormularOptionen::ZwischenBg};
    for (int i = 0; i < 7; ++i) {
        TSchriftPanel& p = Schriften[i];
        const auto schrift = arten[i].schrift;
        const int art = arten[i].art;
        klick(p.SchriftBtn, [this, art, knopf = p.SchriftBtn] { schriftListeZeigen(art, knopf); });
        klick(p.FettBtn, [this, schrift, b = p.FettBtn] {
            (Optionen().*schrift).Fett = b->isChecked();
            stilGeaendert();
        });
        klick(p.KursivBtn, [this, schrift, b = p.KursivBtn] {
            (Optionen().*schrift).Kursiv = b->isChecked();
            stilGeaendert();
        });
        // valueChanged is also emitted when code sets the value. OptionenZeigen() blocks signals
        // for this reason; otherwise showing a style would write it back and mark it changed.
        connect(p.Stufe, &QSpinBox::valueChanged, this, [this, schrift](int v) {
            (Optionen().*schrift).Stufe = v;
            stilGeaendert();
        });
        const auto bg = hg[i];
        klick(p.HgChk, [this, bg, i, b = p.HgChk] {
            (Optionen().*bg).An = b->isChecked();
            // Panel 0 has one check box for three backgrounds, so the scale, multiple and single
            // choice switches are set together.
            if (i == 0)
                Optionen().MehrfachBg.An = Optionen().EinfachBg.An = b->isChecked();
            stilGeaendert();
        });
        // klick is captured by reference, which is fine because farbKlick runs only inside
        // verbinden(). The inner handler outlives it and therefore holds copies of the panel
        // pointers.
        const auto farbKlick = [this, i, p, &klick](QToolButton* panel, THintergrund TFormularOptionen::*feld) {
            klick(panel, [this, i, p, panel, feld] {
                // A cancelled colour dialog leaves the colour, the switch and the style mark as
                // they were.
                if (!farbeWaehlen(panel, (Optionen().*feld).Farbe))
                    return;
                (Optionen().*feld).An = true;
                // Choosing one of the three item colours turns on all three backgrounds, since the
                // single check box of the panel cannot show them separately.
                if (i == 0)
                    Optionen().SkalaBg.An = Optionen().MehrfachBg.An = Optionen().EinfachBg.An = true;
                p.HgChk->setChecked(true);
                stilGeaendert();
            });
        };
        farbKlick(p.FarbePnl, bg);
        // seiteSchrift() creates the second and third colour button for panel 0 only.
        if (p.FarbePnl2)
            farbKlick(p.FarbePnl2, &TFormularOptionen::MehrfachBg);
        if (p.FarbePnl3)
            farbKlick(p.FarbePnl3, &TFormularOptionen::EinfachBg);
    }
    connect(SchriftListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->text() != QLatin1String(kTrennzeile))
            SchriftGewaehlt(item->text());
    });
    // textActivated comes from a choice by the user, also when the same entry is picked again, so
    // a composition can be reapplied after single colours were altered.
    connect(FarbkompositionCbx, &QComboBox::textActivated, this, [this](const QString& n) { FarbkompositionLaden(n); });

    // Page "Erweitert"
    klick(noFormChk, [this] { pruefmodusGewaehlt(PruefKeine); });
    klick(massFormChk, [this] { pruefmodusGewaehlt(PruefMasszahlen); });
    klick(allFormChk, [this] { pruefmodusGewaehlt(PruefAlle); });
    klick(specialFormChk, [this] { pruefmodusGewaehlt(PruefBestimmte); });
    // Here and with the other two field buttons below, the changed selection rebuilds the form
    // without marking the style changed.
    klick(FelderWahlbtn, [this] {
        FeldpruefungenWaehlen();
        neu();
    });
    // The fields are chosen before stilGeaendert(), so that the generation it starts already uses
    // the new selection.
    klick(dropdownchk, [this] {
        Optionen().DropDowns = dropdownchk->isChecked();
        DropDownWahlBtn->setEnabled(dropdownchk->isChecked());
        if (dropdownchk->isChecked())
            DropDownsWaehlen();
        stilGeaendert();
    });
    klick(DropDownWahlBtn, [this] {
        DropDownsWaehlen();
        neu();
    });
    klick(readonlyCbx, [this] {
        SetnurLesenSteuerung(readonlyCbx->isChecked());
        if (readonlyCbx->isChecked())
            SchreibschutzWaehlen();
        stilGeaendert();
    });
    klick(ReadOnlyWahlBtn, [this] {
        SchreibschutzWaehlen();
        neu();
    });
    klick(EnglischCbx, [this] { sprachGewaehlt(EnglischCbx); });
    klick(franzoesischCbx, [this] { sprachGewaehlt(franzoesischCbx); });
    klick(SchieberCbx, [this] { schieberCbxGeklickt(); });
    // With sliders off, the button switches them on first. setChecked() emits no clicked, so the
    // handler has to be called by hand; it opens the question dialog itself.
    klick(SchiebeReglerBtn, [this] {
        if (SchieberCbx->isChecked()) {
            SchiebereglerWaehlen();
            neu();
        } else {
            SchieberCbx->setChecked(true);
            schieberCbxGeklickt();
        }
    });
    // Image1 is a QLabel and has no click signal; eventFilter() supplies one.
    Image1->installEventFilter(this);
    klick(DruckenButtonCbx, [this] {
        Optionen().Dsp.mitPrintBtn = DruckenButtonCbx->isChecked();
        neu();
    });
    klick(AbschnitteCbx, [this] { abschnitteCbxGeklickt(); });
    klick(AbschnittWahlBtn0, [this] {
        SetAbschnitte2(true);
        neu();
    });
    klick(AbschnittSteuerungsCbx, [this] { sprungsteuerungGeklickt(); });
    klick(AbschnittWahlBtn, [this] {
        SprungsteuerungFestlegen(true);
        AbschnittOptionenAbgleichen();
        neu();
    });
    connect(AbschnittProFrageBtn, &QPushButton::clicked, this, [this](bool an) { abschnittProFrageGeklickt(an); });
    klick(VorlageCbx, [this] {
        Optionen().Dsp.useVorlage = VorlageCbx->isChecked();
        if (!juststarted)
            stilGeaendert();
    });
}

// Releasing the mouse on Image1 acts as a click on SchiebeReglerBtn. Returning true ends the
// handling of that event; other events go on to the base class.
bool TOVHtmlForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        SchiebeReglerBtn->click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// -------------------------------------------------------------------------------- generation

void TOVHtmlForm::neu() {
    // Goes through the setter, so that its guards apply to every request for a new form made with
    // neu().
    SetneuerBogen(true);
}

// The mark is set first and stands on its own: if neu() returns early because updates are locked,
// the style still counts as changed.
void TOVHtmlForm::stilGeaendert() {
    SetStilChanged(true);
    neu();
}

// Setting true runs the whole generation before the call returns and leaves the flag false again.
// While it runs the flag is true and serves as a lock against nested calls; setting false only
// clears it.
void TOVHtmlForm::SetneuerBogen(bool wert) {
    if (!wert) {
        fneuerBogen = false;
        return;
    }
    // A request is dropped, not queued, while updates are locked, while a generation is already
    // running or when no survey is open. Code that holds fNoUpdate must call neu() itself after
    // releasing it.
    if (fNoUpdate || fneuerBogen || !BefragungOffen())
        return;
    fneuerBogen = true;
    // Qt keeps override cursors on a stack. The block down to restoreOverrideCursor() must have no
    // early return, or the wait cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = HtmlSeiteErzeugen();
    TextbreiteLbl->setText(QString::number(fFormular->FrageSpaltenbreite()));
    // After a failure neither the preview nor the status is touched, so the old preview and the
    // error message remain visible.
    if (ok) {
        StatusZeigen(QStringLiteral("  HTML-Seite wird für Vorschau eingelesen  "));
        VorschauLaden();
        StatusZeigen(QStringLiteral("fertig"));
    }
    QApplication::restoreOverrideCursor();
    fneuerBogen = false;
}

bool TOVHtmlForm::HtmlSeiteErzeugen() {
    StatusZeigen(QStringLiteral("Bitte warten!  HTML-Seite wird erzeugt"));
    Optionen().BearbeitenZulassen = FragenBearbeitenBtn->isChecked();
    const TErzeugung e = fFormular->HtmlSeiteErzeugen();
    // Counts attempts: it is raised before the result is checked, so a failed generation is
    // included.
    ++fErzeugungen;
    if (!e.ok) {
        StatusZeigen(QStringLiteral("Fehler beim Erzeugen des Formulars"));
        AskUser(e.fehler, mtError, mbOK);
        return false;
    }
    if (!e.hinweis.isEmpty())
        AskUser(e.hinweis, mtWarning, mbOK);
    // The source page is filled when it is shown: a large form costs the text view time.
    fQuelltextPfad = e.htmPfad;
    fQuelltextAlt = true;
    // With the source page already open no tab change will come to load it, so it is refreshed
    // here.
    if (VorschauTabs->currentIndex() == 1)
        QuelltextLaden();
    return true;
}

// Reads the generated file only if a generation has happened since the last reading. If the file
// cannot be opened the view becomes empty instead of showing older source.
void TOVHtmlForm::QuelltextLaden() {
    if (!fQuelltextAlt)
        return;
    fQuelltextAlt = false;
    QString text;
    QFile htm(fQuelltextPfad);
    if (htm.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(htm.readAll());
    QuelltextMemo->setPlainText(text);
}

void TOVHtmlForm::VorschauLaden() {
    const QString datei = fFormular->HTMLVorschauseite();
    if (datei.isEmpty())
        return;
    if (Crm)
        Crm->DateiLaden(datei);
    else if (VorschauErsatz)
        VorschauErsatz->setText(QDir::toNativeSeparators(datei));
}

void TOVHtmlForm::StatusZeigen(const QString& text) {
    StatusPnl->setText(text);
    // An empty text and "fertig" are the resting states and take the default look; other texts
    // count as messages.
    const bool meldung = !text.isEmpty() && text != QLatin1String("fertig");
    // A message: blue letters on a red panel.
    StatusPnl->setStyleSheet(meldung ? QStringLiteral("QLabel { background: #ffb3b3; color: #0b2fa8; font-weight: bold; }")
                                     : QString());
    // Generation blocks the event loop, so a normal update would be painted only after it.
    // repaint() shows the message at once.
    StatusPnl->repaint();
}

// ----------------------------------------------------------------------------- option handlers

void TOVHtmlForm::breiteGewaehlt() {
    TFormularOptionen& o = Optionen();
    // Read for each choice, so the record holds the number in the field even when a fixed width is
    // selected. An empty field reads as 0.
    o.GenauBreite = TextWidthEd->text().toInt();
    if (schmalBtn->isChecked())
        o.Breite = 580;
    else if (normalBtn->isChecked())
        o.Breite = 740;
    else if (breitBtn->isChecked())
        o.Breite = 940;
    else if (PDAbtn->isChecked())
        o.Breite = 400;
    else
        o.Breite = o.GenauBreite;
    stilGeaendert();
}

// The buttons are tested from 1 to 3 and the rest counts as 4, so the result stays in the range
// that OptionenZeigen() maps back to a button.
void TOVHtmlForm::spaltenGewaehlt() {
    Optionen().Spalten = sp1Btn->isChecked() ? 1 : sp2Btn->isChecked() ? 2 : sp3Btn->isChecked() ? 3 : 4;
    stilGeaendert();
}

// The numbers double as indexes of the button list in OptionenZeigen(). "Bestimmte" asks for the
// fields first and then only rebuilds; the other modes also mark the style changed.
void TOVHtmlForm::pruefmodusGewaehlt(int modus) {
    Optionen().Pruefmodus = modus;
    FelderWahlbtn->setEnabled(modus == PruefBestimmte);
    if (modus == PruefBestimmte) {
        FeldpruefungenWaehlen();
        neu();
        return;
    }
    stilGeaendert();
}

// The two boxes exclude each other by hand, because unlike radio buttons both may be off.
// Unchecking the other box emits no clicked and so does not come back here.
void TOVHtmlForm::sprachGewaehlt(QCheckBox* box) {
    TFormularOptionen& o = Optionen();
    if (box == EnglischCbx && box->isChecked())
        franzoesischCbx->setChecked(false);
    if (box == franzoesischCbx && box->isChecked())
        EnglischCbx->setChecked(false);
    o.Englisch = EnglischCbx->isChecked();
    o.Franzoesisch = franzoesischCbx->isChecked();
    // The templates must know the language before stilGeaendert() generates the form.
    fFormular->JavaTemplates().SetJavaSprache(o.JavaSprache());
    stilGeaendert();
}

// Switching on asks for the questions first; if that returns false the box goes back to off.
// During start the dialog and the regeneration are both skipped.
void TOVHtmlForm::schieberCbxGeklickt() {
    if (SchieberCbx->isChecked() && !juststarted && !SchiebereglerWaehlen())
        SchieberCbx->setChecked(false);
    SetSchieber(SchieberCbx->isChecked());
    if (!juststarted)
        stilGeaendert();
}

// Keeps the record, the box and the link label in step without regenerating, so StilLaden() can
// use it as well as the click handler.
void TOVHtmlForm::SetSchieber(bool wert) {
    Optionen().Schieber = wert;
    SchieberCbx->setChecked(wert);
    Image1->setVisible(wert);
}

void TOVHtmlForm::SetnurLesenSteuerung(bool wert) {
    Optionen().NurLesenSteuerung = wert;
    readonlyCbx->setChecked(wert);
    ReadOnlyWahlBtn->setEnabled(wert);
}

// The setting is held twice, in the options and in their Dsp part; changing it through this setter
// keeps the two equal.
void TOVHtmlForm::SetAbschnitteBilden(bool wert) {
    Optionen().AbschnitteBilden = wert;
    Optionen().Dsp.abschnittbildung = wert;
    AbschnitteCbx->setChecked(wert);
    AbschnittWahlBtn0->setEnabled(wert);
}

// Colours are stored as six upper-case hex digits without "#": the dialog result "#1f5fa8" becomes
// "1F5FA8". farbe refers straight into the options record and is written only after OK.
bool TOVHtmlForm::farbeWaehlen(QToolButton* panel, QString& farbe) {
    TPastellForm dlg(this);
    dlg.Ordner = temphtmpfad;
    dlg.ProgrammOrdner = PrgPfad;
    dlg.SetPastellColor(QColorToTColor(QColor(QLatin1Char('#') + farbe)));
    if (RunModal(&dlg) != mrOk)
        return false;
    farbe = TColorToQColor(dlg.pastellColor).name().mid(1).toUpper();
    farbeZeigen(panel, farbe);
    return true;
}

void TOVHtmlForm::texterOeffnen() {
    if (!BefragungOffen())
        return;
    TexterOeffnen(this, fTf, FbgEd->text());
    stilGeaendert();
}

void TOVHtmlForm::textDialog(int welcher) {
    if (!BefragungOffen())
        return;
    // Pictures go beside the preview page too, so that the preview shows them.
    const QString vorschau = fFormular->HTMLVorschauseite();
    // Without a preview page an empty folder is passed; absolutePath() of an empty name would give
    // the current directory instead.
    const bool ok = TextDialogOeffnen(this, fTf, welcher, &HeaderEd,
                                      vorschau.isEmpty() ? QString() : QFileInfo(vorschau).absolutePath());
    // Changed section headings require matching the sections again; a changed salutation does so
    // only while sections are switched off.
    if (ok && (welcher == tdZwischentexte || (welcher == tdAnrede && !Optionen().AbschnitteBilden)))
        AbschnitteAbgleichen();
    if (ok)
        neu();
}

// ------------------------------------------------------------------------------------ style

void TOVHtmlForm::StilLaden(const QString& pfad) {
    // Held during the whole loading, so that requests from the setters are dropped and one
    // generation follows at the end.
    fNoUpdate = true;
    QString fehler;
    if (!fFormular->StilLaden(pfad, &fehler))
        AskUser(fehler, mtError, mbOK);
    // Showing the options blocks the language handlers, so the language of the loaded style is
    // passed on here.
    fFormular->JavaTemplates().SetJavaSprache(Optionen().JavaSprache());
    OptionenZeigen();
    SetAbschnitteBilden(Optionen().AbschnitteBilden);
    SetSchieber(Optionen().Schieber);
    SetnurLesenSteuerung(Optionen().NurLesenSteuerung);
    AbschnittOptionenAbgleichen();
    SetStilChanged(false);
    // Must be released before neu(), which would otherwise return at the guard in SetneuerBogen().
    fNoUpdate = false;
    neu();
}

void TOVHtmlForm::StilSpeichern(const QString& pfad) {
    // A checked but disabled box counts as off, so jump control is saved only where it can be
    // used.
    Optionen().AbschnittSteuerung = AbschnittSteuerungsCbx->isChecked() && AbschnittSteuerungsCbx->isEnabled();
    QString fehler;
    if (!fFormular->StilSpeichern(pfad, &fehler))
        AskUser(QStringLiteral("Dateifehler\r\n\r\n") + fehler, mtError, mbOKCancel);
    SetStilChanged(false);
}

void TOVHtmlForm::stilDateiSpeichern() {
    if (!BefragungOffen())
        return;
    const QString vorschlag = temphtmpfad + FileNameWithoutExt(QFileInfo(FbgEd->text()).fileName()) + QStringLiteral(".stw");
    QString datei = PromptSaveFileName(this, QStringLiteral("Stildatei für Online-Formular speichern"), vorschlag,
                                       QStringLiteral("Stiledatei (HTML-Formulare) (*.stw)"));
    if (datei.isEmpty())
        return;
    // A name typed without a suffix gets ".stw"; one that has a suffix is kept as entered.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".stw");
    // The style goes to the survey's own configuration file as well as to the chosen file.
    StilSpeichern(fTf.GetConfigName());
    StilSpeichern(datei);
}

void TOVHtmlForm::stilDateiOeffnen() {
    if (!BefragungOffen())
        return;
    const QString start = Settings().WorkingMode == nmCd ? PrgPfad : temphtmpfad;
    const QString datei = PromptOpenFileName(this, QStringLiteral("Stildatei für Online-Formular wählen"), start,
                                             QStringLiteral("Stiledatei (HTML-Formulare) (*.stw);;alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    StilLaden(datei);
    // Comes after StilLaden(), which clears the mark at its end.
    SetStilChanged(true);
}

// A call while the list is visible closes it. Otherwise art is remembered for SchriftGewaehlt(),
// which learns only the font name from the click.
void TOVHtmlForm::schriftListeZeigen(int art, QPushButton* knopf) {
    if (SchriftListe->isVisible()) {
        SchriftListe->hide();
        return;
    }
    fSchriftArt = art;
    SchriftListe->clear();
    SchriftListe->addItems(lrufonts.Namen);
    SchriftListe->addItem(QString::fromLatin1(kTrennzeile));
    SchriftListe->addItems(QFontDatabase::families());
    const QPoint unten = knopf->mapToGlobal(QPoint(0, knopf->height()));
    const QWidget* seite = OptionenSeiten;
    const int boden = seite->mapToGlobal(QPoint(0, seite->height())).y() - 5;
    // At least 220 wide, and between 80 and 300 high depending on the room down to the page end.
    // With 200 pixels left it is 200 high, with 50 left still 80.
    SchriftListe->setGeometry(unten.x(), unten.y(), qMax(knopf->width(), 220), qMax(80, qMin(300, boden - unten.y())));
    SchriftListe->show();
    SchriftListe->setFocus();
}

void TOVHtmlForm::SchriftGewaehlt(const QString& name) {
    SchriftWaehlen(Optionen(), fSchriftArt, name, lrufonts);
    SchriftListe->hide();
    {
        // The earlier value is restored rather than false, so that a lock held by a caller
        // survives this block.
        const bool vorher = fNoUpdate;
        fNoUpdate = true;
        OptionenZeigen();
        fNoUpdate = vorher;
    }
    stilGeaendert();
}

void TOVHtmlForm::FarbkompositionLaden(const QString& name) {
    QString fehler;
    // The qualified name calls the free function; unqualified, the name would find this method.
    // After a failure the warning is shown and the controls still display what the record holds.
    if (!Webform::FarbkompositionLaden(PrgPfad, name, Optionen(), &fehler))
        AskUser(fehler, mtWarning, mbOK);
    const bool vorher = fNoUpdate;
    fNoUpdate = true;
    OptionenZeigen();
    fNoUpdate = vorher;
    stilGeaendert();
}

} // namespace Webform
