// Question-block dialog.
#include "common/layoutdialogs/ukoppelfragendlg.h"

#include "common/base/prompt.h"
#include "common/controls/limitededit.h"
#include "common/layoutdialogs/dialogstil.h"
#include "platform/ui/helptopic.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// The grid's rows as a model: one row per question, the columns of the raster.
class TKoppelModell : public QAbstractTableModel {
public:
    // Keeps a reference to the raster and no copy of its cells. Whoever changes the raster must
    // therefore tell the view, through neu or dataChanged.
    TKoppelModell(TKoppelRaster& r, QObject* parent) : QAbstractTableModel(parent), r_(r) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : r_.Zeilen(); }
    // Six columns, although the user sees five at most: the last one, Band, is hidden by the
    // dialog and only steers the row background. A valid parent gives 0 because table cells have
    // no children.
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const QStringList titel = {QStringLiteral("Block"), QStringLiteral("Nr"), QStringLiteral("Frage"),
                                          QStringLiteral("Typ"), QStringLiteral("Breite"), QString()};
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return titel.value(section);
        return {};
    }
    // Cells are enabled but not selectable. The editable flag is also what lets kGrid->edit open
    // an editor, so it has to follow breiteSichtbar.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        if (i.column() == TKoppelRaster::Breite && breiteSichtbar)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        // The model counts rows from 0, the raster from 1: model row 0 is raster row 1. Every call
        // into the raster needs this shift.
        const int row = i.row() + 1;
        const int c = i.column();
        const bool gesperrt = r_.Gesperrt(row);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            QString t = r_.Zelle(row, c);
            // Grid rows are one line high, so a question "A", CR LF, "B" is shown as "A B". The
            // tooltip below returns the text with its line breaks.
            if (c == TKoppelRaster::Frage)
                t.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            return t;
        }
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::ForegroundRole:
            // The order of the tests is the priority: a locked row stays grey even where its
            // number would otherwise be red as the start of a block.
            if (gesperrt || (c == TKoppelRaster::Breite && !breiteSichtbar))
                return QColor(Qt::gray);
            if (c == TKoppelRaster::Nr && r_.BlockAnfang(row))
                return QColor(Qt::red);
            return ColorScheme[csDarkText];
        case Qt::BackgroundRole:
            // Locked rows are grey across all columns. In the others the Block column, and Breite
            // while it is in use, have the input colour; the remaining cells follow the band, grey
            // for "2" and white otherwise.
            if (gesperrt)
                return TColorToQColor(0xD0D0D0);
            if (c == TKoppelRaster::Block || (c == TKoppelRaster::Breite && breiteSichtbar))
                return TColorToQColor(0xD7FAFF);
            return r_.Zelle(row, TKoppelRaster::Band) == QLatin1String("2") ? TColorToQColor(0xD0D0D0)
                                                                             : QColor(Qt::white);
        case Qt::TextAlignmentRole:
            if (c == TKoppelRaster::Block || c == TKoppelRaster::Nr || c == TKoppelRaster::Breite)
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            return c == TKoppelRaster::Frage ? r_.Zelle(row, c) : QVariant();
        }
        return {};
    }
    // A full reset, needed after a list was replaced, because the number of rows may have changed
    // and dataChanged cannot report that.
    void neu() {
        beginResetModel();
        endResetModel();
    }
    // Stores a typed width; the row counts from 1. Returning false refuses the text. While no
    // function is set, setData refuses every edit.
    std::function<bool(int row, const QString& text)> breiteSetzen;
    // The last step of an in-place edit: the delegate hands over the editor's text and
    // breiteSetzen decides. The cell is reported as changed only after the width was accepted.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || i.column() != TKoppelRaster::Breite || !breiteSetzen)
            return false;
        if (!breiteSetzen(i.row() + 1, v.toString()))
            return false;
        emit dataChanged(i, i);
        return true;
    }
    // True while each question has its own width; false while the one width for the question
    // column applies. The dialog changes it together with the visibility of the column.
    bool breiteSichtbar = true;

private:
    TKoppelRaster& r_;
};

namespace {

// The in-place width editor: digits only, at most 4 of them.
class BreitenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("BreitenEd"));
        e->setMaxLength(4);
        // The validator belongs to the editor and is deleted with it. It limits typing to 0 to
        // 2000; the raster still checks the final text in BreiteSetzen.
        e->setValidator(new QIntValidator(0, 2000, e));
        EditFaerben(e, TColorToQColor(0xD7FAFF));
        return e;
    }
};

} // namespace

// Builds the dialog around raster_, which holds the data: clicks and typed widths change the
// raster, and the model makes the grid show the result.
TKoppelFragenDlg::TKoppelFragenDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragen zu Blöcken zusammenfassen (blocken)"));
    resize(728, 501);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* oben = new QHBoxLayout;
    oben->setContentsMargins(10, 8, 10, 4);
    NeuerBlockBtn = new QPushButton(QStringLiteral("Neuer Frageblock"), this);
    NeuerBlockBtn->setCheckable(true);
    HinweisLbl = new QLabel(this);
    QFont fett = HinweisLbl->font();
    fett.setBold(true);
    HinweisLbl->setFont(fett);
    oben->addWidget(NeuerBlockBtn);
    oben->addWidget(HinweisLbl, 1);
    auto* spalte = new QWidget(this);
    auto* sp = new QHBoxLayout(spalte);
    sp->setContentsMargins(0, 0, 0, 0);
    sp->addWidget(new QLabel(QStringLiteral("Fragespalte  Breite:"), spalte));
    FrageBreitenEd = new TLimitedEdit(spalte);
    // The range is 80 to 2000 with 300 at the start. The field is disabled at first because
    // ItemsbreitenChk starts unchecked, which means widths per question.
    FrageBreitenEd->Setmin(80);
    FrageBreitenEd->Setmax(2000);
    FrageBreitenEd->SetValue(300);
    FrageBreitenEd->setMaxLength(4);
    FrageBreitenEd->setFixedWidth(60);
    FrageBreitenEd->setEnabled(false);
    sp->addWidget(FrageBreitenEd);
    ItemsbreitenChk = new QCheckBox(spalte);
    // The hidden check box serves as the stored state of FrSpalte. Setting it in SetFrSpalte
    // triggers the toggled handler, which switches the controls.
    ItemsbreitenChk->hide();
    sp->addWidget(ItemsbreitenChk);
    oben->addWidget(spalte);
    l->addLayout(oben);

    modell_ = new TKoppelModell(raster_, this);
    // Leads the model's edits through BreiteEingeben, so that a refused width brings up the
    // message.
    modell_->breiteSetzen = [this](int row, const QString& text) { return BreiteEingeben(row, text); };
    kGrid = new QTableView(this);
    kGrid->setModel(modell_);
    kGrid->setItemDelegateForColumn(TKoppelRaster::Breite, new BreitenDelegate(kGrid));
    // The view never starts editing by itself; ZelleKlick calls edit explicitly, and a single
    // click on a width is enough.
    kGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kGrid->setSelectionMode(QAbstractItemView::NoSelection);
    kGrid->verticalHeader()->hide();
    kGrid->verticalHeader()->setDefaultSectionSize(20);
    kGrid->setWordWrap(false);
    // The filter sits on the viewport, since a scroll area receives its mouse events there and not
    // on the table itself.
    kGrid->viewport()->installEventFilter(this);
    kGrid->setColumnWidth(0, 48);
    kGrid->setColumnWidth(1, 36);
    kGrid->setColumnWidth(2, 460);
    kGrid->setColumnWidth(3, 56);
    kGrid->setColumnWidth(4, 64);
    kGrid->setColumnHidden(TKoppelRaster::Band, true);
    kGrid->horizontalHeader()->setSectionResizeMode(TKoppelRaster::Frage, QHeaderView::Stretch);
    auto* rand = new QVBoxLayout;
    rand->setContentsMargins(10, 4, 10, 10);
    rand->addWidget(kGrid);
    l->addLayout(rand, 1);

    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"));
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}, HilfeBtn));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(75); });
    // The raster has the last word on the mode, so aktualisieren copies its state back to the
    // button. That setChecked call emits no clicked signal and cannot lead back here.
    connect(NeuerBlockBtn, &QPushButton::clicked, this, [this](bool gedrueckt) {
        raster_.SetNeuerBlock(gedrueckt);
        aktualisieren();
    });
    // Switches between one width for the question column and a width per question: exactly one of
    // the edit field and the Breite column is usable. The model flag is set before the reset, so
    // the view reads matching flags and colours.
    connect(ItemsbreitenChk, &QCheckBox::toggled, this, [this](bool an) {
        FrageBreitenEd->setEnabled(an);
        EditFaerben(FrageBreitenEd, an ? TColorToQColor(0xF0FFF9) : TColorToQColor(0xE2E2E2));
        modell_->breiteSichtbar = !an;
        kGrid->setColumnHidden(TKoppelRaster::Breite, an);
        modell_->neu();
    });
    connect(FrageBreitenEd, &QLineEdit::returnPressed, kGrid, qOverload<>(&QWidget::setFocus));
    HilfeThemaSetzen(this, 75);
}

TKoppelFragenDlg::~TKoppelFragenDlg() = default;

// Does not refresh the grid; the letters come before the lists, and each list setter resets the
// model.
void TKoppelFragenDlg::SetKoppelTypen(const QString& buchstaben) {
    raster_.SetKoppelTypen(buchstaben);
}

// The raster is changed first and the model reset after it, so the view reads the new rows. The
// other list setters work the same way.
void TKoppelFragenDlg::SetFragStr(const QString& liste) {
    raster_.SetFragStr(liste);
    modell_->neu();
}

void TKoppelFragenDlg::SetTypStr(const QString& liste) {
    raster_.SetTypStr(liste);
    modell_->neu();
}

void TKoppelFragenDlg::SetKoppelStr(const QString& liste) {
    raster_.SetKoppelStr(liste);
    modell_->neu();
}

void TKoppelFragenDlg::Setspbrstr(const QString& liste) {
    raster_.SetSpbrstr(liste);
    modell_->neu();
}

int TKoppelFragenDlg::FrSpaltenbreite() const {
    return qRound(FrageBreitenEd->value());
}

void TKoppelFragenDlg::SetFrSpaltenbreite(int wert) {
    FrageBreitenEd->SetValue(wert);
}

bool TKoppelFragenDlg::FrSpalte() const {
    return ItemsbreitenChk->isChecked();
}

// The handler runs only when the value changes. Passing false to a new dialog does nothing, and
// its controls already stand that way.
void TKoppelFragenDlg::SetFrSpalte(bool wert) {
    ItemsbreitenChk->setChecked(wert);
}

// Moves only the upper limit; the lower one remains the 80 set in the constructor.
void TKoppelFragenDlg::SetMaxFrSpalte(int wert) {
    FrageBreitenEd->Setmax(wert);
}

// Brings button, hint and cells in line with the raster after a change of blocks. The number of
// rows is the same, so dataChanged suffices and the grid keeps its scroll position.
void TKoppelFragenDlg::aktualisieren() {
    NeuerBlockBtn->setChecked(raster_.NeuerBlock());
    HinweisLbl->setText(raster_.Hinweis());
    // With 12 rows the range runs from (0, 0) to (11, 5), hidden Band column included. Without
    // rows there would be no valid last index.
    if (raster_.Zeilen() > 0)
        emit modell_->dataChanged(modell_->index(0, 0), modell_->index(raster_.Zeilen() - 1, 5));
}

void TKoppelFragenDlg::ZelleKlick(int row, int spalte, bool rechts) {
    // A right click first starts a new block and then goes on like any other click. In the Block
    // column the same click therefore also reaches BlockKlick, with the new mode already set.
    if (rechts) {
        raster_.SetNeuerBlock(true);
        aktualisieren();
    }
    if (row < 1 || row > raster_.Zeilen())
        return;
    // Widths can be edited only while they apply per question; otherwise the click on this column
    // has no further effect.
    if (spalte == TKoppelRaster::Breite && !ItemsbreitenChk->isChecked()) {
        kGrid->edit(modell_->index(row - 1, spalte));
        return;
    }
    if (spalte == TKoppelRaster::Block) {
        raster_.BlockKlick(row);
        aktualisieren();
    }
}

// Called for each edit in the grid through the model. The false result goes back to setData, which
// then reports no change.
bool TKoppelFragenDlg::BreiteEingeben(int row, const QString& text) {
    if (raster_.BreiteSetzen(row, text))
        return true;
    AskUser(QStringLiteral("Als Breite ist eine ganze Zahl von 0 bis 2000 möglich."), mtWarning, mbOK);
    return false;
}

// Turns a released mouse button over a cell into ZelleKlick, with the row moved from 0-based to
// 1-based: index row 3 becomes row 4. Such an event ends here; releases beside the cells go on to
// the base class.
bool TKoppelFragenDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == kGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex i = kGrid->indexAt(m->position().toPoint());
        if (i.isValid()) {
            ZelleKlick(i.row() + 1, i.column(), m->button() == Qt::RightButton);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
