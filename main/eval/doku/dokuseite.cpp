/*
 * Runs a documentation editor in three steps: draw the current chart as a picture, assemble
 * sections with heading, text and picture, then preview and save the HTML page. GrafikRendern
 * supplies the chart, BildErzeugen writes it as temp.jpg into the documentation folder,
 * AuswertungEinfuegen copies it under a name of its own and adds a section to Doku, and
 * DokuVorschau turns Doku into a page. The folder dokuOrdner_, the shown section aktuell_ and the
 * picture name bildName_ are shared by the steps. Vorbereiten must set folder and survey name
 * before SeiteBetreten opens the first step.
 */
#include "main/eval/doku/dokuseite.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/pastellform.h"
#include "main/eval/charts/htmlseite.h"
#include "main/eval/charts/picnamedlg.h"
#include "platform/browser/browserview.h"
#include "platform/file/atomicfile.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Besides naming the scratch picture, this value marks a chart that has no name yet: while
// bildName_ equals it, TabSet2Change asks for a name before the text step opens.
const QString kTemp = QStringLiteral("temp.jpg");

// Lets callers join folder and file name by plain concatenation, "C:/doku" becoming "C:/doku/". An
// empty folder stays empty, since a lone "/" would point to the root.
QString MitSchraegstrich(QString ordner) {
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

// Two folders are the same when their paths lead to the same place.
bool GleicherOrdner(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // canonicalFilePath resolves links and "..", but is empty for a path that does not exist. When
    // either side is missing, the cleaned absolute paths are compared as text instead, so a target
    // not yet written can still be tested.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The edits of a section in the scheme's colours: the editors' colour, the edit colour while one
// has the focus (or the tree's item that stands for it is chosen).
void EditFarbe(QWidget* w, bool fokus) {
    EditFaerben(w, ColorScheme[fokus ? csEdit : csTextEditor]);
}

// The text edit's sunken border, shown only while it has the focus.
void TextRahmen(QPlainTextEdit* ed, bool an) {
    ed->setFrameStyle(an ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

// The folder comparison works on whole paths and so serves files too, including a target file that
// is yet to be created.
bool GleicheDatei(const QString& a, const QString& b) {
    return GleicherOrdner(a, b);
}

// Sizes are compared first, so files of different length are never read. A file that cannot be
// opened counts as different, which sends kopieren on to its question or its error message instead
// of skipping the copy.
bool GleicherInhalt(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

QPushButton* Knopf(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // Inside a dialog, Qt lets Enter press an auto-default button. Enter in the heading field is
    // meant to take over the text, so the buttons must not react to it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TDokuSeite::TDokuSeite(QWidget* parent) : QWidget(parent) {
    Modell = new TDokuBaumModell(&Doku, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    DokHeadPnl = new QLabel(QStringLiteral("Dokumentation: Grafik anpassen"), this);
    DokHeadPnl->setObjectName(QStringLiteral("DokHeadPnl"));
    QFont f = DokHeadPnl->font();
    f.setBold(true);
    DokHeadPnl->setFont(f);
    l->addWidget(DokHeadPnl);
    Notebook2 = new QStackedWidget(this);
    // The order of these three pages must match the first three tabs, because TabSet2Change uses
    // the tab index as the page index. The fourth tab has no page; it leaves the editor.
    Notebook2->addWidget(bildSeiteBauen());
    Notebook2->addWidget(textSeiteBauen());
    Notebook2->addWidget(htmlSeiteBauen());
    l->addWidget(Notebook2, 1);
    TabSet2 = new QTabBar(this);
    TabSet2->setShape(QTabBar::RoundedSouth);
    TabSet2->setExpanding(false);
    for (const QString& t : {QStringLiteral("Bildqualität"), QStringLiteral("Seite aufbauen"),
                             QStringLiteral("HTML-Vorschau"), QStringLiteral("zur Auswertung")})
        TabSet2->addTab(t);
    l->addWidget(TabSet2);
    // currentChanged also fires when the code itself sets the tab, so such places set
    // schrittWechsel_ around the call. The connection is made after the tabs are added, so
    // selecting the first one during construction does not start a step change.
    connect(TabSet2, &QTabBar::currentChanged, this, [this](int t) {
        if (!schrittWechsel_)
            TabSet2Change(t);
    });
    // Comes last because it resets the tree, the editors, the page stack and the tab bar, which
    // all have to exist by then.
    DokuNeu();
}

TDokuSeite::~TDokuSeite() {
    // The section tree reads Doku, which goes before QWidget's destructor deletes the tree view; the
    // model goes first, while Doku still lives (the view then shows nothing).
    delete Modell;
}

// ------------------------------------------------------------------ building

QWidget* TDokuSeite::bildSeiteBauen() {
    auto* s = new QWidget(this);
    auto* l = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* groesse = new QGroupBox(QStringLiteral("Bildgröße"), s);
    auto* gl = new QVBoxLayout(groesse);
    // The labels follow the size indexes 1..6 of TDokuEinstellungen::BildMass. Button i stands for
    // index i + 1, so the third button, 640x480, is index 3.
    const QStringList namen = {QStringLiteral("400x300"), QStringLiteral("480x360"), QStringLiteral("640x480"),
                               QStringLiteral("800x600"), QStringLiteral("1024x768"), QStringLiteral("1280x960")};
    for (int i = 0; i < 6; ++i) {
        GroesseBtn[i] = new QRadioButton(namen.at(i), groesse);
        gl->addWidget(GroesseBtn[i]);
        // The clicked signal comes from the user only, not from setChecked. Restoring settings or
        // presetting a button therefore draws no picture; the same holds for the quality, width
        // and position buttons.
        connect(GroesseBtn[i], &QRadioButton::clicked, this, [this, i] { BildgroesseWaehlen(i + 1); });
    }
    GroesseBtn[1]->setChecked(true);
    links->addWidget(groesse);
    auto* qual = new QGroupBox(QStringLiteral("Qualität"), s);
    auto* ql = new QVBoxLayout(qual);
    QualHochBtn = new QRadioButton(QStringLiteral("hoch"), qual);
    QualMittelBtn = new QRadioButton(QStringLiteral("mittel"), qual);
    QualNiedrigBtn = new QRadioButton(QStringLiteral("niedrig"), qual);
    QualMittelBtn->setChecked(true);
    for (QRadioButton* b : {QualHochBtn, QualMittelBtn, QualNiedrigBtn}) {
        ql->addWidget(b);
        // The JPEG quality is read from the buttons while saving, so a change of quality redraws
        // the chart in its present size and writes the scratch picture again.
        connect(b, &QRadioButton::clicked, this, [this] { BildErzeugen(bildMass_.width(), bildMass_.height()); });
    }
    links->addWidget(qual);
    links->addWidget(new QLabel(QStringLiteral("Dateiname"), s));
    PictureNameEd = new QLineEdit(bildName_, s);
    // editingFinished arrives on Enter and also when the field loses the focus. Without the check
    // for an unchanged name, merely leaving the field would draw the chart again.
    connect(PictureNameEd, &QLineEdit::editingFinished, this, [this] {
        if (PictureNameEd->text().trimmed().isEmpty() || PictureNameEd->text() == bildName_)
            return;
        bildName_ = PictureNameEd->text().trimmed();
        BildErzeugen(bildMass_.width(), bildMass_.height());
    });
    links->addWidget(PictureNameEd);
    SavePictureBtn = Knopf(QStringLiteral("Dateiname"), s);
    SavePictureBtn->setToolTip(QStringLiteral("Speichert die Grafik unter einem Namen"));
    connect(SavePictureBtn, &QPushButton::clicked, this, &TDokuSeite::SavePictureBtnClick);
    links->addWidget(SavePictureBtn);
    uebernehmencbx = new QCheckBox(QStringLiteral("Neue Auswertung einfügen"), s);
    links->addWidget(uebernehmencbx);
    links->addStretch(1);
    weiterBtn = Knopf(QStringLiteral("Weiter"), s);
    HTMLPageBtn = Knopf(QStringLiteral("HTML-Seite"), s);
    DokuFertigBtn = Knopf(QStringLiteral("Fertig"), s);
    SpeedButton1 = hilfeKnopf(s);
    connect(weiterBtn, &QPushButton::clicked, this, &TDokuSeite::weiterBtnClick);
    connect(HTMLPageBtn, &QPushButton::clicked, this, &TDokuSeite::HTMLPageBtnClick);
    connect(DokuFertigBtn, &QPushButton::clicked, this, &TDokuSeite::ExitHtmBtnClick);
    CancelDokuBtn1 = Knopf(QStringLiteral("Abbrechen"), s);
    connect(CancelDokuBtn1, &QPushButton::clicked, this, &TDokuSeite::CancelDokuBtn1Click);
    for (QPushButton* b : {weiterBtn, HTMLPageBtn, DokuFertigBtn, CancelDokuBtn1, SpeedButton1})
        links->addWidget(b);
    l->addLayout(links);
    auto* rechts = new QWidget(s);
    // The picture frame is placed by hand and not by a layout, so resizes of its container have to
    // reach eventFilter, which centres the frame anew.
    rechts->installEventFilter(this);
    BildRahmen = new QFrame(rechts);
    BildRahmen->setFrameShape(QFrame::Panel);
    BildRahmen->setFrameShadow(QFrame::Sunken);
    auto* rl = new QVBoxLayout(BildRahmen);
    rl->setContentsMargins(6, 6, 6, 6);
    BildVorschau = new QLabel(BildRahmen);
    BildVorschau->setAlignment(Qt::AlignCenter);
    rl->addWidget(BildVorschau);
    l->addWidget(rechts, 1);
    return s;
}

QWidget* TDokuSeite::textSeiteBauen() {
    auto* s = new QWidget(this);
    auto* l = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    TreeView1 = new QTreeView(s);
    TreeView1->setModel(Modell);
    TreeView1->header()->hide();
    TreeView1->setDragEnabled(true);
    TreeView1->setAcceptDrops(true);
    TreeView1->setDropIndicatorShown(true);
    TreeView1->setDragDropMode(QAbstractItemView::DragDrop);
    TreeView1->setDefaultDropAction(Qt::MoveAction);
    TreeView1->installEventFilter(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    connect(TreeView1, &QTreeView::clicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        // The position tells what the double-clicked node stands for: 1 the heading, 2 the text, 3
        // the picture. Position 0, the section itself, is left to the tree's own expanding.
        switch (TDokuBaumModell::Position(i)) {
        case 1: HeaderEd->setFocus(); break;
        case 2: KommentarEd->setFocus(); break;
        case 3: GrafikBtn2Click(); break;
        default: break;
        }
    });
    connect(Modell, &TDokuBaumModell::Verschoben, this, [this](int a) {
        TreeView1->expandAll();
        // After a drag, aktuell_ may number a different section. With -1, TextBtnClick writes
        // nothing, so the editors' contents cannot land in a wrong section, and AbschnittWaehlen
        // is forced to load the moved one.
        aktuell_ = -1;
        AbschnittWaehlen(a);
    });
    links->addWidget(TreeView1, 1);
    auto* knoepfe = new QGridLayout;
    InsertBtn = Knopf(QStringLiteral("einfügen"), s);
    DeleteBtn = Knopf(QStringLiteral("löschen"), s);
    NumberingBtn = Knopf(QStringLiteral("nummerieren"), s);
    GrafikBtn2 = Knopf(QStringLiteral("Grafik"), s);
    OpenBtn = Knopf(QStringLiteral("öffnen"), s);
    DokuSpeichernBtn = Knopf(QStringLiteral("speichern"), s);
    NeuBtn = Knopf(QStringLiteral("neu"), s);
    SpeedButton5 = Knopf(QStringLiteral("Weiter"), s);
    SpeedButton13 = Knopf(QStringLiteral("Fertig"), s);
    ZuruckBtn = Knopf(QStringLiteral("Zurück"), s);
    connect(ZuruckBtn, &QPushButton::clicked, this, &TDokuSeite::ZuruckBtnClick);
    SpeedButton6 = hilfeKnopf(s);
    const QList<QPushButton*> alle = {InsertBtn, DeleteBtn, NumberingBtn, GrafikBtn2, OpenBtn, DokuSpeichernBtn,
                                      NeuBtn, ZuruckBtn, SpeedButton5, SpeedButton13, SpeedButton6};
    // Three buttons to a row: OpenBtn at index 4 goes to row 1, column 1.
    for (int i = 0; i < alle.size(); ++i)
        knoepfe->addWidget(alle.at(i), i / 3, i % 3);
    links->addLayout(knoepfe);
    connect(InsertBtn, &QPushButton::clicked, this, [this] { AuswertungEinfuegen(); });
    connect(DeleteBtn, &QPushButton::clicked, this, &TDokuSeite::DeleteBtnClick);
    connect(NumberingBtn, &QPushButton::clicked, this, &TDokuSeite::NumberingBtnClick);
    connect(GrafikBtn2, &QPushButton::clicked, this, &TDokuSeite::GrafikBtn2Click);
    connect(OpenBtn, &QPushButton::clicked, this, &TDokuSeite::OpenBtnClick);
    connect(DokuSpeichernBtn, &QPushButton::clicked, this, [this] { DokuSpeichernBtnClick(); });
    connect(NeuBtn, &QPushButton::clicked, this, &TDokuSeite::NeuBtnClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TDokuSeite::weiterBtnClick);
    connect(SpeedButton13, &QPushButton::clicked, this, &TDokuSeite::ExitHtmBtnClick);
    l->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    AbschnittPnl = new QLabel(QStringLiteral("Seitentitel"), s);
    rechts->addWidget(AbschnittPnl);
    HeaderEd = new QLineEdit(s);
    // The filter on both editors and on the tree handles focus colours, taking over the text on
    // leaving, and the Enter and Escape keys.
    HeaderEd->installEventFilter(this);
    rechts->addWidget(HeaderEd);
    KommentarEd = new QPlainTextEdit(s);
    KommentarEd->installEventFilter(this);
    EditFarbe(HeaderEd, false);
    EditFarbe(KommentarEd, false);
    TextRahmen(KommentarEd, false);
    rechts->addWidget(KommentarEd, 1);
    TextBtn = Knopf(QStringLiteral("Übernehmen"), s);
    connect(TextBtn, &QPushButton::clicked, this, &TDokuSeite::TextBtnClick);
    rechts->addWidget(TextBtn, 0, Qt::AlignLeft);
    GrafikBild = new QLabel(s);
    GrafikBild->setAlignment(Qt::AlignCenter);
    GrafikBild->setMinimumSize(240, 180);
    rechts->addWidget(GrafikBild, 1);
    l->addLayout(rechts, 2);
    // The page preview of this step stands on the right (its browser made when first shown).
    textVorschau_ = new QVBoxLayout;
    l->addLayout(textVorschau_, 3);
    return s;
}

QWidget* TDokuSeite::htmlSeiteBauen() {
    auto* s = new QWidget(this);
    auto* l = new QHBoxLayout(s);
    auto* links = new QVBoxLayout;
    auto* breite = new QGroupBox(QStringLiteral("Seitenbreite"), s);
    auto* bl = new QVBoxLayout(breite);
    // These values follow the page width indexes 1..6 of TDokuEinstellungen::SeitenPixel, button i
    // standing for index i + 1. Einstellungen stores only the index, so changing a number here
    // alone would change the label but not the page.
    const int pixel[] = {560, 640, 720, 800, 1200, 1600};
    for (int i = 0; i < 6; ++i) {
        BreiteBtn[i] = new QRadioButton(QString::number(pixel[i]), breite);
        BreiteBtn[i]->setObjectName(QStringLiteral("rbtn%1").arg(pixel[i]));
        bl->addWidget(BreiteBtn[i]);
        connect(BreiteBtn[i], &QRadioButton::clicked, this, &TDokuSeite::DokuVorschau);
    }
    BreiteBtn[1]->setChecked(true);
    links->addWidget(breite);
    LeerzeilenChk = new QCheckBox(QStringLiteral("Leerzeile"), s);
    LinienChk = new QCheckBox(QStringLiteral("Trennlinien"), s);
    auto* pos = new QGroupBox(QStringLiteral("Text"), s);
    auto* pl = new QVBoxLayout(pos);
    TextLinksBtn = new QRadioButton(QStringLiteral("Text links"), pos);
    TextRechtsBtn = new QRadioButton(QStringLiteral("Text rechts"), pos);
    TextUntenBtn = new QRadioButton(QStringLiteral("Text unten"), pos);
    TextLinksBtn->setChecked(true);
    for (QRadioButton* b : {TextLinksBtn, TextRechtsBtn, TextUntenBtn}) {
        pl->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TDokuSeite::DokuVorschau);
    }
    for (QCheckBox* c : {LeerzeilenChk, LinienChk}) {
        links->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &TDokuSeite::DokuVorschau);
    }
    links->addWidget(pos);
    HgColorPnl = Knopf(QStringLiteral("Hintergrund"), s);
    TextColorPnl = Knopf(QStringLiteral("Textkasten"), s);
    GrafikColorPnl = Knopf(QStringLiteral("Grafikkasten"), s);
    for (QPushButton* p : {HgColorPnl, TextColorPnl, GrafikColorPnl}) {
        // The colour has to be set at once, because Einstellungen reads it back from the button
        // for every page it builds.
        farbeSetzen(p, QStringLiteral("F0FFF0"));
        links->addWidget(p);
        connect(p, &QPushButton::clicked, this, [this, p] { farbeWaehlen(p); });
    }
    SaveHtmlBtn = Knopf(QStringLiteral("Speichern"), s);
    SaveHtmlBtn->setToolTip(QStringLiteral("Speichert die Dokumentationsseite als HTML-Datei"));
    connect(SaveHtmlBtn, &QPushButton::clicked, this, &TDokuSeite::SaveHtmlBtnClick);
    links->addWidget(SaveHtmlBtn);
    links->addStretch(1);
    SpeedButton12 = Knopf(QStringLiteral("Weiter"), s);
    connect(SpeedButton12, &QPushButton::clicked, this, &TDokuSeite::weiterBtnClick);
    auto* fertig = Knopf(QStringLiteral("Fertig"), s);
    connect(fertig, &QPushButton::clicked, this, &TDokuSeite::ExitHtmBtnClick);
    SpeedButton14 = Knopf(QStringLiteral("Zurück"), s);
    connect(SpeedButton14, &QPushButton::clicked, this, &TDokuSeite::ZuruckBtnClick);
    SpeedButton7 = hilfeKnopf(s);
    links->addWidget(SpeedButton14);
    links->addWidget(SpeedButton12);
    links->addWidget(fertig);
    links->addWidget(SpeedButton7);
    l->addLayout(links);
    auto* rechts = new QVBoxLayout;
    RichEdit3 = new QPlainTextEdit(s);
    RichEdit3->setReadOnly(true);
    RichEdit3->hide();
    rechts->addWidget(RichEdit3);
    l->addLayout(rechts, 1);
    return s;
}

// ------------------------------------------------------------------ preparation

void TDokuSeite::Vorbereiten(const QString& dokuOrdner, const QString& umfrageName, const QString& umfrageOrdner) {
    dokuOrdner_ = MitSchraegstrich(dokuOrdner);
    if (!dokuOrdner_.isEmpty())
        OrdnerAnlegen(dokuOrdner_);
    // The survey name becomes part of file names: the default .asw file, the prefix of pictures
    // and the suggested page name. The lower-case form keeps them uniform, and BildnameMitPraefix
    // compares against it case-sensitively.
    umfrageName_ = umfrageName.toLower();
    umfrageOrdner_ = MitSchraegstrich(umfrageOrdner);
    // An empty file name together with a cleared geladen_ makes the next SeiteBetreten look for an
    // existing documentation of this survey and offer it.
    dokuDatei_.clear();
    htmlDatei_.clear();
    geladen_ = false;
}

QString TDokuSeite::temp() const {
    return dokuOrdner_ + kTemp;
}

void TDokuSeite::SeiteBetreten() {
    if (SchritteZeigen)
        SchritteZeigen(true);
    // The question comes at most once after each Vorbereiten. The path is kept even when the user
    // answers "No", so it is not asked again on the next entry, and saving suggests that file.
    if (dokuDatei_.isEmpty() && !geladen_) {
        const QString eigene = dokuOrdner_ + umfrageName_ + QStringLiteral(".asw");
        if (QFileInfo::exists(eigene)) {
            geladen_ = true;
            if (AskUser(QStringLiteral("Es existiert bereits eine Dokumentation.\r\nSoll die Dokumentation geöffnet werden?"),
                        mtConfirmation, mbYesNo) == mrYes)
                DokuOeffnen(eigene);
            dokuDatei_ = eigene;
        }
    }
    // Read only now, because opening a documentation above may have checked another size through
    // EinstellungenAnwenden. Index 2, 480x360, applies when no button is checked.
    int index = 2;
    for (int i = 0; i < 6; ++i)
        if (GroesseBtn[i]->isChecked())
            index = i + 1;
    // Each entry brings a new chart, so its name goes back to the scratch name and the insert box
    // is ticked. The change to the text step then asks for a name and adds one evaluation.
    bildName_ = kTemp;
    PictureNameEd->setText(bildName_);
    uebernehmencbx->setChecked(true);
    // The tab and the page are set directly here; without the flag TabSet2Change would run and
    // treat this reset as a step made by the user.
    schrittWechsel_ = true;
    TabSet2->setCurrentIndex(0);
    schrittWechsel_ = false;
    letzterSchritt_ = 0;
    Notebook2->setCurrentIndex(0);
    DokHeadPnl->setText(QStringLiteral("Dokumentation: Grafik anpassen"));
    // Draws the chart and writes the scratch picture. It runs after any documentation has been
    // opened, because opening can change the folder the picture is written to.
    BildgroesseWaehlen(index);
}

// ------------------------------------------------------------------ documentation

void TDokuSeite::DokuNeu() {
    Doku.Neu();
    // The model reads Doku through a pointer and does not notice changes made from outside. Each
    // change of its structure here is followed by Neuladen, expandAll and aktuell_ = -1, and only
    // then is a section selected.
    Modell->Neuladen();
    TreeView1->expandAll();
    aktuell_ = -1;
    AbschnittPnl->setText(QStringLiteral("Seitentitel"));
    HeaderEd->clear();
    KommentarEd->clear();
    GrafikBild->clear();
    Notebook2->setCurrentIndex(0);
    schrittWechsel_ = true;
    TabSet2->setCurrentIndex(0);
    schrittWechsel_ = false;
    letzterSchritt_ = 0;
}

// Position 0 selects the section node, 1..3 its items, which are rows 0..2 below it. An index the
// model does not know leaves the selection as it was.
void TDokuSeite::AbschnittWaehlen(int abschnitt, int position) {
    QModelIndex i = Modell->AbschnittIndex(abschnitt);
    if (position > 0)
        i = Modell->index(position - 1, 0, i);
    if (!i.isValid())
        return;
    // setCurrentIndex does not send the tree's clicked signal, so the handler is called directly
    // to load the editors.
    TreeView1->setCurrentIndex(i);
    TreeView1Click();
}

void TDokuSeite::TreeView1Click() {
    const QModelIndex i = TreeView1->currentIndex();
    if (!i.isValid())
        return;
    // Pending edits still belong to the section in aktuell_ and must be stored before
    // abschnittZeigen fills the editors with another one.
    if (HeaderEd->isModified() || KommentarEd->document()->isModified())
        TextBtnClick();
    const int pos = TDokuBaumModell::Position(i);
    EditFarbe(HeaderEd, pos == 1);
    EditFarbe(KommentarEd, pos == 2);
    const int a = TDokuBaumModell::Abschnitt(i);
    // Choosing another item of the same section changes only the colours and leaves text and
    // cursor alone. Code that has changed the sections must therefore set aktuell_ to -1, or the
    // editors would keep showing old contents.
    if (a != aktuell_)
        abschnittZeigen(a);
}

void TDokuSeite::abschnittZeigen(int a) {
    if (a < 0 || a >= Doku.Abschnitte.size())
        return;
    aktuell_ = a;
    const TDokuAbschnitt& ab = Doku.Abschnitte.at(a);
    HeaderEd->setText(ab.Eintraege.value(0));
    HeaderEd->setModified(false);
    // A section with only a heading has no text key, so its text field is emptied and hidden.
    // Otherwise item 1 is the key under which Doku.Texte holds the text, not the text itself.
    if (ab.Eintraege.size() > 1) {
        KommentarEd->setPlainText(Doku.Texte.Lesen(ab.Eintraege.at(1)));
        KommentarEd->show();
    } else {
        KommentarEd->clear();
        KommentarEd->hide();
    }
    KommentarEd->document()->setModified(false);
    const QString bild = ab.Eintraege.size() > 2 ? dokuOrdner_ + ab.Eintraege.at(2) : QString();
    // The item may be empty or a placeholder such as "Grafik_3". An empty one leaves just the
    // folder's path, which exists, so the test has to be isFile and not mere existence.
    if (!bild.isEmpty() && QFileInfo(bild).isFile()) {
        GrafikBild->setPixmap(QPixmap(bild).scaled(GrafikBild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        bildPfad_ = bild;
    } else {
        GrafikBild->clear();
    }
    GrafikBild->setVisible(!TDokumentation::IstFest(ab.Name));
    AbschnittPnl->setText(ab.Name);
}

// Writes both editors back into the section aktuell_, and does nothing while that is -1. It runs
// on leaving a field, on Enter in the heading, and before another section, a preview, a save or
// the return to the evaluation, so these steps work with the text on screen.
void TDokuSeite::TextBtnClick() {
    if (aktuell_ < 0 || aktuell_ >= Doku.Abschnitte.size())
        return;
    TDokuAbschnitt& ab = Doku.Abschnitte[aktuell_];
    if (ab.Eintraege.isEmpty())
        ab.Eintraege << QString();
    // The tree shows the heading as the section's first item, so a changed one is announced to the
    // model. An unchanged heading causes no repaint.
    if (ab.Eintraege.at(0) != HeaderEd->text()) {
        ab.Eintraege[0] = HeaderEd->text();
        const QModelIndex i = Modell->index(0, 0, Modell->AbschnittIndex(aktuell_));
        emit Modell->dataChanged(i, i);
    }
    if (ab.Eintraege.size() > 1)
        Doku.Texte.Schreiben(ab.Eintraege.at(1), KommentarEd->toPlainText());
    else
        KommentarEd->hide();
    HeaderEd->setModified(false);
    KommentarEd->document()->setModified(false);
}

// Returns 1 when the target holds the source's content afterwards, 0 when the user declines to
// overwrite, and -1 after an error that has already been reported. Callers go on only with 1 and
// need no message of their own.
int TDokuSeite::kopieren(const QString& quelle, const QString& ziel, bool fragen) {
    if (GleicheDatei(quelle, ziel))
        return 1;
    if (!QFileInfo(quelle).isFile()) {
        AskUser(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(quelle)), mtError, mbOK);
        return -1;
    }
    if (QFileInfo::exists(ziel)) {
        // An identical target is as good as a finished copy, so saving again into the same foreign
        // folder does not ask about each unchanged picture.
        if (GleicherInhalt(quelle, ziel))
            return 1;
        // With fragen false an existing target is replaced without a question; AuswertungEinfuegen
        // uses this because it has put the question itself.
        if (fragen && AskUser(QStringLiteral("Die Datei %1 ist bereits vorhanden.\r\nÜberschreiben?")
                                  .arg(QDir::toNativeSeparators(ziel)),
                              mtInformation, mbYesNo) != mrYes)
            return 0;
    }
    QFile f(quelle);
    QString fehler;
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = f.errorString();
    } else {
        const QByteArray daten = f.readAll();
        if (WriteFileAtomically(ziel, daten, &fehler))
            return 1;
    }
    AskUser(QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.\r\n%3")
                .arg(QDir::toNativeSeparators(quelle), QDir::toNativeSeparators(ziel), fehler),
            mtError, mbOK);
    return -1;
}

// Copies the evaluations' pictures under unchanged names, since tree and page refer to them by
// file name only. The folder must end with a slash. The first refusal or error stops the run and
// makes the caller give up its save; pictures copied up to then stay there.
bool TDokuSeite::bilderKopieren(const QString& ordner) {
    for (const QString& bild : Doku.Bilder()) {
        const QString quelle = dokuOrdner_ + bild;
        // An evaluation still without a picture has none to copy.
        if (QFileInfo(quelle).isFile() && kopieren(quelle, ordner + bild, true) != 1)
            return false;
    }
    return true;
}

bool TDokuSeite::AuswertungEinfuegen() {
    // Without a selection the last evaluation, or else the introduction, serves as the place to
    // insert at.
    if (!TreeView1->currentIndex().isValid())
        AbschnittWaehlen(Doku.LetzteAuswertung());
    const int ausgewaehlt = TDokuBaumModell::Abschnitt(TreeView1->currentIndex());
    if (ausgewaehlt < 0)
        return false;
    QString ziel = dokuOrdner_ + QFileInfo(bildName_).fileName();
    // Deliberate: the scratch picture is never an evaluation's own. Every chart drawn for the
    // documentation replaces it, so an evaluation filed under it would show the next chart; asking
    // to overwrite it cannot keep its picture either. The save dialog names a picture of its own,
    // as after "No" to the question whether to overwrite an existing one.
    const bool eigenerName = !GleicheDatei(ziel, temp());
    if (!eigenerName ||
        (QFileInfo::exists(ziel) &&
         AskUser(QStringLiteral("Die Datei %1 ist bereits vorhanden.\r\nÜberschreiben?").arg(QDir::toNativeSeparators(ziel)),
                 mtInformation, mbYesNo) != mrYes)) {
        // A scratch name gets the survey's name in front: for the survey "kunden", "temp.jpg" is
        // suggested as "kunden-temp.jpg". A declined overwrite starts from the name already in
        // use.
        QString vorschlag = eigenerName ? ziel : dokuOrdner_ + BildnameMitPraefix(bildName_);
        // Asks again while the chosen file is the scratch picture itself. Cancelling ends the
        // insertion before anything has been copied or added to the tree.
        do {
            QString neu = PromptSaveFileName(this, QStringLiteral("Auswertungsgrafik speichern"), vorschlag,
                                             QStringLiteral("jpeg-Datei (*.jpg)"));
            if (neu.isEmpty())
                return false;
            if (QFileInfo(neu).suffix().isEmpty())
                neu += QStringLiteral(".jpg");
            ziel = vorschlag = neu;
        } while (GleicheDatei(ziel, temp()));
    }
    // The copy precedes the insertion, so a failed copy leaves the documentation unchanged and no
    // section points to a picture that was never written.
    if (kopieren(temp(), ziel, false) != 1)
        return false;
    const int neu = Doku.AuswertungEinfuegen(ausgewaehlt, QFileInfo(ziel).fileName());
    Modell->Neuladen();
    TreeView1->expandAll();
    aktuell_ = -1;
    AbschnittWaehlen(neu);
    bildPfad_ = ziel;
    GrafikBild->setPixmap(QPixmap(ziel).scaled(GrafikBild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

bool TDokuSeite::AuswertungAnhaengen() {
    const int letzte = Doku.LetzteAuswertung();
    // Without an evaluation or an introduction there is no place to insert at. This counts as
    // success, because false would make TabSet2Change leave the editor.
    if (letzte < 0)
        return true;
    // The last evaluation is selected so that the new one goes before the section following it,
    // normally the summary, and thus becomes the last evaluation.
    AbschnittWaehlen(letzte);
    // Counters are taken from the tree again, so the new section and its items get numbers above
    // those in use.
    Doku.ZaehlerSetzen();
    const bool ok = AuswertungEinfuegen();
    if (ok)
        Doku.Geaendert = true;
    return ok;
}

void TDokuSeite::GrafikBtn2Click() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Grafik öffnen"), dokuOrdner_,
                                             QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif)"));
    if (!datei.isEmpty())
        GrafikZuweisen(datei);
}

bool TDokuSeite::GrafikZuweisen(const QString& datei) {
    if (aktuell_ < 0)
        return false;
    // The picture is brought into the documentation folder under its own file name, because the
    // section stores only that name and the page looks for it beside itself.
    const QString ziel = dokuOrdner_ + QFileInfo(datei).fileName();
    if (kopieren(datei, ziel, true) != 1)
        return false;
    GrafikBild->setPixmap(QPixmap(ziel).scaled(GrafikBild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    bildPfad_ = ziel;
    TDokuAbschnitt& ab = Doku.Abschnitte[aktuell_];
    if (!TDokumentation::IstFest(ab.Name)) {
        // Fills missing heading and text items with empty strings, so that the picture always
        // stands at index 2, where abschnittZeigen expects it.
        while (ab.Eintraege.size() < 3)
            ab.Eintraege << QString();
        ab.Eintraege[2] = QFileInfo(ziel).fileName();
        Doku.Geaendert = true;
        const QModelIndex i = Modell->index(2, 0, Modell->AbschnittIndex(aktuell_));
        emit Modell->dataChanged(i, i);
    }
    return true;
}

void TDokuSeite::DeleteBtnClick() {
    const int a = TDokuBaumModell::Abschnitt(TreeView1->currentIndex());
    if (a < 0 || TDokumentation::IstFest(Doku.Abschnitte.value(a).Name))
        return;
    KommentarEd->clear();
    Doku.Loeschen(a);
    Modell->Neuladen();
    TreeView1->expandAll();
    aktuell_ = -1;
    // The section that followed the deleted one has moved up to index a and is selected: of six
    // sections, deleting index 3 shows the former index 4. The minimum keeps the index inside the
    // shortened list.
    AbschnittWaehlen(qMin(a, int(Doku.Abschnitte.size()) - 1));
}

void TDokuSeite::NumberingBtnClick() {
    // Renumbering changes names but not the order, so the remembered index still means the same
    // section. It is loaded again because its title above the editors may have changed.
    const int a = aktuell_;
    Doku.Nummerieren();
    Modell->Neuladen();
    TreeView1->expandAll();
    aktuell_ = -1;
    if (a >= 0)
        AbschnittWaehlen(a);
}

bool TDokuSeite::DokuSpeichernBtnClick() {
    QString datei = dokuDatei_.isEmpty() ? umfrageName_ + QStringLiteral(".asw") : QFileInfo(dokuDatei_).fileName();
    datei = PromptSaveFileName(this, QStringLiteral("Die Auswertung speichern"), dokuOrdner_ + datei,
                               QStringLiteral("Orvanto WIN Auswertungen (*.asw)"));
    if (datei.isEmpty())
        return false;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".asw");
    return DokuSpeichern(datei);
}

bool TDokuSeite::DokuSpeichern(const QString& datei) {
    const QFileInfo fi(datei);
    const QString ordner = MitSchraegstrich(fi.absolutePath());
    // A new folder has to receive the pictures too. dokuOrdner_ changes only after all of them
    // were copied, so a refusal or an error keeps the editor working in the old folder.
    if (!GleicherOrdner(ordner, dokuOrdner_)) {
        if (AskUser(QStringLiteral("Sie haben einen neuen Ordner gewählt.\r\n\r\nDie komplette Dokumentation in diesen Ordner legen?"),
                    mtConfirmation, mbYesNo) != mrYes)
            return false;
        if (!bilderKopieren(ordner))
            return false;
        dokuOrdner_ = ordner;
    }
    TextBtnClick();
    QString fehler;
    // The settings are written only when tree and texts were saved. They share the base name:
    // "kunden.asw" goes with "kunden.ini", and completeBaseName cuts only the last suffix, so
    // "kunden.2.asw" gives "kunden.2.ini".
    if (!Doku.Speichern(datei, &fehler) ||
        !Einstellungen().Schreiben(ordner + fi.completeBaseName() + QStringLiteral(".ini"), &fehler)) {
        AskUser(QStringLiteral("Die Dokumentation konnte nicht gespeichert werden.\r\n") + fehler, mtError, mbOK);
        return false;
    }
    // File name and modified flag change only after a complete save, so a failed one leaves the
    // documentation marked as it was.
    dokuDatei_ = fi.absoluteFilePath();
    Doku.Geaendert = false;
    if (ListenSichern)
        ListenSichern();
    return true;
}

void TDokuSeite::OpenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Eine Orvanto Auswertung öffnen"), dokuOrdner_,
                                             QStringLiteral("Orvanto WIN Auswertungen (*.asw)"));
    if (!datei.isEmpty())
        DokuOeffnen(datei);
}

bool TDokuSeite::DokuOeffnen(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return false;
    QString fehler;
    // Loading goes into a separate object, so an unreadable file leaves the present documentation
    // as it is. Assigning the result to Doku keeps its address, on which the model's pointer
    // relies.
    TDokumentation neu;
    if (!neu.Laden(datei, &fehler)) {
        AskUser(QStringLiteral("Die Dokumentation konnte nicht geöffnet werden.\r\n") + fehler, mtError, mbOK);
        return false;
    }
    const QFileInfo fi(datei);
    dokuOrdner_ = MitSchraegstrich(fi.absolutePath());
    Doku = neu;
    TDokuEinstellungen e;
    // The result is not needed: without an .ini file, e keeps its default values, and these are
    // applied.
    e.Lesen(dokuOrdner_ + fi.completeBaseName() + QStringLiteral(".ini"));
    EinstellungenAnwenden(e);
    Modell->Neuladen();
    TreeView1->expandAll();
    aktuell_ = -1;
    HeaderEd->clear();
    KommentarEd->clear();
    dokuDatei_ = fi.absoluteFilePath();
    geladen_ = true;
    return true;
}

// ------------------------------------------------------------------ page

TDokuEinstellungen TDokuSeite::Einstellungen() const {
    TDokuEinstellungen e;
    // 0 stands for "no button checked" and replaces the struct's default of 2, so the caller can
    // tell the two cases apart. DokuSeiteErzeugen puts 2 in its place.
    e.BildGroesse = 0;
    for (int i = 0; i < 6; ++i)
        if (GroesseBtn[i]->isChecked())
            e.BildGroesse = i + 1;
    e.Qualitaet = QualHochBtn->isChecked() ? 3 : QualNiedrigBtn->isChecked() ? 1 : 2;
    e.SeitenBreite = 0;
    for (int i = 0; i < 6; ++i)
        if (BreiteBtn[i]->isChecked())
            e.SeitenBreite = i + 1;
    e.Leerzeile = LeerzeilenChk->isChecked();
    e.Linien = LinienChk->isChecked();
    e.Hintergrund = farbeVon(HgColorPnl);
    e.TextFarbe = farbeVon(TextColorPnl);
    e.GrafikFarbe = farbeVon(GrafikColorPnl);
    e.TextPosition = TextLinksBtn->isChecked() ? 1 : TextRechtsBtn->isChecked() ? 2 : TextUntenBtn->isChecked() ? 3 : 0;
    return e;
}

// The counterpart of Einstellungen. An index outside its range, as a settings file may contain,
// leaves the present button checked. The picture size is only noted in bildMass_; nothing is drawn
// and no preview is built here.
void TDokuSeite::EinstellungenAnwenden(const TDokuEinstellungen& e) {
    if (e.BildGroesse >= 1 && e.BildGroesse <= 6) {
        GroesseBtn[e.BildGroesse - 1]->setChecked(true);
        bildMass_ = TDokuEinstellungen::BildMass(e.BildGroesse);
    }
    if (e.Qualitaet >= 1 && e.Qualitaet <= 3)
        (e.Qualitaet == 3 ? QualHochBtn : e.Qualitaet == 1 ? QualNiedrigBtn : QualMittelBtn)->setChecked(true);
    if (e.SeitenBreite >= 1 && e.SeitenBreite <= 6)
        BreiteBtn[e.SeitenBreite - 1]->setChecked(true);
    LeerzeilenChk->setChecked(e.Leerzeile);
    LinienChk->setChecked(e.Linien);
    farbeSetzen(HgColorPnl, e.Hintergrund);
    farbeSetzen(TextColorPnl, e.TextFarbe);
    farbeSetzen(GrafikColorPnl, e.GrafikFarbe);
    if (e.TextPosition >= 1 && e.TextPosition <= 3)
        (e.TextPosition == 1 ? TextLinksBtn : e.TextPosition == 2 ? TextRechtsBtn : TextUntenBtn)->setChecked(true);
}

int TDokuSeite::GetSeitenbreite() const {
    return TDokuEinstellungen::SeitenPixel(Einstellungen().SeitenBreite);
}

QStringList TDokuSeite::DokuSeiteErzeugen() const {
    TDokuEinstellungen e = Einstellungen();
    // Page building needs a real picture size; with none chosen, index 0 gives an invalid one and
    // 480x360 is used.
    if (!TDokuEinstellungen::BildMass(e.BildGroesse).isValid())
        e.BildGroesse = 2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList z = Doku.SeiteErzeugen(e, QStringLiteral("Testseite"));
    QApplication::restoreOverrideCursor();
    return z;
}

void TDokuSeite::DokuVorschau() {
    TextBtnClick();
    seitenText_ = DokuSeiteErzeugen();
    RichEdit3->setPlainText(seitenText_.join(QStringLiteral("\n")));
    // The preview file has to lie in the documentation folder, because the page names its pictures
    // as "./" plus file name.
    const QString datei = dokuOrdner_ + QStringLiteral("temp.htm");
    QString fehler;
    if (!SaveHtmlSeite(seitenText_, datei, &fehler)) {
        AskUser(QStringLiteral("Die Vorschau konnte nicht geschrieben werden.\r\n") + fehler, mtError, mbOK);
        return;
    }
    // The browser of the step on show, the HTML step's or the text step's; the browser engine
    // starts only when a preview is really looked at.
    const int schritt = Notebook2->currentIndex();
    if ((schritt != 1 && schritt != 2) || !isVisible())
        return;
    // A reference to the member pointer, so the browser created below is stored in Browser or
    // TextBrowser and used again for the next preview. The page it is created on owns it.
    TBrowserView*& b = schritt == 2 ? Browser : TextBrowser;
    if (!b) {
        b = new TBrowserView(Notebook2->widget(schritt));
        b->NurVorschau();
        if (schritt == 2)
            qobject_cast<QHBoxLayout*>(Notebook2->widget(2)->layout())->addWidget(b, 1);
        else
            textVorschau_->addWidget(b, 1);
    }
    b->DateiLaden(datei);
}

QPushButton* TDokuSeite::hilfeKnopf(QWidget* seite) {
    auto* b = Knopf(QStringLiteral("Hilfe"), seite);
    connect(b, &QPushButton::clicked, this, [] { ShowHelpTopic(43); });
    return b;
}

void TDokuSeite::SaveHtmlBtnClick() {
    // The first save suggests, for the survey "kunden", "kunden-auswertung.htm" in the
    // documentation folder; later ones suggest the file saved last.
    const QString vorschlag =
        htmlDatei_.isEmpty() ? dokuOrdner_ + umfrageName_ + QStringLiteral("-auswertung.htm") : htmlDatei_;
    QString datei = PromptSaveFileName(this, QStringLiteral("HTML-Dokument speichern"), vorschlag,
                                       QStringLiteral("HTML-Dateien (*.htm)"));
    if (datei.isEmpty())
        return;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".htm");
    HtmlSpeichern(datei);
}

bool TDokuSeite::HtmlSpeichern(const QString& datei) {
    // The lines of the latest preview are saved as they are; a page is built here only when no
    // preview has been made yet.
    if (seitenText_.isEmpty())
        seitenText_ = DokuSeiteErzeugen();
    const QString ordner = MitSchraegstrich(QFileInfo(datei).absolutePath());
    // The page refers to its pictures beside it: saved elsewhere, they go with it.
    if (!GleicherOrdner(ordner, dokuOrdner_)) {
        if (!bilderKopieren(ordner))
            return false;
    }
    QString fehler;
    if (!SaveHtmlSeite(seitenText_, datei, &fehler)) {
        AskUser(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\r\n").arg(QDir::toNativeSeparators(datei)) +
                    fehler,
                mtError, mbOK);
        return false;
    }
    htmlDatei_ = datei;
    return true;
}

void TDokuSeite::farbeWaehlen(QPushButton* panel) {
    TPastellForm dlg(this);
    dlg.SetHeader(QStringLiteral("Farbwahl"));
    dlg.Ordner = umfrageOrdner_;
    const QColor c = QColor(QLatin1Char('#') + farbeVon(panel));
    // The dialog takes the colour as one number with red in the lowest byte, the reverse of the
    // RRGGBB text: "FF8000" has red 255, green 128, blue 0 and becomes 0x0080FF.
    dlg.SetPastellColor(quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16);
    if (RunModal(&dlg) != mrOk)
        return;
    const quint32 v = dlg.pastellColor;
    // Takes the bytes apart in the same order, so 0x0080FF gives "#ff8000" and, without the "#"
    // and in capitals, "FF8000".
    farbeSetzen(panel, QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)).name().mid(1).toUpper());
    DokuVorschau();
}

void TDokuSeite::farbeSetzen(QPushButton* panel, const QString& rrggbb) {
    // The property holds the value that farbeVon reads back; the style sheet only shows it. Both
    // have to be set together, which is why colours are changed only through this method.
    panel->setProperty("farbe", rrggbb.toUpper());
    panel->setStyleSheet(QStringLiteral("background-color: #%1;").arg(rrggbb));
}

QString TDokuSeite::farbeVon(const QPushButton* panel) {
    return panel->property("farbe").toString();
}

// ------------------------------------------------------------------ picture

void TDokuSeite::BildgroesseWaehlen(int index) {
    // Any index outside 1..6 gives an invalid size and ends here, which also protects the access
    // to GroesseBtn[index - 1].
    const QSize m = TDokuEinstellungen::BildMass(index);
    if (!m.isValid())
        return;
    GroesseBtn[index - 1]->setChecked(true);
    BildErzeugen(m.width(), m.height());
    // Adds the layout's margin of 6 pixels on each side: a 480x360 picture gets a frame of
    // 492x372. It has to follow BildErzeugen, which sets a frame size of its own.
    BildRahmen->setFixedSize(m.width() + 12, m.height() + 12);
    BildRahmenZentrieren();
}

void TDokuSeite::BildRahmenZentrieren() {
    // Centred in the free part of the page; a frame larger than that stands at its top left.
    const QSize frei = BildRahmen->parentWidget()->size();
    // In 1000 free pixels a frame 492 wide starts at (1000 - 492) / 2 = 254. In 400 the result
    // would be negative, and the maximum keeps it at 0.
    BildRahmen->move(std::max(0, (frei.width() - BildRahmen->width()) / 2),
                     std::max(0, (frei.height() - BildRahmen->height()) / 2));
}

void TDokuSeite::BildErzeugen(int breite, int hoehe) {
    // The size is remembered so that a change of quality or name can draw the chart again without
    // asking the size buttons.
    bildMass_ = QSize(breite, hoehe);
    bildFertig_ = false;
    // The chart is drawn anew for each size instead of being scaled. Without a renderer, or when
    // it delivers nothing, the image is null: the clipboard keeps its contents and BildSpeichern
    // reports the failure.
    QImage bild = GrafikRendern ? GrafikRendern(bildMass_) : QImage();
    if (!bild.isNull()) {
        if (QClipboard* cb = QGuiApplication::clipboard())
            cb->setImage(bild);
    }
    BildRahmen->setFixedSize(breite + 28, hoehe + 28);
    BildRahmenZentrieren();
    if (BildSpeichern(bild))
        bildFertig_ = true;
}

bool TDokuSeite::BildSpeichern(const QImage& bild) {
    if (bild.isNull()) {
        AskUser(QStringLiteral("Die Zwischenablage enthält keine Grafik!"), mtInformation, mbOK);
        return false;
    }
    const int q = QualHochBtn->isChecked() ? 100 : QualNiedrigBtn->isChecked() ? 40 : 70;
    QByteArray daten;
    // The JPEG is first encoded in memory, so an encoding error leaves the previous scratch
    // picture untouched.
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, "jpg");
    w.setQuality(q);
    QString fehler;
    // JPEG has no transparency, so the image is converted to a format without an alpha channel
    // before writing.
    bool ok = w.write(bild.convertToFormat(QImage::Format_RGB32));
    if (!ok)
        fehler = w.errorString();
    else
        ok = WriteFileAtomically(temp(), daten, &fehler);
    if (!ok)
        AskUser(QStringLiteral("Die Grafik konnte nicht gespeichert werden.\r\n") + fehler, mtError, mbOK);
    // Shows the file and not the image in memory, so the preview includes the loss caused by the
    // chosen quality.
    BildVorschau->setPixmap(QPixmap(temp()));
    return ok;
}

// Gives every name the .jpg suffix and the survey's prefix, once only. For the survey "kunden",
// "bild" and "bild.png" both become "kunden-bild.jpg", while "kunden-bild.jpg" stays as it is.
QString TDokuSeite::BildnameMitPraefix(const QString& name) const {
    const QFileInfo fi(name);
    QString n = fi.completeBaseName() + QStringLiteral(".jpg");
    if (fi.suffix().isEmpty())
        n = fi.fileName() + QStringLiteral(".jpg");
    const QString praefix = umfrageName_ + QLatin1Char('-');
    if (!n.startsWith(praefix))
        n = praefix + n;
    return n;
}

void TDokuSeite::SavePictureBtnClick() {
    const QString datei = PromptSaveFileName(this, QStringLiteral("Grafik speichern"), dokuOrdner_ + bildName_,
                                             QStringLiteral("jpeg-Datei (*.jpg)"));
    if (!datei.isEmpty())
        BildSpeichernUnter(QFileInfo(datei).suffix().isEmpty() ? datei + QStringLiteral(".jpg") : datei);
}

bool TDokuSeite::BildSpeichernUnter(const QString& datei) {
    if (kopieren(temp(), datei, false) != 1)
        return false;
    // Only a picture in the documentation folder can become the evaluation's own, since sections
    // store bare file names. A copy saved elsewhere is a mere export and leaves bildName_
    // unchanged.
    if (GleicherOrdner(QFileInfo(datei).absolutePath(), dokuOrdner_)) {
        bildName_ = QFileInfo(datei).fileName();
        PictureNameEd->setText(bildName_);
        uebernehmencbx->setChecked(true);
    }
    return true;
}

// ------------------------------------------------------------------ steps

void TDokuSeite::TabSet2Change(int t) {
    // The tab bar has already moved when this runs; the page stack still shows the step being
    // left.
    const int vorher = Notebook2->currentIndex();
    auto zurueck = [this](int tab) {
        schrittWechsel_ = true;
        TabSet2->setCurrentIndex(tab);
        schrittWechsel_ = false;
    };
    if (t == 3) {
        ZurAuswertung();
        return;
    }
    // Leaving the picture step for the text step needs a real picture name. If the dialog is
    // cancelled, or the name entered is again the scratch name, the tab goes back and the step
    // does not change.
    if (t == 1 && vorher == 0 && bildName_ == kTemp) {
        TPicNameDlg dlg(this);
        dlg.Edit1->setText(BildnameMitPraefix(bildName_));
        if (RunModal(&dlg) == mrOk && !dlg.Edit1->text().trimmed().isEmpty()) {
            const QFileInfo fi(dlg.Edit1->text().trimmed());
            // Any suffix entered is replaced, because the picture is written as JPEG: "bild.png"
            // and "bild" both give "bild.jpg".
            bildName_ = (fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName()) + QStringLiteral(".jpg");
            PictureNameEd->setText(bildName_);
        }
        if (bildName_ == kTemp) {
            zurueck(0);
            return;
        }
    }
    // Going back to the picture step clears the tick, so moving forward again does not insert the
    // same chart a second time unless the user asks for it.
    if (t == 0 && vorher != 0)
        uebernehmencbx->setChecked(false);
    zurueck(t);
    Notebook2->setCurrentIndex(t);
    static const QStringList koepfe = {QStringLiteral("Dokumentation: Grafik anpassen"),
                                       QStringLiteral("Dokumentation: Informationen zusammenstellen"),
                                       QStringLiteral("Dokumentation: Vorschau der Internetseite")};
    DokHeadPnl->setText(koepfe.at(t));
    if (t == 1) {
        if (!TreeView1->currentIndex().isValid())
            AbschnittWaehlen(0);
        if (uebernehmencbx->isChecked() && vorher == 0) {
            // Cleared before the insertion, so that one tick adds one evaluation whatever the
            // outcome.
            uebernehmencbx->setChecked(false);
            // A cancelled file dialog or a failed copy leads back to the evaluation, without
            // building a preview.
            if (!AuswertungAnhaengen()) {
                ZurAuswertung();
                return;
            }
        }
        DokuVorschau();
    }
    if (t == 2)
        DokuVorschau();
}

void TDokuSeite::weiterBtnClick() {
    // The step is changed through the tab bar, so that TabSet2Change makes its checks. From the
    // last page, index 2, this gives 3 and so returns to the evaluation.
    const int t = Notebook2->currentIndex() + 1;
    if (t <= 3)
        TabSet2->setCurrentIndex(t);
}

void TDokuSeite::ZuruckBtnClick() {
    const int t = Notebook2->currentIndex();
    if (t > 0)
        TabSet2->setCurrentIndex(t - 1);
}

void TDokuSeite::CancelDokuBtn1Click() {
    TabSet2->setCurrentIndex(3);
}

void TDokuSeite::HTMLPageBtnClick() {
    // Jumps past the text step to the HTML preview, so the chart just drawn is not added to the
    // documentation.
    uebernehmencbx->setChecked(false);
    TabSet2->setCurrentIndex(2);
}

void TDokuSeite::ExitHtmBtnClick() {
    TabSet2->setCurrentIndex(3);
}

void TDokuSeite::NeuBtnClick() {
    if (AskUser(QStringLiteral("Die aktuelle Dokumentation wird gelöscht!\r\n\r\nFortfahren?"), mtConfirmation,
                mbYesNo) == mrYes)
        DokuNeu();
}

void TDokuSeite::ZurAuswertung() {
    // Text still in the editors is stored before the hooks hand control back to the evaluation.
    // SchritteZeigen(false) undoes the call with true made by SeiteBetreten.
    TextBtnClick();
    if (SchritteZeigen)
        SchritteZeigen(false);
    if (ZurAuswertungHook)
        ZurAuswertungHook();
}

// Only watches: each event goes on to the base class, so the widgets still handle it themselves.
bool TDokuSeite::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize && o == BildRahmen->parentWidget()) {
        BildRahmenZentrieren();
    } else if (e->type() == QEvent::FocusIn && (o == HeaderEd || o == KommentarEd)) {
        EditFarbe(static_cast<QWidget*>(o), true);
        if (o == KommentarEd)
            TextRahmen(KommentarEd, true);
    } else if (e->type() == QEvent::FocusOut && (o == HeaderEd || o == KommentarEd)) {
        EditFarbe(static_cast<QWidget*>(o), false);
        if (o == KommentarEd)
            TextRahmen(KommentarEd, false);
        // Leaving either editor stores both of them, so a button that takes the focus already
        // finds the new text in Doku.
        TextBtnClick();
    } else if (e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter takes over the text only from the one-line heading; in the text editor it has to
        // remain a line break. Escape leads from both back to the tree.
        if (o == HeaderEd && (key == Qt::Key_Return || key == Qt::Key_Enter))
            TextBtnClick();
        else if ((o == HeaderEd || o == KommentarEd) && key == Qt::Key_Escape)
            TreeView1->setFocus();
        else if (o == TreeView1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const QModelIndex i = TreeView1->currentIndex();
            // Enter in the tree acts like a double click for heading and text. On a section node
            // it opens or closes the branch.
            const int pos = TDokuBaumModell::Position(i);
            if (pos == 1)
                HeaderEd->setFocus();
            else if (pos == 2)
                KommentarEd->setFocus();
            else if (pos == 0) {
                if (TreeView1->isExpanded(i))
                    TreeView1->collapse(i);
                else
                    TreeView1->expand(i);
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
