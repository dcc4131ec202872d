// The document service's window.
#include "browse/docservice.h"

#include "common/controls/balken.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

// Shows a document's name and a bar while the service works. The callback set on Dienst updates
// both and calls repaint(), which paints at once instead of waiting for the event loop that the
// running fetch holds up.
TDocService::TDocService(TDSPConnect& dsp, QWidget* parent) : QWidget(parent, Qt::Dialog), Dienst(dsp) {
    auto* l = new QVBoxLayout(this);
    filenameLbl = new QLabel(this);
    Balken1 = new TBalken(this);
    Balken1->Setmin(0);
    Balken1->SetValueDisplay(vdValue);
    QFont f = Balken1->font();
    f.setBold(true);
    f.setPixelSize(13);
    Balken1->setFont(f);
    Balken1->setMinimumHeight(24);
    l->addWidget(filenameLbl);
    l->addWidget(Balken1);
    resize(420, 90);
    Dienst.Fortschritt = [this](int nr, int anzahl, const QString& name) {
        Balken1->Setmax(anzahl);
        Balken1->SetValue(nr);
        filenameLbl->setText(name);
        repaint();
    };
}

void TDocService::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    setWindowTitle(QStringLiteral("Dokumentenservice V. 1.64 - 11/2023"));
}

bool TDocService::DocsAktualisieren() {
    show();
    // Override cursors are stacked, so this one needs its restore before the method returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Dienst.DocsAktualisieren();
    QApplication::restoreOverrideCursor();
    hide();
    return ok;
}
