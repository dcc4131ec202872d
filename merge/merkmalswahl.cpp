// The chooser of a key question.
#include "merge/merkmalswahl.h"

#include "common/merge/zusammenfuehrung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lets the user pick one question from a table and hands back its number and an editable text. The
// caller fills the table with SetBefragung, runs the dialog and reads FrageNr and FrageText once
// it was accepted. A click goes through zeileGewaehlt, which stores the number, copies the text
// into the field and enables OK. Typing in the field changes only the text, not the number.
TMerkmalswahlform::TMerkmalswahlform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Merkmalswahlform"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(520, 420);
    auto* l = new QVBoxLayout(this);
    MerkmalsEd = new QLineEdit(this);
    l->addWidget(MerkmalsEd);
    MerkmalsGrid = new QTableWidget(0, 2, this);
    MerkmalsGrid->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Merkmal")});
    MerkmalsGrid->verticalHeader()->hide();
    MerkmalsGrid->horizontalHeader()->setStretchLastSection(true);
    MerkmalsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MerkmalsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The number is read back from the cell when a row is picked, so the cells must not be
    // editable.
    MerkmalsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(MerkmalsGrid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    l->addLayout(knoepfe);
    connect(MerkmalsGrid, &QTableWidget::cellClicked, this, [this](int z, int) { zeileGewaehlt(z); });
    connect(MerkmalsGrid, &QTableWidget::cellDoubleClicked, this, [this](int z, int) {
        // The pick is stored before the dialog closes, so the caller finds the number of the row
        // that was double-clicked.
        zeileGewaehlt(z);
        accept();
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (!frageNr_.isEmpty())
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TMerkmalswahlform::SetBefragung(const QString& qdfPath) {
    MerkmalsGrid->setRowCount(0);
    // The old pick goes with the old rows; otherwise a number from the previous survey could be
    // accepted for the new one.
    frageNr_.clear();
    OKBtn->setEnabled(false);
    for (const TSchluesselFrage& f : SchluesselFragenLesen(qdfPath)) {
        const int z = MerkmalsGrid->rowCount();
        MerkmalsGrid->insertRow(z);
        MerkmalsGrid->setItem(z, 0, new QTableWidgetItem(QString::number(f.nr)));
        MerkmalsGrid->setItem(z, 1, new QTableWidgetItem(f.text));
    }
}

QString TMerkmalswahlform::FrageText() const {
    return MerkmalsEd->text();
}

void TMerkmalswahlform::zeileGewaehlt(int zeile) {
    // Rows outside the table have no items to read below.
    if (zeile < 0 || zeile >= MerkmalsGrid->rowCount())
        return;
    MerkmalsGrid->selectRow(zeile);
    frageNr_ = MerkmalsGrid->item(zeile, 0)->text();
    MerkmalsEd->setText(MerkmalsGrid->item(zeile, 1)->text());
    OKBtn->setEnabled(true);
}
