// RTF export wizard.
#include "common/controls/assistentrahmen.h"
#include "main/design/rtfwiz/uovrtfwiz.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/rtfwiz/rtfexport.h"
#include "platform/ui/modalresponder.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Indexed by page number, so the order must match that of the pages added to Seiten.
const QStringList SeitenTitel = {QStringLiteral("Startseite"), QStringLiteral("Fragebogen wählen"),
                                 QStringLiteral("Optionen einstellen"), QStringLiteral("Vorschau")};
// The same order as in schrift(), whose numbers also index the edits and labels of the options
// page.
const QStringList SchriftNamen = {QStringLiteral("Titel:"), QStringLiteral("Anrede:"), QStringLiteral("Frage:"),
                                  QStringLiteral("Items:"), QStringLiteral("Kommentar:")};

QString mitEndung(const QString& pfad, const QString& endung) {
    // completeBaseName drops just the last ending: "d/a.b.qdf" with "stv" gives "d/a.b.stv". A
    // name without a folder comes back as "./name.stv".
    const QFileInfo fi(pfad);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('.') + endung;
}

void faerben(QWidget* w, const QColor& c) {
    // A plain child widget does not paint its own background; without this the palette colour
    // would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

// Without a module of its own the wizard uses the global TableForm, which dokumentBauen offers to
// FragebogenAlsRtf as the one possibly open.
TOvRtfWizForm::TOvRtfWizForm(QWidget* parent, TTableForm* tf) : QDialog(parent), tf_(tf ? tf : TableForm) {
    setWindowTitle(QStringLiteral("Fragebogen als RTF speichern"));
    resize(760, 540);
    faerben(this, GetFormColor());
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    BildLbl = new QLabel(this);
    BildLbl->setFixedWidth(170);
    BildLbl->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    faerben(BildLbl, ColorScheme[csWizardSide]);
    const QPixmap bild(ResourceFolder() + QStringLiteral("wizards.jpg"));
    if (!bild.isNull())
        BildLbl->setPixmap(bild.scaledToWidth(170, Qt::SmoothTransformation));
    haupt->addWidget(BildLbl);

    auto* rechts = new QVBoxLayout;
    rechts->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QWidget(this);
    faerben(kopf, ColorScheme[csHeaderTop]);
    auto* k = new QHBoxLayout(kopf);
    k->setContentsMargins(14, 10, 14, 10);
    TitelLbl = new QLabel(kopf);
    QFont f = TitelLbl->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    TitelLbl->setFont(f);
    SeiteLbl = new QLabel(kopf);
    k->addWidget(TitelLbl, 1);
    k->addWidget(SeiteLbl);
    rechts->addWidget(kopf);
    Seiten = new QStackedWidget(this);
    // This order gives the pages the numbers 0 to 3 that the step functions below test for. The
    // page functions also create the edits those functions read, so they must run first.
    Seiten->addWidget(startseite());
    Seiten->addWidget(dateiseite());
    Seiten->addWidget(optionsseite());
    Seiten->addWidget(vorschauseite());
    rechts->addWidget(Seiten, 1);

    auto* leiste = new QWidget(this);
    faerben(leiste, ColorScheme[csControlBar]);
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(10, 8, 10, 8);
    // The button on the left is "speichern" in place of help.
    TKnopfTexte texte;
    texte.hilfe = QStringLiteral("speichern");
    texte.fertig = QStringLiteral("Beenden");
    texte.mindestBreite = 90;
    texte.autoDefault = true;
    texte.hilfeAutoDefault = true;
    const TKnopfleiste knoepfe = AssistentKnopfleiste(leiste, l, texte);
    SpeichernBtn = knoepfe.hilfe;
    ZurueckBtn = knoepfe.zurueck;
    WeiterBtn = knoepfe.weiter;
    BeendenBtn = knoepfe.fertig;
    AbbrechenBtn = knoepfe.abbrechen;
    rechts->addWidget(leiste);
    haupt->addLayout(rechts, 1);
    SpeichernBtn->hide();

    // Weiter on the start reads the style file beside the questionnaire (the questionnaire's page
    // only when it is on), the questionnaire must exist, the options are taken over before the
    // preview is built.
    schritte_ = std::make_unique<TAssistentSchritte>(Seiten, knoepfe);
    // The outcome of StilLesen is not asked for: after its message the wizard goes on with
    // whatever settings could be read. Leaving the options page reads the controls once more,
    // which catches font names typed but not confirmed with Enter.
    schritte_->verlassen = [this](int seite) {
        if (seite == 0)
            StilLesen(FbgNameEd->text());
        else if (seite == 1)
            return QFileInfo::exists(FbgNameEd->text());
        else if (seite == 2)
            optionenLesen();
        return true;
    };
    // With the questionnaire's page switched off the start leads directly to the options, and page
    // 2 has no page before it (-1).
    schritte_->naechste = [this](int seite) { return seite == 0 && !dateiseite_ ? 2 : seite + 1; };
    schritte_->vorige = [this](int seite) { return seite == 2 && !dateiseite_ ? -1 : seite - 1; };
    // On the questionnaire's page a name of at least five characters is enough to go on; whether
    // the file exists is tested when leaving the page, not at each key press.
    schritte_->zustand = [this](int s) {
        return TAssistentSchritte::TZustand{s == 3 || (s == 2 && dateiseite_),
                                            s < 3 && (s != 1 || FbgNameEd->text().size() >= 5), s == 3};
    };
    // The count stays at 4 even when the questionnaire's page is passed over, so the display then
    // goes from "[1 von 4]" to "[3 von 4]".
    schritte_->gezeigt = [this](int seite) {
        TitelLbl->setText(SeitenTitel.at(seite));
        SeiteLbl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(4));
        speichernZeigen();
    };
    // The document is built anew each time the preview is entered, so options changed after going
    // back take effect.
    schritte_->betreten = [this](int seite) {
        if (seite == 3)
            dokumentBauen();
    };

    connect(WeiterBtn, &QPushButton::clicked, this, &TOvRtfWizForm::WeiterBtnClick);
    connect(ZurueckBtn, &QPushButton::clicked, this, &TOvRtfWizForm::ZurueckBtnClick);
    connect(BeendenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeichernBtn, &QPushButton::clicked, this, &TOvRtfWizForm::SpeichernBtnClick);

    // The questionnaire edit starts in the suite's data folder.
    FbgNameEd->setText(Settings().DataFolder);
    optionenZeigen();
    schritte_->Zeigen(0);
}

// Defined here, where TAssistentSchritte is a complete type, as destroying schritte_ requires.
TOvRtfWizForm::~TOvRtfWizForm() = default;

QWidget* TOvRtfWizForm::startseite() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(20, 20, 20, 20);
    auto* t = new QLabel(QStringLiteral("Dieser Assistent speichert den Fragebogen als Formular im Rich-Text-Format "
                                        "(RTF), das jede Textverarbeitung öffnen und weiter bearbeiten kann.\n\n"
                                        "Schriften, Ankreuzkästchen und die Anordnung der Antworten lassen sich "
                                        "einstellen und als Stilvorlage neben dem Fragebogen speichern."),
                         w);
    t->setWordWrap(true);
    l->addWidget(t);
    l->addStretch();
    return w;
}

QWidget* TOvRtfWizForm::dateiseite() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(20, 20, 20, 20);
    l->addWidget(new QLabel(QStringLiteral("Fragebogen:"), w));
    auto* z = new QHBoxLayout;
    FbgNameEd = new QLineEdit(w);
    OeffnenBtn = new QPushButton(QStringLiteral("Öffnen ..."), w);
    z->addWidget(FbgNameEd, 1);
    z->addWidget(OeffnenBtn);
    l->addLayout(z);
    l->addStretch();
    // textChanged also fires for setText, so the buttons follow a name from the file dialog or
    // from SetFbgName as well as a typed one.
    connect(FbgNameEd, &QLineEdit::textChanged, this, &TOvRtfWizForm::knoepfe);
    connect(OeffnenBtn, &QPushButton::clicked, this, [this] {
        const QString datei = PromptOpenFileName(this, QStringLiteral("Fragebogen öffnen"),
                                                 QFileInfo(FbgNameEd->text()).path(),
                                                 QStringLiteral("Orvanto Befragungen (*.qdf)"));
        // An empty name, as after cancelling, keeps the present entry.
        if (!datei.isEmpty())
            FbgNameEd->setText(datei);
    });
    return w;
}

QWidget* TOvRtfWizForm::optionsseite() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(16, 12, 16, 12);
    auto* schriften = new QGroupBox(QStringLiteral("Schriften"), w);
    auto* g = new QGridLayout(schriften);
    // Row i belongs to font i of schrift(); the connections below capture i by value, as the loop
    // variable is gone when they run.
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(SchriftNamen.at(i), schriften), i, 0);
        SchriftEd[i] = new QLineEdit(schriften);
        SchriftBtn[i] = new QPushButton(QStringLiteral("..."), schriften);
        SchriftBtn[i]->setFixedWidth(32);
        FarbeLbl[i] = new QLabel(schriften);
        FarbeLbl[i]->setFixedSize(22, 18);
        FarbeLbl[i]->setFrameShape(QFrame::Box);
        GroesseLbl[i] = new QLabel(schriften);
        g->addWidget(SchriftEd[i], i, 1);
        g->addWidget(SchriftBtn[i], i, 2);
        g->addWidget(FarbeLbl[i], i, 3);
        g->addWidget(GroesseLbl[i], i, 4);
        connect(SchriftBtn[i], &QPushButton::clicked, this, [this, i] { SchriftWaehlen(i); });
        // Enter in a name field opens the font dialog too. SchriftWaehlen takes the typed name
        // over first, so the dialog starts with it.
        connect(SchriftEd[i], &QLineEdit::returnPressed, this, [this, i] { SchriftWaehlen(i); });
    }
    g->setColumnStretch(4, 1);
    l->addWidget(schriften);

    auto* reihe = new QHBoxLayout;
    auto* spalten = new QGroupBox(QStringLiteral("Items nebeneinander (max.)"), w);
    auto* sp = new QHBoxLayout(spalten);
    SpaltenGruppe = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) {
        auto* r = new QRadioButton(QString::number(n), spalten);
        // The button's id is the column count itself, so optionenLesen can use checkedId()
        // directly.
        SpaltenGruppe->addButton(r, n);
        sp->addWidget(r);
    }
    reihe->addWidget(spalten);
    auto* kasten = new QGroupBox(QStringLiteral("Kästchen zum Ankreuzen"), w);
    auto* ka = new QHBoxLayout(kasten);
    KastenEd = new QLineEdit(kasten);
    // The same limit to which StilDateiLesen cuts the value.
    KastenEd->setMaxLength(8);
    ka->addWidget(KastenEd);
    reihe->addWidget(kasten);
    auto* ausrichtung = new QGroupBox(QStringLiteral("Text ausrichten mit"), w);
    auto* au = new QHBoxLayout(ausrichtung);
    AusrichtungGruppe = new QButtonGroup(this);
    auto* leer = new QRadioButton(QStringLiteral("Leerzeichen"), ausrichtung);
    auto* tabs = new QRadioButton(QStringLiteral("Tabulatoren"), ausrichtung);
    // The ids stand for the value of stil_.tabulator: 0 for blanks, 1 for tabs. optionenZeigen and
    // optionenLesen rely on this.
    AusrichtungGruppe->addButton(leer, 0);
    AusrichtungGruppe->addButton(tabs, 1);
    au->addWidget(leer);
    au->addWidget(tabs);
    reihe->addWidget(ausrichtung);
    l->addLayout(reihe);

    auto* stil = new QGroupBox(QStringLiteral("Stilvorlage"), w);
    auto* st = new QHBoxLayout(stil);
    StilEd = new QLineEdit(stil);
    StilEd->setReadOnly(true);
    StilOeffnenBtn = new QPushButton(QStringLiteral("öffnen .."), stil);
    StilSpeichernBtn = new QPushButton(QStringLiteral("speichern .."), stil);
    st->addWidget(StilEd, 1);
    st->addWidget(StilOeffnenBtn);
    st->addWidget(StilSpeichernBtn);
    l->addWidget(stil);
    l->addStretch();

    connect(AusrichtungGruppe, &QButtonGroup::idClicked, this, [this](int id) {
        // Blanks align one item a row.
        if (id == 0)
            SpaltenGruppe->button(1)->setChecked(true);
        // setChecked emits no idClicked, so the column count just changed is not read by the other
        // connection. This call picks it up and has to come after the change.
        optionenLesen();
    });
    connect(SpaltenGruppe, &QButtonGroup::idClicked, this, [this] { optionenLesen(); });
    // textEdited reports typing but not setText, so showing the settings does not start a reading.
    connect(KastenEd, &QLineEdit::textEdited, this, [this] { optionenLesen(); });
    connect(StilOeffnenBtn, &QPushButton::clicked, this, [this] {
        const QString datei = PromptOpenFileName(this, QStringLiteral("Stilvorlage öffnen"), stilDatei_,
                                                 QStringLiteral("Orvanto Stilvorlagen (*.stv)"));
        // StilLesen replaces the ending by "stv", whichever file was chosen.
        if (!datei.isEmpty())
            StilLesen(datei);
    });
    connect(StilSpeichernBtn, &QPushButton::clicked, this, [this] {
        const QString datei = PromptSaveFileName(this, QStringLiteral("Stilvorlage speichern"), stilDatei_,
                                                 QStringLiteral("Orvanto Stilvorlagen (*.stv)"));
        if (datei.isEmpty())
            return;
        // Takes over font names still standing unconfirmed in their fields before they are
        // written.
        optionenLesen();
        QString fehler;
        // stilDatei_ changes when the writing has succeeded; from then on Speichern also writes
        // the style to the new file. After a failure the former file stays in use.
        if (!StilDateiSchreiben(datei, stil_, &fehler))
            AskUser(fehler, mtError, mbOK);
        else
            StilEd->setText(QDir::toNativeSeparators(stilDatei_ = datei));
    });
    return w;
}

QWidget* TOvRtfWizForm::vorschauseite() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(12, 12, 12, 12);
    Vorschau = new QTextEdit(w);
    Vorschau->setReadOnly(true);
    // Wrapped lines would tear apart answers standing side by side, so long lines scroll instead.
    Vorschau->setLineWrapMode(QTextEdit::NoWrap);
    l->addWidget(Vorschau);
    return w;
}

void TOvRtfWizForm::SetFbgName(const QString& pfad) {
    // This just sets the name and updates the buttons; the style file beside it is read when the
    // start page is left.
    FbgNameEd->setText(pfad);
}

int TOvRtfWizForm::Seite() const {
    return Seiten->currentIndex();
}

TRtfSchrift& TOvRtfWizForm::schrift(int nr) {
    // The result refers into stil_, so assigning through it changes the settings at once. Numbers
    // outside 0 to 4 are drawn to the nearest end.
    TRtfSchrift* s[] = {&stil_.titel, &stil_.anrede, &stil_.frage, &stil_.items, &stil_.kommentar};
    return *s[std::clamp(nr, 0, 4)];
}

void TOvRtfWizForm::optionenZeigen() {
    // While zeigt_ is set optionenLesen returns at once. Otherwise a reading started halfway would
    // overwrite stil_ with values from controls not yet updated.
    zeigt_ = true;
    for (int i = 0; i < 5; ++i) {
        const TRtfSchrift& s = schrift(i);
        SchriftEd[i]->setText(s.name);
        faerben(FarbeLbl[i], s.farbe);
        GroesseLbl[i]->setText(SchriftBeschreibung(s));
    }
    // button() gives a null pointer for an unknown id, so the number is held between 1 and 4.
    SpaltenGruppe->button(std::clamp(stil_.spalten, 1, 4))->setChecked(true);
    KastenEd->setText(stil_.kasten);
    AusrichtungGruppe->button(stil_.tabulator ? 1 : 0)->setChecked(true);
    StilEd->setText(QDir::toNativeSeparators(stilDatei_));
    zeigt_ = false;
}

void TOvRtfWizForm::optionenLesen() {
    if (zeigt_)
        return;
    // checkedId() is -1 when no button is chosen; the lower bound turns this into one column.
    stil_.spalten = std::max(1, SpaltenGruppe->checkedId());
    stil_.kasten = KastenEd->text();
    stil_.tabulator = AusrichtungGruppe->checkedId() == 1;
    // An emptied field keeps the font's former name. Size, styles and colour are not read here, as
    // the page has no input for them: they change through the font dialog or a style file.
    for (int i = 0; i < 5; ++i)
        if (!SchriftEd[i]->text().trimmed().isEmpty())
            schrift(i).name = SchriftEd[i]->text().trimmed();
}

void TOvRtfWizForm::SchriftWaehlen(int nr) {
    // Must run before the dialog: optionenZeigen at the end refills all fields from stil_, and
    // entries not yet taken over would be lost.
    optionenLesen();
    TRtfSchrift& s = schrift(nr);
    QFont f(s.name);
    f.setPointSizeF(s.punkte);
    f.setBold(s.fett);
    f.setItalic(s.kursiv);
    f.setUnderline(s.unterstrichen);
    f.setStrikeOut(s.durchgestrichen);
    QFontDialog dlg(f, this);
    // 1 is the result of an accepted dialog. After cancelling, the font keeps its size and styles,
    // but names taken over above stay.
    if (RunModal(&dlg) != 1)
        return;
    // A QFont carries no colour, so s.farbe is left as it was.
    const QFont neu = dlg.selectedFont();
    s.name = neu.family();
    s.punkte = neu.pointSizeF();
    s.fett = neu.bold();
    s.kursiv = neu.italic();
    s.unterstrichen = neu.underline();
    s.durchgestrichen = neu.strikeOut();
    optionenZeigen();
}

bool TOvRtfWizForm::StilLesen(const QString& datei) {
    // Set before reading and kept even if the file is missing, so that Speichern later creates the
    // style file at this place.
    stilDatei_ = mitEndung(datei, QStringLiteral("stv"));
    QString fehler;
    const bool ok = StilDateiLesen(stilDatei_, stil_, &fehler);
    if (!ok)
        AskUser(QStringLiteral("Die Stilvorlage %1 konnte nicht ganz gelesen werden:\r\n%2")
                    .arg(QDir::toNativeSeparators(stilDatei_), fehler),
                mtError, mbOK);
    // Runs after a failure too: the lines before the bad one are already in stil_, and the page
    // must show what is now in force.
    optionenZeigen();
    return ok;
}

void TOvRtfWizForm::knoepfe() {
    // The buttons of the frame know nothing of the document, so the save button is set separately
    // afterwards.
    schritte_->KnoepfeStellen();
    speichernZeigen();
}

void TOvRtfWizForm::speichernZeigen() {
    // Saving is offered on the preview page and just when the document has paragraphs; after a
    // failed build it is empty and the button stays hidden.
    SpeichernBtn->setVisible(Seite() == 3 && !dokument_.Absaetze().isEmpty());
}

void TOvRtfWizForm::WeiterBtnClick() {
    schritte_->Weiter();
}

void TOvRtfWizForm::ZurueckBtnClick() {
    schritte_->Zurueck();
}

void TOvRtfWizForm::dokumentBauen() {
    QString fehler;
    // FragebogenAlsRtf leaves its target alone on failure. Without emptying it first, the preview
    // would go on showing the former document and offer it for saving.
    dokument_.Leeren();
    // The ending is set to "qdf" whatever was typed, so "d/a.txt" reads "d/a.qdf".
    if (!FragebogenAlsRtf(mitEndung(FbgNameEd->text(), QStringLiteral("qdf")), tf_, stil_, &dokument_, &fehler))
        AskUser(fehler, mtError, mbOK);
    dokument_.InTextDokument(Vorschau->document());
    // Shows the beginning of the form, not the place where the cursor was left.
    Vorschau->moveCursor(QTextCursor::Start);
    // The save button depends on dokument_, which has just changed, so it must be set again after
    // the build.
    knoepfe();
}

bool TOvRtfWizForm::Speichern(const QString& rtfDatei) {
    QString fehler;
    // The style goes first, and if it cannot be written no RTF file is written either. The reverse
    // does not hold: when the RTF file fails, the style file is already stored. An empty
    // stilDatei_ skips the style.
    if (!stilDatei_.isEmpty() && !StilDateiSchreiben(stilDatei_, stil_, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    if (!RtfSpeichern(dokument_, rtfDatei, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    return true;
}

void TOvRtfWizForm::SpeichernBtnClick() {
    // The suggested name is that of the questionnaire with the ending "rtf" in the same folder.
    const QString datei = PromptSaveFileName(this, QStringLiteral("Fragebogen als RTF speichern"),
                                             mitEndung(FbgNameEd->text(), QStringLiteral("rtf")),
                                             QStringLiteral("Rich Text (*.rtf)"));
    if (!datei.isEmpty())
        Speichern(datei);
}

void RtfExportStarten(QWidget* owner, const QString& surveyPath) {
    TOvRtfWizForm wiz(owner);
    // The survey is given by the caller, so the page for choosing one is switched off. The name
    // must still be set, because the style file, the document and the suggested RTF name are all
    // derived from it.
    wiz.SetDateiseite(false);
    wiz.SetFbgName(surveyPath);
    RunModal(&wiz);
}
