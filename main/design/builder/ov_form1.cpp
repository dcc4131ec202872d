// Question builder: window, navigation, editing modes, loading and saving a question, new and
// deleted questions, the end of input.
#include "main/design/builder/ov_form1.h"
#include "main/design/builder/ov_form1_intern.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/limitededit.h"
#include "common/controls/textfolie.h"
#include "common/settings/settings.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "main/design/builder/builderstil.h"
#include "main/design/builder/uorvtexter.h"
#include "main/design/core/aufbauregeln.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowmessage.h"
#include "platform/ui/windowplacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace SurveySchema;

namespace {

// Shows the questions of the survey in the global TableForm one at a time and lets them be edited,
// added and removed. GeheZuFrage moves the table TableF to a record, frageLaden copies it into the
// editor controls, and the text sheets are filled from those. A click on a sheet opens the editor
// in its place, and FrageSpeichern writes the controls back. fEditModus steers buttons and saving:
// 0 is browsing, 1 an existing question being edited, 2 one just inserted, which a cancel deletes
// again. GeheZuFrage resets it to 0, so a mode has to be set after moving.
const QStringList TypNamen = {QStringLiteral("&Einfachwahl"), QStringLiteral("&Mehrfachwahl"),
                              QStringLiteral("S&kala"), QStringLiteral("Maß&zahl"), QStringLiteral("&frei")};

// Takes off the whole run of line ends at the end, in whatever mix: "Ja\r\n\r\n" becomes "Ja".
// Line ends inside the text stay, and an empty text comes back empty.
QString ohneZeilenendeAmSchluss(QString text) {
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// A memo's text as the questions table stores it (lines ended by CR LF inside).
QString alsMemo(const QString& text) {
    // Line ends are brought to LF first and widened to CR LF last. Replacing LF directly would
    // turn a CR LF already there into CR CR LF; this way "a\r\nb\rc" goes through "a\nb\nc" to
    // "a\r\nb\r\nc".
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// The reverse of alsMemo, for showing a memo. The code that takes an editor's text apart, such as
// texteInFolien, splits at LF alone.
QString alsEditorText(const QString& memo) {
    QString t = memo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

// The order is fixed: bauen makes the controls, verbinden needs them for its connections, and the
// start values come last, when the signals are already live. No question is loaded here; that
// waits for the first showEvent, so a caller can set the restrictions and the preselected question
// in between.
TAufbauformneu::TAufbauformneu(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragebogen zusammenstellen und bearbeiten"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(800, 600);
    Faerben(this, GetFormColor());
    bauen();
    verbinden();
    // Start values.
    fMaxAntworten = MaxWahlAntworten;
    fNumStart = 1;
    {
        // MinEdit already reports its changes to MinEditChange. It starts at 0, so setting 1 is a
        // real change and fires valueChanged; ProgrammSetzt marks it as made by the builder and
        // not by the user.
        ProgrammSetzt p(this);
        MinEdit->setValue(1);
        gridZeilenSetzen(3);
    }
    eingabeModusZeigen(false);
}

// umsort_ is released by hand, while the controls go with their Qt parents. Deleting a null
// pointer does nothing.
TAufbauformneu::~TAufbauformneu() {
    delete umsort_;
}

// ------------------------------------------------------------------------------------ layout

void TAufbauformneu::bauen() {
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(8, 8, 8, 8);
    haupt->setSpacing(8);

    auto* links = new QVBoxLayout;
    links->setSpacing(8);
    links->addWidget(bauenTexte(), 2);
    links->addWidget(bauenAntworten(), 3);
    // The stretch of 1 hands the left side the window's spare width; the control panel has a fixed
    // width of 200 and takes none of it.
    haupt->addLayout(links, 1);
    haupt->addWidget(bauenSteuerung());
}

QWidget* TAufbauformneu::bauenSteuerung() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SteuerPanel"));
    panel->setFixedWidth(200);
    panel->setFrameShape(QFrame::StyledPanel);
    Faerben(panel, ColorScheme[csControlBar]);
    auto* l = new QVBoxLayout(panel);
    l->setSpacing(10);

    FrageGroupBox = new QGroupBox(QStringLiteral("Frage"), panel);
    auto* fg = new QVBoxLayout(FrageGroupBox);
    auto* nrZeile = new QHBoxLayout;
    FrageNr = new QLineEdit(FrageGroupBox);
    FrageNr->setObjectName(QStringLiteral("FrageNr"));
    FrageNr->setReadOnly(true);
    FrageNr->setAlignment(Qt::AlignCenter);
    FrageNr->setToolTip(QStringLiteral("die Nummer der aktuellen Frage"));
    QFont gross = FrageNr->font();
    gross.setPointSizeF(gross.pointSizeF() * 2.2);
    gross.setBold(true);
    FrageNr->setFont(gross);
    FrageNr->setMinimumHeight(48);
    // A line edit has no clicked signal; the mouse release caught in eventFilter is what opens the
    // number entry.
    FrageNr->installEventFilter(this);
    nrZeile->addWidget(FrageNr, 1);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    SpinUp = new QToolButton(FrageGroupBox);
    SpinUp->setArrowType(Qt::UpArrow);
    SpinUp->setToolTip(QStringLiteral("nächste Frage"));
    SpinDown = new QToolButton(FrageGroupBox);
    SpinDown->setArrowType(Qt::DownArrow);
    SpinDown->setToolTip(QStringLiteral("vorherige Frage"));
    // With auto repeat a button held down keeps firing clicked, so holding it runs through the
    // questions.
    for (QToolButton* b : {SpinUp, SpinDown}) {
        b->setAutoRepeat(true);
        b->setFixedSize(28, 24);
        spin->addWidget(b);
    }
    nrZeile->addLayout(spin);
    fg->addLayout(nrZeile);
    // NrEd is a child of FrageNr and is laid over it for typing a number, so FrageNrClick can give
    // it FrageNr's own rect as geometry. As a child it is also disabled together with FrageNr
    // while a question is edited.
    NrEd = new TLimitedEdit(FrageNr);
    NrEd->SetallowedChars(QStringLiteral("1234567890,+-"));
    NrEd->SetMaxLength(3);
    NrEd->Setmin(1);
    NrEd->Setmax(MaxFragen);
    NrEd->setAlignment(Qt::AlignCenter);
    NrEd->setFont(gross);
    NrEd->hide();
    NrEd->installEventFilter(this);
    deleteBtn = new QPushButton(QStringLiteral("Frage &löschen"), FrageGroupBox);
    PlusBtn = new QPushButton(QStringLiteral("&Neue Frage"), FrageGroupBox);
    UmsortBtn = new QPushButton(QStringLiteral("&Umsortieren"), FrageGroupBox);
    DuplizierenBtn = new QPushButton(QStringLiteral("&Duplizieren"), FrageGroupBox);
    for (QPushButton* b : {PlusBtn, DuplizierenBtn, UmsortBtn, deleteBtn})
        fg->addWidget(b);
    l->addWidget(FrageGroupBox);

    EingabeGroupbox = new QGroupBox(QStringLiteral("Frage bearbeiten"), panel);
    auto* eg = new QVBoxLayout(EingabeGroupbox);
    OKBtn = new QPushButton(QStringLiteral("&Speichern"), EingabeGroupbox);
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), EingabeGroupbox);
    eg->addWidget(OKBtn);
    eg->addWidget(CancelBtn);
    AnleitungPnl = new QFrame(EingabeGroupbox);
    AnleitungPnl->setFrameShape(QFrame::StyledPanel);
    Faerben(AnleitungPnl, ColorScheme[csWizardText]);
    auto* al = new QVBoxLayout(AnleitungPnl);
    al->setSpacing(1);
    auto* ueber = new QLabel(QStringLiteral("<b>Anleitung:</b>"), AnleitungPnl);
    al->addWidget(ueber);
    for (const char* z : {"- Fragetext", "- Kurztext", "- Fragetyp", "- Antworten", "eingeben,", "dann Speichern."})
        al->addWidget(new QLabel(QString::fromUtf8(z), AnleitungPnl));
    eg->addWidget(AnleitungPnl);
    l->addWidget(EingabeGroupbox);

    UebersichtBox = new QGroupBox(QStringLiteral("Übersicht"), panel);
    auto* ub = new QVBoxLayout(UebersichtBox);
    TexteZeigenBtn = new QPushButton(QStringLiteral("&Alle Fragen"), UebersichtBox);
    TexteZeigenBtn->setToolTip(QStringLiteral("Fragetexte, Kurztexte und Antworten aller Fragen bearbeiten"));
    ub->addWidget(TexteZeigenBtn);
    l->addWidget(UebersichtBox);

    l->addStretch(1);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), panel);
    QuitBtn = new QPushButton(QStringLiteral("Eingabe be&enden"), panel);
    QuitBtn->setMinimumHeight(34);
    l->addWidget(HilfeBtn);
    l->addWidget(QuitBtn);
    // A push button in a dialog is an auto default button unless told otherwise, and Return in a
    // line edit could then press it. With this off for the panel's buttons, Return stays with the
    // field being typed in and does not save, delete or end input.
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    return panel;
}

QWidget* TAufbauformneu::bauenTexte() {
    auto* box = new QGroupBox(this);
    auto* l = new QGridLayout(box);
    l->setHorizontalSpacing(12);
    FrageNrB = new QLabel(box);
    QFont f = FrageNrB->font();
    f.setPointSizeF(f.pointSizeF() * 3);
    f.setBold(true);
    FrageNrB->setFont(f);
    FrageNrB->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    FrageNrB->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    FrageNrB->setMinimumWidth(70);
    l->addWidget(FrageNrB, 0, 0, 3, 1);

    auto* kopf = new QLabel(QStringLiteral("<b>Fragetext</b>"), box);
    l->addWidget(kopf, 0, 1);
    TextFolie1 = new TRahmenFolie(box);
    TextFolie1->setObjectName(QStringLiteral("TextFolie1"));
    TextFolie1->setCursor(Qt::PointingHandCursor);
    TextFolie1->setToolTip(QStringLiteral("Klicken, um den Fragetext zu bearbeiten"));
    FolieVorbereiten(TextFolie1, ColorScheme[csMemo]);
    QFont tf = TextFolie1->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.25);
    TextFolie1->Setfont(tf);
    TextFolie1->setMinimumHeight(80);
    l->addWidget(TextFolie1, 1, 1);
    KurzKopf = new QLabel(QStringLiteral("<b>Kurzform</b>"), box);
    l->addWidget(KurzKopf, 2, 1, Qt::AlignBottom);
    KurzFolie = new TRahmenFolie(box);
    KurzFolie->setObjectName(QStringLiteral("KurzFolie"));
    KurzFolie->setCursor(Qt::PointingHandCursor);
    KurzFolie->setToolTip(QStringLiteral("Klicken, um den Kurztext zu bearbeiten"));
    FolieVorbereiten(KurzFolie, ColorScheme[csMemo]);
    KurzFolie->setFixedHeight(30);
    l->addWidget(KurzFolie, 3, 1);

    FragetextPanel = new QFrame(box);
    auto* pl = new QVBoxLayout(FragetextPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    Frage = new QPlainTextEdit(FragetextPanel);
    Frage->setObjectName(QStringLiteral("Frage"));
    Frage->setFont(tf);
    // Tab moves on to the next control instead of putting a tab character into the question text.
    Frage->setTabChangesFocus(true);
    Frage->installEventFilter(this);
    pl->addWidget(Frage, 1);
    ZeichenZahlLbl = new QLabel(FragetextPanel);
    ZeichenZahlLbl->setAlignment(Qt::AlignRight);
    pl->addWidget(ZeichenZahlLbl);
    auto* kz = new QHBoxLayout;
    kz->addWidget(new QLabel(QStringLiteral("Kurzform:"), FragetextPanel));
    FrageKurzEd = new QLineEdit(FragetextPanel);
    // The limit holds for texts set by the program too: setText cuts at 99 characters just as
    // typing stops there.
    FrageKurzEd->setMaxLength(99);
    kz->addWidget(FrageKurzEd, 1);
    pl->addLayout(kz);
    // The panel takes rows 1 to 3 of column 1, the same cells as the text sheet, the heading and
    // the short text's sheet. The two sides must not show together: textEditorOeffnen hides those
    // three and shows the panel, eingabeModusZeigen(false) does the reverse.
    l->addWidget(FragetextPanel, 1, 1, 3, 1);
    FragetextPanel->hide();
    l->setColumnStretch(1, 1);
    l->setRowStretch(1, 1);
    TextFolie1->installEventFilter(this);
    KurzFolie->installEventFilter(this);
    return box;
}

QWidget* TAufbauformneu::bauenAntworten() {
    auto* zeile = new QWidget(this);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    auto* typSpalte = new QVBoxLayout;
    TypBox = new QGroupBox(QStringLiteral("Fragetyp"), zeile);
    TypBox->setFixedWidth(170);
    auto* tl = new QVBoxLayout(TypBox);
    TypGruppe = new QButtonGroup(this);
    // The loop index becomes the button id, and TypenBoxClick and FrageSpeichern use that id as an
    // index into TypBuchstaben. TypNamen and TypBuchstaben must therefore keep the same order;
    // FrageSpeichern also relies on index 4 being the free text.
    for (int i = 0; i < TypNamen.size(); ++i) {
        auto* rb = new QRadioButton(TypNamen.at(i), TypBox);
        TypGruppe->addButton(rb, i);
        TypButtons << rb;
        tl->addWidget(rb);
    }
    tl->addStretch();
    typSpalte->addWidget(TypBox);

    BlockPnl = new QFrame(zeile);
    BlockPnl->setFixedWidth(170);
    BlockPnl->setFrameShape(QFrame::StyledPanel);
    Faerben(BlockPnl, TColorToQColor(0xC0E0FF));
    auto* bl = new QVBoxLayout(BlockPnl);
    auto* warnung = new QLabel(QStringLiteral("<b>Achtung!</b><br>Geblockte Frage<br>- Block auflösen oder<br>- Änderungen im "
                                              "Block übernehmen"),
                               BlockPnl);
    bl->addWidget(warnung);
    blockaufloesenBtn = new QPushButton(QStringLiteral("Block auflösen"), BlockPnl);
    BlockUebernehmenBtn = new QPushButton(QStringLiteral("Block übernehmen"), BlockPnl);
    EinzelnBtn = new QPushButton(QStringLiteral("Einzeln übernehmen"), BlockPnl);
    // The group makes the two checkable buttons exclude each other; OKBtnClick reads from them
    // whether a change goes to the whole block. blockaufloesenBtn stays outside the group because
    // it triggers an action and holds no state.
    auto* blockWahl = new QButtonGroup(BlockPnl);
    for (QPushButton* b : {BlockUebernehmenBtn, EinzelnBtn}) {
        b->setCheckable(true);
        blockWahl->addButton(b);
    }
    BlockUebernehmenBtn->setChecked(true);
    for (QPushButton* b : {blockaufloesenBtn, BlockUebernehmenBtn, EinzelnBtn}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    BlockPnl->hide();
    typSpalte->addWidget(BlockPnl);
    typSpalte->addStretch();
    l->addLayout(typSpalte);

    AntwortBox = new QGroupBox(QStringLiteral("Antwort"), zeile);
    auto* al = new QVBoxLayout(AntwortBox);
    TextFolie2 = new TRahmenFolie(AntwortBox);
    TextFolie2->setObjectName(QStringLiteral("TextFolie2"));
    TextFolie2->setCursor(Qt::PointingHandCursor);
    TextFolie2->setToolTip(QStringLiteral("Klicken, um die Antworten zu bearbeiten"));
    FolieVorbereiten(TextFolie2, ColorScheme[csMemo]);
    TextFolie2->SetHighColor(TColorToQColor(0x606060));
    TextFolie2->installEventFilter(this);
    al->addWidget(TextFolie2, 1);
    Editoren = new QStackedWidget(AntwortBox);
    Editoren->addWidget(bauenItemEditor());
    Editoren->addWidget(bauenMassEditor());
    Editoren->addWidget(bauenFreiEditor());
    Editoren->hide();
    al->addWidget(Editoren, 1);
    // bauenUmsortierung has to return a QFrame: for another kind of widget the cast gives null,
    // which the next line would dereference. TextFolie2, Editoren and UmsortPnl stand in for one
    // another in this box, so code that shows one of them has to hide the others.
    UmsortPnl = qobject_cast<QFrame*>(bauenUmsortierung());
    UmsortPnl->hide();
    al->addWidget(UmsortPnl, 1);
    l->addWidget(AntwortBox, 1);
    return zeile;
}

QWidget* TAufbauformneu::bauenItemEditor() {
    ItemEditor = new QWidget(this);
    auto* l = new QVBoxLayout(ItemEditor);
    l->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new QTableWidget(0, 3, ItemEditor);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Antworttext"), QStringLiteral("Kurzform")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    // The table does no editing of its own; a click on a cell goes to the cellClicked handler,
    // which opens GridEd there.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    GitterFaerben(StringGrid1);
    StringGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    StringGrid1->setColumnWidth(0, 36);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(StringGrid1, 1);
    // One line edit serves the cells in turn. Its parent is the viewport and not the table, so its
    // position is counted in the same coordinates as the cells, without the header.
    GridEd = new QLineEdit(StringGrid1->viewport());
    GridEd->setObjectName(QStringLiteral("GridEd"));
    GridEd->setFrame(false);
    Faerben(GridEd, ColorScheme[csGridEditor]);
    {
        QPalette ep = GridEd->palette();
        ep.setColor(QPalette::Base, ColorScheme[csGridEditor]);
        GridEd->setPalette(ep);
    }
    GridEd->hide();
    GridEd->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);

    auto* knoepfe = new QHBoxLayout;
    DelAntwortenBtn = new QPushButton(QStringLiteral("Items löschen"), ItemEditor);
    DelAntwortenBtn->setToolTip(QStringLiteral("Löscht die ausgewählte und alle nachfolgenden Antworten"));
    DelKurzitemsBtn = new QPushButton(QStringLiteral("Kurzform löschen"), ItemEditor);
    DelKurzitemsBtn->setToolTip(QStringLiteral("Löscht alle Kurztexte"));
    PasteAnsBtn = new QPushButton(QStringLiteral("Antworten einfügen"), ItemEditor);
    PasteAnsBtn->setToolTip(QStringLiteral("Antworten aus der Zwischenablage einfügen"));
    PasteAnsBtn->setEnabled(false);
    for (QPushButton* b : {DelAntwortenBtn, DelKurzitemsBtn, PasteAnsBtn}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();
    l->addLayout(knoepfe);

    SonstigesCbx = new QCheckBox(QStringLiteral("zusätzliches Textfeld beim letzten Item (z.B. für Sonstiges)"), ItemEditor);
    l->addWidget(SonstigesCbx);

    SkalenPnl = new QFrame(ItemEditor);
    auto* sl = new QHBoxLayout(SkalenPnl);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("Startwert:"), SkalenPnl));
    MinEdit = new QSpinBox(SkalenPnl);
    // The spin box keeps its value inside this range, and its value is what gets saved as
    // Q::Minskala, so a scale is stored with a start from -9 to 1.
    MinEdit->setRange(-9, 1);
    MinEdit->setToolTip(QStringLiteral("den Startwert der Skala festlegen"));
    sl->addWidget(MinEdit);
    symmetrischBtn = new QPushButton(QStringLiteral("- +"), SkalenPnl);
    EinsBtn = new QPushButton(QStringLiteral("1"), SkalenPnl);
    for (QPushButton* b : {symmetrischBtn, EinsBtn}) {
        b->setAutoDefault(false);
        b->setFixedWidth(40);
        sl->addWidget(b);
    }
    noCenterCbx = new QCheckBox(QStringLiteral("ohne Null"), SkalenPnl);
    descendCbx = new QCheckBox(QStringLiteral("absteigend"), SkalenPnl);
    sl->addWidget(noCenterCbx);
    sl->addWidget(descendCbx);
    sl->addStretch();
    l->addWidget(SkalenPnl);
    return ItemEditor;
}

QWidget* TAufbauformneu::bauenMassEditor() {
    MassPanel = new QWidget(this);
    auto* l = new QGridLayout(MassPanel);
    l->addWidget(new QLabel(QStringLiteral("Maßeinheit:"), MassPanel), 0, 0);
    MassEdit = new QLineEdit(MassPanel);
    l->addWidget(MassEdit, 0, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("kleinster Wert:"), MassPanel), 1, 0);
    MassMinEd = new QLineEdit(QStringLiteral("0"), MassPanel);
    l->addWidget(MassMinEd, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("größter Wert:"), MassPanel), 2, 0);
    MassMaxEd = new QLineEdit(QStringLiteral("100"), MassPanel);
    l->addWidget(MassMaxEd, 2, 1);
    auto* stellen = new QGroupBox(QStringLiteral(" Stellen hinter dem Komma "), MassPanel);
    auto* sl = new QHBoxLayout(stellen);
    MassStellenRG = new QButtonGroup(this);
    // The ids 0 to 3 are the numbers of decimals themselves, so checkedId can go into Q::Stellen
    // as it is, and loading can pick the button by the stored number.
    for (int i = 0; i <= 3; ++i) {
        auto* rb = new QRadioButton(QString::number(i), stellen);
        MassStellenRG->addButton(rb, i);
        sl->addWidget(rb);
    }
    MassStellenRG->button(0)->setChecked(true);
    l->addWidget(stellen, 3, 0, 1, 3);
    l->setColumnStretch(2, 1);
    l->setRowStretch(4, 1);
    for (QLineEdit* e : {MassEdit, MassMinEd, MassMaxEd})
        e->installEventFilter(this);
    return MassPanel;
}

QWidget* TAufbauformneu::bauenFreiEditor() {
    FreiPanel = new QWidget(this);
    FreiPanel->setToolTip(QStringLiteral("Anzahl der Linien auf dem gedrucken Formular festlegen"));
    auto* l = new QGridLayout(FreiPanel);
    LinienBox = new QGroupBox(QStringLiteral("Anzahl der Linien"), FreiPanel);
    auto* ll = new QVBoxLayout(LinienBox);
    LinienSpined = new QSpinBox(LinienBox);
    LinienSpined->setRange(1, 50);
    LinienSpined->setToolTip(QStringLiteral("Hier einstellen, wie viele Linien auf dem Formular ausgedruckt werden sollen"));
    ll->addWidget(LinienSpined);
    ZeichenPnl = new QFrame(LinienBox);
    auto* zl = new QHBoxLayout(ZeichenPnl);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->addWidget(new QLabel(QStringLiteral("max. Anzahl der Zeichen"), ZeichenPnl));
    // The limit is kept in Q::MaxWert, the field that holds the upper bound of a number question;
    // which meaning applies follows from the question's type.
    ZeichenSpinEd = new QSpinBox(ZeichenPnl);
    ZeichenSpinEd->setRange(0, 250);
    ZeichenSpinEd->setToolTip(QStringLiteral("hier einstellen, wie viele Linien auf dem Formular ausgedruckt werden sollen"));
    zl->addWidget(ZeichenSpinEd);
    ZeichenLimitLbl = new QLabel(QStringLiteral("0 = 250 Zeichen"), ZeichenPnl);
    zl->addWidget(ZeichenLimitLbl);
    zl->addStretch();
    ll->addWidget(ZeichenPnl);
    l->addWidget(LinienBox, 0, 0, 1, 2);

    ListenBox = new QGroupBox(QStringLiteral("Textfeld als Begriffeliste"), FreiPanel);
    ListenBox->setToolTip(QStringLiteral("Im HTML-Formular werden die Begriffe als Drop-Down-Liste angeboten"));
    auto* lb = new QGridLayout(ListenBox);
    DropDownBtn1 = new QPushButton(QStringLiteral("Liste erfassen"), ListenBox);
    DropDownBtn1->setCheckable(true);
    DropDownBtn1->setToolTip(QStringLiteral("Antwortenliste eingeben"));
    DropListenOpenBtn1 = new QPushButton(QStringLiteral("Liste öffnen"), ListenBox);
    DropListenOpenBtn1->setToolTip(QStringLiteral("Antwortenliste öffen"));
    for (QPushButton* b : {DropDownBtn1, DropListenOpenBtn1})
        b->setAutoDefault(false);
    lb->addWidget(DropDownBtn1, 0, 0);
    lb->addWidget(DropListenOpenBtn1, 0, 1);
    dropdownmemo1 = new QPlainTextEdit(ListenBox);
    dropdownmemo1->installEventFilter(this);
    lb->addWidget(dropdownmemo1, 1, 0, 1, 3);
    lb->setColumnStretch(2, 1);
    l->addWidget(ListenBox, 1, 0);

    DatumBox = new QGroupBox(QStringLiteral("Textfeld als Datumsfeld"), FreiPanel);
    DatumBox->setToolTip(QStringLiteral("Darstellung im HTML-Formular als Datumsfeld"));
    auto* db = new QVBoxLayout(DatumBox);
    JavaScriptCbx = new QCheckBox(QStringLiteral("JavaScript"), DatumBox);
    Html5Cbx = new QCheckBox(QStringLiteral("HTML5"), DatumBox);
    JavaScriptCbx->setToolTip(QStringLiteral("Textfeld als Datumsfeld per JavaScript"));
    Html5Cbx->setToolTip(QStringLiteral("Textfeld als Datumsfeld per HTML5"));
    db->addWidget(JavaScriptCbx);
    db->addWidget(Html5Cbx);
    db->addStretch();
    l->addWidget(DatumBox, 1, 1);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 1);
    l->setRowStretch(1, 1);
    for (QGroupBox* b : {LinienBox, ListenBox, DatumBox})
        b->setAutoFillBackground(true);
    return FreiPanel;
}

// Has to run after bauen, which makes the senders. clicked, idClicked and textEdited do not fire
// when the builder calls setChecked or setText. textChanged and valueChanged do, so a method that
// fills a text editor or a spin box needs a ProgrammSetzt around it, or its changes pass for input
// of the user.
void TAufbauformneu::verbinden() {
    connect(OKBtn, &QPushButton::clicked, this, &TAufbauformneu::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAufbauformneu::CancelBtnClick);
    connect(PlusBtn, &QPushButton::clicked, this, &TAufbauformneu::PlusBtnClick);
    connect(deleteBtn, &QPushButton::clicked, this, &TAufbauformneu::deleteBtnClick);
    connect(QuitBtn, &QPushButton::clicked, this, &TAufbauformneu::QuitBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, &TAufbauformneu::HilfeBtnClick);
    HilfeThemaSetzen(this, 14);
    connect(TexteZeigenBtn, &QPushButton::clicked, this, &TAufbauformneu::TexteZeigenBtnClick);
    connect(SpinUp, &QToolButton::clicked, this, &TAufbauformneu::SpinButton1UpClick);
    connect(SpinDown, &QToolButton::clicked, this, &TAufbauformneu::SpinButton1DownClick);
    connect(TypGruppe, &QButtonGroup::idClicked, this, &TAufbauformneu::TypenBoxClick);
    connect(NrEd, &QLineEdit::returnPressed, this, &TAufbauformneu::NrEdExit);
    // The count follows each change, also while a question is loaded. The switch to EinzelnBtn is
    // for typing in a blocked question: with BlockUebernehmenBtn still checked, OKBtnClick would
    // carry the change to the whole block. Without the test of programm_, loading a blocked
    // question would already make that switch.
    connect(Frage, &QPlainTextEdit::textChanged, this, [this] {
        ZeichenZahlLbl->setText(QStringLiteral("%1 / 999 Zeichen").arg(Frage->toPlainText().size()));
        if (programm_ == 0 && !BlockPnl->isHidden())
            EinzelnBtn->setChecked(true);
    });
    // textEdited does not fire for setText, so no test of programm_ is needed here.
    connect(FrageKurzEd, &QLineEdit::textEdited, this, [this] {
        if (!BlockPnl->isHidden())
            EinzelnBtn->setChecked(true);
    });
    connect(DelAntwortenBtn, &QPushButton::clicked, this, &TAufbauformneu::DelAntwortenBtnClick);
    connect(DelKurzitemsBtn, &QPushButton::clicked, this, &TAufbauformneu::DelKurzitemsBtnClick);
    connect(PasteAnsBtn, &QPushButton::clicked, this, &TAufbauformneu::PasteAnsBtnClick);
    connect(symmetrischBtn, &QPushButton::clicked, this, [this] { symmetrischBtnClick(true); });
    connect(EinsBtn, &QPushButton::clicked, this, [this] { symmetrischBtnClick(false); });
    connect(descendCbx, &QCheckBox::clicked, this, &TAufbauformneu::descendCbxClick);
    connect(noCenterCbx, &QCheckBox::clicked, this, &TAufbauformneu::noCenterCbxClick);
    connect(MinEdit, &QSpinBox::valueChanged, this, &TAufbauformneu::MinEditChange);
    connect(LinienSpined, &QSpinBox::valueChanged, this, &TAufbauformneu::LinienSpinedChange);
    connect(DropDownBtn1, &QPushButton::clicked, this, &TAufbauformneu::DropDownBtn1Click);
    connect(DropListenOpenBtn1, &QPushButton::clicked, this, &TAufbauformneu::DropListenOpenBtn1Click);
    connect(JavaScriptCbx, &QCheckBox::clicked, this, [this] { DatumsFeldCbxClick(JavaScriptCbx); });
    connect(Html5Cbx, &QCheckBox::clicked, this, [this] { DatumsFeldCbxClick(Html5Cbx); });
    connect(blockaufloesenBtn, &QPushButton::clicked, this, &TAufbauformneu::blockaufloesenBtnClick);
    connect(UmsortBtn, &QPushButton::clicked, this, &TAufbauformneu::UmsortBtnClick);
    connect(hoeherBtn, &QPushButton::clicked, this, [this] { hoeherbtnClick(true); });
    connect(tieferBtn, &QPushButton::clicked, this, [this] { hoeherbtnClick(false); });
    connect(UmsortUebernehmenBtn, &QPushButton::clicked, this, &TAufbauformneu::UmsortUebernehmenBtnClick);
    connect(UmsortCancel, &QPushButton::clicked, this, &TAufbauformneu::UmsortCancelClick);
    connect(DuplizierenBtn, &QPushButton::clicked, this, &TAufbauformneu::DuplizierenBtnClick);
    // Column 0 holds the codes, which itemCodesSetzen works out, so a click there just closes the
    // open cell. In the other columns the widths are set first and the cell is opened after that,
    // in the order antwortEditorOeffnen uses too.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 0) {
            ZelleSchliessen();
            return;
        }
        spaltenBreiten(col);
        ZelleWaehlen(row, col);
    });
}

// Restores the window's place from the settings. For userwindow 1 and -1 userleft is the left edge
// as it stands. For 2 it is an offset from the centred position: with MonitorWidth(1) 1920, a
// width of 1000 and userleft 100 the window starts at 100 + 460 = 560. For -2 a monitor's width is
// taken off, 100 - 1920 = -1820. Other values keep the present x. The size does not fall below 800
// by 600.
void TAufbauformneu::platzieren() {
    const TSettings& s = Settings();
    const QRect erster = MonitorRect(0);
    if (s.userwindow == 0) {
        // The designed state: maximised on the first monitor.
        move(erster.left() + (erster.width() - width()) / 2, erster.top() + 5);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    ResizeOnScreen(this, QSize(std::max(800, s.userwidth), std::max(600, s.userheight)));
    int links = x();
    switch (s.userwindow) {
    case 1:
    case -1:
        links = s.userleft;
        break;
    case 2:
        links = s.userleft + (MonitorWidth(1) - width()) / 2;
        break;
    case -2:
        links = s.userleft - MonitorWidth(1);
        break;
    default:
        break;
    }
    PlaceWindow(this, QPoint(links, s.usertop));
}

// ------------------------------------------------------------------------------------ showing

void TAufbauformneu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window gets this event again when it is shown anew after being hidden. Placement, the
    // hidden parts and the loading belong to the first time; repeating them would throw away the
    // question being edited.
    if (!erstesZeigen_)
        return;
    erstesZeigen_ = false;
    platzieren();
    Typ_von_a_nach_F = false;
    UmsortPnl->hide();
    DropListenOpenBtn1->hide();
    dropdownmemo1->hide();
    ZeichenPnl->show();
    // Opened for one question with restrictions on, the type is not open to change, so its box is
    // left out altogether. In the full builder it stays visible and is greyed.
    if (nurFragen() && fRestrictions != 0)
        TypBox->hide();
    fFragenChanged.clear();
    // The activation step runs once when the window comes up (and again after the text editor).
    FormActivate();
}

// A preselected question means that the builder was opened for that one: OKBtnClick and
// CancelBtnClick then end input themselves.
bool TAufbauformneu::nurFragen() const {
    return fFrageVorwahl > 0;
}

// Brings the window in line with the table: opens TableF if it is closed, counts the questions and
// goes to the preselected one, else to question 1. In a survey without questions AktSatzNr 0 makes
// PlusBtnClick insert after position 0, so the first question is created and open for editing at
// once. TexteZeigenBtnClick calls this too, so after the text editor the builder is back on its
// start question.
void TAufbauformneu::FormActivate() {
    TTableForm* tf = TableForm;
    if (!tf)
        return;
    if (!tf->TableF.isOpen())
        tf->TableF.open();
    HoleInfosatz();
    justloaded = false;
    AktSatzNr = fFrageVorwahl >= 1 ? fFrageVorwahl : 1;
    fEditModus = 0;
    if (AktAnzahl < 1) {
        ProgrammSetzt p(this);
        FrageNr->setText(QStringLiteral("0"));
        AktSatzNr = 0;
        PlusBtnClick();
    } else {
        GeheZuFrage(AktSatzNr);
    }
    changed = false;
}

void TAufbauformneu::HoleInfosatz() {
    if (TableForm) {
        TableForm->UpdateFrageanzahl(false);
        AktAnzahl = TableForm->FrageAnzahl();
    }
}

void TAufbauformneu::AnfangsDatensatz(int) {
    AktAnzahl = 0;
}

// Besides the counts this reloads the current question. GeheZuFrage resets fEditModus and
// overwrites the controls, so input has to be saved or cancelled before this is called.
void TAufbauformneu::updateInfosatz() {
    if (!TableForm)
        return;
    TableForm->UpdateInfos();
    HoleInfosatz();
    if (AktSatzNr >= 1)
        GeheZuFrage(AktSatzNr);
}

// Level 1 greys the type, the scale's switches and the extra text field, while question and answer
// texts stay open to editing. Adding, deleting, sorting and duplicating need level 0; the closing
// call of eingabeModusZeigen applies that to their buttons and passes on the present mode, so an
// open edit stays open.
void TAufbauformneu::SetRestrictions(int level) {
    fRestrictions = level;
    const bool frei = level != 1;
    for (QWidget* w : std::initializer_list<QWidget*>{TypBox, MinEdit, symmetrischBtn, EinsBtn, noCenterCbx,
                                                      descendCbx, SonstigesCbx})
        w->setEnabled(frei);
    eingabeModusZeigen(fEditModus != 0);
}

// ------------------------------------------------------------------------------------ navigation

void TAufbauformneu::FrageBlaettern(int delta) {
    // The step starts from the number shown. Its upper limit is MaxFragen and not the number of
    // questions; GotoFrage returns the number it reached, and that one is shown. At question 1 a
    // step of -1 gives 0, is raised to 1 and loads nothing.
    if (fEditModus != 0)
        return;
    NrEd->hide();
    int n = FrageNr->text().toInt() + delta;
    n = std::clamp(n, 1, MaxFragen);
    if (n != FrageNr->text().toInt())
        GeheZuFrage(n);
}

// Moves the table to a question and loads it. The number shown and kept in AktSatzNr is the one
// GotoFrage reached, which need not be nr, and it is returned to the caller. Nothing is saved on
// the way: what the controls held is overwritten, and the edit mode falls back to 0. Without a
// TableForm the result is 0.
int TAufbauformneu::GeheZuFrage(int nr) {
    TTableForm* tf = TableForm;
    if (!tf)
        return 0;
    ZelleSchliessen();
    fEditModus = 0;
    eingabeModusZeigen(false);
    const int erreicht = tf->GotoFrage(std::max(1, nr));
    AktSatzNr = erreicht;
    {
        ProgrammSetzt p(this);
        FrageNr->setText(QString::number(erreicht));
    }
    frageLaden();
    return erreicht;
}

void TAufbauformneu::FrageNrClick() {
    if (fEditModus != 0)
        return;
    NrEd->setGeometry(FrageNr->rect());
    NrEd->setText(FrageNr->text());
    NrEd->show();
    NrEd->setFocus();
    NrEd->selectAll();
}

// Return and the loss of focus both lead here, and hiding the field takes its focus away. The test
// of isHidden turns that second call into nothing; without it the question would be loaded twice.
// A text that is no whole number reads as 0 and goes to question 1, as "-3" does.
void TAufbauformneu::NrEdExit() {
    if (NrEd->isHidden())
        return;
    NrEd->hide();
    int n = NrEd->text().toInt();
    if (n < 1)
        n = 1;
    GeheZuFrage(std::min(n, MaxFragen));
}

// ------------------------------------------------------------------------------------ loading

void TAufbauformneu::frageLaden() {
    TTableForm* tf = TableForm;
    // Without a current record the controls keep what they hold.
    if (!tf || !tf->TableF.isOpen() || tf->TableF.eof())
        return;
    // Held until the end of the method, because text fields, spin boxes and the grid are filled
    // throughout it and their change signals would otherwise look like input.
    ProgrammSetzt p(this);
    SqlTable& t = tf->TableF;
    Frage->setPlainText(alsEditorText(t.value(Q::Frage).toString()));
    FrageKurzEd->setText(t.value(Q::Kurztext).toString());
    const QString typ = t.value(Q::Typ).toString();
    // A record without a type is taken as a free text. TypBoxIndex can be negative for a letter
    // that has no button, hence the test before TypButtons is read.
    AktTyp = typ.isEmpty() ? QLatin1Char('f') : typ.at(0);
    const int box = TypBoxIndex(AktTyp);
    if (box >= 0)
        TypButtons.at(box)->setChecked(true);
    // The scale's switches first: the item codes and the greyed row 0 follow them.
    descendCbx->setChecked(t.value(Q::descending).toBool());
    noCenterCbx->setChecked(t.value(Q::noCenter).toBool());
    itemsLaden();
    SonstigesCbx->setChecked(t.value(Q::Sonstiges).toBool());
    nrGruppe = t.value(Q::Gruppe).toInt();
    // A free text uses fields that mean something else for other types: Itemcount is its number of
    // lines and MaxWert its limit of characters. An Itemcount of 0 is raised to 1, the lowest
    // value LinienSpined takes.
    if (AktTyp == QLatin1Char('f') || AktTyp == QLatin1Char('F')) {
        const int datum = t.value(Q::Datumsfeld).toInt();
        JavaScriptCbx->setChecked(datum == 1);
        Html5Cbx->setChecked(datum == 2);
        LinienSpined->setValue(std::max(1, t.value(Q::Itemcount).toInt()));
        linienSetzen(LinienSpined->value(), false);
        ZeichenSpinEd->setValue(int(t.value(Q::MaxWert).toDouble()));
        dropdownmemo1->setPlainText(alsEditorText(ohneZeilenendeAmSchluss(t.value(Q::Dropdowntext).toString())));
        // The list option shows the record's list whichever editor is opened first: a question whose
        // text alone is edited keeps its list when it is saved.
        DropDownBtn1->setChecked(t.value(Q::Dropdown).toBool() && LinienSpined->value() == 1);
    }
    // These come last because they read what was set above: the block state needs nrGruppe, and
    // both sheets are filled from the editor controls and not from the record alone.
    blockZustandZeigen();
    texteInFolien();
    antwortVorschau();
}

void TAufbauformneu::itemsLaden() {
    SqlTable& t = TableForm->TableF;
    // Both old memos are kept for saving: FrageSpeichern checks itemsAlt_ for a line end at its
    // close, and hands listeAlt_ to ListeAusAntworten when a list question is written again.
    itemsAlt_ = t.value(Q::Items).toString();
    listeAlt_ = MemoLines(t.value(Q::Dropdowntext).toString());
    const QStringList items = MemoLines(itemsAlt_);
    // A single-choice list keeps its entries in the list of terms; its labels are its answers.
    listeFrage_ = AktTyp == QLatin1Char('A') && items.isEmpty() && listeAlt_.size() > 1;
    QStringList antworten, kurz;
    if (listeFrage_) {
        antworten = ListenBeschriftungen(listeAlt_);
    } else {
        // Itemcount decides the number of rows, not the lines in the memo. With Itemcount 5 and
        // three stored lines two empty rows are added; with Itemcount 2 the third line is left
        // out. Short texts are cut to the same number but not filled up.
        const int n = std::max(1, t.value(Q::Itemcount).toInt());
        antworten = items.mid(0, n);
        kurz = MemoLines(t.value(Q::Shortitems).toString()).mid(0, n);
        while (antworten.size() < n)
            antworten << QString();
    }
    // A row stored as a single space is an empty row; it is cleared so that the grid shows it
    // without a stray character.
    for (QString& s : antworten)
        if (s == QLatin1String(" "))
            s.clear();
    for (QString& s : kurz)
        if (s == QLatin1String(" "))
            s.clear();
    SetGridAntworten(antworten, kurz);
    switch (AktTyp.unicode()) {
    case 'A':
        fNumStart = 1;
        fMaxAntworten = MaxListenAntworten;
        break;
    case 'a':
    case 'w':
        fNumStart = 1;
        fMaxAntworten = MaxWahlAntworten;
        break;
    case 's':
        // The start goes to two places that must agree: fNumStart, from which codes and range are
        // worked out, and MinEdit, whose value is saved.
        fNumStart = t.value(Q::Minskala).toInt();
        MinEdit->setValue(fNumStart);
        fMaxAntworten = MaxSkalenStufen;
        break;
    case 'm':
    case 'M':
        MassEdit->setText(items.value(0));
        // Bounds and decimals are also remembered in members, so that typWechseln can offer them
        // to the next question that is turned into a number. The decimals are held to 0 to 3
        // because the button group returns null for an id it does not have.
        massMin_ = QString::number(t.value(Q::MinWert).toDouble());
        massMax_ = QString::number(t.value(Q::MaxWert).toDouble());
        massStellen_ = std::clamp(t.value(Q::Stellen).toString().toInt(), 0, 3);
        MassMinEd->setText(massMin_);
        MassMaxEd->setText(massMax_);
        MassStellenRG->button(massStellen_)->setChecked(true);
        break;
    default:
        break;
    }
    itemCodesSetzen();
}

// A group number alone makes no block: a neighbour has to carry the same one. With nrGruppe 3 a
// predecessor in group 3 is enough, while neighbours in 0 and 4 are not. Group 0 is ruled out
// first, as two ungrouped neighbours would otherwise match. A blocked question keeps its type
// locked, and BlockUebernehmenBtn is checked afresh on each loading.
void TAufbauformneu::blockZustandZeigen() {
    TTableForm* tf = TableForm;
    const bool geblockt = nrGruppe != 0 && (nrGruppe == tf->GroupOfPredecessor || nrGruppe == tf->GroupOfFollower);
    BlockPnl->setVisible(geblockt);
    if (geblockt) {
        BlockUebernehmenBtn->setChecked(true);
        TypBox->setEnabled(false);
    } else {
        TypBox->setEnabled(fRestrictions == 0);
    }
}

// ------------------------------------------------------------------------------------ display

void TAufbauformneu::texteInFolien() {
    // Taken from the editors, so the sheets show the text as it stands there, saved or not.
    const QString text = Frage->toPlainText();
    TextFolie1->SetLines(text.split(QLatin1Char('\n')));
    KurzFolie->SetLines({FrageKurzEd->text()});
    FrageNrB->setText(AktSatzNr > 0 ? QString::number(AktSatzNr) : QString());
}

// Builds the lines of the answer sheet from the controls, by type: ruled lines for a free text,
// unit and bounds for a number, the numbered answers for the rest. Whether a list is offered is
// read from the record instead, so that note changes after saving.
void TAufbauformneu::antwortVorschau() {
    QStringList z;
    const QChar typ = AktTyp;
    TTableForm* tf = TableForm;
    const bool satz = tf && tf->TableF.isOpen() && !tf->TableF.eof();
    // Without a current record this gives an empty QVariant, which reads as false or as an empty
    // text, so the callers below need no test of their own.
    auto feld = [&](const QString& name) { return satz ? tf->TableF.value(name) : QVariant(); };
    if (typ == QLatin1Char('f') || typ == QLatin1Char('F')) {
        const int linien = std::max(1, LinienSpined->value());
        for (int i = 0; i < linien; ++i)
            z << QString(49, QLatin1Char('_'));
        if (linien == 1) {
            // JavaScript goes before HTML5 if both are checked, the same order in which
            // FrageSpeichern picks the value for Q::Datumsfeld.
            const int datum = JavaScriptCbx->isChecked() ? 1 : Html5Cbx->isChecked() ? 2 : 0;
            if (feld(Q::Dropdown).toBool() && !feld(Q::Dropdowntext).toString().trimmed().isEmpty())
                z << QString() << QStringLiteral("--> Internetformular: Angebot einer Dropdown-Liste");
            if (datum == 1)
                z << QString() << QStringLiteral("--> Internetformular: Angebot einer Datumseingabe mit JavaScript Kalender");
            else if (datum == 2)
                z << QString() << QStringLiteral("--> Internetformular: Angebot einer Datumseingabe mit HTML5 Kalender");
        }
    } else if (typ == QLatin1Char('m') || typ == QLatin1Char('M')) {
        z << MassEdit->text().split(QLatin1Char('\n')) << QString();
        if (typ == QLatin1Char('M') && feld(Q::Dropdown).toBool()) {
            z << QStringLiteral("--> Internetformular: Angebot einer Dropdown-Liste");
        } else {
            z << QStringLiteral("^c- - - - - - - - - - - - - - - -^c")
              << QStringLiteral("^c min:      %1^c").arg(MassMinEd->text())
              << QStringLiteral("^c max:      %1^c").arg(MassMaxEd->text())
              << QStringLiteral("^c Stellen:  %1^c").arg(std::max(0, MassStellenRG->checkedId()))
              << QStringLiteral("^c- - - - - - - - - - - - - - - -^c");
        }
    } else {
        const QStringList antworten = GridAntworten();
        const QStringList kurz = GridKurztexte();
        const QStringList codes = GridCodes();
        // A row with code 2, answer "Nein" and short text "N" becomes "2)  Nein    ^c[N]^c".
        // Without a code or a short text that part is left out. value(i) is used for the tests
        // because the lists may be shorter than the answers; it gives an empty text there.
        for (int i = 0; i < antworten.size(); ++i) {
            QString zeile = antworten.at(i);
            if (!codes.value(i).isEmpty())
                zeile = codes.at(i) + QStringLiteral(")  ") + zeile;
            if (!kurz.value(i).trimmed().isEmpty())
                zeile += QStringLiteral("    ^c[") + kurz.at(i) + QStringLiteral("]^c");
            z << zeile;
        }
        // The last value follows from the start and the number of rows: start -2 with five rows
        // gives -2 + 5 - 1, shown as "-2 .. 2".
        if (typ == QLatin1Char('s')) {
            z << QString() << QStringLiteral("^c- - - - - - - - - - - - - - - -^c")
              << QStringLiteral("^c Bereich:  %1 .. %2^c").arg(fNumStart).arg(fNumStart + int(antworten.size()) - 1)
              << QStringLiteral("^c- - - - - - - - - - - - - - - -^c");
        }
    }
    TextFolie2->SetLines(z);
}

// The codes depend on type, number of rows, start and direction, so this has to run again after a
// change of one of them. It also decides which extras of the item editor fit the type.
void TAufbauformneu::itemCodesSetzen() {
    const QStringList codes = ItemCodes(AktTyp, gridZeilen(), fNumStart, descendCbx->isChecked());
    // With "ohne Null" the scale leaves its step 0 out: that row is drawn greyed.
    const bool ohneNull = AktTyp == QLatin1Char('s') && noCenterCbx->isChecked();
    for (int r = 0; r < gridZeilen(); ++r) {
        setZelle(r, 0, codes.value(r));
        // The row is found by its code and not by its position, so it is right for a descending
        // scale too. The row stays in the grid. The empty QVariant takes an earlier grey off
        // again; without it a row would stay grey after the switch is cleared or the start has
        // changed.
        const bool grau = ohneNull && codes.value(r) == QLatin1String("0");
        for (int c = 0; c < StringGrid1->columnCount(); ++c) {
            if (QTableWidgetItem* item = StringGrid1->item(r, c)) {
                item->setData(Qt::BackgroundRole, grau ? QVariant(QBrush(ColorScheme[csGridScaleNoNull])) : QVariant());
                item->setData(Qt::ForegroundRole, grau ? QVariant(QBrush(QColor(0xC0, 0xC0, 0xC0))) : QVariant());
            }
        }
    }
    // Lists (A), scales and free texts with terms (F) do not offer the extra text field; the
    // scale's controls are for s alone.
    SonstigesCbx->setVisible(AktTyp != QLatin1Char('A') && AktTyp != QLatin1Char('s') && AktTyp != QLatin1Char('F'));
    SkalenPnl->setVisible(AktTyp == QLatin1Char('s'));
    StringGrid1->viewport()->update();
}

// ------------------------------------------------------------------------------------ editing modes

void TAufbauformneu::eingabeModusZeigen(bool bearbeiten) {
    // Switches the surroundings between browsing and editing but opens no editor;
    // textEditorOeffnen and antwortEditorOeffnen do that afterwards. Set fEditModus before
    // calling, since the instructions appear for mode 2 alone. While a question is edited,
    // navigation and the button that ends input are disabled, so the record cannot change under
    // the open editor. The way back to browsing also hides the editors and shows the sheets.
    const bool level0 = fRestrictions == 0;
    EingabeGroupbox->setVisible(bearbeiten);
    AnleitungPnl->setVisible(bearbeiten && fEditModus == 2);
    UebersichtBox->setVisible(!bearbeiten);
    SpinUp->setEnabled(!bearbeiten);
    SpinDown->setEnabled(!bearbeiten);
    FrageNr->setEnabled(!bearbeiten);
    QuitBtn->setEnabled(!bearbeiten);
    for (QPushButton* b : {deleteBtn, PlusBtn, UmsortBtn, DuplizierenBtn})
        b->setVisible(!bearbeiten && level0);
    if (!bearbeiten) {
        FragetextPanel->hide();
        TextFolie1->show();
        KurzKopf->show();
        KurzFolie->show();
        Editoren->hide();
        // The reorder panel uses the same place; while it is open the answer sheet has to stay
        // hidden.
        if (UmsortPnl->isHidden())
            TextFolie2->show();
    }
}

void TAufbauformneu::editorenSchliessen() {
    ZelleSchliessen();
    eingabeModusZeigen(false);
}

void TAufbauformneu::textEditorOeffnen(bool kurztext) {
    // The editor panel lies over both previews and brings its own heading "Kurzform".
    TextFolie1->hide();
    KurzKopf->hide();
    KurzFolie->hide();
    FragetextPanel->show();
    if (kurztext) {
        FrageKurzEd->setFocus();
        FrageKurzEd->end(false);
        return;
    }
    Frage->setFocus();
    const QString text = Frage->toPlainText();
    // If the default text is still there it is selected, so that the first key typed replaces it:
    // anchor at p, cursor at p plus its length. Otherwise the cursor goes to the end of the text.
    const int p = int(text.indexOf(DefaultFragetext));
    QTextCursor c = Frage->textCursor();
    if (p >= 0) {
        c.setPosition(p);
        c.setPosition(p + int(DefaultFragetext.size()), QTextCursor::KeepAnchor);
    } else {
        c.movePosition(QTextCursor::End);
    }
    Frage->setTextCursor(c);
}

// Puts the editor for AktTyp in the place of the answer sheet. The controls must already hold the
// question, from frageLaden or typWechseln; just the visible parts are adjusted here.
void TAufbauformneu::antwortEditorOeffnen() {
    TextFolie2->hide();
    Editoren->show();
    switch (AktTyp.unicode()) {
    case 'm':
    case 'M':
        Editoren->setCurrentWidget(MassPanel);
        MassEdit->setFocus();
        // A placeholder is selected so that typing the unit replaces it.
        if (MassEdit->text().contains(DefaultPlatzhalterText)) {
            const int p = int(MassEdit->text().indexOf(DefaultPlatzhalterText));
            MassEdit->setSelection(p, int(DefaultPlatzhalterText.size()));
        }
        break;
    case 'f':
    case 'F': {
        Editoren->setCurrentWidget(FreiPanel);
        // A list of terms goes with a single line, so with more lines the list button is unchecked
        // and hidden. List and limit of characters exclude each other: with the list on, the memo
        // and its open button show and ZeichenPnl is hidden. The guard covers these changes as the
        // builder's own.
        ProgrammSetzt p(this);
        const bool liste = DropDownBtn1->isChecked() && LinienSpined->value() == 1;
        DropDownBtn1->setChecked(liste);
        DropDownBtn1->setVisible(LinienSpined->value() == 1);
        dropdownmemo1->setVisible(liste);
        DropListenOpenBtn1->setVisible(liste);
        ZeichenPnl->setVisible(!liste);
        datumFarben();
        break;
    }
    default:
        Editoren->setCurrentWidget(ItemEditor);
        // Codes and column widths are settled before the cell opens. Editing starts in row 0,
        // column 1, the first answer text.
        itemCodesSetzen();
        spaltenBreiten(1);
        ZelleWaehlen(0, 1);
        break;
    }
}

// Goes from browsing or from the answer editor to the text editor. For an existing question with
// the answer editor open, the answers are saved first, and if that fails the answer editor stays.
// A new question (mode 2) moves over without saving and keeps its mode, so that a cancel still
// deletes it. While the reorder panel is open clicks do nothing.
void TAufbauformneu::TextFolie1Click(bool kurztext) {
    if (AktSatzNr < 1 || !UmsortPnl->isHidden())
        return;
    if (fEditModus == 1 && Editoren->isVisible() && !FrageSpeichern())
        return;
    if (fEditModus == 0)
        fEditModus = 1;
    eingabeModusZeigen(true);
    textEditorOeffnen(kurztext);
}

// The counterpart of TextFolie1Click, with the text editor saved first for an existing question.
void TAufbauformneu::TextFolie2Click() {
    if (AktSatzNr < 1 || !UmsortPnl->isHidden())
        return;
    if (fEditModus == 1 && FragetextPanel->isVisible() && !FrageSpeichern())
        return;
    // A question just inserted has the type '0' until one is chosen. Opening its answers without a
    // choice makes it a single choice; button and AktTyp are set together because FrageSpeichern
    // goes by the button.
    if (TypBoxIndex(AktTyp) < 0 || AktTyp == QLatin1Char('0')) {
        ProgrammSetzt p(this);
        TypButtons.first()->setChecked(true);
        AktTyp = QLatin1Char('a');
    }
    if (fEditModus == 0)
        fEditModus = 1;
    eingabeModusZeigen(true);
    antwortEditorOeffnen();
}

void TAufbauformneu::TypenBoxClick(int index) {
    if (AktSatzNr < 1 || index < 0)
        return;
    // An existing question is saved before its type changes, as it stands: with its own type and
    // what its editor holds (the box already shows the new entry). One just inserted is saved as a
    // whole. When that save fails the question keeps its type.
    if (fEditModus == 1) {
        const int alt = TypBoxIndex(AktTyp);
        {
            // FrageSpeichern takes the type from the checked button, so the old one is checked for
            // the time of the save and the new one afterwards. The guard ends with this block,
            // before the save runs.
            ProgrammSetzt p(this);
            if (alt >= 0)
                TypButtons.at(alt)->setChecked(true);
        }
        if (!FrageSpeichern())
            return;
        ProgrammSetzt p(this);
        TypButtons.at(index)->setChecked(true);
    }
    // The button id is the index of the letter. A single-choice list has the letter A but shares a
    // button with a, so choosing that button for it still counts as a change here; listeFrage_
    // makes FrageSpeichern store it as a list again.
    const QChar neu = TypBuchstaben.at(index);
    if (neu != AktTyp)
        typWechseln(neu);
    if (fEditModus == 0)
        fEditModus = 1;
    eingabeModusZeigen(true);
    antwortEditorOeffnen();
}

// Sets the controls up for another type, from fields of the current record and, for a number, from
// the bounds remembered last. Nothing is written to the table; that waits for FrageSpeichern. The
// codes and the preview come last, since they depend on AktTyp, the start and the rows.
void TAufbauformneu::typWechseln(QChar typ) {
    ProgrammSetzt p(this);
    const QChar alt = AktTyp;
    AktTyp = typ;
    SqlTable& t = TableForm->TableF;
    switch (typ.unicode()) {
    case 'f':
        // A question that becomes a free text has no list of terms yet.
        if (alt != QLatin1Char('f') && alt != QLatin1Char('F')) {
            freiListeAus();
            dropdownmemo1->clear();
        }
        JavaScriptCbx->setChecked(t.value(Q::Datumsfeld).toInt() == 1);
        Html5Cbx->setChecked(t.value(Q::Datumsfeld).toInt() == 2);
        LinienSpined->setValue(std::max(1, t.value(Q::Itemcount).toInt()));
        linienSetzen(LinienSpined->value(), false);
        ZeichenSpinEd->setValue(int(t.value(Q::MaxWert).toDouble()));
        break;
    case 'm':
        // A question that becomes a number starts with the last bounds shown.
        MassEdit->setText(MemoLines(t.value(Q::Items).toString()).value(0));
        MassMinEd->setText(massMin_);
        MassMaxEd->setText(massMax_);
        MassStellenRG->button(massStellen_)->setChecked(true);
        break;
    case 's':
        // As on loading, the start has to reach both fNumStart and MinEdit.
        fNumStart = t.value(Q::Minskala).toInt();
        MinEdit->setValue(fNumStart);
        fMaxAntworten = MaxSkalenStufen;
        break;
    default:
        fNumStart = 1;
        fMaxAntworten = MaxWahlAntworten;
        break;
    }
    // A new question's choice starts with one empty answer row.
    if ((typ == QLatin1Char('a') || typ == QLatin1Char('w') || typ == QLatin1Char('s')) &&
        (alt == QLatin1Char('f') || alt == QLatin1Char('0')) && fEditModus == 2)
        SetGridAntworten({QString()});
    // A choice can have more rows than a scale has steps; the rows past MaxSkalenStufen are taken
    // away.
    if (typ == QLatin1Char('s') && gridZeilen() > MaxSkalenStufen)
        gridZeilenSetzen(MaxSkalenStufen);
    itemCodesSetzen();
    antwortVorschau();
}

// ------------------------------------------------------------------------------------ saving

bool TAufbauformneu::zahlLesen(const QString& text, double* wert) const {
    QString t = text.trimmed();
    // Accepts the comma as decimal sign: "3,5" is read as 3.5. "1.000,5" becomes "1.000.5" and
    // fails, as an empty text does. On a failure wert is overwritten as well, so the result has to
    // be tested before it is used.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *wert = t.toDouble(&ok);
    return ok;
}

// Writes the controls into the current record and posts it. The fields are first set on the record
// in its edit state; a wrong number bound then cancels them all together, the question text
// included. False means that the question was not stored. The edit mode and the list of changed
// questions are left to the caller, because the method also serves for saving in between, when an
// editor or the type is switched.
bool TAufbauformneu::FrageSpeichern() {
    TTableForm* tf = TableForm;
    if (!tf || !tf->TableF.isOpen() || tf->TableF.eof())
        return false;
    ZelleSchliessen();
    SqlTable& t = tf->TableF;
    // A record that is already being edited or inserted is written as it is; edit is called for
    // one that is just being browsed.
    if (t.state() == SqlTable::State::Browse && !t.edit())
        return false;

    const QString frage = ohneZeilenendeAmSchluss(Frage->toPlainText());
    // A question text of blanks alone is stored as the placeholder, so the field does not end up
    // empty.
    t.setValue(Q::Frage, frage.trimmed().isEmpty() ? DefaultPlatzhalterText : alsMemo(frage));
    t.setValue(Q::Kurztext, ohneZeilenendeAmSchluss(FrageKurzEd->text()));

    // A new question has no type button checked until one is chosen. Saved with its text alone it
    // becomes a free text, index 4.
    if (TypGruppe->checkedId() < 0) {
        ProgrammSetzt p(this);
        TypButtons.at(4)->setChecked(true);
    }
    const int box = TypGruppe->checkedId();
    QChar typ = TypBuchstaben.at(box);
    const QStringList antworten = GridAntworten();
    // Empty rows between answers count, those at the end do not: "Ja", "", "Nein", "" gives 3.
    int zeilen = 0; // rows up to the last with an answer text
    for (int i = 0; i < antworten.size(); ++i)
        if (!antworten.at(i).trimmed().isEmpty())
            zeilen = i + 1;
    // The letter F is not on a button of its own; it follows from the free text button together
    // with the list button and a single line.
    if (typ == QLatin1Char('f') && DropDownBtn1->isChecked() && LinienSpined->value() == 1)
        typ = QLatin1Char('F');
    // A single choice of more than 32 rows, one switched to a list, or one that is a list already is
    // saved as a single-choice list: its answers in the list of terms.
    const bool alsListe = typ == QLatin1Char('a') && (zeilen > MaxWahlAntworten || Typ_von_a_nach_F || listeFrage_);
    if (alsListe)
        typ = QLatin1Char('A');
    // Deliberate: a scale keeps every row of its grid as a step, also the rows without a text after
    // its last text: they are the steps its codes and its range show. Cut after its last text as a
    // choice is, a scale labelled only in its first row lost its other steps on saving, and on a
    // descending scale, whose last rows are its lowest values, every text moved to another value.
    if (typ == QLatin1Char('s'))
        zeilen = int(antworten.size());

    bool ok = true;
    switch (typ.unicode()) {
    case 'a':
    case 'A':
    case 'w':
    case 's': {
        QStringList a, k;
        const QStringList kurz = GridKurztexte();
        // At least one row is stored, also when the grid has no text in it.
        const int n = std::max(1, zeilen);
        for (int i = 0; i < n; ++i) {
            // value(i) gives an empty text past the end of a list, so answers and short texts stay
            // paired by row. Answers are cut to 250, short texts to 50.
            a << ItemZuschneiden(antworten.value(i), 250);
            k << ItemZuschneiden(kurz.value(i), 50);
        }
        // Empty short texts at the end are dropped: "J", "", "" is stored as "J", while "", "N"
        // keeps its empty first row. Otherwise the short text would move to another answer.
        while (!k.isEmpty() && k.last().isEmpty())
            k.removeLast();
        QString items = a.join(QStringLiteral("\r\n"));
        // At restriction level 1 a line end that closed the old memo is put back, because the join
        // leaves none at the end.
        if (fRestrictions == 1 && itemsAlt_.endsWith(QStringLiteral("\r\n")))
            items += QStringLiteral("\r\n");
        // A choice without a single text gets the placeholder as its answer.
        if (items.trimmed().isEmpty())
            items = DefaultPlatzhalterText;
        // For a list the answers go into Dropdowntext and Items is emptied. That empty field,
        // together with type A and more than one entry, is how itemsLaden knows the list again.
        // The old entries are passed along when the question was a list before; for a fresh list
        // an empty one is passed.
        if (alsListe) {
            const QStringList liste = ListeAusAntworten(a, listeFrage_ ? listeAlt_ : QStringList());
            t.setValue(Q::Dropdowntext, MemoText(liste));
            t.setValue(Q::Items, QString());
            t.setValue(Q::Shortitems, QString());
            t.setValue(Q::Itemcount, 1);
            t.setValue(Q::Dropdown, true);
        } else {
            t.setValue(Q::Itemcount, n);
            t.setValue(Q::Items, items);
            t.setValue(Q::Shortitems, k.join(QStringLiteral("\r\n")));
            t.setValue(Q::Dropdown, false);
        }
        const bool skala = typ == QLatin1Char('s');
        // These switches are written for each type in this branch, so that one set earlier does
        // not stay on the record after a change of type.
        t.setValue(Q::Sonstiges, !skala && !alsListe && SonstigesCbx->isChecked());
        t.setValue(Q::descending, skala && descendCbx->isChecked());
        t.setValue(Q::noCenter, skala && noCenterCbx->isChecked());
        if (skala) {
            t.setValue(Q::Minskala, MinEdit->value());
            // n counts the grid's rows here, texts or not: start -2 with five rows gives -2 + 5 -
            // 1 = 2.
            t.setValue(Q::Maxskala, MinEdit->value() + n - 1);
        }
        break;
    }
    case 'm':
    case 'M': {
        typ = QLatin1Char('m');
        double lo = 0, hi = 0;
        // The checks run from left to right and stop at the first that fails. Both bounds must be
        // numbers and the upper one must not be below the lower: 0 and 100 pass, 5 and 5 pass, 10
        // and 5 are refused. The break then leads to the cancel below.
        if (!MassMinEdExit() || !MassMaxEdExit() || !zahlLesen(MassMinEd->text(), &lo) ||
            !zahlLesen(MassMaxEd->text(), &hi) || hi < lo) {
            ok = false;
            break;
        }
        t.setValue(Q::Dropdown, false);
        t.setValue(Q::Itemcount, 1);
        t.setValue(Q::Items, MassEdit->text().trimmed().isEmpty() ? DefaultPlatzhalterText : MassEdit->text());
        t.setValue(Q::MinWert, lo);
        t.setValue(Q::MaxWert, hi);
        t.setValue(Q::Stellen, QString::number(std::max(0, MassStellenRG->checkedId())));
        t.setValue(Q::Sonstiges, false);
        t.setValue(Q::descending, false);
        t.setValue(Q::noCenter, false);
        // Kept as the bounds to offer when another question becomes a number.
        massMin_ = MassMinEd->text();
        massMax_ = MassMaxEd->text();
        massStellen_ = std::max(0, MassStellenRG->checkedId());
        break;
    }
    default: { // f, F
        const bool liste = typ == QLatin1Char('F');
        t.setValue(Q::Dropdown, liste);
        const QStringList memo = dropdownmemo1->toPlainText().split(QLatin1Char('\n'));
        // An empty memo does not overwrite the stored terms; they stay in the record as they were.
        if (liste && !dropdownmemo1->toPlainText().trimmed().isEmpty())
            t.setValue(Q::Dropdowntext, MemoText(FreitextListe(memo)));
        t.setValue(Q::Items, QString());
        // For a free text this field takes the limit of characters.
        t.setValue(Q::MaxWert, ZeichenSpinEd->value());
        t.setValue(Q::Sonstiges, false);
        t.setValue(Q::descending, false);
        t.setValue(Q::noCenter, false);
        t.setValue(Q::Datumsfeld, JavaScriptCbx->isChecked() ? 1 : Html5Cbx->isChecked() ? 2 : 0);
        t.setValue(Q::Datumsformat, QStringLiteral("TT.MM.JJJJ"));
        break;
    }
    }
    // The type is written at the very end because the branches above may still change its letter.
    // AktTyp takes it over after a successful post, so after a refused save it still names the
    // type the question had before.
    if (ok) {
        t.setValue(Q::Typ, QString(typ));
        t.setValue(Q::Status, 0);
        ok = t.post();
        if (!ok)
            AskUser(QStringLiteral("Die Frage konnte nicht gespeichert werden!\r\n%1").arg(t.lastError()), mtError, mbOK);
    } else {
        t.cancel();
    }
    grenzFehler_ = false;
    if (ok) {
        AktTyp = typ;
        Typ_von_a_nach_F = false;
        changed = true;
        QCoreApplication::processEvents();
    }
    return ok;
}

// The question about the block comes before anything is written, so a No leaves the editor open
// with its input. The number is noted for the caller as "3;", so saving 3 and then 7 gives "3;7;".
// fEditModus must be 0 before the editors close, and the block is updated before updateInfosatz,
// which reloads the question and checks BlockUebernehmenBtn afresh.
void TAufbauformneu::OKBtnClick() {
    if (!BlockPnl->isHidden() && BlockUebernehmenBtn->isChecked() &&
        AskUser(QStringLiteral("Die Änderungen betreffen einen Frageblock!\r\nSollen die Änderungen wirklich für alle "
                               "Fragen des Blocks übernommen werden?"),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    if (!FrageSpeichern())
        return;
    fFragenChanged += FrageNr->text() + QLatin1Char(';');
    fEditModus = 0;
    editorenSchliessen();
    if (!BlockPnl->isHidden()) {
        if (BlockUebernehmenBtn->isChecked())
            BlockUebernehmen();
    }
    PasteAnsBtn->setEnabled(false);
    updateInfosatz();
    if (nurFragen())
        eingabeBeenden();
}

// Throws the input away: the record's pending changes are cancelled and the question is loaded
// again. A new question is deleted without asking, because it was in the table from the moment it
// was inserted. Cancelling a new question 5 removes it and goes to 4. If it is the survey's sole
// question the deletion is refused, and it is shown again as it stands in the table.
void TAufbauformneu::CancelBtnClick() {
    ZelleSchliessen();
    editorenSchliessen();
    if (TableForm && TableForm->TableF.state() != SqlTable::State::Browse)
        TableForm->TableF.cancel();
    if (fEditModus == 2) {
        fEditModus = 0;
        const int n = AktSatzNr;
        mitNachfrage = false;
        if (DatensatzLoeschen(n)) {
            updateInfosatz();
            GeheZuFrage(std::max(1, n - 1));
        } else {
            GeheZuFrage(n);
        }
    } else {
        GeheZuFrage(AktSatzNr);
    }
    PasteAnsBtn->setEnabled(false);
    TypBox->setEnabled(fRestrictions == 0 && BlockPnl->isHidden());
    fEditModus = 0;
    // Opened for one question, a cancel is also the end of input.
    if (nurFragen())
        eingabeBeenden();
}

// ------------------------------------------------------------------------------------ new and deleted questions

void TAufbauformneu::PlusBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf)
        return;
    // The limit is tested before the block question, so that no block is broken up for a question
    // that cannot be added.
    if (AktAnzahl >= MaxFragen) {
        AskUser(QStringLiteral("Orvanto erlaubt maximal %1 Fragen!").arg(MaxFragen), mtCustom, mbOK);
        return;
    }
    // A question put inside a block would split it. In a block of questions 3 to 5 this asks at 3
    // and 4; behind 5 the follower is of another group and nothing is asked. At No the insertion
    // is dropped and the block stays.
    if (AktSatzNr >= 1 && AktSatzNr < AktAnzahl && nrGruppe != 0 && tf->GroupOfFollower == nrGruppe) {
        if (AskUser(QStringLiteral("Die Frage ist mit anderen geblockt!\r\nDen Frageblock jetzt auflösen?"), mtWarning,
                    mbYesNo) != mrYes)
            return;
        BlockAufloesen();
    }
    tf->SetFragenIndex(false);
    if (!DatensatzeinfuegenHinter(AktSatzNr))
        return;
    // The new record has just been loaded; what follows clears what does not belong to a question
    // without a type.
    ProgrammSetzt p(this);
    freiListeAus();
    MassEdit->clear();
    SonstigesCbx->setChecked(false);
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is
    // switched off for the loop. Without that the type of the question before would stay checked
    // and be saved for the new one.
    TypGruppe->setExclusive(false);
    for (QRadioButton* rb : std::as_const(TypButtons))
        rb->setChecked(false);
    TypGruppe->setExclusive(true);
    // '0' stands for no type chosen yet. TextFolie2Click tests for it, and typWechseln starts a
    // choice with one empty row when it comes from there.
    AktTyp = QLatin1Char('0');
    TextFolie2->SetLines({});
    eingabeModusZeigen(true);
    textEditorOeffnen(false);
}

// Inserts a record behind question nr and shows it; a result other than nr + 1 counts as a
// failure. The mode is set last on purpose of the order: updateInfosatz and GeheZuFrage both reset
// it to 0, and without mode 2 a cancel would not delete the new question.
bool TAufbauformneu::DatensatzeinfuegenHinter(int nr) {
    TTableForm* tf = TableForm;
    const int neu = tf->InsertNewQuestionAfter(nr, -1);
    if (neu != nr + 1) {
        fEditModus = 0;
        AskUser(QStringLiteral("Neuer Datensatz konnte nicht angelegt werden"), mtInformation, mbOK);
        return false;
    }
    tf->SetFragenIndex(true);
    updateInfosatz();
    GeheZuFrage(neu);
    fEditModus = 2;
    return true;
}

// A survey keeps at least one question, and that is tested before the user is asked. mitNachfrage
// separates the delete button, which asks, from the removal of a cancelled new question, which
// does not. grund is filled when the answer is false and is shown by the caller.
bool TAufbauformneu::loeschenErlaubt(QString* grund) {
    if (AktAnzahl <= 1) {
        *grund = QStringLiteral("Kein Datensatz zu löschen.");
        return false;
    }
    if (mitNachfrage && AskUser(QStringLiteral("Datensatz löschen?"), mtConfirmation, mbYesNo) != mrYes) {
        *grund = QStringLiteral("Datensatz wurde nicht gelöscht.");
        return false;
    }
    return true;
}

// Counts afresh before the guard, which goes by AktAnzahl, and again after the deletion, because
// callers choose the next question by it. locate puts the table on the record first, as
// AktFrageLoeschen works on the current one. The window still shows the old question afterwards;
// the caller has to move on with GeheZuFrage.
bool TAufbauformneu::DatensatzLoeschen(int nr) {
    TTableForm* tf = TableForm;
    if (!tf || nr < 1)
        return false;
    HoleInfosatz();
    if (!tf->TableF.isOpen())
        tf->TableF.open();
    if (!tf->TableF.locate(Q::Nr, nr))
        return false;
    // Every deletion while the builder is shown goes through this guard.
    QString grund;
    if (!loeschenErlaubt(&grund)) {
        AskUser(grund, mtError, mbOK);
        return false;
    }
    const bool ok = tf->AktFrageLoeschen();
    tf->SetFragenIndex(true);
    HoleInfosatz();
    return ok;
}

void TAufbauformneu::deleteBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf)
        return;
    tf->SetFragenIndex(false);
    const int n = AktSatzNr;
    if (AktAnzahl < 2) {
        tf->SetFragenIndex(true);
        return;
    }
    // Set for this one call and taken back at once, so that a later cancel of a new question does
    // not ask.
    mitNachfrage = true;
    const bool geloescht = DatensatzLoeschen(n);
    mitNachfrage = false;
    tf->SetFragenIndex(true);
    if (geloescht)
        updateInfosatz();
    fEditModus = 0;
    // AktAnzahl is already the new count. After deleting question 8 of 8 this goes to min(8, 7) =
    // 7; after deleting 3 of 8 it stays at number 3.
    GeheZuFrage(std::min(n, std::max(1, AktAnzahl)));
}

// ------------------------------------------------------------------------------------ ending input

bool TAufbauformneu::eingabeBeenden() {
    // Ends input once. beendet_ is set before the callback and processEvents, because a second
    // close or click could arrive during either and would otherwise run the ending again. The
    // owner in mainHandle gets its message before accept closes the dialog, and closeEvent lets a
    // finished window go by the same flag.
    if (beendet_)
        return true;
    beendet_ = true;
    // A question of a survey of one question that was never saved is a question all the same.
    if (TableForm && TableForm->FragenDB().isOpen())
        TableForm->EinzigeFrageAnnehmen();
    if (onChange)
        onChange(this);
    QCoreApplication::processEvents();
    PostWindowMessage(mainHandle, 2295);
    accept();
    return true;
}

void TAufbauformneu::QuitBtnClick() {
    if (fEditModus != 0)
        return;
    eingabeBeenden();
}

void TAufbauformneu::closeEvent(QCloseEvent* event) {
    if (beendet_) {
        event->accept();
        return;
    }
    // Closing by the frame ends input as "Eingabe beenden" does; a question being edited is
    // offered for saving first.
    if (fEditModus != 0) {
        const int antwort = AskUser(QStringLiteral("Die Frage Nr. %1 wurde noch nicht gespeichert.\r\n\r\nJetzt "
                                                   "speichern?")
                                        .arg(AktSatzNr),
                                    mtConfirmation, mbYesNoCancel);
        // Cancel, and a save that fails after Yes, keep the window open with the input untouched.
        if (antwort == mrCancel) {
            event->ignore();
            return;
        }
        if (antwort == mrYes) {
            if (!FrageSpeichern()) {
                event->ignore();
                return;
            }
            fFragenChanged += FrageNr->text() + QLatin1Char(';');
            fEditModus = 0;
            editorenSchliessen();
            updateInfosatz();
        } else {
            // Noted before fEditModus is cleared, as the mode is the sole sign that the question
            // is new. No deletes such a question, except when it is the survey's only one: the
            // guard would refuse that with a message.
            const bool neu = fEditModus == 2;
            if (TableForm && TableForm->TableF.state() != SqlTable::State::Browse)
                TableForm->TableF.cancel();
            fEditModus = 0;
            if (neu && AktAnzahl > 1) {
                mitNachfrage = false;
                DatensatzLoeschen(AktSatzNr);
                updateInfosatz();
            }
        }
    }
    // The frame's own close is refused because eingabeBeenden closes the dialog itself through
    // accept, after telling the owner.
    event->ignore();
    eingabeBeenden();
}

void TAufbauformneu::HilfeBtnClick() {
    ShowHelpTopic(14);
}

// Opens the text editor for the whole survey over the builder. The inner block destroys it before
// the builder goes on with the tables. It works on the same questionnaire, so TableF is closed
// here and opened again by FormActivate, which makes the builder read the records anew.
void TAufbauformneu::TexteZeigenBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf)
        return;
    {
        TTexterForm texter(this);
        texter.alsFenster = true;
        texter.defWidth = width() - 40;
        texter.defheight = height() - 40;
        texter.SetFragebogen(tf->GetFragebogenDateiName());
        RunModal(&texter);
    }
    if (!tf->FragenDB().isOpen())
        tf->FragenDBConnect(true);
    tf->TableF.close();
    // The builder becomes the active window again: the activation step runs.
    FormActivate();
}

// ------------------------------------------------------------------------------------ events

bool TAufbauformneu::eventFilter(QObject* watched, QEvent* event) {
    // Collects the events of several controls in one place. Returning true swallows a key; the
    // other branches let the control handle the event as usual.
    const QEvent::Type typ = event->type();
    if (typ == QEvent::MouseButtonRelease) {
        if (watched == TextFolie1)
            TextFolie1Click(false);
        else if (watched == KurzFolie)
            TextFolie1Click(true);
        else if (watched == TextFolie2)
            TextFolie2Click();
        else if (watched == FrageNr)
            FrageNrClick();
    } else if (typ == QEvent::FocusOut && watched == NrEd) {
        NrEdExit();
    } else if (typ == QEvent::FocusOut && (watched == MassMinEd || watched == MassMaxEd)) {
        // Leaving a bound checks it once the focus has moved on (a message box or a menu taking the
        // focus for a moment is no leaving); a wrong bound takes the focus back.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            QLineEdit* feld = watched == MassMinEd ? MassMinEd : MassMaxEd;
            // Runs after the focus change is finished, when a message box or a new focus no longer
            // gets in its way. feld is the context, so the call is dropped if the field is gone by
            // then, and a field hidden in the meantime, for instance by a cancel, is not checked.
            QTimer::singleShot(0, feld, [this, feld] {
                if (!feld->isVisible())
                    return;
                if (feld == MassMinEd)
                    MassMinEdExit();
                else
                    MassMaxEdExit();
            });
        }
    } else if (typ == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // gridTaste decides by its result whether the key still reaches the cell editor.
        if (watched == GridEd)
            return gridTaste(k);
        // Shift with Return goes on to the type box; Return alone stays a new line in the question
        // text.
        if (watched == Frage && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ShiftModifier)) {
            TypBox->setFocus();
            return true;
        }
        if (watched == dropdownmemo1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            listeFormatierenImMemo();
            return true;
        }
        // In the number fields Return and Down go to the next field, Up to the one before.
        if ((watched == MassEdit || watched == MassMinEd || watched == MassMaxEd) &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down ||
             k->key() == Qt::Key_Up)) {
            focusNextPrevChild(k->key() != Qt::Key_Up);
            return true;
        }
    }
    // GridEd lies over one cell. It is closed before the wheel or a new size moves the cells, so
    // that it does not end up over another row.
    if (watched == StringGrid1->viewport() && (typ == QEvent::Wheel || typ == QEvent::Resize))
        ZelleSchliessen();
    return QDialog::eventFilter(watched, event);
}
