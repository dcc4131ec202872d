// List drop-down dialog.
#include "common/layoutdialogs/ulistdropdowndlg.h"

#include "common/layoutdialogs/gitterzellen.h"
#include "common/layoutdialogs/dialogstil.h"
#include "platform/ui/helptopic.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Runs a grid of rows in which a click into the left column switches a section mark, and keeps
// those marks numbered from the top. SetZeilen comes first because it makes the cells;
// SetMarkierbar then sets a flag in the hidden column 5, which both the colouring and the click
// handling read back from the grid. The grid itself is the store for marks and flags. Methods that
// take a row count from 1, the Qt table from 0.
QPointer<TListDropDownDlg> ListDropDownDlg;

TListDropDownDlg::TListDropDownDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragen für Auswahllisten wählen"));
    resize(640, 480);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* hinweis = new QLabel(QStringLiteral("Abschnittanfang ein/aus: In die linke Spalte klicken"), this);
    hinweis->setContentsMargins(12, 8, 12, 4);
    l->addWidget(hinweis);
    KGrid = new QTableWidget(0, 6, this);
    KGrid->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Nr"), QString(), QString(), QString()});
    KGrid->setColumnHidden(5, true);
    KGrid->verticalHeader()->hide();
    KGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KGrid->setSelectionMode(QAbstractItemView::NoSelection);
    KGrid->setColumnWidth(0, 40);
    KGrid->setColumnWidth(2, 40);
    KGrid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(KGrid, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(75); });
    // The table reports rows from 0, ZelleKlick expects them from 1.
    connect(KGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { ZelleKlick(r + 1, c); });
    HilfeThemaSetzen(this, 75);
}

void TListDropDownDlg::SetZeilen(int n) {
    // Rows that stay keep their items, so marks and flags from an earlier use survive; a smaller n
    // drops rows at the bottom. The loop below makes items just where none exist.
    KGrid->setRowCount(n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < 6; ++c)
            if (!KGrid->item(r - 1, c))
                KGrid->setItem(r - 1, c, new QTableWidgetItem);
        SetZelle(r, 2, QString::number(r));
        faerben(r);
    }
}

int TListDropDownDlg::Zeilen() const {
    return KGrid->rowCount();
}

QString TListDropDownDlg::Zelle(int row, int col) const {
    return GitterZelle(KGrid, row, col);
}

void TListDropDownDlg::SetZelle(int row, int col, const QString& text) {
    GitterZelleSetzen(KGrid, row, col, text);
}

// The repaint must follow the write, since faerben takes its colours from column 5.
void TListDropDownDlg::SetMarkierbar(int row, bool markierbar) {
    SetZelle(row, 5, markierbar ? QStringLiteral("1") : QString());
    faerben(row);
}

void TListDropDownDlg::faerben(int row) {
    const bool markierbar = Zelle(row, 5) == QLatin1String("1");
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* it = KGrid->item(row - 1, c);
        if (!it)
            continue;
        // A row that may not be marked is grey throughout, column 0 included; otherwise column 0
        // gets the edit colour to show where a click works.
        it->setBackground(c == 0 && markierbar ? ColorScheme[csEdit]
                                                : markierbar ? ColorScheme[csGridCell] : ColorScheme[csGridGrey]);
        it->setForeground(markierbar ? QColor(Qt::black) : ColorScheme[csDimmedText]);
        if (c == 0) {
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            // Replaces the text colour set just above, so a mark is green whatever the row's flag.
            it->setForeground(QColor(0, 128, 0));
            it->setTextAlignment(Qt::AlignCenter);
        }
    }
}

void TListDropDownDlg::ZelleKlick(int row, int col) {
    if (col != 0 || row < 1 || row > Zeilen() || Zelle(row, 5) != QLatin1String("1"))
        return;
    // The "+" is a placeholder that nummerieren replaces at once. With marks in rows 2 and 5 (1,
    // 2), a click on row 3 gives rows 2, 3 and 5 the numbers 1, 2, 3; a second click on row 3
    // brings back 1, 2.
    SetZelle(row, 0, Zelle(row, 0).isEmpty() ? QStringLiteral("+") : QString());
    nummerieren();
}

// Whatever text stands in column 0 counts as a mark; its old value is ignored and overwritten in
// row order.
void TListDropDownDlg::nummerieren() {
    int n = 0;
    for (int r = 1; r <= Zeilen(); ++r)
        if (!Zelle(r, 0).isEmpty())
            SetZelle(r, 0, QString::number(++n));
}
