// The legend texts dialog.
#include "main/eval/charts/legendendlg.h"

#include "common/base/textfile.h"
#include "common/controls/slider.h"
#include "main/eval/charts/fontsdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lets the user edit new texts beside the old ones and set a font, two sizes and a caption. The
// caller fills the texts and the public fields before showing; showEvent then decides from them
// which panels appear and where the sliders stand. Edit1 is one line editor laid over the current
// cell of column 1, opened by ZeileBearbeiten and closed by EditSchliessen, with EditZeile naming
// its row. Set the old texts before the new ones, because column 0 determines the number of rows.
TLegendenDlg::TLegendenDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Legendentexte bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    // Row 0 holds the headings "Alt" and "Neu" as ordinary cells, since the grid's own headers are
    // hidden; the texts begin at row 1.
    TexteGrid = new QTableWidget(1, 2, this);
    TexteGrid->horizontalHeader()->hide();
    TexteGrid->verticalHeader()->hide();
    // Keeps the grid from opening its own cell editor, as Edit1 does the editing.
    TexteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TexteGrid->horizontalHeader()->setStretchLastSection(true);
    SpalteSetzen(0, QStringLiteral("Alt"), QString());
    SpalteSetzen(1, QStringLiteral("Neu"), QString());
    // As a child of the viewport the editor shares the coordinates of visualRect and can take a
    // cell's rectangle directly.
    Edit1 = new QLineEdit(TexteGrid->viewport());
    Edit1->hide();
    Edit1->installEventFilter(this);
    // A click on the heading "Neu" passes row 0, which stores and closes an open edit.
    connect(TexteGrid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 1)
            ZeileBearbeiten(row);
    });
    layout->addWidget(TexteGrid);
    auto* knoepfe = new QHBoxLayout;
    AlleCbx = new QCheckBox(QStringLiteral("alle ändern"), this);
    auto* uebertragen = new QPushButton(QStringLiteral("Übertragen"), this);
    auto* zurueck = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    zurueck->setObjectName(QStringLiteral("ZurueckBtn"));
    knoepfe->addWidget(AlleCbx);
    knoepfe->addWidget(uebertragen);
    knoepfe->addWidget(zurueck);
    layout->addLayout(knoepfe);
    connect(uebertragen, &QPushButton::clicked, this, &TLegendenDlg::Uebertragen);
    connect(zurueck, &QPushButton::clicked, this, &TLegendenDlg::Zuruecksetzen);

    LegendenPnl = new QFrame(this);
    auto* lg = new QHBoxLayout(LegendenPnl);
    FontNameLbl = new QLabel(LegendenPnl);
    auto* fontBtn = new QPushButton(QStringLiteral("Schrift ..."), LegendenPnl);
    LegendenSlider = new TSlider(LegendenPnl);
    LegendenSlider->SetMinimum(0);
    LegendenSlider->SetMaximum(350);
    LegendenSlider->setMinimumSize(150, 24);
    auto* legendenWert = new QLabel(LegendenPnl);
    lg->addWidget(new QLabel(QStringLiteral("Legende"), LegendenPnl));
    lg->addWidget(FontNameLbl);
    lg->addWidget(fontBtn);
    lg->addWidget(LegendenSlider);
    lg->addWidget(legendenWert);
    layout->addWidget(LegendenPnl);
    connect(fontBtn, &QPushButton::clicked, this, [this] { SetSchrift(TFontsDlg::Waehlen(this, GetSchrift())); });
    // The slider runs from 0 to 350 and stands for 50 to 400 percent, so 100 percent is position
    // 50; showEvent subtracts the same 50.
    LegendenSlider->OnValueChange = [this, legendenWert](TSlider* s) {
        LegendenProzent = s->Value() + 50;
        legendenWert->setText(QStringLiteral("%1%").arg(LegendenProzent));
    };

    ZahlenPnl = new QFrame(this);
    auto* zg = new QHBoxLayout(ZahlenPnl);
    ZahlenKopf = new QLabel(QStringLiteral("Zahlen"), ZahlenPnl);
    ZahlenSlider = new TSlider(ZahlenPnl);
    ZahlenSlider->SetMinimum(0);
    ZahlenSlider->SetMaximum(75);
    ZahlenSlider->setMinimumSize(150, 24);
    auto* zahlenWert = new QLabel(ZahlenPnl);
    zg->addWidget(ZahlenKopf);
    zg->addWidget(ZahlenSlider);
    zg->addWidget(zahlenWert);
    layout->addWidget(ZahlenPnl);
    // Same offset of 50 with a shorter range: 0 to 75 stands for 50 to 125 percent.
    ZahlenSlider->OnValueChange = [this, zahlenWert](TSlider* s) {
        ZahlenProzent = s->Value() + 50;
        zahlenWert->setText(QStringLiteral("%1%").arg(ZahlenProzent));
    };

    UntenPnl = new QFrame(this);
    auto* ug = new QHBoxLayout(UntenPnl);
    BottomlineEd = new QLineEdit(UntenPnl);
    ug->addWidget(BottomlineEd);
    layout->addWidget(UntenPnl);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TLegendenDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Skips the heading row. A cell without an item gives an empty line, so line n of the result still
// belongs to row n.
QString TLegendenDlg::Spalte(int c) const {
    QStringList lines;
    for (int r = 1; r < TexteGrid->rowCount(); ++r) {
        const QTableWidgetItem* item = TexteGrid->item(r, c);
        lines << (item ? item->text() : QString());
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Only column 0 changes the row count: two lines give three rows with the heading. For column 1,
// surplus lines are dropped and missing ones become empty cells.
void TLegendenDlg::SpalteSetzen(int c, const QString& kopf, const QString& text) {
    const QStringList lines = text.isEmpty() ? QStringList() : SplitLines(text);
    if (c == 0)
        TexteGrid->setRowCount(int(lines.size()) + 1);
    TexteGrid->setItem(0, c, new QTableWidgetItem(kopf));
    for (int r = 1; r < TexteGrid->rowCount(); ++r)
        TexteGrid->setItem(r, c, new QTableWidgetItem(lines.value(r - 1)));
}

void TLegendenDlg::SetAlt(const QString& text) {
    SpalteSetzen(0, QStringLiteral("Alt"), text);
}

void TLegendenDlg::SetNeu(const QString& text) {
    SpalteSetzen(1, QStringLiteral("Neu"), text);
}

QString TLegendenDlg::GetAlt() const {
    return Spalte(0);
}

QString TLegendenDlg::GetNeu() const {
    return Spalte(1);
}

// Counts texts, not grid rows: 4 gives five rows, and a negative number leaves just the heading.
void TLegendenDlg::SetZeilenZahl(int n) {
    TexteGrid->setRowCount(qMax(0, n) + 1);
}

QString TLegendenDlg::GetSchrift() const {
    return FontNameLbl->text();
}

// The label is the only store for the font name, which GetSchrift reads back; it is also drawn in
// that font as a preview.
void TLegendenDlg::SetSchrift(const QString& name) {
    FontNameLbl->setText(name);
    QFont f = FontNameLbl->font();
    f.setFamily(name);
    FontNameLbl->setFont(f);
}

bool TLegendenDlg::GetAlleAendern() const {
    return AlleCbx->isChecked();
}

// Replaces the editor's text and EditZeile without storing, so an edit still open in another row
// has to be closed first.
void TLegendenDlg::ZeileBearbeiten(int r) {
    if (r < 1 || r >= TexteGrid->rowCount()) {
        EditSchliessen(true);
        return;
    }
    EditZeile = r;
    const QRect cell = TexteGrid->visualRect(TexteGrid->model()->index(r, 1));
    Edit1->setGeometry(cell.adjusted(0, 0, 2, 0));
    const QTableWidgetItem* item = TexteGrid->item(r, 1);
    Edit1->setText(item ? item->text() : QString());
    Edit1->setCursorPosition(int(Edit1->text().size()));
    Edit1->show();
    Edit1->setFocus();
}

// Does nothing when the editor is hidden, so the repeated call caused by the focus loss on hiding
// cannot store a discarded text.
void TLegendenDlg::EditSchliessen(bool speichern) {
    if (!Edit1->isVisible())
        return;
    if (speichern && EditZeile >= 1 && EditZeile < TexteGrid->rowCount())
        TexteGrid->setItem(EditZeile, 1, new QTableWidgetItem(Edit1->text()));
    Edit1->hide();
}

bool TLegendenDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown || key == Qt::Key_Down) {
            // With three grid rows, Return in row 2 asks for row 3, which does not exist, so the
            // text is stored and the editor stays closed.
            const int naechste = EditZeile + 1;
            EditSchliessen(true);
            ZeileBearbeiten(naechste);
            // Consuming the key keeps Return from also pressing the dialog's default button.
            return true;
        }
        if (key == Qt::Key_PageUp || key == Qt::Key_Up) {
            // Moving up stops at row 1, which is stored and opened again.
            const int vorige = qMax(1, EditZeile - 1);
            EditSchliessen(true);
            ZeileBearbeiten(vorige);
            return true;
        }
        // Escape drops the edit only; were the key passed on, it would close the whole dialog.
        if (key == Qt::Key_Escape) {
            EditSchliessen(false);
            return true;
        }
    }
    // Clicking elsewhere stores the text. The event still goes on, because the line editor needs
    // it for its own focus handling.
    if (watched == Edit1 && event->type() == QEvent::FocusOut)
        EditSchliessen(true);
    return QDialog::eventFilter(watched, event);
}

void TLegendenDlg::Uebertragen() {
    // The whole column is about to be replaced; an editor left open would later write its old text
    // over the copied one.
    EditSchliessen(false);
    SpalteSetzen(1, QStringLiteral("Neu"), GetAlt());
}

void TLegendenDlg::Zuruecksetzen() {
    EditSchliessen(false);
    // The old texts come first because they set the row count that the new ones are fitted into.
    SetAlt(Vorlage);
    SetNeu(Vorlage);
}

// The order of the tests matters: OhneLegende wins over everything, then a caption forces the full
// height. Without either, 100 percent legend and -1 for the numbers gives 378.
int TLegendenDlg::Hoehe() const {
    if (OhneLegende)
        return 155;
    if (!UntenText.isEmpty())
        return 470;
    if (LegendenProzent <= 0)
        return 207;
    if (ZahlenProzent <= 0)
        return 378;
    return 470;
}

void TLegendenDlg::showEvent(QShowEvent* event) {
    if (QWidget* zurueck = findChild<QWidget*>(QStringLiteral("ZurueckBtn")))
        zurueck->setVisible(!Vorlage.isEmpty());
    LegendenPnl->setVisible(!OhneLegende && LegendenProzent > 0);
    // A caption brings this panel along even when no number size is set, since its heading then
    // labels the caption field.
    ZahlenPnl->setVisible(!OhneLegende && (ZahlenProzent > 0 || !UntenText.isEmpty()));
    UntenPnl->setVisible(!UntenText.isEmpty());
    if (!UntenText.isEmpty()) {
        // Edits stay in BottomlineEd; UntenText keeps the starting text, so the result is read
        // from the field.
        BottomlineEd->setText(UntenText);
        ZahlenKopf->setText(QStringLiteral("Beschriftung unten"));
    }
    // Zero or less means "not shown" and would give a position below the slider's minimum.
    if (LegendenProzent > 0)
        LegendenSlider->SetValue(LegendenProzent - 50);
    if (ZahlenProzent > 0)
        ZahlenSlider->SetValue(ZahlenProzent - 50);
    resize(width(), Hoehe());
    QDialog::showEvent(event);
}

void TLegendenDlg::accept() {
    // Has to come before the base call, which hides the dialog: the editor then no longer counts
    // as visible and its text would not be stored.
    EditSchliessen(true);
    QDialog::accept();
}
