// List data entry: building the window, the records and the answer field.
#include "main/hub/antwortformneu.h"

#include "common/base/htmlurl.h"
#include "common/base/prompt.h"
#include "common/base/textutils.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/controls/localnumber.h"
#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "common/controls/spcledit.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "main/hub/datachangeddlg.h"
#include "main/hub/eingabewerte.h"
#include "main/hub/fragegridmodel.h"
#include "main/hub/itemlistemodel.h"
#include "main/hub/suchdialog.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "platform/ui/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace EingabeWerte;

namespace {

// Edits the answers of one survey record at a time. The grid model holds the shown record, AntEdit
// and the panels lie over it for the current question, and saetze_ reads and writes the stored
// records. Input reaches the grid through EingabeAbschliessen and storage through
// DatensatzSpeichern, so a way out of a record runs EingabeAbschliessen, then AenderungPruefen,
// then sets satzPos_ and calls DatensatzAnzeigen. geaendert_ marks unsaved answers, textGeaendert_
// marks text typed in a panel, and feldBinden_ silences the change handlers while the program
// itself fills a field.
constexpr int kZeilenHoehe = 21;
// Stands in the answer column of a new record's text questions. It is not stored, because texts
// are saved from the SpText column.
const QString kTextMarke = QStringLiteral("<<Text>>");
// Shown in the answer field of a text question without text; EingabePruefen skips text questions,
// so it does not get into the grid.
const QString kTextKnopf = QStringLiteral("Text >>");

// Tells the types whose answer is kept in SpText: 'f' is typed in the memo, 'F' is chosen from a
// list of texts.
bool istText(QChar t) {
    return t == QLatin1Char('f') || t == QLatin1Char('F');
}

// A number of a list entry's stored text (decimal comma or point).
bool listenZahl(const QString& text, double* v) {
    return LiesZahl(text, *v);
}

// Buttons in a dialog are auto-default by themselves and would react to Enter in a field. Focus by
// Tab only means that a click leaves the focus in the answer field.
QPushButton* knopf(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// ------------------------------------------------------------------------------------ building

TAntwortFormNeu::TAntwortFormNeu(QWidget* parent) : QDialog(parent) {
    bauen();
}

TAntwortFormNeu::~TAntwortFormNeu() {
    // saetze_ was built on a reference to *TableForm, so it goes before the questions are cleared
    // there.
    saetze_.reset();
    if (TableForm)
        TableForm->FragenLoeschen();
}

// Creates the widgets and connections once. TableForm is not used here, but FormActivate
// dereferences it, so it must be set before the window is first shown.
void TAntwortFormNeu::bauen() {
    setWindowTitle(QStringLiteral("Orvanto - Anworten bearbeiten"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(800, 600);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    haupt->addWidget(splitter_, 1);

    // --- left: data set number and item list ---
    linksPnl_ = new QWidget(splitter_);
    linksPnl_->setMinimumWidth(180);
    // The left panel has no layout; its resize event makes eventFilter place the data set number
    // box and the item list.
    linksPnl_->installEventFilter(this);
    DSPanel = new QGroupBox(QStringLiteral("Datensatznummer"), linksPnl_);
    auto* ds = new QGridLayout(DSPanel);
    MaskEdit1 = new QLineEdit(DSPanel);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Nine digits at most keep the number within an int: 999999999 is still below 2147483647.
    MaskEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), MaskEdit1));
    MaskEdit1->setAlignment(Qt::AlignCenter);
    FindSatzBtn = knopf(QStringLiteral("Suchen"), DSPanel);
    DSNaendernBtn = knopf(QStringLiteral("Ändern"), DSPanel);
    ds->addWidget(MaskEdit1, 0, 0, 1, 2);
    ds->addWidget(FindSatzBtn, 1, 0);
    ds->addWidget(DSNaendernBtn, 1, 1);
    SuchPanel = new QFrame(linksPnl_);
    SuchPanel->setFrameShape(QFrame::StyledPanel);
    SuchPanel->setAutoFillBackground(true);
    auto* such = new QGridLayout(SuchPanel);
    such->addWidget(new QLabel(QStringLiteral("DS-Nr eingeben, dann [Suchen]"), SuchPanel), 0, 0, 1, 2);
    MaskEdit2 = new QLineEdit(SuchPanel);
    MaskEdit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), MaskEdit2));
    SuchenBtn2 = knopf(QStringLiteral("Suchen"), SuchPanel);
    SuchenAbbrechenBtn = knopf(QStringLiteral("Abbrechen"), SuchPanel);
    such->addWidget(MaskEdit2, 1, 0, 1, 2);
    such->addWidget(SuchenBtn2, 2, 0);
    such->addWidget(SuchenAbbrechenBtn, 2, 1);
    SuchPanel->hide();
    // Brings the number field into its read-only look from the start.
    dsNummerBearbeiten(false);

    ItemModel = new TItemListeModel(this);
    AntwortenGrid = new QTableView(linksPnl_);
    AntwortenGrid->setObjectName(QStringLiteral("AntwortenGrid"));
    AntwortenGrid->setModel(ItemModel);
    AntwortenGrid->setToolTip(QStringLiteral("Wählen: Item anklicken"));
    AntwortenGrid->verticalHeader()->hide();
    AntwortenGrid->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
    AntwortenGrid->horizontalHeader()->setStretchLastSection(true);
    AntwortenGrid->setColumnWidth(0, 25);
    AntwortenGrid->setSelectionMode(QAbstractItemView::NoSelection);
    AntwortenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AntwortenGrid->setFocusPolicy(Qt::NoFocus);
    AntwortenGrid->setWordWrap(false);
    AntwortenGrid->hide();

    // --- right: the question grid ---
    GridModel = new TFrageGridModel(this);
    FrageGrid = new QTableView(splitter_);
    FrageGrid->setObjectName(QStringLiteral("FrageGrid"));
    FrageGrid->setModel(GridModel);
    FrageGrid->verticalHeader()->hide();
    FrageGrid->verticalHeader()->setDefaultSectionSize(kZeilenHoehe);
    FrageGrid->verticalHeader()->setMinimumSectionSize(kZeilenHoehe);
    FrageGrid->horizontalHeader()->setHighlightSections(false);
    FrageGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FrageGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FrageGrid->setFocusPolicy(Qt::NoFocus);
    FrageGrid->setWordWrap(false);
    FrageGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FrageGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrageGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only columns 0 to 2 (answer, number, question) are for the eye. Hiding the others does not
    // touch the model, whose cells are still read and written.
    for (int c = 3; c <= 5; ++c)
        FrageGrid->setColumnHidden(c, true);
    // Mouse presses arrive at the viewport, not at the table view itself.
    FrageGrid->viewport()->installEventFilter(this);
    Suchen1 = new QAction(QStringLiteral("Suchen"), FrageGrid);
    FrageGrid->addAction(Suchen1);
    splitter_->addWidget(linksPnl_);
    splitter_->addWidget(FrageGrid);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({250, 750});

    // The answer field lies on the grid over the answer column of the current row.
    AntEdit = new TSpclEdit(FrageGrid->viewport());
    AntEdit->setObjectName(QStringLiteral("A1"));
    AntEdit->setFrame(false);
    QFont ff(QStringLiteral("Arial"));
    ff.setPointSize(12);
    ff.setBold(true);
    AntEdit->setFont(ff);
    AntEdit->hide();
    AntEdit->installEventFilter(this);

    // --- panels over the grid ---
    SonstigesPnl = new QFrame(this);
    SonstigesPnl->setFrameShape(QFrame::Box);
    SonstigesPnl->setAutoFillBackground(true);
    auto* sl = new QVBoxLayout(SonstigesPnl);
    sl->setContentsMargins(6, 4, 6, 6);
    SonstigesLbl = new QLabel(SonstigesPnl);
    SonstigesMemo = new QLineEdit(SonstigesPnl);
    SonstigesMemo->setMaxLength(100);
    sl->addWidget(SonstigesLbl);
    sl->addWidget(SonstigesMemo);
    SonstigesMemo->installEventFilter(this);
    SonstigesPnl->hide();

    FreiAntPnl = new QFrame(this);
    FreiAntPnl->setFrameShape(QFrame::Box);
    FreiAntPnl->setAutoFillBackground(true);
    auto* fl = new QVBoxLayout(FreiAntPnl);
    fl->setContentsMargins(6, 4, 6, 6);
    FreiAntLbl = new QLabel(QStringLiteral("Hier Antworttext eintragen:"), FreiAntPnl);
    FreiAntmemo = new QPlainTextEdit(FreiAntPnl);
    FreiAntmemo->setTabChangesFocus(true);
    FreiAntHinweis = new QLabel(QStringLiteral("Weiter mit [STRG] [Pfeil unten]"), FreiAntPnl);
    ComboBox1 = new QComboBox(FreiAntPnl);
    ComboBox1->setMaxVisibleItems(25);
    fl->addWidget(FreiAntLbl);
    fl->addWidget(FreiAntmemo, 1);
    fl->addWidget(ComboBox1);
    fl->addWidget(FreiAntHinweis);
    FreiAntmemo->installEventFilter(this);
    ComboBox1->installEventFilter(this);
    FreiAntPnl->hide();
    for (QFrame* p : {SonstigesPnl, FreiAntPnl}) {
        QPalette pp = p->palette();
        pp.setColor(QPalette::Window, QColor(240, 255, 232));
        p->setPalette(pp);
    }

    // --- bottom control bar ---
    auto* leiste = new QFrame(this);
    leiste->setAutoFillBackground(true);
    QPalette lp = leiste->palette();
    lp.setColor(QPalette::Window, ColorScheme[csControlBar]);
    leiste->setPalette(lp);
    leiste->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(leiste);
    bar->setContentsMargins(6, 6, 6, 6);
    SaveBtn = knopf(QStringLiteral("&Speichern"), leiste);
    AntNrEd = new QLineEdit(leiste);
    AntNrEd->setObjectName(QStringLiteral("AntNrEd"));
    AntNrEd->setToolTip(QStringLiteral("Nummer des aktuellen Fragebogens"));
    AntNrEd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), AntNrEd));
    AntNrEd->setAlignment(Qt::AlignCenter);
    AntNrEd->setFixedWidth(70);
    QFont nf = AntNrEd->font();
    nf.setBold(true);
    AntNrEd->setFont(nf);
    // Builds a navigation button that takes no focus, so a click does not pull the focus out of
    // the answer field.
    auto navi = [&](QStyle::StandardPixmap bild, const QString& tip) {
        auto* b = new QToolButton(leiste);
        b->setIcon(style()->standardIcon(bild));
        b->setToolTip(tip);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    FirstBtn = navi(QStyle::SP_MediaSkipBackward, QStringLiteral("Erster Datensatz"));
    PriorBtn = navi(QStyle::SP_MediaSeekBackward, QStringLiteral("Voriger Datensatz"));
    NextBtn = navi(QStyle::SP_MediaSeekForward, QStringLiteral("Nächster Datensatz"));
    LastBtn = navi(QStyle::SP_MediaSkipForward, QStringLiteral("Letzter Datensatz"));
    DbDeleteBtn = knopf(QStringLiteral("-"), leiste);
    DbDeleteBtn->setToolTip(QStringLiteral("aktuellen Fragebogen löschen"));
    DbDeleteBtn->setFixedWidth(32);
    AddBtn = knopf(QStringLiteral("&+"), leiste);
    AddBtn->setToolTip(QStringLiteral("einen neuen Fragebogen einfügen"));
    AddBtn->setFixedWidth(32);
    OhneNrCbx = new QCheckBox(QStringLiteral("ohne Nummern"), leiste);
    KurztextCbx = new QCheckBox(QStringLiteral("Kurztexte"), leiste);
    for (QCheckBox* c : {OhneNrCbx, KurztextCbx})
        c->setFocusPolicy(Qt::NoFocus);
    SuchenBtn = knopf(QStringLiteral("Suchen"), leiste);
    EndeBtn = knopf(QStringLiteral("Eingabe be&enden"), leiste);
    HilfeBtn = knopf(QStringLiteral("Hilfe"), leiste);
    HilfeBtn->setIcon(OrvBild(QStringLiteral("hilfe")));
    bar->addWidget(SaveBtn);
    bar->addSpacing(8);
    bar->addWidget(AntNrEd);
    for (QToolButton* b : {FirstBtn, PriorBtn, NextBtn, LastBtn})
        bar->addWidget(b);
    bar->addSpacing(8);
    bar->addWidget(DbDeleteBtn);
    bar->addWidget(AddBtn);
    bar->addSpacing(12);
    bar->addWidget(OhneNrCbx);
    bar->addWidget(KurztextCbx);
    bar->addStretch();
    bar->addWidget(SuchenBtn);
    bar->addWidget(EndeBtn);
    bar->addWidget(HilfeBtn);
    haupt->addWidget(leiste);

    FindDialog1 = new TSuchDialog(this);

    // --- events ---
    connect(SaveBtn, &QPushButton::clicked, this, &TAntwortFormNeu::SaveBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TAntwortFormNeu::AddBtnClick);
    connect(DbDeleteBtn, &QPushButton::clicked, this, &TAntwortFormNeu::DbDeleteBtnClick);
    connect(FirstBtn, &QToolButton::clicked, this, [this] { Navigieren(Navigation::Erster); });
    connect(PriorBtn, &QToolButton::clicked, this, [this] { Navigieren(Navigation::Voriger); });
    connect(NextBtn, &QToolButton::clicked, this, [this] { Navigieren(Navigation::Naechster); });
    connect(LastBtn, &QToolButton::clicked, this, [this] { Navigieren(Navigation::Letzter); });
    connect(AntNrEd, &QLineEdit::returnPressed, this, &TAntwortFormNeu::AntNrEdEnter);
    connect(FindSatzBtn, &QPushButton::clicked, this, &TAntwortFormNeu::FindSatzBtnClick);
    connect(SuchenBtn2, &QPushButton::clicked, this, &TAntwortFormNeu::SuchenBtn2Click);
    connect(MaskEdit2, &QLineEdit::returnPressed, this, &TAntwortFormNeu::SuchenBtn2Click);
    connect(SuchenAbbrechenBtn, &QPushButton::clicked, this, &TAntwortFormNeu::SuchenAbbrechenBtnClick);
    connect(DSNaendernBtn, &QPushButton::clicked, this, &TAntwortFormNeu::DSNaendernBtnClick);
    // Leaving the number field or pressing Enter in it ends the number editing. The flag is
    // checked because the signal can also come while the field is read-only.
    connect(MaskEdit1, &QLineEdit::editingFinished, this, [this] {
        if (dsBearbeiten_)
            dsNummerBearbeiten(false);
    });
    // textEdited reports typing only; the setText in DatensatzAnzeigen does not mark the record as
    // changed.
    connect(MaskEdit1, &QLineEdit::textEdited, this, [this] { GeaendertSetzen(true); });
    connect(SuchenBtn, &QPushButton::clicked, this, &TAntwortFormNeu::Suchen1Click);
    connect(Suchen1, &QAction::triggered, this, &TAntwortFormNeu::Suchen1Click);
    connect(FindDialog1, &TSuchDialog::Suchen, this, &TAntwortFormNeu::FindDialog1Find);
    connect(EndeBtn, &QPushButton::clicked, this, &TAntwortFormNeu::EndeBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, &TAntwortFormNeu::HilfeBtnClick);
    HilfeThemaSetzen(this, 19);
    connect(OhneNrCbx, &QCheckBox::clicked, this, &TAntwortFormNeu::OhneNrCbxClick);
    connect(KurztextCbx, &QCheckBox::clicked, this, &TAntwortFormNeu::KurztextCbxClick);
    // Model rows count from 0 and questions from 1. The open input is finished first, which hides
    // the field; a click on a marked row therefore has to bring the current question back.
    connect(FrageGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        EingabeAbschliessen();
        if (i.isValid() && i.column() <= 2 && !GridModel->Markiert(i.row() + 1))
            FrageWaehlen(i.row() + 1);
        else if (aktFrage_ > 0)
            FrageZeigen(aktFrage_);
    });
    // Keeps the answer field on its row and the item list level with it while the grid scrolls.
    connect(FrageGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        feldPlatzieren();
        ItemListeZeigen();
    });
    connect(AntwortenGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            ItemGeklickt(i.row());
    });
    // Typing and a click in the item list both come through here, so the chosen items and the text
    // panel for the other item follow the field.
    connect(AntEdit, &QLineEdit::textChanged, this, [this] {
        if (feldBinden_)
            return;
        sonstigesPruefen();
        ItemListeZeigen();
    });
    connect(SonstigesMemo, &QLineEdit::textEdited, this, [this] { TextGeaendertSetzen(true); });
    connect(FreiAntmemo, &QPlainTextEdit::textChanged, this, [this] {
        if (feldBinden_)
            return;
        // A one-line memo keeps at most MaxMass characters and no line break.
        if (const TFrage* f = frage(aktFrage_); f && f->items <= 1) {
            // With MaxMass 5 a pasted "abc", line break, "def" first becomes "abcdef" and then
            // "abcde". A limit of 0 or less leaves the length open.
            const int grenze = static_cast<int>(std::lround(f->MaxMass));
            QString t = FreiAntmemo->toPlainText();
            QString kurz = t;
            kurz.remove(QLatin1Char('\n'));
            if (grenze > 0 && kurz.size() > grenze)
                kurz.truncate(grenze);
            if (kurz != t) {
                // setPlainText emits textChanged again; the flag ends that nested call at once.
                feldBinden_ = true;
                FreiAntmemo->setPlainText(kurz);
                QTextCursor c = FreiAntmemo->textCursor();
                c.movePosition(QTextCursor::End);
                FreiAntmemo->setTextCursor(c);
                feldBinden_ = false;
            }
        }
        TextGeaendertSetzen(true);
    });
    // activated comes only from a choice of the user, not from the setCurrentIndex in
    // listeFuellen.
    connect(ComboBox1, &QComboBox::activated, this, &TAntwortFormNeu::ComboBox1Exit);
}

// ------------------------------------------------------------------------------ show and close

void TAntwortFormNeu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The questions and records are loaded at the first showing only; a later one keeps the record
    // and the input as they are.
    if (geladen_)
        return;
    geladen_ = true;
    FormShow();
    FormActivate();
}

void TAntwortFormNeu::FormShow() {
    const TSettings& s = Settings();
    setWindowState(Qt::WindowNoState);
    // A saved size is raised to the window's minimum of 800 by 600; userwindow 0 means that no
    // saved size is used.
    if (s.userwindow != 0)
        ResizeOnScreen(this, QSize(qMax(800, s.userwidth), qMax(600, s.userheight)));
    TListenPlatz p;
    p.userwindow = s.userwindow;
    p.userwidth = s.userwidth;
    p.userleft = s.userleft;
    // Taken after the resize, because the left edge is computed from the final frame width.
    p.windowWidth = frameGeometry().width();
    const QRect erster = MonitorRect(0);
    p.firstLeft = erster.left();
    p.firstWidth = erster.width();
    if (MonitorCount() > 1) {
        const QRect zweiter = MonitorRect(1);
        p.secondLeft = zweiter.left();
        p.secondWidth = zweiter.width();
    }
    PlaceWindow(this, QPoint(ListenFensterLinks(p), s.userwindow != 0 ? s.usertop : 5));
    SaveBtn->setEnabled(darfEingeben());
    AddBtn->setEnabled(darfEingeben());
    // Must be set before FormActivate, which builds the question rows with or without marks
    // according to it.
    markiertAktiv_ = true;
}

// Loads the questions, then the records, and shows record 1. The order matters: the grid needs the
// number of questions, saetze_ needs it too, and DatensatzAnzeigen reads the type column that
// FragenListeAufbauen fills.
void TAntwortFormNeu::FormActivate() {
    Sanduhr sanduhr;
    satzPos_ = 1;
    AntNrEd->setText(QStringLiteral("1"));
    TableForm->FragenEinlesen(KurztextCbx->isChecked());
    // Questions are taken from index 1 of the list, so a list of 12 entries yields at most 11
    // questions.
    frageAnzahl_ = qMin(TableForm->FrageAnzahl(), TableForm->Fragenliste().count() - 1);
    GridModel->SetZeilen(frageAnzahl_);
    FragenListeAufbauen();
    TableForm->SetAllActive(true);
    saetze_ = std::make_unique<TAntwortSaetze>(*TableForm, frageAnzahl_);
    QString fehler;
    if (!saetze_->Vorbereiten(&fehler))
        AskUser(fehler, mtError, mbOK);
    naechsteDSNr_ = saetze_->NaechsteDSNr();
    DatensatzAnzeigen();
    spaltenBreiten();
    // setChecked does not emit clicked, so the handler is called by hand to apply the stored
    // setting.
    OhneNrCbx->setChecked(Settings().Numbering);
    OhneNrCbxClick();
    suchenSchalten();
    // 0 when all rows are marked; then no question is opened.
    const int erste = ersteFreieZeile();
    if (erste >= 1)
        FrageWaehlen(erste);
}

void TAntwortFormNeu::FormClose() {
    if (TableForm)
        TableForm->SetAllActive(false);
    AntEdit->hide();
    FindDialog1->hide();
}

void TAntwortFormNeu::reject() {
    // Closing by the window's frame: the changed record is asked for like every other way out.
    if (!beendet_) {
        EingabeAbschliessen();
        // Without satzWechsel_ AenderungPruefen only asks and saves; it does not show the record
        // again, which would be pointless while closing.
        satzWechsel_ = false;
        AenderungPruefen();
        beendet_ = true;
        FormClose();
    }
    QDialog::reject();
}

void TAntwortFormNeu::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the entry; Enter does not press a button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAntwortFormNeu::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The question column takes the new width first; the answer field is then put on its row
    // again.
    spaltenBreiten();
    feldPlatzieren();
}

void TAntwortFormNeu::EndeBtnClick() {
    satzWechsel_ = false;
    EingabeAbschliessen();
    AenderungPruefen();
    beendet_ = true;
    FormClose();
    done(mrOk);
}

void TAntwortFormNeu::HilfeBtnClick() {
    ShowHelpTopic(19);
}

// The bit of value 4 in userrights decides about saving, adding and deleting records.
bool TAntwortFormNeu::darfEingeben() const {
    return (Settings().userrights & 4) != 0;
}

void TAntwortFormNeu::suchenSchalten() {
    // Searching moves to other records, so it waits until changes are saved; with fewer than six
    // records it stays off. Called whenever the count or the changed flag may have moved.
    const bool an = SatzAnzahl() >= 6 && !geaendert_;
    SuchenBtn->setEnabled(an);
    Suchen1->setEnabled(an);
}

// --------------------------------------------------------------------------------- question rows

TFrage* TAntwortFormNeu::frage(int zeile) const {
    // Questions count from 1. Any other row, 0 for "no question" included, gives null, which the
    // callers working on aktFrage_ test for.
    if (!TableForm || zeile < 1 || zeile > frageAnzahl_)
        return nullptr;
    return TableForm->Fragenliste().value(zeile);
}

// Gives the type as the grid's type column holds it, which can differ from f->Typ: 'z' here goes
// with an 'a' or 'w' question that has a text for its other item. An empty cell gives a blank.
QChar TAntwortFormNeu::typ(int zeile) const {
    const QString t = GridModel->Zelle(TFrageGridModel::SpTyp, zeile);
    return t.isEmpty() ? QLatin1Char(' ') : t.at(0);
}

// Writes number, question text and type of each row and leaves the answer columns alone, so it can
// run while a record is shown. Row 3 gets the number "3)", or "_3)" when bit 1 of its status is
// set and marks are on.
void TAntwortFormNeu::FragenListeAufbauen() {
    for (int i = 1; i <= frageAnzahl_; ++i) {
        const TFrage* f = frage(i);
        const bool markiert = markiertAktiv_ && (f->FrageStatus & 1);
        GridModel->SetZelleStill(TFrageGridModel::SpNr, i,
                                 (markiert ? QStringLiteral("_") : QString()) + QString::number(i) + QLatin1Char(')'));
        GridModel->SetZelleStill(TFrageGridModel::SpFrage, i, StripTextMarks(f->FrageText));
        GridModel->SetZelleStill(TFrageGridModel::SpTyp, i, QString(TypSpalte(*f)));
    }
    GridModel->AllesGeaendert();
}

// First row that may be answered, or 0 when all are marked. FrageWaehlen enters the next record
// here and the previous one at letzteFreieZeile.
int TAntwortFormNeu::ersteFreieZeile() const {
    for (int i = 1; i <= frageAnzahl_; ++i)
        if (!GridModel->Markiert(i))
            return i;
    return 0;
}

int TAntwortFormNeu::letzteFreieZeile() const {
    for (int i = frageAnzahl_; i >= 1; --i)
        if (!GridModel->Markiert(i))
            return i;
    return 0;
}

void TAntwortFormNeu::spaltenBreiten() {
    FrageGrid->setColumnWidth(0, 100);
    FrageGrid->setColumnWidth(1, OhneNrCbx->isChecked() ? 0 : 40);
    FrageGrid->setColumnHidden(1, OhneNrCbx->isChecked());
    // In a viewport 700 wide the question column gets 560 beside the number column and 600 without
    // it, but at least 100 in a narrow window.
    const int rest = FrageGrid->viewport()->width() - 100 - (OhneNrCbx->isChecked() ? 0 : 40);
    FrageGrid->setColumnWidth(2, qMax(100, rest));
    // Scrolling a row into view can shift the table sideways, and with the bar switched off the
    // user could not shift it back.
    FrageGrid->horizontalScrollBar()->setValue(0);
}

void TAntwortFormNeu::OhneNrCbxClick() {
    // Numbering is true when the number column is hidden, as it stores the state of the "ohne
    // Nummern" box.
    Settings().Numbering = OhneNrCbx->isChecked();
    spaltenBreiten();
    feldPlatzieren();
}

void TAntwortFormNeu::KurztextCbxClick() {
    const int zeile = aktFrage_;
    // The open answer is moved into the grid before the questions are read anew. The rebuilt rows
    // keep their answers, and the same question is opened again.
    EingabeAbschliessen();
    TableForm->FragenEinlesen(KurztextCbx->isChecked());
    FragenListeAufbauen();
    if (zeile >= 1)
        FrageZeigen(zeile);
}

// ---------------------------------------------------------------------------------------- records

void TAntwortFormNeu::SatzListeAufbauen() {
    if (saetze_)
        saetze_->SatzListeAufbauen();
}

bool TAntwortFormNeu::SatzPositionieren(int& pos, TEingabeSatz& satz) {
    // The position is held between 1 and the record count, and the caller gets the corrected value
    // back. With no record at all it becomes 1.
    pos = qBound(1, pos, qMax(1, SatzAnzahl()));
    if (!saetze_->Lesen(saetze_->RefNr(pos), satz)) {
        AskUser(QStringLiteral("Datensatz %1 nicht gefunden").arg(pos), mtInformation, mbOK);
        return false;
    }
    return true;
}

// Fills the grid from the record at satzPos_, or with an empty new record when the position lies
// past the end. It overwrites the grid and clears the change flags, so unsaved answers must have
// been dealt with by AenderungPruefen before.
void TAntwortFormNeu::DatensatzAnzeigen() {
    if (!saetze_)
        return;
    const int anzahl = SatzAnzahl();
    TEingabeSatz satz;
    bool gelesen = false;
    if (satzPos_ <= anzahl && anzahl > 0) {
        gelesen = SatzPositionieren(satzPos_, satz);
        if (!gelesen) {
            // The record vanished (another program deleted it): the list is read anew and the
            // entry stays on the record shown before.
            saetze_->SatzListeAufbauen();
            const int p = saetze_->Position(aktRef_);
            // When the old record is gone too, the position stays but goes at most one past the
            // end: position 9 in a list that now has 5 records becomes 6, an empty new record.
            satzPos_ = p > 0 ? p : qMin(satzPos_, SatzAnzahl() + 1);
            if (satzPos_ <= SatzAnzahl())
                gelesen = saetze_->Lesen(saetze_->RefNr(satzPos_), satz);
        }
    }
    GridModel->AntwortenLeeren();
    if (gelesen) {
        neuModus_ = false;
        aktRef_ = satz.refNrA;
        for (int i = 1; i <= frageAnzahl_; ++i) {
            const TFrage* f = frage(i);
            const QChar t = typ(i);
            // Questions of type 'z' have both a value and a text, the text for their other item.
            const bool mitText = istText(t) || t == QLatin1Char('z');
            const QString text = mitText ? TagToCrLf(satz.texte[static_cast<size_t>(i)]) : QString();
            double v = satz.werte[static_cast<size_t>(i)];
            GridModel->SetZelleStill(TFrageGridModel::SpText, i, text);
            // NaN and numbers at or below -1.6e308 both stand for "no answer"; the value of the
            // answer field is tested against the same limit.
            if (std::isnan(v) || v <= -1.6e308) {
                // A stored text without its value still shows, so that saving keeps it.
                if (istText(t) && !text.isEmpty()) {
                    GridModel->SetZelleStill(TFrageGridModel::SpAntwort, i, text);
                    // An 'f' question counts as answered with value 1. For 'F' the value stays
                    // open, since saving finds it from the text's place in the list.
                    GridModel->SetZelleStill(TFrageGridModel::SpWert, i, t == QLatin1Char('f') ? QStringLiteral("1") : QString());
                }
                continue;
            }
            // The scale value is converted for showing; DatensatzSpeichern converts it back with
            // SkalaSpeichern.
            if (f->Typ == QLatin1Char('s'))
                v = SkalaAnzeigen(*f, v);
            GridModel->SetZelleStill(TFrageGridModel::SpWert, i, WertText(v));
            GridModel->SetZelleStill(TFrageGridModel::SpAntwort, i, istText(t) ? text : AntwortText(*f, v));
        }
        // A record without a data set number is offered the next one, which it keeps when it is
        // saved.
        MaskEdit1->setText(QString::number(satz.datasetNr >= 1 ? std::llround(satz.datasetNr) : naechsteDSNr_));
    } else {
        // A new record stands one past the last stored one and has no reference number until it is
        // saved.
        satzPos_ = SatzAnzahl() + 1;
        neuModus_ = true;
        aktRef_ = -1;
        for (int i = 1; i <= frageAnzahl_; ++i)
            if (istText(typ(i)))
                GridModel->SetZelleStill(TFrageGridModel::SpAntwort, i, kTextMarke);
        MaskEdit1->setText(QString::number(naechsteDSNr_));
    }
    GridModel->AllesGeaendert();
    AntNrEd->setText(QString::number(satzPos_));
    textGeaendert_ = false;
    if (FreiAntPnl->isVisible() && aktFrage_ >= 1) {
        // Panels left open take the new record's text. The flag keeps this filling from counting
        // as typing; the single-line field below needs none, as its handler listens to typing
        // only.
        feldBinden_ = true;
        FreiAntmemo->setPlainText(GridModel->Zelle(TFrageGridModel::SpText, aktFrage_));
        feldBinden_ = false;
    }
    if (SonstigesPnl->isVisible() && sonstigesZeile_ >= 1)
        SonstigesMemo->setText(GridModel->Zelle(TFrageGridModel::SpText, sonstigesZeile_));
    if (dsBearbeiten_)
        dsNummerBearbeiten(false);
    DSPanel->setVisible(saetze_->HatDatasetNr());
    // Also recolours the record number; for a new record it stays red because neuModus_ is set.
    GeaendertSetzen(false);
}

bool TAntwortFormNeu::AlleAntwortenLeer() const {
    for (int i = 1; i <= frageAnzahl_; ++i) {
        const QChar t = typ(i);
        // Text questions are judged by their text, so the placeholder in the answer column does
        // not count as an answer; the others are judged by their value.
        if (istText(t) ? !GridModel->Zelle(TFrageGridModel::SpText, i).isEmpty()
                       : !GridModel->Zelle(TFrageGridModel::SpWert, i).isEmpty())
            return false;
        // A text for the other item counts as an answer even without a chosen item.
        if (t == QLatin1Char('z') && !GridModel->Zelle(TFrageGridModel::SpText, i).isEmpty())
            return false;
    }
    return true;
}

// Stores what the grid holds, so an open field must have been finished before. geaendert_ is left
// as it is; clearing it is up to the callers.
void TAntwortFormNeu::DatensatzSpeichern() {
    if (!darfEingeben() || !saetze_)
        return;
    // Only a new record is dropped for being empty. An existing one whose answers were all deleted
    // is still written.
    const bool leer = AlleAntwortenLeer();
    if (neuModus_ && leer)
        return; // a new record without any answer is not stored
    TEingabeSatz satz;
    // -1 asks for a new record; after saving, the number is read back from satz.
    satz.refNrA = neuModus_ ? -1 : aktRef_;
    // One slot more than questions, so that the index is the question number; slot 0 stays unused.
    // NaN means unanswered.
    satz.werte.assign(static_cast<size_t>(frageAnzahl_ + 1), std::nan(""));
    satz.texte.assign(static_cast<size_t>(frageAnzahl_ + 1), QString());
    for (int i = 1; i <= frageAnzahl_; ++i) {
        const TFrage* f = frage(i);
        const QChar t = typ(i);
        const QString text = GridModel->Zelle(TFrageGridModel::SpText, i);
        double v = std::nan("");
        const bool hatWert = WertLesen(GridModel->Zelle(TFrageGridModel::SpWert, i), &v);
        double& ziel = satz.werte[static_cast<size_t>(i)];
        if (t == QLatin1Char('f')) {
            // A stored value without text (from elsewhere) stays until its text is typed or deleted.
            if (!text.isEmpty())
                ziel = 1;
            else if (hatWert)
                ziel = v;
        } else if (t == QLatin1Char('F')) {
            if (!text.isEmpty()) {
                const qsizetype p = ListenWerte(*f).indexOf(text);
                // With the list values "rot" and "blau" the text "blau" is stored as 2. A text
                // outside the list keeps its old value, or 0 if it had none.
                ziel = p >= 0 ? static_cast<double>(p + 1) : (hatWert ? v : 0);
            }
        } else if (hatWert) {
            ziel = f->Typ == QLatin1Char('s') ? SkalaSpeichern(*f, v) : v;
        }
        if (istText(t) || t == QLatin1Char('z'))
            satz.texte[static_cast<size_t>(i)] = text;
    }
    bool ok = false;
    const int ds = MaskEdit1->text().toInt(&ok);
    // An empty number or 0 is stored as 0, which DatensatzAnzeigen takes for "no number".
    satz.datasetNr = ok && ds > 0 ? ds : 0;
    QString fehler;
    if (!saetze_->Speichern(satz, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    aktRef_ = satz.refNrA;
    neuModus_ = false;
    // The position is looked up by reference number, because saving can add the record to the
    // list.
    satzPos_ = saetze_->Position(aktRef_);
    // Keeps the offer above the numbers saved here: saving 57 while 50 was next makes 58 the next
    // one, while saving 20 changes nothing.
    if (satz.datasetNr >= naechsteDSNr_)
        naechsteDSNr_ = static_cast<int>(satz.datasetNr) + 1;
    suchenSchalten();
}

void TAntwortFormNeu::GeaendertSetzen(bool geaendert) {
    geaendert_ = geaendert;
    // Once the record counts as unchanged, typed text cannot still be pending. Setting the flag
    // leaves the text flag alone.
    if (!geaendert)
        textGeaendert_ = false;
    nrFarbe();
    suchenSchalten();
}

void TAntwortFormNeu::nrFarbe() {
    QPalette p = AntNrEd->palette();
    // Red means not stored as shown: changed answers, typed text or a new record.
    p.setColor(QPalette::Text, geaendert_ || textGeaendert_ || neuModus_ ? Qt::red : Qt::blue);
    AntNrEd->setPalette(p);
}

// Marks typed panel text only. It turns into a change of the record when FreiAntmemoExit,
// SonstigesMemoExit or EingabePruefen takes it over.
void TAntwortFormNeu::TextGeaendertSetzen(bool geaendert) {
    textGeaendert_ = geaendert;
    nrFarbe();
}

// Asks whether to save a changed record. Callers set satzWechsel_ beforehand: when true, the
// record is shown again and a new one may be offered; when false, the caller shows a record
// itself. Refused changes stay in the grid until DatensatzAnzeigen refills it, so that call must
// follow.
void TAntwortFormNeu::AenderungPruefen() {
    bool neuAnbieten = false;
    if (geaendert_) {
        EingabeAbschliessen();
        TDataChangedDlg dlg(this);
        if (RunModal(&dlg) == mrYes) {
            const int nummer = AntNrEd->text().toInt();
            DatensatzSpeichern();
            // The count is taken after saving: a new record numbered 6 is the last one only once
            // the list has grown to 6. Whoever finishes the last record is offered another.
            neuAnbieten = nummer == SatzAnzahl() && darfEingeben();
        }
        geaendert_ = false;
        suchenSchalten();
    }
    if (satzWechsel_) {
        satzWechsel_ = false;
        satzPos_ = qMax(1, AntNrEd->text().toInt());
        // A position past the end is kept only while a new record is still open; otherwise the
        // last stored record is shown.
        if (satzPos_ > SatzAnzahl() && !neuModus_)
            satzPos_ = SatzAnzahl();
        DatensatzAnzeigen();
        AddBtn->setEnabled(darfEingeben());
        GeaendertSetzen(false);
        // AddBtnClick checks for changes too, but the flag is already cleared here, so nothing is
        // asked twice.
        if (neuAnbieten &&
            AskUser(QStringLiteral("Einen neuen Datensatz anlegen?"), mtConfirmation, mbYesNo) == mrYes)
            AddBtnClick();
    }
}

void TAntwortFormNeu::SaveBtnClick() {
    satzPos_ = qMax(1, AntNrEd->text().toInt());
    // The question is remembered so that, after the record has been read back from storage, the
    // input goes on where it was.
    const int zeile = aktFrage_;
    EingabeAbschliessen();
    const bool warNeu = neuModus_;
    DatensatzSpeichern();
    // A new record gets its place in the list only by being saved, so the position typed or shown
    // before no longer counts.
    if (warNeu && !neuModus_)
        satzPos_ = saetze_->Position(aktRef_);
    DatensatzAnzeigen();
    if (zeile >= 1)
        FrageWaehlen(zeile);
    AddBtn->setEnabled(darfEingeben());
    GeaendertSetzen(false);
}

void TAntwortFormNeu::AddBtnClick() {
    EingabeAbschliessen();
    // AenderungPruefen must not show the old record again or offer a new one, as a new one is
    // opened here anyway.
    satzWechsel_ = false;
    AenderungPruefen();
    // From the first added record on the rows are built without marks, and this lasts until the
    // window's rows are set up anew by FormShow. It has to happen before the first free row is
    // looked for.
    if (markiertAktiv_) {
        markiertAktiv_ = false;
        FragenListeAufbauen();
    }
    // The new record is stored only when it is saved with an answer.
    satzPos_ = SatzAnzahl() + 1;
    DatensatzAnzeigen();
    const int erste = ersteFreieZeile();
    if (erste >= 1)
        FrageWaehlen(erste);
    // Counts as changed from the start, so leaving it asks whether to save; DatensatzSpeichern
    // still drops it when it has no answer. The search stays off meanwhile.
    GeaendertSetzen(true);
}

void TAntwortFormNeu::DbDeleteBtnClick() {
    // The last remaining record cannot be deleted, and a new one is not stored yet.
    if (SatzAnzahl() < 2 || neuModus_ || !darfEingeben())
        return;
    if (AskUser(QStringLiteral("Datensatz löschen"), mtConfirmation, mbYesNo) != mrYes)
        return;
    EingabeAbschliessen();
    DatensatzLoeschen();
    // The position is kept, so the record that followed moves into view; after deleting number 5
    // of 5, number 4 is shown.
    if (satzPos_ > SatzAnzahl())
        satzPos_ = SatzAnzahl();
    DatensatzAnzeigen();
    if (aktFrage_ >= 1)
        FrageZeigen(aktFrage_);
}

void TAntwortFormNeu::DatensatzLoeschen() {
    QString fehler;
    // aktRef_ is negative while no stored record is shown; then there is nothing to delete.
    if (aktRef_ >= 0 && !saetze_->Loeschen(aktRef_, &fehler))
        AskUser(fehler, mtError, mbOK);
    suchenSchalten();
}

void TAntwortFormNeu::Navigieren(Navigation wohin) {
    EingabeAbschliessen();
    // Only moving forward may lead to the offer of a new record after the last one was saved.
    satzWechsel_ = wohin == Navigation::Naechster;
    AenderungPruefen();
    const int anzahl = SatzAnzahl();
    switch (wohin) {
    case Navigation::Erster:
        satzPos_ = 1;
        break;
    case Navigation::Voriger:
        // From a new record after 5 stored ones, position 6, this leads to 5, the last stored
        // record. From record 1 it stays there.
        if (satzPos_ > 1)
            satzPos_ = qMin(satzPos_, anzahl + 1) - 1;
        break;
    case Navigation::Naechster:
        // At the last record the position stays, and so does a new record just added within
        // AenderungPruefen.
        if (satzPos_ < anzahl)
            ++satzPos_;
        break;
    case Navigation::Letzter:
        satzPos_ = qMax(1, anzahl);
        break;
    }
    DatensatzAnzeigen();
    if (aktFrage_ >= 1)
        FrageWaehlen(aktFrage_);
}

// Used when the input runs past the last question. At the last record the position stays and that
// record is shown again.
void TAntwortFormNeu::NaechsterSatz() {
    if (satzPos_ < SatzAnzahl())
        ++satzPos_;
    DatensatzAnzeigen();
}

void TAntwortFormNeu::VorigerSatz() {
    // At the first record nothing is read anew; FrageWaehlen then simply goes to its last free
    // question.
    if (satzPos_ < 2)
        return;
    --satzPos_;
    DatensatzAnzeigen();
}

void TAntwortFormNeu::AntNrEdEnter() {
    const int nummer = AntNrEd->text().toInt();
    EingabeAbschliessen();
    satzWechsel_ = false;
    AenderungPruefen();
    // Among 8 records an entry of 20 leads to 8, and 0 or an empty field to 1.
    satzPos_ = qBound(1, nummer, qMax(1, SatzAnzahl()));
    DatensatzAnzeigen();
    if (aktFrage_ >= 1)
        FrageZeigen(aktFrage_);
}

// ---------------------------------------------------------------------------- data set numbers

void TAntwortFormNeu::dsNummerBearbeiten(bool an) {
    dsBearbeiten_ = an;
    MaskEdit1->setReadOnly(!an);
    QPalette p = MaskEdit1->palette();
    p.setColor(QPalette::Base, an ? QColor(223, 255, 221) : QColor(Qt::white));
    MaskEdit1->setPalette(p);
    QFont f = MaskEdit1->font();
    f.setPointSize(an ? 24 : 14);
    f.setBold(true);
    MaskEdit1->setFont(f);
    MaskEdit1->setFixedHeight(an ? 40 : 25);
    // Focus is taken only when opening. Closing often happens because the focus has just left the
    // field, and must not pull it back.
    if (an)
        MaskEdit1->setFocus();
}

void TAntwortFormNeu::DSNaendernBtnClick() {
    // The button takes no focus on a click, so a second click still finds the number open and
    // closes it.
    if (dsBearbeiten_) {
        dsNummerBearbeiten(false);
        return;
    }
    if (AskUser(QStringLiteral("Achtung!!\r\nDie Datensatznummer darf nur für Scan-Formulare verändert werden:\r\n\r\n"
                               "Nur wenn das Einscannen fehlgeschlagen ist und\r\ndie Daten hier manuell erfasst "
                               "werden!\r\n\r\nJetzt ändern?"),
                mtWarning, mbYesNo) == mrYes)
        dsNummerBearbeiten(true);
}

void TAntwortFormNeu::FindSatzBtnClick() {
    MaskEdit2->setText(MaskEdit1->text());
    // The search panel covers the data set number box exactly; eventFilter repeats this when the
    // left side is resized.
    SuchPanel->setGeometry(DSPanel->geometry());
    SuchPanel->show();
    SuchPanel->raise();
    MaskEdit2->setFocus();
    MaskEdit2->selectAll();
}

void TAntwortFormNeu::SuchenAbbrechenBtnClick() {
    SuchPanel->hide();
    if (aktFrage_ >= 1)
        FrageZeigen(aktFrage_);
}

void TAntwortFormNeu::SuchenBtn2Click() {
    bool ok = false;
    const int nummer = MaskEdit2->text().toInt(&ok);
    SuchPanel->hide();
    EingabeAbschliessen();
    satzWechsel_ = false;
    AenderungPruefen();
    // An empty input counts as not found. In that case satzPos_ is unchanged and the current
    // record is shown again.
    const qint64 ref = ok ? saetze_->DSNummerSuchen(nummer, aktRef_) : -1;
    if (ref < 0)
        AskUser(QStringLiteral("Datensatz nicht gefunden!"), mtInformation, mbOK);
    else
        satzPos_ = saetze_->Position(ref);
    DatensatzAnzeigen();
    if (aktFrage_ >= 1)
        FrageZeigen(aktFrage_);
}

// ------------------------------------------------------------------------------------ text search

void TAntwortFormNeu::Suchen1Click() {
    // A search would leave the record, so unsaved changes block it. The search window stays open
    // beside the entry, which is why FindDialog1Find tests for changes again.
    if (geaendert_ || SatzAnzahl() < 1)
        return;
    FindDialog1->SetTextOptionen(istText(typ(aktFrage_)));
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
    FindDialog1->SuchEdit->setFocus();
}

// Searches the records for an answer to the current question, starting beside the current record.
// At the end of the list the user can let it go on from the other end once.
void TAntwortFormNeu::FindDialog1Find() {
    const TFrage* f = frage(aktFrage_);
    if (!f || geaendert_)
        return;
    const QChar t = typ(aktFrage_);
    const bool vorwaerts = FindDialog1->Abwaerts();
    const QString text = FindDialog1->Suchtext();
    EingabeAbschliessen();
    AntEdit->hide();
    double wert = 0;
    // For a question without text the term must translate into a value; if it does not, the search
    // runs as one without a hit, with the usual messages.
    const bool gueltig = istText(t) || SuchWert(*f, text, &wert);
    auto suchen = [&](qint64 start) -> qint64 {
        if (!gueltig)
            return -1;
        if (istText(t))
            return saetze_->TextSuchen(aktFrage_, text, FindDialog1->GrossKlein(), FindDialog1->GanzesWort(), start,
                                       vorwaerts);
        return saetze_->WertSuchen(aktFrage_, wert, f->Typ == QLatin1Char('w'), start, vorwaerts);
    };
    const int anzahl = SatzAnzahl();
    qint64 start;
    // From a new record a forward search starts behind the last record, so the question about
    // starting over comes at once. A backward search starts at the last record.
    if (neuModus_)
        start = vorwaerts ? saetze_->RefNr(anzahl) + 1 : saetze_->RefNr(anzahl);
    else
        start = vorwaerts ? aktRef_ + 1 : aktRef_ - 1;
    bool runde = false;
    for (;;) {
        const qint64 ref = suchen(start);
        if (ref >= 0) {
            satzPos_ = saetze_->Position(ref);
            break;
        }
        // The place to stay when nothing is found: the last record after searching forward, the
        // first after searching backward.
        satzPos_ = vorwaerts ? anzahl : 1;
        if (runde)
            break; // the whole list was searched
        const QString frage = vorwaerts
                                  ? QStringLiteral("Bis zum Ende durchsucht, keine weiteren Vorkommen.\r\n\r\nVon vorn beginnen?")
                                  : QStringLiteral("Bis zum Anfang durchsucht, keine weiteren Vorkommen.\r\n\r\nVon hinten "
                                                   "neu beginnen?");
        if (AskUser(frage, mtConfirmation, mbYesNo) != mrYes)
            break;
        runde = true;
        // The second pass covers the whole list from the other end, so it can also come back to
        // the record where the search began.
        start = vorwaerts ? saetze_->RefNr(1) : saetze_->RefNr(anzahl);
    }
    DatensatzAnzeigen();
    FrageZeigen(aktFrage_);
}

// ------------------------------------------------------------------------------- moving between questions

int TAntwortFormNeu::FrageWaehlen(int zeile) {
    if (zeile <= 0) {
        // AenderungPruefen uses this flag up and shows the record named in the number field again;
        // only then does VorigerSatz step back from it.
        satzWechsel_ = true;
        AenderungPruefen();
        zeile = letzteFreieZeile();
        aktFrage_ = zeile;
        VorigerSatz();
    } else if (zeile > frageAnzahl_) {
        satzWechsel_ = true;
        AenderungPruefen();
        zeile = ersteFreieZeile();
        aktFrage_ = zeile;
        NaechsterSatz();
    }
    if (zeile < 1)
        return 0;
    // The row and the one below it are scrolled into view.
    if (zeile < frageAnzahl_)
        FrageGrid->scrollTo(GridModel->index(zeile, 0));
    // Model rows count from 0, so index zeile above is the row below this one. The question's own
    // row comes last, so that it wins in a very low window.
    FrageGrid->scrollTo(GridModel->index(zeile - 1, 0));
    FrageZeigen(zeile);
    return zeile;
}

void TAntwortFormNeu::NaechsteFrage() {
    // Marked rows are skipped. Running off the end gives frageAnzahl_ + 1, which FrageWaehlen
    // takes as a move to the next record.
    int z = aktFrage_ + 1;
    while (z <= frageAnzahl_ && GridModel->Markiert(z))
        ++z;
    FrageWaehlen(z);
}

void TAntwortFormNeu::VorigeFrage() {
    // Ends at 0 when no free row lies above, which leads to the previous record.
    int z = aktFrage_ - 1;
    while (z >= 1 && GridModel->Markiert(z))
        --z;
    FrageWaehlen(z);
}

// Sets the answer field up for a question: input rules, length, bounds and modus_ follow from the
// type, then the answer is loaded, the field placed and the matching panel opened. The previous
// input must have been finished, because the field is simply overwritten.
void TAntwortFormNeu::FrageZeigen(int zeile) {
    TFrage* f = frage(zeile);
    if (!f)
        return;
    aktFrage_ = zeile;
    GridModel->SetAktuelleZeile(zeile);
    // From here to the loaded text the handler of the field stays silent, since half the settings
    // still belong to the question before.
    feldBinden_ = true;
    AntEdit->hide();
    const QChar t = typ(zeile);
    AntEdit->setObjectName(QStringLiteral("A%1").arg(zeile));
    AntEdit->setReadOnly(false);
    AntEdit->SetDecimalsLimit(0);
    AntEdit->SetaktListenText(QString());
    // 0 means that typing is not limited in length.
    laenge_ = 0;
    QPalette pal = AntEdit->palette();
    pal.setColor(QPalette::Base, QColor(240, 255, 232));
    pal.setColor(QPalette::Text, Qt::blue);
    modus_ = ModusNormal;
    const int items = qMax(1, f->items);
    untergrenze_ = 0;
    obergrenze_ = items;
    QString text = GridModel->Zelle(TFrageGridModel::SpAntwort, zeile);
    const QString ziffern = QStringLiteral("0123456789");
    switch (f->Typ.unicode()) {
    case 'a':
    case 'w': {
        const bool einfach = f->Typ == QLatin1Char('a');
        AntEdit->SetIntelliInput(einfach ? iiDownCase : iiUpCase);
        AntEdit->SetValueType(vtCharBit);
        // Only as many letters as there are items are allowed: the first four for four items. The
        // last allowed letter is thus the last item, which sonstigesPruefen relies on.
        AntEdit->SetallowedChars((einfach ? kKleinbuchstaben : kGrossbuchstaben).left(items));
        laenge_ = einfach ? 1 : 32;
        if (t == QLatin1Char('z'))
            modus_ = ModusSonstiges;
        break;
    }
    case 's': {
        AntEdit->SetIntelliInput(iiSignFirst);
        AntEdit->SetValueType(vtInteger);
        // The highest scale value: a scale from 1 with 5 items ends at 5 and allows "12345". One
        // from -3 with 7 items ends at 3 and allows "+-0123".
        const int h = f->min + items - 1;
        QString zeichen = h > 0 ? ziffern.mid(1, h) : QString();
        int stellen = 1;
        if (f->min < 0) {
            // Digits for the negative end too, and the signs.
            zeichen = QStringLiteral("+-0") + ziffern.mid(1, qMax(h, -f->min));
            // A sign and one digit.
            stellen = 2;
        } else if (f->min == 0) {
            zeichen.prepend(QLatin1Char('0'));
        } else if (h == 10) {
            // A scale from 1 to 10 needs the 0 and a second place for its top value.
            zeichen.prepend(QLatin1Char('0'));
            stellen = 2;
        }
        AntEdit->SetallowedChars(zeichen);
        laenge_ = stellen;
        untergrenze_ = f->min;
        obergrenze_ = h;
        break;
    }
    case 'm':
    case 'M': {
        AntEdit->SetIntelliInput(iiSignFirst);
        AntEdit->SetValueType(vtFloat);
        QString zeichen = ziffern;
        // The separator follows the locale and is allowed only for questions with decimals.
        if (f->Stellen > 0)
            zeichen += QLocale().decimalPoint();
        if (f->MinMass < 0)
            zeichen.prepend(QStringLiteral("+-"));
        AntEdit->SetallowedChars(zeichen);
        laenge_ = 16;
        AntEdit->SetDecimalsLimit(f->Stellen);
        untergrenze_ = f->MinMass;
        // MaxMass 0 counts as no upper limit given and is replaced by a very large one.
        obergrenze_ = f->MaxMass == 0 ? 100000000 : f->MaxMass;
        // In this mode a number can be typed or taken from the list beside the field.
        if (f->Typ == QLatin1Char('M') || f->Dropdown)
            modus_ = ModusZahlListe;
        break;
    }
    case 'A': {
        const int eintraege = qMax(1, static_cast<int>(ListenTexte(*f).size()));
        AntEdit->SetIntelliInput(iiNoChange);
        AntEdit->SetValueType(vtInteger);
        AntEdit->SetallowedChars(ziffern);
        // A list of 12 entries lets two digits be typed, one of 9 entries only one.
        laenge_ = static_cast<int>(QString::number(eintraege).size());
        untergrenze_ = 1;
        obergrenze_ = eintraege;
        modus_ = ModusListe;
        // The field shows the number of the entry, while the grid's answer column shows its text.
        text = GridModel->Zelle(TFrageGridModel::SpWert, zeile);
        break;
    }
    case 'f':
    case 'F':
        AntEdit->SetIntelliInput(iiNoChange);
        AntEdit->SetValueType(vtText);
        // The field only displays the text; it is written in the memo or chosen in the list.
        AntEdit->setReadOnly(true);
        if (t == QLatin1Char('F')) {
            modus_ = ModusTextListe;
        } else {
            pal.setColor(QPalette::Base, QColor(Qt::lightGray));
        }
        if (text.isEmpty())
            text = kTextKnopf;
        break;
    // Other types take a whole number from 1 to the number of items, the upper bound set before
    // the switch.
    default:
        AntEdit->SetIntelliInput(iiSignFirst);
        AntEdit->SetValueType(vtInteger);
        AntEdit->SetallowedChars(ziffern);
        untergrenze_ = 1;
        break;
    }
    AntEdit->setPalette(pal);
    AntEdit->setText(text);
    // Set after the text, so that the loaded answer is the start value; EingabePruefen asks
    // Changed() to tell whether the user altered it.
    AntEdit->SetStartValue(AntEdit->Value());
    feldBinden_ = false;
    // The other item is the last one of the question, so its text names the panel.
    if (f->Sonstiges)
        SonstigesLbl->setText(QStringLiteral("%1 (Text hier eintippen)").arg(f->itemText.value(f->items - 1)));
    feldPlatzieren();
    AntEdit->show();
    AntEdit->raise();
    AntEdit->setFocus();
    AntEdit->selectAll();
    ItemListeZeigen();
    // Comes last, because the panels are placed beside the finished field and a free text question
    // passes the focus on to its memo.
    EingabeBetreten();
}

void TAntwortFormNeu::feldPlatzieren() {
    if (aktFrage_ < 1 || aktFrage_ > frageAnzahl_)
        return;
    // visualRect speaks in viewport coordinates, which fit because the field is a child of the
    // viewport. One pixel is left for the grid line.
    const QRect r = FrageGrid->visualRect(GridModel->index(aktFrage_ - 1, 0));
    AntEdit->setGeometry(r.left() + 1, r.top(), FrageGrid->columnWidth(0) - 1, r.height());
    if (SonstigesPnl->isVisible())
        panelPlatzieren(SonstigesPnl, SonstigesPnl->width(), SonstigesPnl->height());
    if (FreiAntPnl->isVisible())
        panelPlatzieren(FreiAntPnl, FreiAntPnl->width(), FreiAntPnl->height());
}

// Puts a panel at the lower right of the answer field, in coordinates of the window, which is its
// parent.
void TAntwortFormNeu::panelPlatzieren(QFrame* panel, int breite, int hoehe) {
    const QPoint feld = AntEdit->mapTo(this, QPoint(0, 0));
    const int gridUnten = FrageGrid->mapTo(this, QPoint(0, FrageGrid->height())).y();
    const int links = feld.x() + AntEdit->width() + 2;
    int oben = feld.y() + AntEdit->height();
    // A panel that would reach below the grid goes above the field: field at 560 and 21 high,
    // panel 72 high, grid end at 600 gives 653, so the panel starts at 488.
    if (oben + hoehe > gridUnten)
        oben = qMax(0, feld.y() - hoehe);
    // Cut to the room left in the window, but not below 200, where nothing could be read any more.
    breite = qMax(200, qMin(breite, width() - links - 4));
    panel->setGeometry(links, oben, breite, hoehe);
    panel->raise();
}

// ------------------------------------------------------------------------------------ answer field

void TAntwortFormNeu::EingabeBetreten() {
    const TFrage* f = frage(aktFrage_);
    if (!f || AntEdit->isHidden())
        return;
    // The panel still belongs to the question in sonstigesZeile_; its text is written there before
    // it closes.
    if (SonstigesPnl->isVisible() && sonstigesZeile_ != aktFrage_)
        SonstigesMemoExit();
    FreiAntPnl->hide();
    switch (modus_) {
    case ModusSonstiges:
        // An answer loaded with the other item already chosen shows its text at once.
        sonstigesPruefen();
        break;
    case ModusNormal:
        if (f->Typ == QLatin1Char('f')) {
            // One item or none means a single line: no wrapping, no scroll bar and no line breaks.
            const bool einzeilig = f->items <= 1;
            feldBinden_ = true;
            FreiAntLbl->setText(QStringLiteral("Hier Antworttext eintragen:"));
            FreiAntmemo->setPlainText(GridModel->Zelle(TFrageGridModel::SpText, aktFrage_));
            FreiAntmemo->setLineWrapMode(einzeilig ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            FreiAntmemo->setVerticalScrollBarPolicy(einzeilig ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
            FreiAntmemo->setFixedHeight(einzeilig ? FreiAntmemo->fontMetrics().height() + 12 : 120);
            feldBinden_ = false;
            FreiAntmemo->show();
            ComboBox1->hide();
            FreiAntHinweis->setVisible(!einzeilig);
            QPalette p = FreiAntmemo->palette();
            p.setColor(QPalette::Base, QColor(240, 255, 232));
            FreiAntmemo->setPalette(p);
            panelPlatzieren(FreiAntPnl, 600, einzeilig ? 72 : 190);
            FreiAntPnl->show();
            FreiAntmemo->setFocus();
            FreiAntmemo->moveCursor(QTextCursor::End);
            // Loading is not typing. FreiAntmemoExit writes back only when this flag has been set
            // since.
            TextGeaendertSetzen(false);
        }
        break;
    case ModusZahlListe:
    case ModusListe:
    case ModusTextListe:
        listeFuellen(modus_);
        break;
    }
}

// Fills the shared panel with the entries of a list question and selects the one matching the
// current answer. Row n of the box is entry n, counted from 1.
void TAntwortFormNeu::listeFuellen(int modus) {
    const TFrage* f = frage(aktFrage_);
    FreiAntLbl->setText(QStringLiteral("Antwort wählen:"));
    FreiAntmemo->hide();
    FreiAntHinweis->hide();
    ComboBox1->blockSignals(true);
    ComboBox1->clear();
    // Entry 0 is the prompt line of the list; choosing it clears the answer.
    ComboBox1->addItem(f->DropDownText.isEmpty() ? QString() : f->DropDownText.at(0).section(QLatin1Char(';'), -1));
    ComboBox1->addItems(ListenTexte(*f));
    int index = 0;
    const QStringList werte = ListenWerte(*f);
    if (modus == ModusTextListe) {
        // A text not in the list gives -1, and with the added 1 the prompt line.
        index = static_cast<int>(werte.indexOf(GridModel->Zelle(TFrageGridModel::SpText, aktFrage_))) + 1;
    } else if (modus == ModusListe) {
        // The field holds the entry's number, which is also its row here; an empty field gives 0.
        index = AntEdit->text().toInt();
    } else {
        const double v = AntEdit->Value();
        // Takes the first entry whose number equals the answer, and stops there as index is no
        // longer 0.
        for (qsizetype i = 0; i < werte.size() && index == 0; ++i) {
            double w = 0;
            if (v > -1.6e308 && listenZahl(werte.at(i), &w) && w == v)
                index = static_cast<int>(i) + 1;
        }
    }
    // A stored number beyond the list falls back to the prompt line.
    ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : 0);
    ComboBox1->blockSignals(false);
    ComboBox1->show();
    panelPlatzieren(FreiAntPnl, 440, 72);
    FreiAntPnl->show();
    TextGeaendertSetzen(false);
}

// Takes over the chosen row: from a click, and from eventFilter when Enter or a modified arrow key
// leaves the box.
void TAntwortFormNeu::ComboBox1Exit(int index) {
    const TFrage* f = frage(aktFrage_);
    if (!f)
        return;
    TextGeaendertSetzen(true);
    GeaendertSetzen(true);
    const QStringList werte = ListenWerte(*f);
    const QString wert = index >= 1 ? werte.value(index - 1) : QString();
    // The prompt line and an entry without a value both delete the answer.
    const int nummer = wert.isEmpty() ? 0 : index;
    feldBinden_ = true;
    if (modus_ == ModusTextListe) {
        // The grid cells are written right here, because EingabePruefen passes over text
        // questions.
        GridModel->SetZelle(TFrageGridModel::SpText, aktFrage_, wert);
        GridModel->SetZelle(TFrageGridModel::SpWert, aktFrage_, wert.isEmpty() ? QString() : QString::number(nummer));
        GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_, wert);
        AntEdit->setText(wert.isEmpty() ? kTextKnopf : wert);
    } else if (modus_ == ModusListe) {
        AntEdit->setText(nummer > 0 ? QString::number(nummer) : QString());
        GridModel->SetZelle(TFrageGridModel::SpWert, aktFrage_, nummer > 0 ? QString::number(nummer) : QString());
        GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_, nummer > 0 ? AntwortText(*f, nummer) : QString());
    } else {
        // Only the field is filled in this mode; EingabePruefen carries the number into the grid
        // and checks it against the bounds. An entry that is no number empties the field.
        double v = 0;
        AntEdit->setText(!wert.isEmpty() && listenZahl(wert, &v) ? FloatToStrLocal(v) : QString());
    }
    feldBinden_ = false;
    FreiAntPnl->hide();
    AntEdit->show();
    AntEdit->setFocus();
    AntEdit->selectAll();
}

void TAntwortFormNeu::FreiAntmemoExit() {
    const TFrage* f = frage(aktFrage_);
    // Only touched text is written back, so merely passing through a question does not change the
    // record.
    if (f && f->Typ == QLatin1Char('f') && typ(aktFrage_) == QLatin1Char('f') && textGeaendert_ && FreiAntmemo->isVisible()) {
        QString text = FreiAntmemo->toPlainText();
        // Line ends are first made uniform; replacing directly would turn an existing "\r\n" into
        // "\r\r\n".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        GridModel->SetZelle(TFrageGridModel::SpText, aktFrage_, text);
        GridModel->SetZelle(TFrageGridModel::SpWert, aktFrage_, text.isEmpty() ? QString() : QStringLiteral("1"));
        // An emptied text shows the placeholder again in a new record and nothing in a stored one.
        GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_, text.isEmpty() ? (neuModus_ ? kTextMarke : QString()) : text);
        feldBinden_ = true;
        AntEdit->setText(text.isEmpty() ? kTextKnopf : text);
        feldBinden_ = false;
        GeaendertSetzen(true);
    }
    // The panel is shared with the list box and stays while that is shown.
    if (!ComboBox1->isVisible())
        FreiAntPnl->hide();
}

void TAntwortFormNeu::SonstigesMemoExit() {
    // Writes to the row the panel was opened for, since aktFrage_ may already be the next question
    // when this is called.
    if (textGeaendert_ && sonstigesZeile_ >= 1) {
        GridModel->SetZelle(TFrageGridModel::SpText, sonstigesZeile_, SonstigesMemo->text());
        GeaendertSetzen(true);
    }
    SonstigesPnl->hide();
}

// Opens or closes the text panel of the other item as the letters in the field change; called on
// each change of the field and when a question is entered.
void TAntwortFormNeu::sonstigesPruefen() {
    const TFrage* f = frage(aktFrage_);
    if (modus_ != ModusSonstiges || !f || AntEdit->isHidden())
        return;
    const QString erlaubt = AntEdit->allowedChars();
    // The last allowed letter stands for the other item: the fifth letter in a question with five
    // items.
    const QChar anders = erlaubt.isEmpty() ? QChar() : erlaubt.back();
    if (!anders.isNull() && AntEdit->text().contains(anders, Qt::CaseInsensitive)) {
        // A panel already open for this question is left alone, or the text being typed would be
        // loaded over.
        if (SonstigesPnl->isHidden() || sonstigesZeile_ != aktFrage_)
            sonstigesOeffnen();
        return;
    }
    // Without the other item its text goes.
    if (!GridModel->Zelle(TFrageGridModel::SpText, aktFrage_).isEmpty() || SonstigesPnl->isVisible()) {
        // The emptied text goes through SonstigesMemoExit, which needs the text flag to write it;
        // this clears the cell, marks the record as changed and hides the panel.
        sonstigesZeile_ = aktFrage_;
        SonstigesMemo->clear();
        TextGeaendertSetzen(true);
        SonstigesMemoExit();
    }
}

void TAntwortFormNeu::sonstigesOeffnen() {
    sonstigesZeile_ = aktFrage_;
    SonstigesMemo->setText(GridModel->Zelle(TFrageGridModel::SpText, aktFrage_));
    // Loaded text is not typed text; without this an old flag would make the exit write it back as
    // a change.
    TextGeaendertSetzen(false);
    panelPlatzieren(SonstigesPnl, 400, SonstigesPnl->sizeHint().height());
    SonstigesPnl->show();
}

// Checks the answer in the field and moves it into the grid. A hidden field means that the input
// is already finished, and nothing happens.
void TAntwortFormNeu::EingabePruefen() {
    const TFrage* f = frage(aktFrage_);
    if (!f || AntEdit->isHidden())
        return;
    const QChar t = typ(aktFrage_);
    if (istText(t)) {
        // The panels write their texts themselves; here only the change is passed on to the
        // record.
        if (textGeaendert_)
            GeaendertSetzen(true);
        return;
    }
    const TValueType vt = AntEdit->ValueType();
    if (vt == vtInteger || vt == vtFloat) {
        const double v = AntEdit->Value();
        // An empty field has no value and passes, so an answer can be deleted. Letters need no
        // check, as only the allowed ones can be typed.
        if (v > -1.6e308 && (v < untergrenze_ || v > obergrenze_)) {
            Tminmaxdlg dlg(this);
            dlg.SetPlatz(Tminmaxdlg::Platz::ObenMitte);
            dlg.Untergrenze = untergrenze_;
            dlg.Obergrenze = obergrenze_;
            dlg.MinMaxEdit->SetallowedChars(AntEdit->allowedChars());
            dlg.MinMaxEdit->setText(AntEdit->text());
            // Only crossed bounds let the dialog be left without an answer (by Escape or its close box).
            AntEdit->setText(RunModal(&dlg) == mrOk ? dlg.MinMaxEdit->text() : QString());
            AntEdit->setFocus();
        }
    }
    // Read again, because the dialog may have put another text into the field.
    const double wert = AntEdit->Value();
    if (!AntEdit->text().isEmpty() && wert > -1.6e308) {
        GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_,
                            f->Typ == QLatin1Char('A') ? AntwortText(*f, wert) : AntEdit->text());
        // A list question shows the text of the entry in the answer column, while this column
        // keeps its number.
        GridModel->SetZelle(TFrageGridModel::SpWert, aktFrage_, WertText(wert));
    } else {
        GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_, QString());
        GridModel->SetZelle(TFrageGridModel::SpWert, aktFrage_, QString());
    }
    if (AntEdit->Changed())
        GeaendertSetzen(true);
}

// Finishes the open input: memo text, then the field, then the text for the other item, each
// written into the grid. Run it before the grid is read or the question or record changes. It
// leaves field and panels hidden, so a caller that stays on the question has to show it again; a
// second call then finds nothing to write.
void TAntwortFormNeu::EingabeAbschliessen() {
    if (FreiAntPnl->isVisible() && FreiAntmemo->isVisible())
        FreiAntmemoExit();
    EingabePruefen();
    AntEdit->hide();
    if (SonstigesPnl->isVisible())
        SonstigesMemoExit();
    FreiAntPnl->hide();
}

void TAntwortFormNeu::EingabeTaste(int key) {
    EingabeAbschliessen();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        NaechsteFrage();
        break;
    case Qt::Key_Up:
        VorigeFrage();
        break;
    case Qt::Key_PageUp:
        // The previous record at the same question, after the changed check.
        satzWechsel_ = false;
        AenderungPruefen();
        if (satzPos_ > 1) {
            // From a new record behind the last one this leads to the last stored record, as in
            // Navigieren.
            satzPos_ = qMin(satzPos_, SatzAnzahl() + 1) - 1;
            DatensatzAnzeigen();
        }
        // Also needed at record 1, because finishing the input has hidden the field.
        FrageWaehlen(aktFrage_);
        break;
    // Page Down ends up here: the record stays and the question is just opened again.
    default:
        FrageWaehlen(aktFrage_);
        break;
    }
}

// -------------------------------------------------------------------------------------- item list

void TAntwortFormNeu::ItemListeZeigen() {
    const TFrage* f = frage(aktFrage_);
    if (!f || f->Typ == QLatin1Char('A') || istText(typ(aktFrage_))) {
        AntwortenGrid->hide();
        // Forces the items to be loaded again when a question with a list comes next.
        itemFrage_ = -1;
        return;
    }
    if (itemFrage_ != aktFrage_) {
        itemFrage_ = aktFrage_;
        const TItemZeilen z = ItemZeilen(*f);
        ItemModel->SetItems(QStringLiteral(" Frage %1").arg(aktFrage_), z.codes, z.texte);
        AntwortenGrid->setColumnWidth(0, 25);
    }
    // Chosen codes.
    const QString text = AntEdit->text();
    QStringList gewaehlt;
    for (int i = 0; i < ItemModel->Zeilen(); ++i) {
        const QString c = ItemModel->Code(i);
        if (c.isEmpty())
            continue;
        // A scale value must match as a whole, or "10" would mark item 1 too. In the other types
        // the field can hold several codes in a row.
        if (f->Typ == QLatin1Char('s') ? c == text : text.contains(c, Qt::CaseInsensitive))
            gewaehlt << c;
    }
    ItemModel->SetGewaehlt(gewaehlt);
    // Level with the answer field, below the data set number, moved up or shortened to fit.
    const int oben0 = DSPanel->isVisible() ? qMax(85, DSPanel->geometry().bottom() + 6) : 4;
    const QRect r = FrageGrid->visualRect(GridModel->index(aktFrage_ - 1, 0));
    // Grid and left panel have different parents, so the row's height is carried over by way of
    // the window.
    int y = FrageGrid->viewport()->mapTo(this, r.topLeft()).y() - linksPnl_->mapTo(this, QPoint(0, 0)).y();
    const int kopf = AntwortenGrid->horizontalHeader()->sizeHint().height();
    int h = (ItemModel->Zeilen() + 1) * kZeilenHoehe + kopf;
    const int hoehe = linksPnl_->height();
    y = qMax(y, oben0);
    // In a panel 500 high a list of 200 starting at 400 moves up to 300 and is then cut to 196,
    // which leaves a margin of 4. It does not rise above oben0; what does not fit there is cut off
    // as well.
    if (y + h > hoehe)
        y = qMax(oben0, hoehe - h);
    h = qMin(h, hoehe - y - 4);
    AntwortenGrid->setGeometry(4, y, linksPnl_->width() - 8, h);
    AntwortenGrid->show();
}

// Puts the clicked item into the answer field. Rows without a code and types other than 'a', 'w'
// and 's' are ignored.
void TAntwortFormNeu::ItemGeklickt(int zeile) {
    const TFrage* f = frage(aktFrage_);
    const QString code = ItemModel->Code(zeile);
    if (!f || code.isEmpty())
        return;
    QString text = AntEdit->text();
    if (f->Typ == QLatin1Char('w')) {
        // Clicking toggles an item of a multiple choice: C removes it from "ACD", giving "AD", and
        // B then makes "ADB".
        if (text.contains(code, Qt::CaseInsensitive))
            text.remove(code, Qt::CaseInsensitive);
        else
            text += code;
    } else if (f->Typ == QLatin1Char('a') || f->Typ == QLatin1Char('s')) {
        text = code;
    } else {
        return;
    }
    // Only the shown answer is set here. The value column follows in EingabePruefen when the
    // question is left.
    GridModel->SetZelle(TFrageGridModel::SpAntwort, aktFrage_, text);
    AntEdit->setText(text);
    AntEdit->show();
    AntEdit->setFocus();
    AntEdit->selectAll();
}

// ----------------------------------------------------------------------------------------- events

bool TAntwortFormNeu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        const bool umschalt = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == AntEdit) {
            // These keys move between questions or records and do not reach the field.
            if (enter || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                EingabeTaste(key);
                return true;
            }
            // The length limits what is typed only; a value chosen in the item list may be longer.
            const QString t = k->text();
            // Only printable characters are held back; deleting and cursor keys pass. With a
            // selection the typed character replaces it, so a one-letter answer can be overwritten
            // straight after entering the question.
            if (laenge_ > 0 && t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127 &&
                !AntEdit->hasSelectedText() && AntEdit->text().size() >= laenge_)
                return true;
            if (key == Qt::Key_Tab && SonstigesPnl->isVisible()) {
                SonstigesMemo->setFocus();
                return true;
            }
        } else if (watched == SonstigesMemo || watched == FreiAntmemo) {
            // In a text of several lines Enter and the arrows belong to the editing, so moving on
            // needs Shift or Ctrl there. A single line moves on without.
            const bool einzeilig = watched == SonstigesMemo || (frage(aktFrage_) && frage(aktFrage_)->items <= 1);
            if ((enter || key == Qt::Key_Down) && (umschalt || einzeilig)) {
                EingabeAbschliessen();
                NaechsteFrage();
                return true;
            }
            if (key == Qt::Key_Up && (umschalt || einzeilig)) {
                EingabeAbschliessen();
                VorigeFrage();
                return true;
            }
            // Swallowed, so that the record is not changed by accident from within a text.
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
                return true;
        } else if (watched == ComboBox1) {
            if (enter || (key == Qt::Key_Down && umschalt)) {
                // The row shown is taken over explicitly, since leaving by key sends no activated
                // signal; then the input is finished and the next question opened.
                ComboBox1Exit(ComboBox1->currentIndex());
                EingabeAbschliessen();
                NaechsteFrage();
                return true;
            }
            if (key == Qt::Key_Up && umschalt) {
                ComboBox1Exit(ComboBox1->currentIndex());
                EingabeAbschliessen();
                VorigeFrage();
                return true;
            }
            // The list opens with Space, F4 or Alt+Down; other keys do not change the choice.
            const bool oeffnen = key == Qt::Key_Space || key == Qt::Key_F4 ||
                                 (key == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
            return !oeffnen;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == FrageGrid->viewport()) {
        auto* m = static_cast<QMouseEvent*>(event);
        // The table's clicked signal comes only for real cells, so a press on the empty ground
        // below the last row is handled here: the typed text is kept and the panel closed.
        if (!FrageGrid->indexAt(m->position().toPoint()).isValid() && FreiAntPnl->isVisible()) {
            FreiAntmemoExit();
            FreiAntPnl->hide();
        }
    } else if (event->type() == QEvent::Resize && watched == linksPnl_) {
        // Placed before the item list, which reads the lower edge of this box for its own highest
        // position.
        DSPanel->setGeometry(4, 4, linksPnl_->width() - 8, DSPanel->sizeHint().height());
        if (SuchPanel->isVisible())
            SuchPanel->setGeometry(DSPanel->geometry());
        ItemListeZeigen();
    }
    return QDialog::eventFilter(watched, event);
}
