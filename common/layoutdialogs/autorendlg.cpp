// Imprint dialog.
#include "common/layoutdialogs/autorendlg.h"

#include "common/layoutdialogs/dialogstil.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small dialog with one memo whose text the caller sets before and reads after it is run.
// OK and Abbrechen only set the dialog result; the memo keeps its text either way, so the caller
// has to check the result before using Text.
TAutorenDlg::TAutorenDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impressum der Befragung"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DlgFaerben(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Impressum:"), this));
    Memo1 = new QPlainTextEdit(this);
    EditFaerben(Memo1, ColorScheme[csMemo]);
    l->addWidget(Memo1, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"));
    l->addWidget(KnopfLeiste(this, {OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(571, 198);
}

QString TAutorenDlg::Text() const {
    return Memo1->toPlainText();
}

// Replaces on a copy, as the parameter is const. Text does not reverse this: its line breaks are
// plain LF, so "a CR LF b" comes back as "a LF b".
void TAutorenDlg::SetText(const QString& text) {
    Memo1->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}
