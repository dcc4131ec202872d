// The picture name dialog.
#include "main/eval/charts/picnamedlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small modal prompt for a picture's name: the typed text stays in Edit1 for the caller,
// and the dialog's result code tells how it was closed.
TPicNameDlg::TPicNameDlg(QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Das Bild hat noch keinen Namen!"), this));
    layout->addWidget(new QLabel(QStringLiteral("Bitte tragen Sie einen Namen ein!"), this));
    Edit1 = new QLineEdit(this);
    layout->addWidget(Edit1);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(abbrechen);
    row->addWidget(hilfe);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Result 3 keeps this button apart from OK (1) and from closing by Escape, which gives
    // QDialog's 0.
    connect(abbrechen, &QPushButton::clicked, this, [this] { done(3); }); // abort
}
