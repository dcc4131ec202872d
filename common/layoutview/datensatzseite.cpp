/*
 * Lists answer records in a grid, keeps a mark per record and makes the layout window show the
 * record of the current row. The model holds the record numbers, their shown values, the marks and
 * the current row; the page turns clicks, keys, arrow buttons and the number field into calls on
 * it. Row changes go through ZeileWaehlen, which shows the record at once, except for keys in the
 * grid: these move the row immediately and load the record after a short pause. Page methods count
 * rows from 1 and the model from 0. Choosing another question reads only the third column anew, so
 * marks and current row survive as long as the records are the same.
 */
#include "common/layoutview/datensatzseite.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/layoutview/formulargestaltung.h"
#include "common/surveydb/surveyschema.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// ------------------------------------------------------------------------------------ model

void TDatensatzModell::Fuellen(TDatensatzWerte&& werte, bool nurWerte) {
    // Marks and current row are kept only if the record numbers are identical to the ones held. If
    // records were added, removed or reordered, the marks would sit on the wrong rows, so the
    // method then falls through to the full reset even with nurWerte.
    if (nurWerte && werte.refNrA == fWerte.refNrA) {
        fWerte.werte = std::move(werte.werte);
        if (Zeilen() > 0)
            emit dataChanged(index(0, 2), index(Zeilen() - 1, 2), {Qt::DisplayRole});
        return;
    }
    beginResetModel();
    fWerte = std::move(werte);
    // The marks run parallel to refNrA, one entry per record, and every mark access relies on
    // equal length. The new list starts unmarked and without a current row.
    fGewaehlt.assign(fWerte.refNrA.size(), 0);
    fAktuell = -1;
    endResetModel();
}

void TDatensatzModell::SetSpaltenHead(const QString& text) {
    fSpaltenHead = text;
    emit headerDataChanged(Qt::Horizontal, 2, 2);
}

void TDatensatzModell::SetGewaehlt(int zeile, bool wert) {
    if (zeile < 0 || zeile >= Zeilen())
        return;
    fGewaehlt[static_cast<size_t>(zeile)] = wert ? 1 : 0;
    emit dataChanged(index(zeile, 0), index(zeile, 2));
}

void TDatensatzModell::AlleSetzen(bool wert) {
    // All marks are changed first and reported with one signal for the whole range, instead of one
    // signal per record.
    std::fill(fGewaehlt.begin(), fGewaehlt.end(), wert ? 1 : 0);
    if (Zeilen() > 0)
        emit dataChanged(index(0, 0), index(Zeilen() - 1, 2));
}

QList<int> TDatensatzModell::GewaehlteRefs() const {
    QList<int> refs;
    for (size_t i = 0; i < fGewaehlt.size(); ++i)
        if (fGewaehlt[i])
            refs.append(fWerte.refNrA[i]);
    return refs;
}

void TDatensatzModell::SetAktuelleZeile(int zeile) {
    const int alt = fAktuell;
    fAktuell = zeile;
    // The former row has to be repainted as well, or its highlight would stay on the screen. Rows
    // outside the list, such as -1 for none, are stored but not signalled.
    for (int z : {alt, zeile})
        if (z >= 0 && z < Zeilen())
            emit dataChanged(index(z, 0), index(z, 2), {Qt::BackgroundRole});
}

int TDatensatzModell::rowCount(const QModelIndex& parent) const {
    // In a table model the cells have no children, so a valid parent has to report 0 rows.
    return parent.isValid() ? 0 : Zeilen();
}

int TDatensatzModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TDatensatzModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Zeilen())
        return {};
    const int z = index.row();
    const bool gewaehlt = Gewaehlt(z);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return gewaehlt ? QStringLiteral("+") : QStringLiteral(" ");
        if (index.column() == 1)
            return QString::number(RefNrA(z));
        // Long free texts are cut to 199 characters for display; Wert itself still returns the
        // whole value.
        return Wert(z).left(199);
    case Qt::BackgroundRole:
        // The suite's palette, the later rule winning: the list, even rows, chosen rows, the
        // selected row.
        if (z == fAktuell)
            return ColorScheme[csGridHighlight];
        if (gewaehlt)
            return ColorScheme[csGridGrey];
        // The index counts from 0, so the second, fourth and further even rows of the list get
        // this colour: z = 1 gives 2 % 2 = 0.
        if ((z + 1) % 2 == 0)
            return ColorScheme[csGridOddRow]; // the light grey of striped grids
        return ColorScheme[csGrid];
    case Qt::ForegroundRole:
        // An invalid QVariant leaves the text colour to the view's own palette.
        return gewaehlt ? QVariant(ColorScheme[csDarkText]) : QVariant();
    case Qt::FontRole:
        if (gewaehlt && index.column() == 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant TDatensatzModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case 0:
        return QStringLiteral("Wahl");
    case 1:
        return QStringLiteral("Nr");
    case 2:
        return fSpaltenHead;
    default:
        return {};
    }
}

// ------------------------------------------------------------------------------------- page

TDatensatzSeite::TDatensatzSeite(TFormularGestaltungsForm& form, QWidget* parent)
    : QWidget(parent), fForm(form) {
    setObjectName(QStringLiteral("schrift3"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);

    auto* auswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto* al = new QHBoxLayout(auswahl);
    AlleBtn = new QPushButton(QStringLiteral("Alle"), auswahl);
    KeineBtn = new QPushButton(QStringLiteral("Keine"), auswahl);
    al->addWidget(AlleBtn);
    al->addWidget(KeineBtn);
    lay->addWidget(auswahl);

    Modell = new TDatensatzModell(this);
    DSWahlGrid = new QTableView(this);
    DSWahlGrid->setObjectName(QStringLiteral("DSWahlGrid"));
    DSWahlGrid->setModel(Modell);
    DSWahlGrid->setSelectionMode(QAbstractItemView::NoSelection);
    DSWahlGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DSWahlGrid->verticalHeader()->hide();
    // A fixed height spares the view from measuring rows by their contents, which matters with
    // very long lists.
    DSWahlGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DSWahlGrid->verticalHeader()->setDefaultSectionSize(DSWahlGrid->fontMetrics().height() + 4);
    DSWahlGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DSWahlGrid->horizontalHeader()->setStretchLastSection(true);
    DSWahlGrid->horizontalHeader()->setSectionsClickable(true);
    DSWahlGrid->setColumnWidth(0, 34);
    DSWahlGrid->setColumnWidth(1, 56);
    DSWahlGrid->installEventFilter(this);
    lay->addWidget(DSWahlGrid, 1);

    auto* datensatz = new QGroupBox(QStringLiteral("Datensatz"), this);
    auto* dl = new QHBoxLayout(datensatz);
    auto pfeil = [datensatz, dl](Qt::ArrowType art, const QString& name) {
        auto* b = new QToolButton(datensatz);
        b->setArrowType(art);
        b->setToolTip(name);
        dl->addWidget(b);
        return b;
    };
    ErsterBtn = pfeil(Qt::UpArrow, QStringLiteral("Erster Datensatz"));
    VorigerBtn = pfeil(Qt::LeftArrow, QStringLiteral("Vorheriger Datensatz"));
    NrEd = new QLineEdit(QStringLiteral("1"), datensatz);
    NrEd->setMaxLength(3);
    NrEd->setFixedWidth(48);
    // The pattern also lets through entries that are no number, such as "+-" or "1,2", so
    // nrEdUebernehmen still has to check the conversion.
    NrEd->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,+-]{0,3}")), NrEd));
    NrEd->installEventFilter(this);
    dl->addWidget(NrEd);
    NaechsterBtn = pfeil(Qt::RightArrow, QStringLiteral("Nächster Datensatz"));
    LetzterBtn = pfeil(Qt::DownArrow, QStringLiteral("Letzter Datensatz"));
    SetNrEd = new QLineEdit(datensatz);
    SetNrEd->hide();
    lay->addWidget(datensatz);

    // The question choice lies over the preview area when it opens.
    FragenPnl = new QFrame(&fForm);
    FragenPnl->setFrameShape(QFrame::Panel);
    FragenPnl->setAutoFillBackground(true);
    auto* fl = new QVBoxLayout(FragenPnl);
    fl->addWidget(new QLabel(QStringLiteral("Frage wählen"), FragenPnl));
    FragenLbx = new QListWidget(FragenPnl);
    fl->addWidget(FragenLbx, 1);
    auto* fk = new QHBoxLayout;
    FragenOkBtn = new QPushButton(QStringLiteral("OK"), FragenPnl);
    FragenAbbruchBtn = new QPushButton(QStringLiteral("Abbruch"), FragenPnl);
    fk->addWidget(FragenOkBtn);
    fk->addWidget(FragenAbbruchBtn);
    fl->addLayout(fk);
    FragenPnl->resize(420, 480);
    FragenPnl->hide();

    // Each key release in the grid restarts this timer, so running through many rows loads only
    // the record on which the user pauses for 150 ms. The row is read at the timeout, not at the
    // start.
    fFolgen = new QTimer(this);
    fFolgen->setSingleShot(true);
    fFolgen->setInterval(150);
    connect(fFolgen, &QTimer::timeout, this, [this] { zeigen(AktuelleZeile()); });

    connect(AlleBtn, &QPushButton::clicked, this, [this] { alleSetzen(true); });
    connect(KeineBtn, &QPushButton::clicked, this, [this] { alleSetzen(false); });
    // A click in the mark column switches the mark and also selects the row. The selection is
    // forced, so a click on the current row shows its record again.
    connect(DSWahlGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            Modell->SetGewaehlt(i.row(), !Modell->Gewaehlt(i.row()));
        ZeileWaehlen(i.row() + 1, true);
    });
    connect(DSWahlGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == 2)
            FragenWahlOeffnen();
    });
    connect(ErsterBtn, &QToolButton::clicked, this, [this] {
        if (AktuelleZeile() > 1)
            ZeileWaehlen(1, false);
    });
    connect(VorigerBtn, &QToolButton::clicked, this, [this] {
        if (AktuelleZeile() > 1)
            ZeileWaehlen(AktuelleZeile() - 1, false);
    });
    connect(NaechsterBtn, &QToolButton::clicked, this, [this] {
        if (AktuelleZeile() < LetzteZeile())
            ZeileWaehlen(AktuelleZeile() + 1, false);
    });
    connect(LetzterBtn, &QToolButton::clicked, this, [this] {
        if (AktuelleZeile() < LetzteZeile())
            ZeileWaehlen(LetzteZeile(), false);
    });
    connect(NrEd, &QLineEdit::returnPressed, this, [this] { nrEdUebernehmen(); });
    connect(FragenOkBtn, &QPushButton::clicked, this, [this] { FrageUebernehmen(); });
    connect(FragenAbbruchBtn, &QPushButton::clicked, FragenPnl, &QWidget::hide);
    connect(FragenLbx, &QListWidget::itemDoubleClicked, this, [this] { FrageUebernehmen(); });
}

void TDatensatzSeite::DatensatzListeFuellen(bool nurWerte) {
    TDatensatzWerte werte;
    // A failed read may leave the structure partly filled, so it is replaced by an empty one and
    // the list shows no rows.
    if (!DatensatzWerteLesen(fForm.Tabelle(), AnzeigeFeld, AnzeigeTyp == QLatin1Char('f'), werte))
        werte = TDatensatzWerte();
    DSWahlGrid->setUpdatesEnabled(false);
    Modell->Fuellen(std::move(werte), nurWerte);
    DSWahlGrid->setUpdatesEnabled(true);
    if (!nurWerte)
        ZeileWaehlen(1, true);
}

// The model's -1 for no current row becomes 0 here, which lies outside the valid rows
// 1..LetzteZeile().
int TDatensatzSeite::AktuelleZeile() const {
    return Modell->AktuelleZeile() + 1;
}

// Moves the model's current row and the view's current cell together and shows the record. With an
// empty list it only disables the arrow buttons.
void TDatensatzSeite::ZeileWaehlen(int zeile, bool erzwingen) {
    if (Modell->Zeilen() == 0) {
        knoepfeFreigeben(0);
        return;
    }
    if (zeile == AktuelleZeile() && !erzwingen)
        return;
    // The limit keeps typed numbers inside the list: of 200 rows, 0 leads to row 1 and 950 to row
    // 200.
    zeile = std::clamp(zeile, 1, LetzteZeile());
    // A pending key delay would otherwise show the record a second time.
    fFolgen->stop();
    Modell->SetAktuelleZeile(zeile - 1);
    // Keeps the column of the current cell; without a current cell column() is -1 and the first
    // column is taken.
    const QModelIndex i = Modell->index(zeile - 1, qMax(0, DSWahlGrid->currentIndex().column()));
    DSWahlGrid->setCurrentIndex(i);
    DSWahlGrid->scrollTo(i);
    zeigen(zeile);
}

void TDatensatzSeite::zeigen(int zeile) {
    // The timer can fire when there is no current row, and then passes 0.
    if (zeile < 1 || zeile > LetzteZeile())
        return;
    Modell->SetAktuelleZeile(zeile - 1);
    NrEd->setText(QString::number(zeile));
    // The hidden field changes only if the record could be shown and has a sheet number other than
    // 0; otherwise it keeps its former text.
    if (fForm.DatensatzZeigen(Modell->RefNrA(zeile - 1)) && fForm.fBogenNummer != 0)
        SetNrEd->setText(QString::number(fForm.fBogenNummer));
    knoepfeFreigeben(zeile);
}

// Row 0 stands for no record and disables all four buttons. With 10 rows, row 1 leaves only the
// forward buttons on and row 10 only the backward ones.
void TDatensatzSeite::knoepfeFreigeben(int zeile) {
    ErsterBtn->setEnabled(zeile > 1);
    VorigerBtn->setEnabled(zeile > 1);
    NaechsterBtn->setEnabled(zeile >= 1 && zeile < LetzteZeile());
    LetzterBtn->setEnabled(zeile >= 1 && zeile < LetzteZeile());
}

// Takes a typed row number on Enter or on leaving the field. "+5" selects row 5 and "-5" is
// limited to row 1, while an empty field or "1,2" brings the message and the number of the current
// row back.
void TDatensatzSeite::nrEdUebernehmen() {
    bool ok = false;
    const int zeile = NrEd->text().trimmed().toInt(&ok);
    if (!ok) {
        AskUser(QStringLiteral("\"%1\" ist keine gültige Zeilennummer.").arg(NrEd->text()), mtWarning, mbOK);
        NrEd->setText(QString::number(AktuelleZeile()));
        return;
    }
    ZeileWaehlen(zeile, true);
}

void TDatensatzSeite::alleSetzen(bool wert) {
    DSWahlGrid->setUpdatesEnabled(false);
    Modell->AlleSetzen(wert);
    DSWahlGrid->setUpdatesEnabled(true);
}

void TDatensatzSeite::FragenWahlOeffnen() {
    FragenLbx->clear();
    // fFragen and the list box are filled in the same order, because FrageUebernehmen uses the
    // list row as index into fFragen.
    fFragen = AnzeigeFragenLesen(fForm.Tabelle());
    for (const TAnzeigeFrage& f : std::as_const(fFragen))
        FragenLbx->addItem(
            QStringLiteral("%1 %2").arg(f.nr, 3, 10, QLatin1Char('0')).arg(f.text.simplified()));
    QWidget* vorschau = fForm.VorschauScroll;
    const QPoint oben = vorschau->mapTo(&fForm, QPoint(20, 20));
    FragenPnl->move(oben);
    // The panel stays 70 pixels lower than the preview but between 120 and 480: a preview height
    // of 400 gives 330, one of 900 gives 480.
    FragenPnl->resize(FragenPnl->width(), qMin(480, qMax(120, vorschau->height() - 70)));
    FragenPnl->show();
    FragenPnl->raise();
}

void TDatensatzSeite::FrageUebernehmen() {
    const int i = FragenLbx->currentRow();
    FragenPnl->hide();
    // OK without a chosen line gives -1 and leaves the shown question as it was.
    if (i < 0 || i >= fFragen.size())
        return;
    const TAnzeigeFrage& f = fFragen[i];
    AnzeigeFeld = SurveySchema::AntFeldName(f.refNrQ);
    AnzeigeTyp = f.typ;
    // The number in the heading is the position in the list, not the question's own number; a
    // blank short text is replaced by the full text.
    Modell->SetSpaltenHead(
        QStringLiteral("%1) %2").arg(i + 1).arg(f.kurztext.trimmed().isEmpty() ? f.text : f.kurztext));
    DatensatzListeFuellen(true);
}

bool TDatensatzSeite::eventFilter(QObject* o, QEvent* e) {
    if (o == NrEd && e->type() == QEvent::FocusOut && NrEd->isModified()) {
        // Cleared before the entry is processed, so that another focus change during the
        // processing does not take the same entry twice. Text set by the program does not count as
        // modified, so only typing gets here.
        NrEd->setModified(false);
        nrEdUebernehmen();
    }
    // On release the view has already moved its current cell, so the row read here is the new one.
    // Releases from auto-repeat are skipped, which leaves a held arrow key to the final release.
    if (o == DSWahlGrid && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int zeile = DSWahlGrid->currentIndex().isValid() ? DSWahlGrid->currentIndex().row() : -1;
        if (zeile >= 0 && !k->isAutoRepeat()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                Modell->SetGewaehlt(zeile, !Modell->Gewaehlt(zeile));
            else if (k->key() == Qt::Key_Space)
                Modell->SetGewaehlt(zeile, false);
            else if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))
                Modell->SetGewaehlt(zeile, true);
            // The pages follow the row the keys stop on.
            Modell->SetAktuelleZeile(zeile);
            NrEd->setText(QString::number(zeile + 1));
            knoepfeFreigeben(zeile + 1);
            fFolgen->start();
        }
    }
    return QWidget::eventFilter(o, e);
}
