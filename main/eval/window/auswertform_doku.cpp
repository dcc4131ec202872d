// The documentation page of the evaluation window: its hooks into the window.
#include "main/eval/window/auswertform.h"

#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/doku/dokuseite.h"
#include "platform/chart/chartexport.h"
#include "common/controls/tabsetx.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>

// Builds the documentation page and gives it three lambdas through which it reaches back into this
// window: rendering a chart, showing or hiding the chart controls, and returning to the chart
// page. A fourth saves the side lists. The caller gets the scroll area, which takes ownership of
// DokuSeite through setWidget.
QWidget* TAuswertform::dokuSeiteBauen() {
    DokuSeite = new TDokuSeite(this);
    DokuSeite->GrafikRendern = [this](const QSize& groesse) { return DokuGrafik(groesse); };
    DokuSeite->SchritteZeigen = [this](bool an) {
        TabSet1->setVisible(!an);
        GrafikBtnPnl->setVisible(!an);
    };
    DokuSeite->ZurAuswertungHook = [this] {
        {
            // With signals blocked, moving the tab does not announce the change, so the direct
            // TabSet1Change call below is what carries it out.
            const QSignalBlocker block(TabSet1);
            TabSet1->setCurrentIndex(int(TabSet1->TabPageRef().indexOf(QString::number(SeiteGrafik))));
        }
        TabSet1Change(SeiteDoku, SeiteGrafik);
    };
    // The survey's own documentation files go into its memos with the other side lists.
    DokuSeite->ListenSichern = [this] {
        if (!TableForm)
            return;
        const QFileInfo fragen(TableForm->GetFrageDateiName());
        // For a survey "umfrage.x" this looks for "umfrage.asw" and "umfrage.dok" in the same
        // folder; a file that does not exist is skipped.
        for (const QString& art : {QStringLiteral("asw"), QStringLiteral("dok")})
            if (QFileInfo::exists(fragen.path() + QLatin1Char('/') + fragen.completeBaseName() + QLatin1Char('.') + art))
                TableForm->ImportList(QStringLiteral("evalists"), art, false);
    };
    // The page needs more height than a small screen leaves the window: it scrolls there.
    auto* rolle = new QScrollArea;
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(DokuSeite);
    return rolle;
}

void TAuswertform::dokuVorbereiten() {
    const QString fragen = TableForm ? TableForm->GetFrageDateiName() : QString();
    QString daten = Settings().DataFolder;
    // Without a data folder the survey's own folder serves. With neither, the page gets a null
    // path.
    if (daten.isEmpty() && !fragen.isEmpty())
        daten = QFileInfo(fragen).absolutePath();
    if (!daten.isEmpty() && !daten.endsWith(QLatin1Char('/')) && !daten.endsWith(QLatin1Char('\\')))
        daten += QLatin1Char('/');
    DokuSeite->Vorbereiten(daten.isEmpty() ? QString() : daten + QStringLiteral("doku/"),
                           TableForm ? TableForm->GetfbgName() : QString(),
                           fragen.isEmpty() ? QString() : QFileInfo(fragen).absolutePath());
}

QImage TAuswertform::DokuGrafik(const QSize& groesse) {
    TOvTChart* c = aktiverChart_ ? aktiverChart_ : Chart1;
    if (!c || keineGrafik_ || groesse.isEmpty())
        return {};
    // 800 pixels of width are zoom 1, so an image 1200 wide is rendered at 1.5. That zoom is for
    // the image, hence DiagrammSkalieren after the render.
    c->SetZoom(groesse.width() / 800.0);
    QImage bild = RenderChart(c->chart(), groesse);
    DiagrammSkalieren();
    if (!VierGrafiken)
        return bild;
    // The four-chart view: the tiles two by two, the current one drawn afresh, the others as
    // their pictures show them.
    QImage vier(groesse * 2, QImage::Format_RGB32);
    vier.fill(Qt::white);
    QPainter p(&vier);
    for (int i = 1; i <= 4; ++i) {
        // Tile 3 gives column 0 and row 1, so it starts at (0, height). A tile without a picture
        // stays white.
        const QRect platz(QPoint(((i - 1) % 2) * groesse.width(), ((i - 1) / 2) * groesse.height()), groesse);
        if (i == AktuelleKachel())
            p.drawImage(platz, bild);
        else if (const TOrvPanel* k = Kachel(i); k && !k->Bild.isNull())
            p.drawImage(platz, k->Bild);
    }
    p.end();
    return vier;
}
