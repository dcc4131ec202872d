// Question text editor.
#include "main/design/builder/uorvtexter.h"

#include "common/base/pathutils.h"
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/fragegitteransicht.h"
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/pfadlabel.h"
#include "common/xlsx/excelwarten.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "main/design/builder/builderstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace SurveySchema;

namespace {

// Lets the user edit the question texts, short texts and items of a questionnaire in a grid with
// two floating panels. laden reads the questions into Gitter, a click chooses the row and
// EditElement (1 texts, 2 items, 3 short items, 0 nothing to edit), and panelFuellen shows them.
// PanelUebernehmen puts the panel back into the grid and marks the row with "!"; the questionnaire
// itself changes only when Schreiben stores the marked rows. editchanged stands for edits still in
// the panel, ffbgChanged for changes awaiting saving. Item lists are kept in one cell, joined by
// "|".
const QChar Ersatz(0x00A4); // stands for a "|" inside an item in the joined form

// Removes all line ends at the end of the text, in either form: "a\r\n\r\n" becomes "a". Those
// inside the text stay.
QString ohneZeilenendeAmSchluss(QString t) {
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

// Works on its own copy of the list. The items "A|B" and "C" become "A¤B|C", so the separators
// remain distinguishable from the text.
QString itemsVerbinden(QStringList l) {
    for (QString& s : l)
        s.replace(QLatin1Char('|'), Ersatz);
    return l.join(QLatin1Char('|'));
}

QString itemsTrennen(const QString& verbunden) {
    QString t = verbunden;
    t.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    t.replace(Ersatz, QLatin1Char('|'));
    return t;
}

} // namespace

TTexterForm::TTexterForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("OrvTexter - Fragen und Kurztexte bearbeiten"));
    Faerben(this, GetFormColor());
    resize(1000, 650);

    auto* l = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    PfadLbl = new QLabel(this);
    PfadLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    links->addWidget(PfadLbl);
    Gitter = new TFrageGitter(this);
    // The texter's header names the first 20 columns only.
    Gitter->SetKopf(TFrageGitter::KopfNamen().mid(0, 20));
    FbgGrid = new TFrageGitterAnsicht(ColorScheme[csGrid], this);
    FbgGrid->setObjectName(QStringLiteral("FbgGrid"));
    FbgGrid->markierbar = false;
    FbgGrid->setDragEnabled(false);
    FbgGrid->setAcceptDrops(false);
    FbgGrid->setDragDropMode(QAbstractItemView::NoDragDrop);
    FbgGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FbgGrid->setModel(Gitter);
    // The other columns are hidden but stay in the model, where code still reads them:
    // panelFuellen takes the question type from one of them.
    for (int c = 0; c < colAnzahlSpalten; ++c)
        FbgGrid->setColumnHidden(c, !(c == colMarke || c == colNr || c == colFrage || c == colKurz || c == colItems ||
                                      c == colKurzitems));
    links->addWidget(FbgGrid, 1);
    l->addLayout(links, 1);

    RechtsPnl = new QFrame(this);
    RechtsPnl->setFixedWidth(170);
    RechtsPnl->setFrameShape(QFrame::StyledPanel);
    Faerben(RechtsPnl, ColorScheme[csControlBar]);
    auto* rl = new QVBoxLayout(RechtsPnl);
    auto* kopf = new QLabel(QStringLiteral("<b>Fragebogen-Texte</b>"), RechtsPnl);
    rl->addWidget(kopf);
    auto* hinweis = new QLabel(QStringLiteral("Eine Zelle der Spalten Frage, Kurztext, Items oder Kurzitems anklicken, "
                                              "um die Texte zu bearbeiten."),
                               RechtsPnl);
    hinweis->setWordWrap(true);
    rl->addWidget(hinweis);
    rl->addStretch();
    ExcelBtn = new QPushButton(QStringLiteral("Excel"), RechtsPnl);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), RechtsPnl);
    rl->addWidget(ExcelBtn);
    rl->addWidget(HilfeBtn);
    FertigBtn = new QPushButton(QStringLiteral("Übernehmen"), RechtsPnl);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), RechtsPnl);
    rl->addWidget(FertigBtn);
    rl->addWidget(AbbrechenBtn);
    l->addWidget(RechtsPnl);

    // The two panels are in no layout. They float above the grid, and panelFuellen gives them
    // their position and size each time.
    TextPnl = bauenTextPanel();
    ItemsPnl = bauenItemsPanel();

    connect(FertigBtn, &QPushButton::clicked, this, &TTexterForm::FertigBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ExcelBtn, &QPushButton::clicked, this, &TTexterForm::CopyToExcelBtnClick);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(74); });
    HilfeThemaSetzen(this, 74);
    connect(FbgGrid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { ZelleLoslassen(i.row(), i.column()); });
    // Runs after both panels are built, so it reaches their buttons too. Without it, Enter in the
    // dialog could press a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

QFrame* TTexterForm::bauenTextPanel() {
    auto* p = new QFrame(this);
    p->setFrameShape(QFrame::Box);
    Faerben(p, ColorScheme[csWizardText]);
    auto* l = new QVBoxLayout(p);
    TextKopf = new QLabel(p);
    QFont f = TextKopf->font();
    f.setBold(true);
    TextKopf->setFont(f);
    l->addWidget(new QLabel(QStringLiteral("<b>Texte bearbeiten</b>"), p));
    l->addWidget(TextKopf);
    l->addWidget(new QLabel(QStringLiteral("Fragetext"), p));
    FrageMemo = new QPlainTextEdit(p);
    l->addWidget(FrageMemo, 3);
    l->addWidget(new QLabel(QStringLiteral("Kurztext"), p));
    KurzMemo = new QPlainTextEdit(p);
    KurzMemo->setMaximumHeight(60);
    l->addWidget(KurzMemo, 1);
    auto* k = new QHBoxLayout;
    auto* vor = new QPushButton(QStringLiteral("Vorherige"), p);
    auto* nach = new QPushButton(QStringLiteral("Nächste"), p);
    auto* ueber = new QPushButton(QStringLiteral("Übernehmen"), p);
    auto* zu = new QPushButton(QStringLiteral("Schließen"), p);
    for (QPushButton* b : {vor, nach})
        k->addWidget(b);
    k->addStretch();
    for (QPushButton* b : {ueber, zu})
        k->addWidget(b);
    l->addLayout(k);
    connect(vor, &QPushButton::clicked, this, [this] { Blaettern(-1); });
    connect(nach, &QPushButton::clicked, this, [this] { Blaettern(1); });
    connect(ueber, &QPushButton::clicked, this, [this] { PanelUebernehmen(); });
    connect(zu, &QPushButton::clicked, this, &TTexterForm::PanelSchliessen);
    // Also fires when the code fills the memo, which is why panelFuellen clears editchanged at its
    // end.
    connect(FrageMemo, &QPlainTextEdit::textChanged, this, [this] { editchanged = true; });
    connect(KurzMemo, &QPlainTextEdit::textChanged, this, [this] { editchanged = true; });
    p->hide();
    return p;
}

QFrame* TTexterForm::bauenItemsPanel() {
    auto* p = new QFrame(this);
    p->setFrameShape(QFrame::Box);
    Faerben(p, ColorScheme[csWizardText]);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(QStringLiteral("<b>Items bearbeiten</b>"), p));
    ItemsKopf = new QLabel(p);
    ItemsKopf->setWordWrap(true);
    l->addWidget(ItemsKopf);
    ItemGrid = new QTableWidget(0, 2, p);
    ItemGrid->verticalHeader()->hide();
    ItemGrid->horizontalHeader()->setStretchLastSection(true);
    // Opens a cell for editing on any trigger, so a click or a key is enough. The left column is
    // kept out of this by the flags its items get in panelFuellen.
    ItemGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    l->addWidget(ItemGrid, 1);
    auto* k1 = new QHBoxLayout;
    UebertragenBtn = new QPushButton(QStringLiteral("übertragen"), p);
    VorherigeUebertragenBtn = new QPushButton(QStringLiteral("von vorheriger übertragen"), p);
    KopierenBtn = new QPushButton(QStringLiteral("Kopieren"), p);
    EinfuegenBtn = new QPushButton(QStringLiteral("Einfügen"), p);
    ClipLbl = new QLabel(QStringLiteral("[ ]"), p);
    for (QWidget* w : std::initializer_list<QWidget*>{UebertragenBtn, VorherigeUebertragenBtn, KopierenBtn, EinfuegenBtn})
        k1->addWidget(w);
    k1->addWidget(ClipLbl, 1);
    l->addLayout(k1);
    auto* k2 = new QHBoxLayout;
    auto* vor = new QPushButton(QStringLiteral("Vorherige"), p);
    auto* nach = new QPushButton(QStringLiteral("Nächste"), p);
    auto* ueber = new QPushButton(QStringLiteral("Übernehmen"), p);
    auto* zu = new QPushButton(QStringLiteral("Schließen"), p);
    k2->addWidget(vor);
    k2->addWidget(nach);
    k2->addStretch();
    k2->addWidget(ueber);
    k2->addWidget(zu);
    l->addLayout(k2);
    connect(vor, &QPushButton::clicked, this, [this] { Blaettern(-1); });
    connect(nach, &QPushButton::clicked, this, [this] { Blaettern(1); });
    connect(ueber, &QPushButton::clicked, this, [this] { PanelUebernehmen(); });
    connect(zu, &QPushButton::clicked, this, &TTexterForm::PanelSchliessen);
    connect(UebertragenBtn, &QPushButton::clicked, this, &TTexterForm::Uebertragen);
    connect(VorherigeUebertragenBtn, &QPushButton::clicked, this, &TTexterForm::VonVorherigerUebertragen);
    connect(KopierenBtn, &QPushButton::clicked, this, &TTexterForm::Kopieren);
    connect(EinfuegenBtn, &QPushButton::clicked, this, &TTexterForm::Einfuegen);
    connect(ItemGrid, &QTableWidget::itemChanged, this, [this] { editchanged = true; });
    p->hide();
    return p;
}

// ------------------------------------------------------------------------------------ loading

QString TTexterForm::Zelle(int row, int col) const {
    return Gitter->Zelle(row, col);
}

void TTexterForm::setZelle(int row, int col, const QString& text) {
    Gitter->SetZelle(row, col, text);
}

// The path is kept because Schreiben may have to connect to the questionnaire again and the export
// takes its file name from it.
void TTexterForm::SetFragebogen(const QString& path) {
    fragebogen_ = path;
    laden(path);
}

// Replaces the contents of the grid. It is emptied first, so without the table module or a
// connection no rows of an earlier questionnaire remain.
void TTexterForm::laden(const QString& path) {
    TTableForm* tf = TableForm;
    Gitter->Leeren();
    if (!tf)
        return;
    // Outside the builder the module is pointed at the questionnaire first.
    const bool zeigen = !alsFenster || programmModus;
    // A connection made here is closed again at the end. As a window of the builder, the texter
    // reads through the connection that is already there and leaves it open.
    if (zeigen) {
        tf->SetFragebogenDateiName(path);
        tf->FragenDBConnect();
    }
    if (tf->FragenDB().isOpen()) {
        tf->UpdateFrageanzahl(false);
        // The order matters: the lambda below reads the fields by their index in this list. A
        // field inserted in the middle would shift the ones after it into wrong columns.
        const QStringList felder{Q::Nr,          Q::Typ,         Q::Itemcount,  Q::Frage,      Q::Kurztext,
                                 Q::Minskala,    Q::Maxskala,    Q::MinWert,    Q::MaxWert,    Q::Stellen,
                                 Q::Items,       Q::Kommentar,   Q::Shortitems, Q::Anleitung,  Q::Erweitert,
                                 Q::noSkala,     Q::Spaltenmass, Q::Sonstiges,  Q::noCenter,   Q::descending,
                                 Q::Ueberschrift, Q::Dropdown,   Q::Dropdowntext, Q::Gruppe};
        QList<TFrageGitter::Zeile> zeilen;
        tf->FragenFelderLesen(felder, tf->FrageAnzahl(), [&](const TFragenFelder& q) {
            TFrageGitter::Zeile z(colAnzahlSpalten);
            const int nr = int(q.i(0));
            // Column 0 is the mark, so each column takes the field one index lower: column 1 gets
            // field 0, the number.
            for (int c = 1; c <= 10; ++c)
                z[c] = q.s(c - 1);
            // A scale shows one item row per step, also where its texts are not all given.
            const bool skala = q.s(1).startsWith(QLatin1Char('s'));
            z[colItems] = itemsVerbinden(skala ? SkalenZeilen(q.s(10), int(q.i(2))) : MemoLines(q.s(10)));
            const int gruppe = int(q.i(23));
            // In a group, only the question whose number equals the group number shows the hint.
            // With group 5, question 5 shows it and question 7 gets an empty cell; group 0 means
            // no group.
            z[colHinweise] = gruppe != 0 && gruppe != nr ? QString() : ohneZeilenendeAmSchluss(q.s(11));
            z[colKurzitems] = itemsVerbinden(MemoLines(q.s(12)));
            z[14] = ohneZeilenendeAmSchluss(q.s(13));
            for (int c = 15; c <= 20; ++c)
                z[c] = q.s(c - 1);
            z[21] = ohneZeilenendeAmSchluss(q.s(20));
            z[22] = q.s(21);
            z[23] = ohneZeilenendeAmSchluss(q.s(22));
            zeilen << z;
        });
        Gitter->SetZeilen(std::move(zeilen));
    }
    if (zeigen) {
        tf->TableF.close();
        tf->FragenDBDisconnect();
    }
    PfadLabel(PfadLbl, QDir::toNativeSeparators(path));
    ffbgChanged = false;
    // Set at the end, since zeigen above was decided from the earlier value.
    alsFenster = !programmModus;
    // Makes ZelleLoslassen ignore the first click after loading.
    justopened = true;
    zeilenFarben();
}

void TTexterForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opened as a window of another one, the texter takes the size its opener asked for, over
    // that window.
    if (!event->spontaneous() && alsFenster && !programmModus && defWidth > 0 && defheight > 0 &&
        !fensterGesetzt_) {
        fensterGesetzt_ = true;
        ResizeOnScreen(this, QSize(defWidth, defheight));
        PlaceOverOwner(this, parentWidget());
    }
    spaltenBreiten();
}

void TTexterForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    spaltenBreiten();
}

// Distributes the whole width of the view, so it runs on showing and on each resize.
void TTexterForm::spaltenBreiten() {
    const int p = FbgGrid->viewport()->width();
    const int schmal = std::max(24, p / 45);
    FbgGrid->setColumnWidth(colMarke, schmal);
    FbgGrid->setColumnWidth(colNr, schmal + 10);
    const int rest = p - 2 * schmal - 10;
    // For a width of 900 the narrow columns take 24 and 34, leaving 842. Three columns get 198
    // each and the question gets the remaining 248, so rounding leaves no gap.
    const int w = int(rest / 4.25);
    FbgGrid->setColumnWidth(colFrage, rest - 3 * w);
    for (int c : {int(colKurz), int(colItems), int(colKurzitems)})
        FbgGrid->setColumnWidth(c, w);
}

void TTexterForm::zeilenFarben() {
    FbgGrid->SetHervorgehobeneZeile(aktRow);
}

// ------------------------------------------------------------------------------------ panels

void TTexterForm::ZelleLoslassen(int row, int col) {
    if (justopened) {
        justopened = false;
        return;
    }
    // Remembered for Blaettern, which derives the kind of items from it after a free-text
    // question.
    aktCol = col;
    aktRow = row;
    if (Gitter->rowCount() < 1 || row < 0)
        return;
    if (col == colFrage || col == colKurz)
        EditElement = 1;
    else if (col == colItems)
        EditElement = 2;
    else if (col == colKurzitems)
        EditElement = 3;
    else
        return;
    panelFuellen();
}

// Fills and shows the panel that EditElement asks for and hides the other one. It reads the row
// from the grid, so anything in the panel that should be kept has to be applied before the call.
void TTexterForm::panelFuellen() {
    const int r = aktRow;
    const QRect g = FbgGrid->geometry();
    if (EditElement == 1) {
        ItemsPnl->hide();
        TextKopf->setText(QStringLiteral("Frage ") + Zelle(r, colNr));
        // The memo works with plain "\n"; PanelUebernehmen turns it back into "\r\n".
        FrageMemo->setPlainText(Zelle(r, colFrage).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        KurzMemo->setPlainText(Zelle(r, colKurz));
        const int w = std::min(g.width() - 40, 700);
        TextPnl->setGeometry(g.left() + (g.width() - w) / 2, 60, w, std::min(g.height() - 40, 380));
        TextPnl->show();
        TextPnl->raise();
    } else {
        TextPnl->hide();
        const QString kurz = Zelle(r, colKurz);
        // Falls back to the full question text where there is no short text.
        ItemsKopf->setText(Zelle(r, colNr) + QStringLiteral(") ") + (kurz.isEmpty() ? Zelle(r, colFrage) : kurz));
        const bool frei = Zelle(r, colTyp).startsWith(QLatin1Char('f'));
        UebertragenBtn->setVisible(!frei);
        if (frei) {
            // A free text has no items: nothing of another question stays behind in the grid for
            // the buttons of the panel to work on.
            EditElement = 0;
            ItemGrid->setRowCount(0);
            ItemGrid->hide();
            ItemsKopf->setText(QStringLiteral("Für den Fragetyp sind keine Items vorgesehen."));
        } else {
            ItemGrid->show();
            // The long items set the number of rows for short items too. Splitting an empty cell
            // gives one empty string, so a question without items still offers one row.
            const QStringList items = Zelle(r, colItems).split(QLatin1Char('|'));
            const QStringList rechts =
                EditElement == 2 ? items : Zelle(r, colKurzitems).split(QLatin1Char('|'));
            ItemGrid->setRowCount(int(items.size()));
            ItemGrid->setHorizontalHeaderLabels(EditElement == 2
                                                    ? QStringList{QStringLiteral("Items alt"), QStringLiteral("neu")}
                                                    : QStringList{QStringLiteral("Items lang"), QStringLiteral("kurz")});
            const int n = int(items.size());
            // More items get a smaller font and lower rows: 3 items have rows of 24, 7 have 22 and
            // 8 have 18.
            const int pt = n <= 3 ? 12 : n <= 7 ? 11 : 9;
            const int zeile = n <= 3 ? 24 : n <= 7 ? 22 : 18;
            QFont f = ItemGrid->font();
            f.setPointSize(pt);
            ItemGrid->setFont(f);
            ItemGrid->verticalHeader()->setDefaultSectionSize(zeile);
            ItemGrid->blockSignals(true);
            for (int i = 0; i < n; ++i) {
                auto* links = new QTableWidgetItem(QString(items.at(i)).replace(Ersatz, QLatin1Char('|')));
                // Enabled but not editable: the left column is for comparison and is the source
                // for Uebertragen.
                links->setFlags(Qt::ItemIsEnabled);
                links->setBackground(ColorScheme[csGridFixed]);
                ItemGrid->setItem(i, 0, links);
                // If there are fewer short items than items, value returns an empty string and the
                // remaining cells start empty. A cell is still created in every row, which the
                // transfer buttons rely on.
                ItemGrid->setItem(i, 1, new QTableWidgetItem(QString(rechts.value(i)).replace(Ersatz, QLatin1Char('|'))));
            }
            ItemGrid->blockSignals(false);
            const int spalte = (g.width() - 120) / 2;
            ItemGrid->setColumnWidth(0, spalte);
            ItemGrid->setColumnWidth(1, spalte);
        }
        // Five items give 23 * 5 + 180 = 295, limited to the height of the grid less 90. The panel
        // is never lower than 200, which also covers the empty grid of a free text.
        int hoehe = (ItemGrid->verticalHeader()->defaultSectionSize() + 1) * ItemGrid->rowCount() + 180;
        if (hoehe > 200)
            hoehe = std::min(hoehe, g.height() - 90);
        ItemsPnl->setGeometry(g.left() + 20, 80, g.width() - 80, std::max(200, hoehe));
        ItemsPnl->show();
        ItemsPnl->raise();
    }
    // Has to follow the filling, because setting the memos has already raised their change
    // signals.
    editchanged = false;
    zeilenFarben();
}

// Gives one entry per row, an empty one where the cell has no item, so the positions still match
// the items on the left.
QStringList TTexterForm::rechteSpalte() const {
    QStringList l;
    for (int i = 0; i < ItemGrid->rowCount(); ++i) {
        const QTableWidgetItem* item = ItemGrid->item(i, 1);
        l << (item ? item->text() : QString());
    }
    return l;
}

// Takes the panel over into the grid, not yet into the questionnaire. Blaettern passes false so
// that the panel stays open for the next question.
void TTexterForm::PanelUebernehmen(bool schliessen) {
    const int r = aktRow;
    if (r < 0 || r >= Gitter->rowCount()) {
        if (schliessen)
            PanelSchliessen();
        return;
    }
    // The row is marked also for a free text, whose items panel edits nothing (EditElement 0):
    // saving writes its texts as they stand.
    setZelle(r, colMarke, QStringLiteral("!"));
    if (EditElement == 1) {
        setZelle(r, colFrage, FrageMemo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        setZelle(r, colKurz, KurzMemo->toPlainText());
    } else if (EditElement >= 2) {
        // A "|" typed into an item becomes "/": the joined form keeps "|" between items.
        QStringList rechts = rechteSpalte();
        for (QString& s : rechts)
            s.replace(QLatin1Char('|'), QLatin1Char('/'));
        // If all cells are empty, an empty string is stored and not a row of separators. A single
        // gap is kept: "a", "" and "c" become "a||c".
        const bool alleLeer = std::all_of(rechts.begin(), rechts.end(), [](const QString& s) { return s.isEmpty(); });
        setZelle(r, EditElement == 2 ? colItems : colKurzitems, alleLeer ? QString() : rechts.join(QLatin1Char('|')));
    }
    ffbgChanged = true;
    editchanged = false;
    if (schliessen)
        PanelSchliessen();
}

// Hides both panels without applying them; edits that have not been taken over are dropped.
void TTexterForm::PanelSchliessen() {
    TextPnl->hide();
    ItemsPnl->hide();
    editchanged = false;
}

// Goes to the neighbouring question and keeps the kind of editing. At either end of the
// questionnaire it does nothing.
void TTexterForm::Blaettern(int delta) {
    const int ziel = aktRow + delta;
    if (ziel < 0 || ziel >= Gitter->rowCount())
        return;
    // Before aktRow changes, because PanelUebernehmen writes to that row. Unedited questions are
    // skipped, so paging through does not mark them for saving.
    if (editchanged)
        PanelUebernehmen(false);
    aktRow = ziel;
    // A free text has set EditElement to 0. The column clicked last tells what to go on with:
    // after a click on the short items it is 3, otherwise 2.
    const int element = EditElement == 0 ? (aktCol == colKurzitems ? 3 : 2) : EditElement;
    EditElement = element;
    panelFuellen();
}

// Copies the left column to the right as a starting point for editing. Below 2, EditElement stands
// for the text panel or a free text, where there are no items to copy.
void TTexterForm::Uebertragen() {
    if (EditElement < 2)
        return;
    for (int i = 0; i < ItemGrid->rowCount(); ++i)
        ItemGrid->item(i, 1)->setText(ItemGrid->item(i, 0)->text());
    editchanged = ffbgChanged = true;
}

// Takes the short items of the question above from the grid. With three of them and five rows the
// first three are replaced, and the last two keep their text.
void TTexterForm::VonVorherigerUebertragen() {
    if (aktRow < 1 || EditElement < 2)
        return;
    const QStringList vorher = Zelle(aktRow - 1, colKurzitems).split(QLatin1Char('|'));
    for (int i = 0; i < ItemGrid->rowCount() && i < vorher.size(); ++i)
        ItemGrid->item(i, 1)->setText(QString(vorher.at(i)).replace(Ersatz, QLatin1Char('|')));
    editchanged = ffbgChanged = true;
}

// Keeps the right column in Clipstring, within this window and not on the system clipboard, so it
// can be pasted into another question. If all cells are empty, so is Clipstring.
void TTexterForm::Kopieren() {
    if (EditElement < 2)
        return;
    const QStringList rechts = rechteSpalte();
    const bool leer = std::all_of(rechts.begin(), rechts.end(), [](const QString& s) { return s.isEmpty(); });
    Clipstring = leer ? QString() : rechts.join(QLatin1Char('|'));
    ClipLbl->setText(QStringLiteral("[ ") + Clipstring + QStringLiteral(" ]"));
}

void TTexterForm::Einfuegen() {
    if (EditElement < 2)
        return;
    const QStringList teile = Clipstring.isEmpty() ? QStringList() : Clipstring.split(QLatin1Char('|'));
    for (int i = 0; i < ItemGrid->rowCount(); ++i) {
        // An empty Clipstring clears the whole column. Otherwise only as many rows as were copied
        // are set: "a||c" empties the second row and leaves the fourth and later ones alone.
        if (Clipstring.isEmpty())
            ItemGrid->item(i, 1)->setText(QString());
        else if (i < teile.size())
            ItemGrid->item(i, 1)->setText(teile.at(i));
    }
    editchanged = ffbgChanged = true;
}

// ------------------------------------------------------------------------------------ writing

bool TTexterForm::Schreiben() {
    TTableForm* tf = TableForm;
    if (!tf)
        return false;
    // A connection that was already open belongs to someone else and stays open. One opened here
    // is closed at the end, whether or not the writing succeeded.
    const bool verbunden = tf->FragenDB().isOpen();
    if (!verbunden) {
        tf->SetFragebogenDateiName(fragebogen_);
        if (!tf->FragenDBConnect())
            return false;
    }
    // All marked rows go in one transaction: either every change is stored or none.
    QList<TTableForm::FrageTexte> texte;
    for (int r = 0; r < Gitter->rowCount(); ++r)
        if (Zelle(r, colMarke) == QLatin1String("!"))
            texte.append({Zelle(r, colNr).toInt(), Zelle(r, colFrage), Zelle(r, colKurz), itemsTrennen(Zelle(r, colItems)),
                          itemsTrennen(Zelle(r, colKurzitems))});
    const bool ok = tf->FragenTexteSchreiben(texte);
    if (!ok)
        AskUser(QStringLiteral("Die Änderungen konnten nicht gespeichert werden!\r\n%1").arg(tf->LastError()), mtError, mbOK);
    if (ok) {
        for (int r = 0; r < Gitter->rowCount(); ++r)
            setZelle(r, colMarke, QString());
        ffbgChanged = false;
        AskUser(QStringLiteral("Die Änderungen in\r\n\r\n%1\r\nwurden übernommen!").arg(QFileInfo(fragebogen_).fileName()),
                mtInformation, mbOK);
    }
    if (!verbunden)
        tf->FragenDBDisconnect();
    return ok;
}

// Without changes the dialog closes at once. If the user answers no or saving fails, it stays open
// with the changes still in the grid.
void TTexterForm::FertigBtnClick() {
    if (!ffbgChanged) {
        accept();
        return;
    }
    if (AskUser(QStringLiteral("Es wurden Fragetexte geändert!\r\nFragebogen jetzt speichern?"), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    if (Schreiben())
        accept();
}

// Hands over the whole model, including hidden columns. Those report a width of 0 in the view, so
// they are given 100 instead.
TExcelErgebnis TTexterForm::TexteNachExcel(const QString& xlsxDatei) const {
    QList<int> breiten;
    for (int c = 0; c < Gitter->columnCount(); ++c)
        breiten << (FbgGrid->isColumnHidden(c) ? 100 : FbgGrid->columnWidth(c));
    return GridToExcel(*FbgGrid->model(), xlsxDatei, breiten);
}

void TTexterForm::CopyToExcelBtnClick() {
    // The export is named after the questionnaire without its last extension, or "Fragebogen" if
    // none is set.
    const QString name = fragebogen_.isEmpty() ? QStringLiteral("Fragebogen") : QFileInfo(fragebogen_).completeBaseName();
    const QString datei = QDir(GetTempFolder())
                              .filePath(name + QStringLiteral("-Texte.xlsx"));
    // The path is captured by value, so the function does not depend on this method's local
    // variable.
    ExcelExportZeigen([this, datei] { return TexteNachExcel(datei); }, datei, this);
}
