// The four-chart view of the evaluation window: four tiles over the chart panel, one holding the
// live chart, the others the picture and the saved-evaluation line of the evaluation they show;
// switching tiles; printing the four charts on one page; the chart panel's fixed page format.
#include "main/eval/window/auswertform.h"

#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/window/koppeldelegate.h"
#include "main/eval/window/tabellendelegate.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/chart/chartexport.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

#include <climits>
#include <cmath>

TOrvPanel* TAuswertform::Kachel(int nr) const {
    switch (nr) {
    case 2: return OrvPanel2;
    case 3: return OrvPanel3;
    case 4: return OrvPanel4;
    default: return OrvPanel1;
    }
}

QRect TAuswertform::ChartPanelRechteck(const QSize& bereich) {
    const int W = bereich.width(), H = bereich.height();
    // Rounding halves to the even neighbour, as the page format has always been computed.
    auto rund = [](double v) { return int(std::nearbyint(v)); };
    if (rund(H / 21.0 * 30) > W) {
        const int hoehe = rund(W / 30.0 * 21);
        const int breite = rund(hoehe / 21.0 * 30);
        return QRect(0, (H - hoehe) / 2, breite, hoehe);
    }
    const int breite = rund(H / 21.0 * 30);
    const int hoehe = rund(breite / 30.0 * 21);
    return QRect((W - breite) / 2, 0, breite, hoehe);
}

void TAuswertform::NeuesFenster1Click() {
    VierGrafiken = !VierGrafiken;
    TOrvPanel* k = Kachel(aktuelleKachel_);
    if (VierGrafiken) {
        KachelnAnordnen();
        Chart1->setParent(k);
        for (int i = 1; i <= 4; ++i)
            Kachel(i)->SetAktiv(i == aktuelleKachel_);
        Chart1->setGeometry(k->BildRect());
        Chart1->show();
        NeuesFenster1->setText(QStringLiteral("Eine Grafik"));
    } else {
        Chart1->setParent(chartPnl);
        for (int i = 1; i <= 4; ++i)
            Kachel(i)->hide();
        Chart1->setGeometry(chartPnl->rect());
        Chart1->show();
        NeuesFenster1->setText(QStringLiteral("Vier Grafiken"));
    }
    TileBtn->setChecked(VierGrafiken);
    DiagrammSkalieren();
    GrafikZeichnen();
}

void TAuswertform::KachelWechseln(int kachel) {
    if (!VierGrafiken || kachel < 1 || kachel > 4 || kachel == aktuelleKachel_)
        return;
    const QString zeile = AuswertungZuText(QStringLiteral("Auswertung"));
    TOrvPanel* alt = Kachel(aktuelleKachel_);
    alt->SetAktiv(false);
    // The picture is drawn straight from the chart (the clipboard stays the user's).
    alt->Bild = RenderChart(Chart1->chart(), Chart1->size().expandedTo(QSize(1, 1)));
    Chart1->hide();
    aktuelleKachel_ = kachel;
    TOrvPanel* neu = Kachel(kachel);
    Chart1->setParent(neu);
    Chart1->setGeometry(neu->BildRect());
    neu->SetAktiv(true);
    DiagrammSkalieren();
    if (!neu->Zeile.isEmpty())
        AuswertungAusText(neu->Zeile);
    else
        GrafikZeichnen();
    Chart1->show();
    alt->Zeile = zeile;
    alt->update();
}

// ------------------------------------------------------------------------- grids and layout

void TAuswertform::KlassenpnlResize() {
    if (!Chart1)
        return;
    DiagrammSkalieren();
    grafikLeisteSkalieren();
    if (!(element_ == 9 || element_ == 10) || aktiverChart_->Farbleiste()->isHidden())
        steuerungsBreiten();
}

void TAuswertform::steuerungsBreiten() {
    // The name box fills what the number and the buttons leave of the panel.
    AuswertSteuerung->setFixedWidth(width() <= 870 ? 249 : 330);
}

void TAuswertform::rasterEinrichten() {
    // The class grids draw their bounds as the class table means them.
    for (QTableView* v : {KlassenGridA, KlassenGridB}) {
        auto* d = new TKlassenDelegate(this);
        d->EigeneGrenzenSichtbar = [v] { return !v->isColumnHidden(2) && v->columnWidth(2) > 0; };
        if (QAbstractItemDelegate* alt = v->itemDelegate())
            alt->deleteLater();
        v->setItemDelegate(d);
    }
    // The coupling list shows the row at the top of the selection highlighted.
    if (auto* d = qobject_cast<TKoppelDelegate*>(KoppelGrid->itemDelegate()))
        d->AuswahlOben = [this] {
            const QItemSelectionModel* s = KoppelGrid->selectionModel();
            if (!s)
                return -1;
            int oben = INT_MAX;
            for (const QItemSelectionRange& r : s->selection())
                oben = std::min(oben, r.top());
            if (oben == INT_MAX)
                oben = s->currentIndex().isValid() ? s->currentIndex().row() : -1;
            return oben;
        };
}
