// Text filter dialog.
#include "common/filterdlg/filtertextdlg.h"

#include "common/base/textfile.h"
#include "common/surveydb/frage.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Offers a question's possible texts as a check list and stores the checked ones, joined by "|",
// as its filter. Each show refills the list from the question, so ticks not confirmed with OK are
// lost. The event filter widens the clickable area from the box to the whole text. The style
// decides how case is treated and whether the filter type is written too.
TFilterTextDLG::TFilterTextDLG(TFilterDlgStil stil, QWidget* parent)
    : TFilterDlgRahmen(stil, QStringLiteral("die Filterbedingungen festlegen"), parent) {
    ItemsListbox = new QListWidget(Inhalt);
    ItemsListbox->setFrameShape(QFrame::NoFrame);
    InhaltLayout->insertWidget(0, ItemsListbox, 1);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see them.
    ItemsListbox->viewport()->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, &TFilterTextDLG::OKBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TFilterTextDLG::LoeschenBtnClick);
    resize(255, 275);
}

void TFilterTextDLG::showEvent(QShowEvent* event) {
    fuellen();
    TFilterDlgRahmen::showEvent(event);
}

void TFilterTextDLG::fuellen() {
    ItemsListbox->clear();
    if (!Frage)
        return;
    // Entry 0 is a placeholder that the loop below skips. A drop-down list holding nothing else
    // counts as missing, and the answers get "--" in front so that both sources have the same
    // shape.
    const QStringList quelle = Frage->DropDownText.size() > 1
                                   ? Frage->DropDownText
                                   : QStringList{QStringLiteral("--")} + SplitLines(alleantworten);
    const Qt::CaseSensitivity gross =
        Stil() == TFilterDlgStil::Urliste ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QStringList gewaehlt = Frage->Filter.split(QLatin1Char('|'));
    for (int i = 1; i < quelle.size(); ++i) {
        // Only the part before the first semicolon is shown, compared and later stored: "Bonn;53"
        // becomes "Bonn".
        const QString eintrag = quelle.at(i).section(QLatin1Char(';'), 0, 0);
        auto* item = new QListWidgetItem(eintrag, ItemsListbox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool an = std::any_of(gewaehlt.begin(), gewaehlt.end(), [&](const QString& g) {
            // An empty filter splits into one empty string; without this test it would tick an
            // empty entry.
            return !g.isEmpty() && g.compare(eintrag, gross) == 0;
        });
        item->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
}

bool TFilterTextDLG::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ItemsListbox->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = ItemsListbox->itemAt(m->position().toPoint());
        // Clicks in the first 16 pixels are left to the list, which toggles the box itself;
        // toggling here as well would cancel that out. For the same reason a click handled here is
        // not passed on.
        if (item && m->position().x() > 16) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return TFilterDlgRahmen::eventFilter(watched, event);
}

void TFilterTextDLG::LoeschenBtnClick() {
    for (int i = 0; i < ItemsListbox->count(); ++i)
        ItemsListbox->item(i)->setCheckState(Qt::Unchecked);
    if (Stil() == TFilterDlgStil::Urliste) {
        neufilter.clear();
        if (Frage)
            Frage->FilterTyp = QLatin1Char('0');
    }
}

void TFilterTextDLG::OKBtnClick() {
    QStringList gewaehlt;
    for (int i = 0; i < ItemsListbox->count(); ++i)
        if (ItemsListbox->item(i)->checkState() == Qt::Checked)
            gewaehlt << ItemsListbox->item(i)->text();
    // The texts are joined in list order: "rot" and "blau" give "rot|blau". With nothing checked
    // the filter becomes empty.
    neufilter = gewaehlt.join(QLatin1Char('|'));
    if (Frage) {
        Frage->Filter = neufilter;
        if (Stil() == TFilterDlgStil::Urliste)
            Frage->FilterTyp = QLatin1Char('3');
    }
    accept();
}
