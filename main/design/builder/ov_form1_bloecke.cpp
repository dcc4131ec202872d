// Question builder: question blocks, re-sorting the questions (stored by the builder's core) and
// duplicating a question.
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/builderstil.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/builder/ov_form1_intern.h"
#include "main/design/core/aufbauregeln.h"
#include "main/design/core/fragenumsortierung.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace SurveySchema;

// ------------------------------------------------------------------------------------ blocks

void TAufbauformneu::blockaufloesenBtnClick() {
    if (AskUser(QStringLiteral("Block wirklich auflösen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    BlockAufloesen();
    BlockPnl->hide();
}

void TAufbauformneu::BlockAufloesen() {
    TTableForm* tf = TableForm;
    if (!tf || nrGruppe == 0)
        return;
    if (!tf->BlockAufloesen(nrGruppe))
        AskUser(tf->LastError(), mtError, mbOK);
    // The number is noted before the table is closed, because reopening it loses the position. The
    // edit mode is put back at the end, so dissolving a block leaves an edit under way as it was.
    // For the same reason this goes through GotoFrage and not GeheZuFrage, which shows a question
    // in browse mode.
    const int nr = AktSatzNr;
    const int modus = fEditModus;
    tf->TableF.close();
    tf->TableF.open();
    tf->GotoFrage(nr);
    // Zero means "no block": both block methods return at once on it, so a second call does
    // nothing.
    nrGruppe = 0;
    blockZustandZeigen();
    fEditModus = modus;
    // The type can be chosen only at level 0; level 1 keeps it locked even without a block.
    TypBox->setEnabled(fRestrictions == 0);
}

void TAufbauformneu::BlockUebernehmen() {
    TTableForm* tf = TableForm;
    if (!tf || nrGruppe == 0)
        return;
    // The copy is addressed by the question's reference number and its block, not by the number on
    // display, which re-sorting can change.
    const int ref = tf->GetFrageRefNr(AktSatzNr);
    // The answers of the saved question go to every question of its block.
    if (!tf->BlockAntwortenUebernehmen(ref, nrGruppe))
        AskUser(tf->LastError(), mtError, mbOK);
    tf->TableF.close();
    tf->TableF.open();
    // Loads the question again from the reopened table, which leaves the window in browse mode.
    GeheZuFrage(AktSatzNr);
}

// ------------------------------------------------------------------------------------ re-sorting

QWidget* TAufbauformneu::bauenUmsortierung() {
    // Builds the panel and returns it with the window as parent. The buttons are only created
    // here, not connected.
    auto* pnl = new QFrame(this);
    pnl->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(pnl);
    l->addWidget(new QLabel(QStringLiteral("<b>Fragen umsortieren</b> - Frage markieren und mit den Pfeilschaltflächen "
                                           "verschieben"),
                            pnl));
    FragenGrid = new QTableWidget(0, 7, pnl);
    FragenGrid->setObjectName(QStringLiteral("FragenGrid"));
    FragenGrid->setToolTip(QStringLiteral("Frage markieren und mit Pfeilschaltflächen verschieben"));
    FragenGrid->setHorizontalHeaderLabels({QStringLiteral("Pos"), QString(), QStringLiteral("Typ"), QStringLiteral("Frage"),
                                           QStringLiteral("Block"), QStringLiteral("RefNr"), QStringLiteral("Kurztext")});
    FragenGrid->verticalHeader()->hide();
    FragenGrid->verticalHeader()->setDefaultSectionSize(20);
    FragenGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FragenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FragenGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    GitterFaerben(FragenGrid);
    // Column 3 is stretched below, so its 300 is only a starting width; column 5 has width 0
    // because it is hidden.
    const int breiten[] = {40, 30, 30, 300, 40, 0, 100};
    for (int c = 0; c < 7; ++c)
        FragenGrid->setColumnWidth(c, breiten[c]);
    FragenGrid->setColumnHidden(5, true);
    FragenGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    l->addWidget(FragenGrid, 1);
    auto* knoepfe = new QHBoxLayout;
    hoeherBtn = new QPushButton(QStringLiteral("aufwärts"), pnl);
    tieferBtn = new QPushButton(QStringLiteral("abwärts"), pnl);
    UmsortUebernehmenBtn = new QPushButton(QStringLiteral("&Übernehmen"), pnl);
    UmsortCancel = new QPushButton(QStringLiteral("&Abbrechen"), pnl);
    hoeherBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    tieferBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    for (QPushButton* b : {hoeherBtn, tieferBtn}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of them.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();
    for (QPushButton* b : {UmsortUebernehmenBtn, UmsortCancel}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    l->addLayout(knoepfe);
    return pnl;
}

void TAufbauformneu::UmsortBtnClick() {
    TTableForm* tf = TableForm;
    // Re-sorting starts only from browse mode, so no half-edited question is open while the order
    // changes.
    if (!tf || fEditModus != 0)
        return;
    QList<TUmsortZeile> zeilen;
    umsortAlt_.clear();
    if (!UmsortZeilenLesen(*tf, zeilen))
        return;
    // Keeps number and block of each row in the order read, as the state before any move. Question
    // 1 without a block and question 2 in block 3 give (1,0) and (2,3). Saving needs this list
    // beside the new order, so moves must not touch it.
    for (const TUmsortZeile& z : zeilen)
        umsortAlt_.append({z.altNr, z.block});
    // Created on first use and kept afterwards; each opening replaces its rows, so moves from a
    // cancelled round are dropped.
    if (!umsort_)
        umsort_ = new TUmsortierung;
    umsort_->Setzen(zeilen);
    umsortGridFuellen();
    TextFolie2->hide();
    Editoren->hide();
    UmsortPnl->show();
    // While the list is open no question may be added, deleted or duplicated, or the rows would no
    // longer match the table. UmsortCancelClick releases the same five buttons, so both lists must
    // stay alike.
    for (QPushButton* b : {deleteBtn, PlusBtn, UmsortBtn, DuplizierenBtn, QuitBtn})
        b->setEnabled(false);
    // Questions count from 1 and rows from 0: question 5 is row 4. The lower limit keeps number 0
    // from giving row -1.
    FragenGrid->selectRow(std::max(0, AktSatzNr - 1));
    GeheZuFrage(AktSatzNr);
}

// Rewrites the whole grid from umsort_, which must exist. The first column is the new position,
// the second the old number: question 5 moved to row 3 reads 4 and 5.
void TAufbauformneu::umsortGridFuellen() {
    const QList<TUmsortZeile>& zeilen = umsort_->Zeilen();
    FragenGrid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        const TUmsortZeile& z = zeilen.at(r);
        const QStringList zellen = {QString::number(r + 1),
                                    QString::number(z.altNr),
                                    QString(z.typ),
                                    z.text,
                                    z.block ? QString::number(z.block) : QStringLiteral("-"),
                                    QString::number(z.refNrQ),
                                    z.kurztext};
        for (int c = 0; c < zellen.size(); ++c) {
            // Cells from an earlier filling are reused; new ones pass into the grid's ownership.
            QTableWidgetItem* item = FragenGrid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                FragenGrid->setItem(r, c, item);
            }
            item->setText(zellen.at(c));
        }
    }
}

void TAufbauformneu::hoeherbtnClick(bool aufwaerts) {
    if (!umsort_)
        return;
    const int r = FragenGrid->currentRow();
    if (r < 0)
        return;
    // The move happens in umsort_, and the grid only mirrors it. The selection follows the
    // returned row, so repeated clicks keep moving the same question.
    const int neu = umsort_->Verschieben(r, aufwaerts);
    umsortGridFuellen();
    FragenGrid->selectRow(neu);
    FragenGrid->scrollToItem(FragenGrid->item(neu, 0));
}

void TAufbauformneu::UmsortUebernehmenBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf || !umsort_)
        return;
    tf->TableF.close();
    QString fehler;
    const bool ok = UmsortierungSpeichern(*tf, *umsort_, umsortAlt_, &fehler);
    if (!ok)
        AskUser(QStringLiteral("Die neue Reihenfolge konnte nicht gespeichert werden!\r\n%1").arg(fehler), mtError, mbOK);
    tf->TableF.open();
    // Ends the re-sorting after a failed save too; the next opening reads the rows afresh from the
    // table.
    UmsortCancelClick();
}

void TAufbauformneu::UmsortCancelClick() {
    UmsortPnl->hide();
    TextFolie2->show();
    for (QPushButton* b : {deleteBtn, PlusBtn, UmsortBtn, DuplizierenBtn, QuitBtn})
        b->setEnabled(true);
    // This returns to a position, not to a question: after a saved re-sort the same number may
    // show a different one.
    GeheZuFrage(FrageNr->text().toInt());
}

// ------------------------------------------------------------------------------------ duplicating

void TAufbauformneu::DuplizierenBtnClick() {
    TTableForm* tf = TableForm;
    if (!tf || fEditModus != 0)
        return;
    if (AktAnzahl >= MaxFragen) {
        AskUser(QStringLiteral("Orvanto erlaubt maximal %1 Fragen!").arg(MaxFragen), mtCustom, mbOK);
        return;
    }
    // Switched back on in both the refusal branch and after the copying; any new early return in
    // between must do the same.
    tf->SetFragenIndex(false);
    const int nr = AktSatzNr;
    if (AskUser(QStringLiteral("Soll die Frage Nummer %1 wirklich dupliziert werden?").arg(FrageNr->text()),
                mtConfirmation, mbYesNo) != mrYes) {
        tf->SetFragenIndex(true);
        return;
    }
    const int quelle = tf->GetFrageRefNr(nr);
    // The duplicate goes to the end, so existing numbers stay as they are. With 12 questions the
    // insertion must return 13; any other number counts as failure.
    const int neuNr = tf->InsertNewQuestionAfter(AktAnzahl, 0);
    bool ok = neuNr == AktAnzahl + 1;
    if (ok) {
        const int ziel = tf->GetFrageRefNr(neuNr);
        // The copy takes the question's texts and answers; block, heading and date options stay
        // those of a new question.
        ok = tf->FrageInhaltKopieren(quelle, ziel);
    }
    tf->SetFragenIndex(true);
    updateInfosatz();
    if (!ok) {
        AskUser(QStringLiteral("Neuer Datensatz konnte nicht angelegt werden"), mtInformation, mbOK);
        GeheZuFrage(nr);
        return;
    }
    tf->TableF.close();
    tf->TableF.open();
    GeheZuFrage(neuNr);
    // The duplicate is already on display here, so yes opens its question text for editing, while
    // no goes back to the original.
    if (AskUser(QStringLiteral("Das Duplikat wurde als Nummer %1 hinzugefügt.\r\nJetzt Duplikat bearbeiten?").arg(neuNr),
                mtConfirmation, mbYesNo) == mrYes)
        TextFolie1Click(false);
    else
        GeheZuFrage(nr);
}
