// Segment division dialog.
#include "common/layoutdialogs/usegmentdlg.h"

#include "common/layoutdialogs/abschnittsregeln.h"
#include "common/layoutdialogs/dialogstil.h"
#include "common/settings/settings.h"
#include "platform/ui/helptopic.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lets the user split a list of questions into segments by clicking into the first column. Each
// setter splits its string at "|" and fills one grid column, adding rows as needed. SetKoppelStr
// also derives the hidden marker column, which shades rows inside a coupled block and which a
// click passes on to the segment rules. SetSegmentStr must follow the setters that create the
// rows, because it spreads the segments over the present row count. Rows count from 0 here.
TSegmentDlg::TSegmentDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragebogen in Abschnitte aufteilen"));
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    HinweisLbl = new QLabel(QStringLiteral("Abschnittanfang ein/aus: In die linke Spalte klicken"), this);
    l->addWidget(HinweisLbl);
    Grid = new QTableWidget(0, 6, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Abschnitte"), QStringLiteral("Block"), QStringLiteral("Nr"),
                                     QStringLiteral("Frage"), QStringLiteral("Typ"), QString()});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    const int breiten[] = {80, 50, 40, 420, 50, 0};
    for (int c = 0; c < 6; ++c)
        Grid->setColumnWidth(c, breiten[c]);
    Grid->setColumnHidden(colMarker, true);
    EditFaerben(Grid, ColorScheme[csGrid]);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == colAbschnitte)
            AbschnittKlick(row);
    });
    l->addWidget(Grid, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    HilfeBtn->hide();
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HilfeThemaSetzen(this, 75);
    resize(720, 560);
    // A stored position is used just when userwindow is not 0; otherwise the window system places
    // the dialog.
    if (Settings().userwindow != 0)
        move(Settings().userleft, Settings().usertop);
}

// Rows are added but not removed, so a shorter list leaves the rows below untouched. Filling every
// empty cell with an item lets spalteSetzen and markerSetzen use item() without a null check.
void TSegmentDlg::zeilen(int n) {
    if (n > Grid->rowCount())
        Grid->setRowCount(n);
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < 6; ++c)
            if (!Grid->item(r, c))
                Grid->setItem(r, c, new QTableWidgetItem);
}

void TSegmentDlg::spalteSetzen(int col, const QStringList& werte) {
    zeilen(int(werte.size()));
    for (int r = 0; r < werte.size(); ++r)
        Grid->item(r, col)->setText(werte.at(r));
}

// A missing cell counts as empty text, so that the index in the list stays equal to the row.
QStringList TSegmentDlg::spalte(int col) const {
    QStringList s;
    for (int r = 0; r < Grid->rowCount(); ++r)
        s << (Grid->item(r, col) ? Grid->item(r, col)->text() : QString());
    return s;
}

void TSegmentDlg::SetFragStr(const QString& s) {
    // An empty string still splits into one empty part and so gives one row, numbered 1.
    const QStringList fragen = s.split(u'|');
    spalteSetzen(colFrage, fragen);
    QStringList nr;
    for (int i = 1; i <= fragen.size(); ++i)
        nr << QString::number(i);
    spalteSetzen(colNr, nr);
}

void TSegmentDlg::SetTypStr(const QString& s) {
    spalteSetzen(colTyp, s.split(u'|'));
}

void TSegmentDlg::SetKoppelStr(const QString& s) {
    // Kept unchanged because KoppelStr needs the original entries for cells showing "-" or "/".
    entryKoppelStr_ = s;
    QStringList b = s.split(u'|');
    // "0" stands for no block and is shown as an empty cell: "0|2|2" appears as empty, 2, 2.
    for (QString& x : b)
        if (x.trimmed() == QLatin1String("0"))
            x.clear();
    spalteSetzen(colBlock, b);
    // Must come after the block column is written, since the markers are computed from it.
    markerSetzen();
}

// Reverses the display form: empty cells become "0" again, and "-" or "/" is replaced by the entry
// at the same position of the string last set. Other texts are returned as they stand.
QString TSegmentDlg::KoppelStr() const {
    const QStringList alt = entryKoppelStr_.split(u'|');
    QStringList b = spalte(colBlock);
    for (int i = 0; i < b.size(); ++i) {
        if (b.at(i).trimmed().isEmpty())
            b[i] = QStringLiteral("0");
        else if (b.at(i) == QLatin1String("-") || b.at(i) == QLatin1String("/"))
            b[i] = alt.value(i);
    }
    return b.join(u'|');
}

void TSegmentDlg::markerSetzen() {
    const QStringList m = SegmentMarker(spalte(colBlock));
    spalteSetzen(colMarker, m);
    const QColor dunkel = ColorScheme[csGridGrey].darker(115);
    for (int r = 0; r < m.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* i = Grid->item(r, c);
            if (m.at(r) == QLatin1String("0")) {
                i->setBackground(dunkel);
                i->setForeground(QColor(Qt::gray));
            } else {
                // An empty value removes the item's own colour, so a row that was shaded by an
                // earlier block string gets the grid's normal look again.
                i->setData(Qt::BackgroundRole, QVariant());
                i->setData(Qt::ForegroundRole, QVariant());
            }
        }
}

bool TSegmentDlg::ImBlock(int row) const {
    return Grid->item(row, colMarker) && Grid->item(row, colMarker)->text() == QLatin1String("0");
}

void TSegmentDlg::SetSegmentStr(const QString& s) {
    spalteSetzen(colAbschnitte, SegmentZellen(s, Grid->rowCount()));
}

QString TSegmentDlg::SegmentStr() const {
    return SegmentStrAusZellen(spalte(colAbschnitte));
}

void TSegmentDlg::AbschnittKlick(int row) {
    if (row < 0 || row >= Grid->rowCount())
        return;
    // The marker column stays hidden until the first click on a valid row. It was created with
    // width 0, so showing it also needs a width.
    Grid->setColumnHidden(colMarker, false);
    Grid->setColumnWidth(colMarker, 20);
    // The click rules work on a copy of the column together with the markers; the result is then
    // written back as a whole.
    QStringList zellen = spalte(colAbschnitte);
    SegmentKlick(zellen, spalte(colMarker), row);
    spalteSetzen(colAbschnitte, zellen);
}
