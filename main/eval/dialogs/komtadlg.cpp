// Comment of the printed chart.
#include "main/eval/dialogs/komtadlg.h"

#include "common/controls/colorscheme.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Memo1 gets the stretch factor 1, so it takes the extra height when the dialog grows and the
// button row keeps its size.
TOrvKommentarDlg::TOrvKommentarDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kommentar zur Grafik"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    auto* l = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setToolTip(QStringLiteral("hier den Text des Kommentars eingeben"));
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Base, ColorScheme[csMemo]);
    Memo1->setPalette(mp);
    l->addWidget(Memo1, 1);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    bl->addWidget(OKBtn);
    bl->addWidget(AbbrechenBtn);
    l->addLayout(bl);
    resize(420, 260);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the whole memo text with one memo line per list element. An element that itself holds a
// line break comes back from Zeilen as two.
void TOrvKommentarDlg::SetZeilen(const QStringList& zeilen) { Memo1->setPlainText(zeilen.join(QLatin1Char('\n'))); }

// Empty lines are kept, and an empty memo gives a list with one empty string, not an empty list.
QStringList TOrvKommentarDlg::Zeilen() const { return Memo1->toPlainText().split(QLatin1Char('\n')); }

void TOrvKommentarDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs at each showing, so typing at once replaces the old comment.
    Memo1->setFocus();
    Memo1->selectAll();
}
