// The list of saved evaluations of the save dialogs.
#include "main/eval/charts/auswertliste.h"

#include "main/eval/charts/auswertnamen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Shows the saved evaluations as a list box with buttons and keeps Lines in step with it: entry i
// of the box and Lines[i] are one evaluation, so rename, delete and move change both. Renaming
// runs through one line edit laid over the item, and renameIndex_ holds the row being renamed, or
// -1 when none is. CommitRename ends a rename, and the other edits call it first so that they work
// on the final name. Clicks and the wish for a uniform style leave as signals for the owner to
// handle.
TAuswertListe::TAuswertListe(QWidget* parent) : QWidget(parent) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Names = new QListWidget(this);
    Names->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(Names, 1);
    auto* knoepfe = new QVBoxLayout;
    AendernBtn = new QPushButton(QStringLiteral("Ändern"), this);
    LoeschenBtn = new QPushButton(QStringLiteral("Löschen"), this);
    ObenBtn = new QPushButton(QStringLiteral("Nach oben"), this);
    UntenBtn = new QPushButton(QStringLiteral("Nach unten"), this);
    StileBtn = new QPushButton(QStringLiteral("Stil"), this);
    StileBtn->setToolTip(QStringLiteral("die Darstellung aller Auswertungen vereinheitlichen"));
    for (QPushButton* b : {AendernBtn, LoeschenBtn, ObenBtn, UntenBtn})
        knoepfe->addWidget(b);
    // Needs the four buttons to exist already. StileBtn is left out because it concerns the whole
    // list, not a selected entry.
    EntryButtonsEnabled(false);
    knoepfe->addStretch();
    knoepfe->addWidget(StileBtn);
    l->addLayout(knoepfe);
    connect(AendernBtn, &QPushButton::clicked, this, &TAuswertListe::RenameSelected);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TAuswertListe::DeleteSelected);
    connect(ObenBtn, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(UntenBtn, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(StileBtn, &QPushButton::clicked, this, [this] {
        // Takes over a rename still open, so that a receiver reading Lines finds the new name in
        // it.
        CommitRename();
        emit styleRequested();
    });
    // A child of the viewport, so the item rectangles can be used directly as its coordinates.
    renameEd_ = new QLineEdit(Names->viewport());
    renameEd_->setFrame(false);
    renameEd_->hide();
    NameEditSetup(renameEd_);
    renameEd_->installEventFilter(this);
    connect(Names, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { emit entryClicked(Names->row(i)); });
    connect(Names, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { emit entryDoubleClicked(Names->row(i)); });
    connect(renameEd_, &QLineEdit::returnPressed, this, &TAuswertListe::CommitRename);
}

void TAuswertListe::NameEditSetup(QLineEdit* edit) {
    // The pattern has to match the whole text, and its "*" lets the field be empty while typing.
    // The edit owns the validator and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^;\\r\\n]*")), edit));
}

void TAuswertListe::SetNamesAndLines(const QStringList& names, const QStringList& lines) {
    Names->clear();
    Names->addItems(names);
    Lines = lines;
}

QStringList TAuswertListe::NameList() const {
    QStringList l;
    for (int i = 0; i < Names->count(); ++i)
        l << Names->item(i)->text();
    return l;
}

int TAuswertListe::Selected() const {
    const QListWidgetItem* i = Names->currentItem();
    // The current item alone is not enough: after clearSelection() a row can still be current
    // without being selected.
    return i && i->isSelected() ? Names->row(i) : -1;
}

void TAuswertListe::Select(int index) {
    if (index < 0 || index >= Names->count()) {
        Names->clearSelection();
        Names->setCurrentRow(-1);
        return;
    }
    Names->setCurrentRow(index);
    Names->item(index)->setSelected(true);
}

void TAuswertListe::EntryButtonsEnabled(bool an) {
    for (QPushButton* b : {AendernBtn, LoeschenBtn, ObenBtn, UntenBtn})
        b->setEnabled(an);
}

bool TAuswertListe::Renaming() const { return renameIndex_ >= 0; }

// Opens the edit over the selected item; nothing is changed until CommitRename. The width is what
// remains of the viewport, but at least 60 pixels: 200 wide with the item at 0 gives 192.
void TAuswertListe::RenameSelected() {
    const int i = Selected();
    if (i < 0)
        return;
    renameIndex_ = i;
    const QRect r = Names->visualItemRect(Names->item(i));
    renameEd_->setGeometry(r.left() + 4, r.top(), std::max(60, Names->viewport()->width() - r.left() - 8), r.height());
    renameEd_->setText(Names->item(i)->text());
    renameEd_->selectAll();
    renameEd_->show();
    renameEd_->raise();
    renameEd_->setFocus();
}

void TAuswertListe::CommitRename() {
    if (renameIndex_ < 0)
        return;
    const int i = renameIndex_;
    // Reset before hiding, because hiding a focused edit sends FocusOut, and eventFilter would
    // then commit a second time.
    renameIndex_ = -1;
    renameEd_->hide();
    const QString name = CleanEvaluationName(renameEd_->text());
    // An empty name drops the rename and the old one stays.
    if (name.isEmpty() || i >= Names->count())
        return;
    Names->item(i)->setText(name);
    // Lines may be shorter than the box; an entry without a line only changes its name.
    if (i < Lines.size())
        Lines[i] = LineWithName(Lines.at(i), name);
    Select(i);
}

void TAuswertListe::DeleteSelected() {
    CommitRename();
    const int i = Selected();
    if (i < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete Names->takeItem(i);
    if (i < Lines.size())
        Lines.removeAt(i);
    // Qt makes a neighbour current after the removal; clearing the selection makes Selected()
    // return -1, so a second press deletes nothing.
    Names->clearSelection();
}

void TAuswertListe::MoveSelected(int delta) {
    CommitRename();
    const int i = Selected();
    const int ziel = i + delta;
    // The test of i comes first in importance: with no selection and delta 1, ziel would be 0 and
    // look valid.
    if (i < 0 || ziel < 0 || ziel >= Names->count())
        return;
    QListWidgetItem* item = Names->takeItem(i);
    // ziel counts in the list without the item, so it is the final place: A, B, C with A moved by
    // 1 becomes B, C and then B, A, C. Lines.move gives the same order.
    Names->insertItem(ziel, item);
    if (i < Lines.size() && ziel < Lines.size())
        Lines.move(i, ziel);
    Select(ziel);
}

bool TAuswertListe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == renameEd_ && event->type() == QEvent::FocusOut && renameIndex_ >= 0)
        CommitRename();
    if (watched == renameEd_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Forgets the row before hiding, so that the FocusOut this causes does not commit the
        // text. Returning true keeps Escape from reaching a surrounding dialog, which would close
        // on it.
        renameIndex_ = -1;
        renameEd_->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
