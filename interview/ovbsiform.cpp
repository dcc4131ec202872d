// The design window of the screen interview.
#include "interview/ovbsiform.h"

#include "common/base/prompt.h"
#include "common/controls/colorvalue.h"
#include "common/controls/pastellform.h"
#include "common/controls/zrmessagedlg.h"
#include "common/layoutdialogs/koppelraster.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/antwortform.h"
#include "interview/core/interviewfragen.h"
#include "main/design/builder/frageauslayout.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Lets the user shape the look of the screen interview beside a live preview. The constructor
// builds a control column with three pages; the preview's Panel1 is borrowed into VorschauPnl on
// the first show and given back on closing. StilAusFenster gathers the controls into a
// TBildschirmStil, StilInsFenster does the reverse, and SetneuerBogen hands the current state to
// the preview. The flags laden_ and spinsSetzen_ mark values set by code, so that they do not come
// back as user edits. Text and block dialogs change the survey tables, after which the preview is
// refreshed. Closing writes the style to the survey's configuration file once.
constexpr int kSteuerBreite = 250;

QPushButton* textKnopf(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setMinimumHeight(28);
    return b;
}

// The value is a step, not a size: StufenFaktor turns it into a factor and FaktorStufe turns a
// factor back. QSpinBox clamps values outside -5 to 10.
QSpinBox* stufenSpin(QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setRange(-5, 10);
    s->setValue(0);
    s->setFixedWidth(52);
    return s;
}

// unsichtbar adds only a tooltip; the field works the same either way.
QLineEdit* schriftEd(QWidget* parent, bool unsichtbar) {
    auto* e = new QLineEdit(QStringLiteral("Arial"), parent);
    if (unsichtbar)
        e->setToolTip(QStringLiteral("!! In der Vorschau ist diese Schriftwahl nicht sichtbar!!"));
    return e;
}

// QColor gives lightness as 0 to 255, so it is scaled to 240 first: 135 becomes 127 and gets white
// text, 136 becomes 128 and gets black.
QString leuchtText(const QColor& c) {
    // The caption in white on a dark colour (luminance below 128 of 240), else in black.
    return c.lightness() * 240 / 255 < 128 ? QStringLiteral("white") : QStringLiteral("black");
}

} // namespace

TOVBSIForm::TOVBSIForm(TTableForm* tf, TAntwortForm_s* vorschau, QWidget* parent)
    : QDialog(parent), tf_(tf), vorschau_(vorschau) {
    setObjectName(QStringLiteral("OVBSIForm"));
    setWindowTitle(QStringLiteral("Bildschirm-Interview gestalten"));
    // The preview lays the interview page out in whatever room it gets: the window's minimum is what
    // its controls need, so that it fits small screens.
    resize(1024, 730);
    // Start of the recently used fonts, shown at the top of the font list; SchriftWaehlen moves
    // each choice to the front.
    lrufonts = {QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Trebuchet MS")};

    VorschauPnl = new QWidget(this);
    VorschauPnl->setObjectName(QStringLiteral("VorschauPnl"));
    auto* steuer = new QWidget(this);
    steuer->setObjectName(QStringLiteral("SteuerPnl"));
    steuer->setFixedWidth(kSteuerBreite);
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    haupt->setSpacing(6);
    haupt->addWidget(VorschauPnl, 1);
    haupt->addWidget(steuer);

    auto* sl = new QVBoxLayout(steuer);
    sl->setContentsMargins(0, 0, 0, 0);
    TabSet1 = new QTabBar(steuer);
    TabSet1->addTab(QStringLiteral("Texte"));
    TabSet1->addTab(QStringLiteral("Seite"));
    TabSet1->addTab(QStringLiteral("Schrift"));
    TabSet1->setToolTip(QStringLiteral("Hier die gewünschte Seite auswählen"));
    TabSet1->setExpanding(true);
    Seiten = new QStackedWidget(steuer);
    sl->addWidget(TabSet1);
    sl->addWidget(Seiten, 1);
    // The tab index is used directly as the page index, so pages must be added to Seiten in the
    // same order as the tabs.
    connect(TabSet1, &QTabBar::currentChanged, Seiten, &QStackedWidget::setCurrentIndex);

    // Page "Texte".
    auto* texte = new QWidget(Seiten);
    auto* tl = new QVBoxLayout(texte);
    auto* erg = new QGroupBox(QStringLiteral("Ergänzende Texte"), texte);
    auto* el = new QVBoxLayout(erg);
    TitelBtn = textKnopf(QStringLiteral("Hauptüberschrift"), erg);
    AnredeBtn = textKnopf(QStringLiteral("Anredetext"), erg);
    AbschlussBtn = textKnopf(QStringLiteral("Abschlusstext"), erg);
    KommentarBtn = textKnopf(QStringLiteral("Zwischentexte"), erg);
    for (QPushButton* b : {TitelBtn, AnredeBtn, AbschlussBtn, KommentarBtn})
        el->addWidget(b);
    tl->addWidget(erg);
    tl->addStretch(1);
    Seiten->addWidget(texte);

    // Page "Seite".
    auto* seite = new QWidget(Seiten);
    auto* pl = new QVBoxLayout(seite);
    auto* masse = new QGroupBox(QStringLiteral("Fenstermaße"), seite);
    auto* ml = new QGridLayout(masse);
    // A button group is exclusive by default, so checking one width releases the previous one.
    auto* breiten = new QButtonGroup(this);
    const QList<QPair<QString, int>> klassen{{QStringLiteral("800x600"), 800},
                                             {QStringLiteral("1024x768"), 1024},
                                             {QStringLiteral("1200x900"), 1200},
                                             {QStringLiteral("1400x1080"), 1400},
                                             {QStringLiteral("1600x1200"), 1600}};
    for (int i = 0; i < klassen.size(); ++i) {
        auto* b = new QPushButton(klassen[i].first, masse);
        b->setCheckable(true);
        // The width in pixels travels with the button; StilAusFenster and StilInsFenster read it
        // from here, not from the caption.
        b->setProperty("tag", klassen[i].second);
        breiten->addButton(b);
        // Two buttons per row: index 3 lands in row 1, column 1, and the fifth button stands alone
        // in row 2.
        ml->addWidget(b, i / 2, i % 2);
        BreitenBtns << b;
        connect(b, &QPushButton::clicked, this, [this, b] {
            // The preview gets the width first, because SetneuerBogen takes the width from the
            // preview rather than from the buttons.
            vorschau_->SetBildBreite(b->property("tag").toInt());
            SetneuerBogen();
        });
    }
    BreitenBtns.first()->setChecked(true);
    pl->addWidget(masse);
    auto* bloecke = new QGroupBox(QStringLiteral("Blockbildung"), seite);
    auto* bl = new QVBoxLayout(bloecke);
    KopplungsBtn = textKnopf(QStringLiteral("Blocken"), bloecke);
    bl->addWidget(KopplungsBtn);
    pl->addWidget(bloecke);
    auto* skalen = new QGroupBox(QStringLiteral("Skalen"), seite);
    auto* kl = new QGridLayout(skalen);
    SkalenDarstellBtn = textKnopf(QStringLiteral("Reihenfolge"), skalen);
    KeineAngabeCbx = new QCheckBox(QStringLiteral("keine Angabe"), skalen);
    KaEd = new QLineEdit(QStringLiteral("k.A."), skalen);
    KaEd->setEnabled(false);
    kl->addWidget(SkalenDarstellBtn, 0, 0, 1, 2);
    kl->addWidget(KeineAngabeCbx, 1, 0);
    kl->addWidget(KaEd, 1, 1);
    pl->addWidget(skalen);
    auto* sonst = new QGroupBox(QStringLiteral("Sonstiges"), seite);
    auto* ol = new QVBoxLayout(sonst);
    NummernCbx = new QCheckBox(QStringLiteral("Nummern unsichtbar"), sonst);
    CodeHinzuCbx = new QCheckBox(QStringLiteral("Codierung zeigen"), sonst);
    ol->addWidget(NummernCbx);
    ol->addWidget(CodeHinzuCbx);
    pl->addWidget(sonst);
    pl->addStretch(1);
    Seiten->addWidget(seite);

    // Page "Schrift".
    auto* schrift = new QWidget(Seiten);
    auto* fl = new QVBoxLayout(schrift);
    fl->setSpacing(4);
    // The caption is more than a label: FarbeWaehlen compares it with "Text" to tell a text colour
    // from a background colour.
    auto farbPnl = [this](const QString& text, QWidget* parent) {
        auto* p = new QPushButton(text, parent);
        p->setFixedSize(36, 24);
        p->setFlat(true);
        connect(p, &QPushButton::clicked, this, [this, p] { FarbeWaehlen(p); });
        return p;
    };
    // Builds one font group and returns it with its grid, so the caller can add colour buttons in
    // row 1 beside the spin box. tag is the key that fontEd maps to the edit field. A null spin
    // leaves the group without a size control.
    auto gruppe = [&](const QString& titel, int tag, QLineEdit*& ed, QSpinBox** spin, bool unsichtbar) {
        auto* g = new QGroupBox(titel, schrift);
        auto* gl = new QGridLayout(g);
        gl->setContentsMargins(6, 2, 6, 4);
        gl->setVerticalSpacing(2);
        auto* fb = new QPushButton(QStringLiteral("A"), g);
        fb->setFixedSize(26, 24);
        fb->setProperty("tag", tag);
        fb->setToolTip(QStringLiteral("Schrift wählen"));
        fb->setFocusPolicy(Qt::TabFocus); // a click leaves the open font list its focus, and closes it
        ed = schriftEd(g, unsichtbar);
        ed->setProperty("tag", tag);
        gl->addWidget(fb, 0, 0);
        gl->addWidget(ed, 0, 1, 1, 3);
        connect(fb, &QPushButton::clicked, this, [this, fb, tag] { fontListeZeigen(fb, tag); });
        // textEdited fires for typing but not for setText, so loading a style does not refresh the
        // preview once per field.
        connect(ed, &QLineEdit::textEdited, this, [this] { SetneuerBogen(); });
        if (spin) {
            *spin = stufenSpin(g);
            gl->addWidget(*spin, 1, 0, 1, 1);
        }
        fl->addWidget(g);
        return std::pair{g, gl};
    };
    {
        auto [g, gl] = gruppe(QStringLiteral("Items"), 8, ItemsHeadFontEd, &ItemHeadSpin, true);
        KoppelItemsPnl = g;
        ItemsHeadFontColorPnl = farbPnl(QStringLiteral("Text"), g);
        gl->addWidget(ItemsHeadFontColorPnl, 1, 1);
        // Hidden until the preview reports a height above 0 through KoppelPanelHoehe.
        g->hide();
    }
    {
        auto [g, gl] = gruppe(QStringLiteral("Items"), 6, ItemsFontEd, &ItemSpin, true);
        ItemsColorPnl = farbPnl(QStringLiteral("BG"), g);
        ItemsFontColorPnl = farbPnl(QStringLiteral("Text"), g);
        ChkColorPnl = farbPnl(QStringLiteral("X"), g);
        gl->addWidget(ItemsColorPnl, 1, 1);
        gl->addWidget(ItemsFontColorPnl, 1, 2);
        gl->addWidget(ChkColorPnl, 1, 3);
    }
    // The main heading has no spin box; its size step is kept in headingsize_ so that it survives
    // loading and saving.
    gruppe(QStringLiteral("Überschrift"), 1, HeadFontEd, nullptr, false);
    gruppe(QStringLiteral("Anrede"), 2, AnleitFontEd, &AnredeSpin, true);
    {
        auto [g, gl] = gruppe(QStringLiteral("Fragen"), 4, FrageFontEd, &FrageSpin, false);
        FrageColorPnl = farbPnl(QStringLiteral("BG"), g);
        FrageFontColorPnl = farbPnl(QStringLiteral("Text"), g);
        gl->addWidget(FrageColorPnl, 1, 1);
        gl->addWidget(FrageFontColorPnl, 1, 2);
    }
    {
        auto [g, gl] = gruppe(QStringLiteral("Zw.-texte 2 (hinter Frage)"), 5, HinterFrageFontEd, &HinterFrageSpin, true);
        HinterFrageColorPnl = farbPnl(QStringLiteral("BG"), g);
        HinterFrageFontColorPnl = farbPnl(QStringLiteral("Text"), g);
        gl->addWidget(HinterFrageColorPnl, 1, 1);
        gl->addWidget(HinterFrageFontColorPnl, 1, 2);
    }
    {
        auto [g, gl] = gruppe(QStringLiteral("Zwischentexte 1 (vor Frage)"), 3, VorFrageFontEd, &VorFrageSpin, false);
        VorFrageColorPnl = farbPnl(QStringLiteral("BG"), g);
        VorFrageFontColorPnl = farbPnl(QStringLiteral("Text"), g);
        gl->addWidget(VorFrageColorPnl, 1, 1);
        gl->addWidget(VorFrageFontColorPnl, 1, 2);
    }
    fl->addStretch(1);
    Seiten->addWidget(schrift);
    // These tags are the preview's size tags and differ from the font tags above: the question is
    // 1 here but 4 in fontEd. Tag 4 here is the heading, which has no spin box; SetSizeSpin uses
    // the same numbers.
    const QList<QPair<QSpinBox*, int>> spins{{FrageSpin, 1}, {ItemSpin, 2}, {AnredeSpin, 3},
                                             {VorFrageSpin, 5}, {HinterFrageSpin, 6}, {ItemHeadSpin, 8}};
    for (const auto& [spin, tag] : spins)
        connect(spin, &QSpinBox::valueChanged, this, [this, tag = tag](int v) { spinGeaendert(tag, v); });

    // A child of the dialog itself and not of a page, so it can lie over the whole control column
    // when fontListeZeigen places it.
    FontListe = new QListWidget(this);
    FontListe->hide();
    FontListe->installEventFilter(this); // leaving the list closes it
    // The dashed line between recent and installed fonts is an ordinary item, so a click on it has
    // to be ignored here.
    connect(FontListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->text().startsWith(QLatin1String("----")))
            return;
        SchriftWaehlen(fontTag_, item->text());
    });

    // The style and the window's buttons on every page.
    auto* stilGruppe = new QGroupBox(QStringLiteral("Stilvorlage"), steuer);
    auto* stl = new QHBoxLayout(stilGruppe);
    StileEd = new QLineEdit(stilGruppe);
    StileEd->setReadOnly(true);
    SaveStilBtn = new QPushButton(QStringLiteral("..."), stilGruppe);
    SaveStilBtn->setToolTip(
        QStringLiteral("Die Einstellungen in \"Seite\" und \"Schrift\" als Stilvorlage für diesen Fragebogen sichern"));
    OpenStileBtn = new QPushButton(QStringLiteral("..."), stilGruppe);
    OpenStileBtn->setToolTip(QStringLiteral("Eine Stilvorlage laden"));
    for (QPushButton* b : {SaveStilBtn, OpenStileBtn})
        b->setFixedWidth(30);
    stl->addWidget(StileEd, 1);
    stl->addWidget(SaveStilBtn);
    stl->addWidget(OpenStileBtn);
    sl->addWidget(stilGruppe);
    auto* knoepfe = new QHBoxLayout;
    HelpBtn = textKnopf(QStringLiteral("Hilfe"), steuer);
    EndeBtn = textKnopf(QStringLiteral("Zurück"), steuer);
    EndeBtn->setDefault(true);
    knoepfe->addWidget(HelpBtn);
    knoepfe->addStretch(1);
    knoepfe->addWidget(EndeBtn);
    sl->addLayout(knoepfe);

    connect(TitelBtn, &QPushButton::clicked, this, &TOVBSIForm::TitelBtnClick);
    connect(AnredeBtn, &QPushButton::clicked, this, &TOVBSIForm::AnredeBtnClick);
    connect(AbschlussBtn, &QPushButton::clicked, this, &TOVBSIForm::AbschlussBtnClick);
    connect(KommentarBtn, &QPushButton::clicked, this, [this] { KommentarBtnClick(1); });
    connect(KopplungsBtn, &QPushButton::clicked, this, &TOVBSIForm::KopplungsBtnClick);
    connect(SkalenDarstellBtn, &QPushButton::clicked, this, &TOVBSIForm::SkalenDarstellBtnClick);
    // clicked comes only from the user, not from setChecked, so StilInsFenster has to set the
    // enabled state of KaEd itself.
    connect(KeineAngabeCbx, &QCheckBox::clicked, this, [this] {
        KaEd->setEnabled(KeineAngabeCbx->isChecked());
        SetneuerBogen();
    });
    connect(KaEd, &QLineEdit::returnPressed, this, &TOVBSIForm::SetneuerBogen);
    connect(NummernCbx, &QCheckBox::clicked, this, &TOVBSIForm::SetneuerBogen);
    // toggled also fires when code sets the box, hence the check of laden_: loading a style must
    // not write the value back. A change by the user goes to the configuration file at once.
    connect(CodeHinzuCbx, &QCheckBox::toggled, this, [this](bool ein) {
        if (tf_ && !laden_)
            StilWertSchreiben(tf_->GetConfigName(), QStringLiteral("ShowCoding"), ein ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
        SetneuerBogen();
    });
    connect(SaveStilBtn, &QPushButton::clicked, this, &TOVBSIForm::SaveStilBtnClick);
    connect(OpenStileBtn, &QPushButton::clicked, this, &TOVBSIForm::OpenStileBtnClick);
    connect(EndeBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(89); });
    HilfeThemaSetzen(this, 89);

    // Must come after all controls exist, since it writes to them. It also gives the colour
    // buttons their first stored value; without one farbeVon would return 0, which is black.
    StilInsFenster(TBildschirmStil::DesignVorgabe());
    // Clicks in the preview open the same dialogs as the buttons, and size changes made there come
    // back through SetSizeSpin.
    if (vorschau_) {
        vorschau_->SetSpins = [this](int tag, double f) { SetSizeSpin(tag, f); };
        vorschau_->TitelKlick = [this] { TitelBtnClick(); };
        vorschau_->AnredeKlick = [this] { AnredeBtnClick(); };
        vorschau_->KoppelPanelHoehe = [this](int h) { KoppelItemsPnl->setVisible(h > 0); };
        vorschau_->FrageBearbeiten = [this](int nr) {
            if (!tf_)
                return;
            FrageAusLayoutBearbeiten(this, *tf_, nr);
            // The preview works on questions it has already read, so they are read again before
            // the page is drawn. The style is unchanged and need not be set again.
            vorschau_->Interview().FragenNeuLesen();
            vorschau_->RefreshAktSeite();
        };
        vorschau_->KommentarBearbeiten = [this](int nr) { KommentarBtnClick(nr); };
    }
    if (tf_)
        HeaderEd = tf_->GetInfo(QStringLiteral("header"));
}

// Covers a window destroyed without done: Panel1 would otherwise be deleted along with
// VorschauPnl, its parent at that time.
TOVBSIForm::~TOVBSIForm() {
    vorschauZurueck();
}

void TOVBSIForm::vorschauZurueck() {
    // The parent check makes a second call harmless; done and the destructor both come here.
    if (vorschau_ && vorschau_->Panel1->parentWidget() != vorschau_) {
        vorschau_->Panel1->setParent(vorschau_);
        vorschau_->Panel1->setGeometry(vorschau_->rect());
    }
}

// ------------------------------------------------------------------------------------------ style

void TOVBSIForm::farbeSetzen(QPushButton* panel, quint32 rgb) {
    // rgb is 00RRGGBB without alpha. The top byte is set so that QColor gets an opaque colour.
    const QColor c = QColor::fromRgb(QRgb(rgb | 0xFF000000u));
    // The property is the stored value that farbeVon reads; the style sheet only shows it.
    panel->setProperty("farbe", rgb);
    panel->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid #808080; }")
                             .arg(c.name(), leuchtText(c)));
}

quint32 TOVBSIForm::farbeVon(const QPushButton* panel) const {
    return panel->property("farbe").toUInt();
}

// Maps a font tag to its field. There is no tag 7; unknown tags give null, which the caller must
// check.
QLineEdit* TOVBSIForm::fontEd(int tag) const {
    switch (tag) {
    case 1: return HeadFontEd;
    case 2: return AnleitFontEd;
    case 3: return VorFrageFontEd;
    case 4: return FrageFontEd;
    case 5: return HinterFrageFontEd;
    case 6: return ItemsFontEd;
    case 8: return ItemsHeadFontEd;
    default: return nullptr;
    }
}

// Reads the controls without changing them. Two values are provisional: SetneuerBogen replaces the
// address size and the width with those of the preview before handing the style on.
TBildschirmStil TOVBSIForm::StilAusFenster() const {
    TBildschirmStil s;
    s.BsiAdressSize = StufenFaktor(AnredeSpin->value());
    s.Width = vorschau_ ? vorschau_->BildBreite() : 800;
    // The checked button overrides the starting value from the preview, or 800 when there is no
    // preview.
    for (QPushButton* b : BreitenBtns)
        if (b->isChecked())
            s.Width = b->property("tag").toInt();
    s.Questionsize = FrageSpin->value();
    s.Addresssize = AnredeSpin->value();
    s.Itemsize = ItemSpin->value();
    s.ItemHeadsize = ItemHeadSpin->value();
    s.BeforeQuestsize = VorFrageSpin->value();
    s.AfterQuestsize = HinterFrageSpin->value();
    s.Headingsize = headingsize_;
    s.QuestionBgColor = farbeVon(FrageColorPnl);
    s.BeforeQuestBgColor = farbeVon(VorFrageColorPnl);
    s.AfterQuestBgColor = farbeVon(HinterFrageColorPnl);
    s.ItemBgColor = farbeVon(ItemsColorPnl);
    s.CheckColor = farbeVon(ChkColorPnl);
    s.ItemfontColor = farbeVon(ItemsFontColorPnl);
    s.ItemHeadfontColor = farbeVon(ItemsHeadFontColorPnl);
    s.AfterQuestfontColor = farbeVon(HinterFrageFontColorPnl);
    s.QuestionfontColor = farbeVon(FrageFontColorPnl);
    s.BeforeQuestfontColor = farbeVon(VorFrageFontColorPnl);
    // True means that the numbers are hidden, since the box is the one that makes them invisible.
    s.Numbers = NummernCbx->isChecked();
    s.ShowCoding = CodeHinzuCbx->isChecked();
    // A blank name becomes Arial, so the style does not carry an empty font. The test ignores
    // spaces around the name, but a filled field is passed on as typed.
    auto name = [](const QLineEdit* e) { return e->text().trimmed().isEmpty() ? QStringLiteral("Arial") : e->text(); };
    s.Headfont = name(HeadFontEd);
    s.Addressfont = name(AnleitFontEd);
    s.AfterQuestfont = name(HinterFrageFontEd);
    s.Questionfont = name(FrageFontEd);
    s.Itemsfont = name(ItemsFontEd);
    s.ItemsHeadfont = name(ItemsHeadFontEd);
    s.BeforeQuestfont = name(VorFrageFontEd);
    s.noAnswer = KeineAngabeCbx->isChecked();
    s.noAnswerText = KaEd->text();
    return s;
}

void TOVBSIForm::StilInsFenster(const TBildschirmStil& s) {
    // Setting the controls emits signals. While laden_ is set, SetneuerBogen and spinGeaendert
    // return at once and the coding box writes nothing, so a half-filled window does not reach the
    // preview.
    laden_ = true;
    for (QPushButton* b : BreitenBtns)
        if (b->property("tag").toInt() == s.Width)
            b->setChecked(true);
    spinsSetzen_ = true;
    AnredeSpin->setValue(s.Addresssize);
    FrageSpin->setValue(s.Questionsize);
    ItemSpin->setValue(s.Itemsize);
    ItemHeadSpin->setValue(s.ItemHeadsize);
    VorFrageSpin->setValue(s.BeforeQuestsize);
    HinterFrageSpin->setValue(s.AfterQuestsize);
    spinsSetzen_ = false;
    headingsize_ = s.Headingsize;
    farbeSetzen(FrageColorPnl, s.QuestionBgColor);
    farbeSetzen(VorFrageColorPnl, s.BeforeQuestBgColor);
    farbeSetzen(HinterFrageColorPnl, s.AfterQuestBgColor);
    farbeSetzen(ItemsColorPnl, s.ItemBgColor);
    farbeSetzen(ChkColorPnl, s.CheckColor);
    farbeSetzen(ItemsFontColorPnl, s.ItemfontColor);
    farbeSetzen(ItemsHeadFontColorPnl, s.ItemHeadfontColor);
    farbeSetzen(HinterFrageFontColorPnl, s.AfterQuestfontColor);
    farbeSetzen(FrageFontColorPnl, s.QuestionfontColor);
    farbeSetzen(VorFrageFontColorPnl, s.BeforeQuestfontColor);
    NummernCbx->setChecked(s.Numbers);
    CodeHinzuCbx->setChecked(s.ShowCoding);
    HeadFontEd->setText(s.Headfont);
    AnleitFontEd->setText(s.Addressfont);
    HinterFrageFontEd->setText(s.AfterQuestfont);
    FrageFontEd->setText(s.Questionfont);
    ItemsFontEd->setText(s.Itemsfont);
    ItemsHeadFontEd->setText(s.ItemsHeadfont);
    VorFrageFontEd->setText(s.BeforeQuestfont);
    KeineAngabeCbx->setChecked(s.noAnswer);
    KaEd->setText(s.noAnswerText);
    KaEd->setEnabled(s.noAnswer);
    laden_ = false;
}

// The survey's own configuration file is loaded with the htmlstyle setting as an extra input;
// another style file is read over the design defaults.
void TOVBSIForm::LoadStil(const QString& datei) {
    QString fehler;
    const bool cfg = tf_ && datei == tf_->GetConfigName();
    const TBildschirmStil s = cfg ? StilFuerDesignLaden(datei, Settings().htmlstyle, nullptr, &fehler)
                                  : StilLesen(datei, TBildschirmStil::DesignVorgabe());
    // Controls first, then the width, then the refresh: SetneuerBogen builds the style from the
    // controls and takes the width from the preview.
    StilInsFenster(s);
    if (vorschau_ && s.Width > 0)
        vorschau_->SetBildBreite(s.Width);
    // Cuts only the last suffix: "a.b.sts" is shown as "a.b".
    StileEd->setText(QFileInfo(datei).completeBaseName());
    SetneuerBogen();
}

// Returns false after telling the user about a failed write, so callers need no message of their
// own. Because it processes pending events, other handlers can run before the controls are read.
bool TOVBSIForm::SaveStil(const QString& datei) {
    QApplication::processEvents(); // an edit in progress is taken over
    QString fehler;
    if (StilSchreiben(datei, StilAusFenster(), &fehler))
        return true;
    // either answer changes nothing
    ZRMessageDlg(QStringLiteral("Beim Sichern der Stildatei trat ein Fehler auf!\r\n%1").arg(fehler), mtError,
                 mbOKCancel, 0, QStringLiteral("Dateifehler"));
    return false;
}

// The one way from the controls to the preview: collect the style, correct two values, set it and
// redraw the current page. Does nothing without a preview or while a style is being loaded.
void TOVBSIForm::SetneuerBogen() {
    if (!vorschau_ || laden_)
        return;
    TBildschirmStil s = StilAusFenster();
    // The preview's width wins if it is above 0; otherwise the width from the buttons stays.
    s.Width = vorschau_->BildBreite() > 0 ? vorschau_->BildBreite() : s.Width;
    // Takes the factor the preview holds, not one rebuilt from the whole-number step of the spin
    // box.
    s.BsiAdressSize = vorschau_->fAnredeFontSize;
    vorschau_->StilSetzen(s);
    vorschau_->RefreshAktSeite();
}

// Called by the preview when a size changes there. spinsSetzen_ stops the spin boxes from sending
// the same change back through spinGeaendert.
void TOVBSIForm::SetSizeSpin(int tag, double faktor) {
    spinsSetzen_ = true;
    const int stufe = FaktorStufe(faktor);
    switch (tag) {
    case 1: FrageSpin->setValue(stufe); break;
    case 2: ItemSpin->setValue(stufe); break;
    case 3: AnredeSpin->setValue(stufe); break;
    // Without a spin box for the heading, the step is only remembered for StilAusFenster.
    case 4: headingsize_ = stufe; break;
    case 5: VorFrageSpin->setValue(stufe); break;
    case 6: HinterFrageSpin->setValue(stufe); break;
    case 8: ItemHeadSpin->setValue(stufe); break;
    default: break;
    }
    spinsSetzen_ = false;
}

void TOVBSIForm::spinGeaendert(int tag, int stufe) {
    if (spinsSetzen_ || laden_ || !vorschau_)
        return;
    // The size goes to the preview before the refresh, because SetneuerBogen reads the address
    // size back from the preview.
    vorschau_->changeFontSize(tag, StufenFaktor(stufe));
    SetneuerBogen();
}

void TOVBSIForm::fontListeZeigen(QPushButton* knopf, int tag) {
    // A second click on a font button closes the open list, whichever group it was opened for.
    if (FontListe->isVisible()) {
        FontListe->hide();
        return;
    }
    // Remembered for the later click in the list, which has to know which field gets the font.
    fontTag_ = tag;
    FontListe->clear();
    FontListe->addItems(lrufonts);
    FontListe->addItem(QStringLiteral("-------------"));
    FontListe->addItems(QFontDatabase::families());
    const QPoint p = knopf->mapTo(this, QPoint(0, 0));
    const int links = width() - kSteuerBreite + 2;
    // Uses the room below the button, at most 300 and at least 60: in a window 730 high, a button
    // at y 500 leaves 730 - 521 - 5 = 204, while one at y 100 gets the full 300.
    const int hoehe = std::min(300, height() - (p.y() + 21) - 5);
    FontListe->setGeometry(links, p.y() + 21, kSteuerBreite - 8, std::max(60, hoehe));
    FontListe->show();
    FontListe->raise();
    // The list needs the focus, as losing it is what makes eventFilter close it.
    FontListe->setFocus();
}

bool TOVBSIForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FontListe && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus, but the list stays
        // open then. The event is passed on in either case.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            FontListe->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void TOVBSIForm::SchriftWaehlen(int tag, const QString& name) {
    const QString n = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name;
    // Removing the name before adding it in front keeps each font in the list once. The list holds
    // six names, so a seventh pushes out the one used longest ago.
    lrufonts.removeAll(n);
    lrufonts.prepend(n);
    while (lrufonts.size() > 6)
        lrufonts.removeLast();
    // setText does not emit textEdited, so the refresh at the end has to be called explicitly.
    if (QLineEdit* e = fontEd(tag))
        e->setText(n);
    FontListe->hide();
    SetneuerBogen();
}

void TOVBSIForm::FarbeWaehlen(QPushButton* panel) {
    TPastellForm dlg(this);
    if (tf_)
        dlg.Ordner = tf_->GetFragebogenOrdner();
    // The caption decides both the dialog's heading and the argument of SetSatt.
    const bool text = panel->text() == QLatin1String("Text");
    dlg.SetUserColors(true);
    dlg.SetSatt(text);
    dlg.SetHeader(text ? QStringLiteral("Textfarbe wählen")
                       : panel == ChkColorPnl ? QStringLiteral("Farbe der Ankreuzfelder wählen")
                                              : QStringLiteral("Hintergrundfarbe für Text wählen"));
    // The dialog keeps 00BBGGRR values; the panels RRGGBB.
    const quint32 rgb = farbeVon(panel);
    dlg.SetPastellColor(QColorToTColor(QColor::fromRgb(QRgb(rgb | 0xFF000000u))));
    if (RunModal(&dlg) != 1)
        return;
    // rgb() carries an alpha byte; the mask removes it so that the stored value keeps the 00RRGGBB
    // form. Any result other than 1 has left the panel untouched.
    farbeSetzen(panel, TColorToQColor(dlg.pastellColor).rgb() & 0xFFFFFF);
    SetneuerBogen();
}

// ------------------------------------------------------------------------------------------ texts

void TOVBSIForm::TitelBtnClick() {
    if (tf_ && HauptueberschriftBearbeiten(this, *tf_, &HeaderEd)) {
        // A new heading needs the preview prepared again; the current style is applied after that.
        if (vorschau_)
            vorschau_->vorbereiten();
        SetneuerBogen();
    }
}

void TOVBSIForm::AnredeBtnClick() {
    if (tf_ && AnredetextBearbeiten(this, *tf_))
        SetneuerBogen();
}

void TOVBSIForm::AbschlussBtnClick() {
    if (tf_ && AbschlusstextBearbeiten(this, *tf_))
        SetneuerBogen();
}

// The button passes 1, a click in the preview its question number; values below 1 are raised to 1.
void TOVBSIForm::KommentarBtnClick(int startFrage) {
    // Without the picture area and without the section heading.
    if (tf_ && ZwischentexteBearbeiten(this, *tf_, std::max(1, startFrage), false, false) && vorschau_) {
        // The changed texts must be read in again before the refresh, or the page would be drawn
        // from the old questions.
        vorschau_->Interview().FragenNeuLesen();
        SetneuerBogen();
    }
}

void TOVBSIForm::SkalenDarstellBtnClick() {
    if (tf_ && SkalenDarstellungBearbeiten(this, *tf_) && vorschau_) {
        vorschau_->Interview().FragenNeuLesen();
        SetneuerBogen();
    }
}

// Collects fragments, types, blocks and widths for the dialog as lists, and stores them only if it
// ends with 1. The survey tables are then read again before the preview, which depends on them.
void TOVBSIForm::KopplungsBtnClick() {
    if (!tf_)
        return;
    // Free texts and numbers keep their width in "MinSkala", scales in "MinWert": the dialog shows
    // the value it stores.
    const QString koppelTypen = QStringLiteral("sfm");
    TKoppelListen l = FragenBlockenListen(*tf_, TBlockVariante{koppelTypen, false});
    TInterviewFragen fragen;
    fragen.Lesen(tf_->FragenDB(), tf_->FrageAnzahl());
    QStringList typen, breiten;
    // Questions are numbered from 1, so the loop includes Anzahl().
    for (int nr = 1; nr <= fragen.Anzahl(); ++nr) {
        const TInterviewFrage* f = fragen.Frage(nr);
        const bool textOderZahl = f->typ == QLatin1Char('f') || f->typ == QLatin1Char('m');
        // Type m is entered as "m1"; other types get their item count, so type s with 5 items
        // gives "s5".
        typen << (f->typ == QLatin1Char('m') ? QStringLiteral("m1") : QString(f->typ) + QString::number(f->itemCount));
        // Types f and m take minSkala if it is above 0. Others round minWert, so 2.6 gives 3; a
        // value at or below -1e300 counts as not set. The fallback is 1 in both cases.
        breiten << QString::number(textOderZahl ? (f->minSkala > 0 ? f->minSkala : 1)
                                                : (f->minWert > -1e300 ? int(std::lround(f->minWert)) : 1));
    }
    const QString itemcols = TIniFile(tf_->GetConfigName()).readString(QStringLiteral("Formoptions"),
                                                                       QStringLiteral("itemcols"));
    l.typen = typen.join(QLatin1Char('|'));
    // Widths in the configuration file take precedence over those from the questions. They are
    // separated by semicolons there, so "3;1;2" becomes "3|1|2".
    l.breiten = itemcols.isEmpty() ? breiten.join(QLatin1Char('|')) : QString(itemcols).replace(QLatin1Char(';'), QLatin1Char('|'));
    // Drops empty entries at the end: "3|1||" becomes "3|1". Empty ones in the middle stay, since
    // position ties a width to its question.
    while (l.breiten.endsWith(QLatin1Char('|')))
        l.breiten.chop(1);
    tf_->SetKoppelTypen(koppelTypen);
    TKoppelFragenDlg dlg(this);
    dlg.SetKoppelTypen(koppelTypen);
    dlg.SetFragStr(l.fragen);
    dlg.SetTypStr(l.typen);
    dlg.SetKoppelStr(l.bloecke);
    dlg.Setspbrstr(l.breiten);
    dlg.SetFrSpaltenbreite(FrageSpaltenbreite);
    dlg.SetFrSpalte(FrageSpalte);
    // Leaves 120 pixels of the page beside the question column: at most 904 for a width of 1024,
    // and 680 without a preview.
    dlg.SetMaxFrSpalte((vorschau_ ? vorschau_->BildBreite() : 800) - 120);
    PlaceOverOwner(&dlg, this);
    if (RunModal(&dlg) != 1)
        return;
    QString fehler;
    if (!FragenBlockenSpeichern(*tf_, dlg.KoppelStr(), dlg.spbrstr(), koppelTypen, &fehler, QStringLiteral("fm"))) {
        AskUser(QStringLiteral("Die Frageblöcke konnten nicht gespeichert werden!\r\n%1").arg(fehler), mtError, mbOK);
        return;
    }
    // Taken over only after the blocks were stored, so a failed save leaves the old column values
    // in place.
    FrageSpaltenbreite = dlg.FrSpaltenbreite();
    FrageSpalte = dlg.FrSpalte();
    tf_->SetInfoInt(QStringLiteral("colwidth"), FrageSpaltenbreite);
    tf_->FragenEinlesen(false);
    if (vorschau_) {
        vorschau_->Interview().FragenNeuLesen();
        SetneuerBogen();
    }
}

// ------------------------------------------------------------------------------------------ style files

void TOVBSIForm::SaveStilBtnClick() {
    // The folder and the name are joined as they stand, so DataFolder has to bring its own
    // separator at the end.
    const QString vorschlag = Settings().DataFolder + (tf_ ? QFileInfo(tf_->GetFragebogenDateiName()).completeBaseName()
                                                           : QStringLiteral("stil")) +
                              QStringLiteral(".sts");
    QString datei = PromptSaveFileName(this, QStringLiteral("Stildatei für Online-Formular speichern"), vorschlag,
                                       QStringLiteral("Stildatei (*.sts *.stw)"));
    if (datei.isEmpty())
        return;
    // Only a name without a suffix gets .sts; a chosen "stil.stw" keeps its ending.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".sts");
    // The survey's own configuration is saved before the style file. If that fails, the style file
    // is not written.
    if (tf_ && !SaveStil(tf_->GetConfigName()))
        return;
    // The shown style name changes only when the file was really written.
    if (SaveStil(datei))
        StileEd->setText(QFileInfo(datei).completeBaseName());
}

void TOVBSIForm::OpenStileBtnClick() {
    // In the nmCd mode the dialog opens in the program folder, otherwise in the data folder.
    const QString ordner = Settings().WorkingMode == nmCd ? QCoreApplication::applicationDirPath() : Settings().DataFolder;
    const QString datei = PromptOpenFileName(this, QStringLiteral("Stildatei für Online-Formular wählen"), ordner,
                                             QStringLiteral("Stildatei (*.sts *.stw)"));
    if (!datei.isEmpty())
        LoadStil(datei);
}

// ------------------------------------------------------------------------------------------ preview

void TOVBSIForm::VorschauStarten() {
    // Runs once per window and only with both a preview and survey tables.
    if (!vorschau_ || !tf_ || !juststarted)
        return;
    // Cleared before the work starts, so another show event cannot start the preview a second
    // time.
    juststarted = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vorschau_->SetSimulation(true);
    // The preview gets the size of the host area before vorbereiten, so that the page is prepared
    // for the room it will have.
    vorschau_->resize(VorschauPnl->size());
    vorschau_->Panel1->setParent(VorschauPnl);
    vorschau_->Panel1->setGeometry(VorschauPnl->rect());
    // Changing the parent hides a widget in Qt, so the panel has to be shown again.
    vorschau_->Panel1->show();
    const bool ok = vorschau_->vorbereiten();
    QApplication::restoreOverrideCursor();
    // The style is loaded after the page has been prepared, since LoadStil ends with a refresh of
    // the current page.
    if (ok)
        LoadStil(tf_->GetConfigName());
}

void TOVBSIForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The preview's own setting wins on each show; without a preview the box stays as it is.
    // setChecked emits no clicked signal, so this alone causes no refresh.
    NummernCbx->setChecked(vorschau_ ? vorschau_->NummernVerbergen : NummernCbx->isChecked());
    if (juststarted)
        VorschauStarten();
}

void TOVBSIForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only while the panel is lent to this window. The preview is resized as well, although its
    // panel lives elsewhere, so that both keep the same measure.
    if (vorschau_ && vorschau_->Panel1->parentWidget() == VorschauPnl) {
        vorschau_->Panel1->setGeometry(VorschauPnl->rect());
        vorschau_->resize(VorschauPnl->size());
        if (!juststarted)
            vorschau_->RefreshAktSeite();
    }
}

void TOVBSIForm::done(int result) {
    // Saves at most once. Before the preview has started, the controls hold just the defaults,
    // which would overwrite the survey's style.
    if (!gesichert_ && tf_ && !juststarted) {
        // Set before saving because SaveStil processes events, and one of them could call done
        // again.
        gesichert_ = true;
        SaveStil(tf_->GetConfigName());
    }
    // The panel goes home before the dialog ends, so the preview owns it again when the caller
    // goes on.
    vorschauZurueck();
    QDialog::done(result);
}

void TOVBSIForm::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // QDialog::closeEvent rejects a visible dialog and so already runs done; gesichert_ prevents a
    // second save. This second call makes Accepted the final result, as with the button.
    if (event->isAccepted())
        done(QDialog::Accepted);
}
