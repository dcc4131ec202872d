// Shared looks and handling of the layout dialogs.
#include "common/layoutdialogs/dialogstil.h"

#include "common/surveydb/tableform.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPushButton>

// Provides the building blocks the layout dialogs are put together from: background colour, button
// bars, a text memo and the conversion of line breaks. The bars and the memo take their colours
// from ColorScheme and belong to the Qt parent they are given. KnopfLeiste returns its bar for the
// caller to place, while TextMemo puts the memo into the layout itself.
void DlgFaerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}

QWidget* KnopfLeiste(QWidget* parent, const QList<QPushButton*>& knoepfe, QPushButton* links) {
    auto* leiste = new QWidget(parent);
    leiste->setObjectName(QStringLiteral("ControlPnl"));
    DlgFaerben(leiste, ColorScheme[csControlBar]);
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(10, 8, 10, 8);
    // The optional left button stands before the stretch and gets neither the minimum width nor
    // the default role.
    if (links) {
        links->setParent(leiste);
        l->addWidget(links);
    }
    l->addStretch();
    for (QPushButton* b : knoepfe) {
        // Callers may create the buttons without a parent; from here on the bar owns and deletes
        // them.
        b->setParent(leiste);
        b->setMinimumWidth(96);
        l->addWidget(b);
    }
    if (!knoepfe.isEmpty())
        knoepfe.first()->setDefault(true);
    return leiste;
}

QFrame* WerkzeugLeiste(QWidget* parent, const QStringList& titel, QList<QPushButton*>& knoepfe, const QString& label) {
    auto* leiste = new QFrame(parent);
    DlgFaerben(leiste, ColorScheme[csSecondaryPanel]);
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(10, 6, 10, 6);
    if (!label.isEmpty())
        l->addWidget(new QLabel(label, leiste));
    for (const QString& t : titel) {
        auto* b = new QPushButton(t, leiste);
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
        // Appends without clearing, so a caller that indexes from 0 has to pass an empty list.
        knoepfe << b;
    }
    l->addStretch();
    return leiste;
}

QPlainTextEdit* TextMemo(QWidget* parent, QBoxLayout* layout, const QString& text) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setToolTip(QStringLiteral("Anredetext in das Textfeld eingeben."));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditFaerben(memo, ColorScheme[csMemo]);
    auto* rand = new QVBoxLayout;
    rand->setContentsMargins(10, 10, 10, 10);
    rand->addWidget(memo);
    layout->addLayout(rand, 1);
    return memo;
}

QString FragebogenOrdner() {
    return TableForm ? TableForm->GetFragebogenOrdner() : QString();
}

// The pair CR LF has to be replaced before the single CR, otherwise one line break would become
// two.
QString AlsMemoText(const QString& gespeichert) {
    QString s = gespeichert;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Normalises first, so text that already holds CR LF does not end up with CR CR LF. Mixed breaks
// come out uniform.
QString AlsSpeicherText(const QString& memo) {
    QString s = AlsMemoText(memo);
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}
