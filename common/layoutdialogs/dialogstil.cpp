// Shared looks and handling of the layout dialogs.
#include "common/layoutdialogs/dialogstil.h"

#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

void DlgFaerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}

void EditFaerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe);
    w->setPalette(p);
}

QWidget* KnopfLeiste(QWidget* parent, const QList<QPushButton*>& knoepfe, QPushButton* links) {
    auto* leiste = new QWidget(parent);
    leiste->setObjectName(QStringLiteral("ControlPnl"));
    DlgFaerben(leiste, ColorScheme[csControlBar]);
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(10, 8, 10, 8);
    if (links) {
        links->setParent(leiste);
        l->addWidget(links);
    }
    l->addStretch();
    for (QPushButton* b : knoepfe) {
        b->setParent(leiste);
        b->setMinimumWidth(96);
        l->addWidget(b);
    }
    if (!knoepfe.isEmpty())
        knoepfe.first()->setDefault(true);
    return leiste;
}

void HilfeTaste(QDialog* dialog, int topic) {
    auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, [topic] { ShowHelpTopic(topic); });
}

QString FragebogenOrdner() {
    return TableForm ? TableForm->GetFragebogenOrdner() : QString();
}

QString AlsMemoText(const QString& gespeichert) {
    QString s = gespeichert;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString AlsSpeicherText(const QString& memo) {
    QString s = AlsMemoText(memo);
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}
