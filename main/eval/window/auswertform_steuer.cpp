// Host-steered mode: the presentation programs drive the window with saved-evaluation lines; the
// window steps on keys and its chart menu, and instead of closing it tells its host.
#include "common/controls/tabsetx.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/window/auswertform.h"
#include "platform/chart/chartexport.h"
#include "platform/ui/windowmessage.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

// Sees the keys of every control of the window before the control does (the form's key preview).
class TSteuerTasten : public QObject {
public:
    explicit TSteuerTasten(TAuswertform* fenster) : QObject(fenster), fenster_(fenster) {}

protected:
    // Installed on the application, so it sees the events of all objects and has to narrow them
    // down: first by type, then to widgets of this window while it is steered. Dialogs and menus
    // are windows of their own and keep their keys. Returning true stops the event before the
    // control gets it.
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ContextMenu)
            return false;
        auto* w = qobject_cast<QWidget*>(ziel);
        if (!w || w->window() != fenster_ || !fenster_->steuermodus_)
            return false;
        // The chart's menu is the short one of the steered window.
        if (e->type() == QEvent::ContextMenu) {
            // Accepts the chart and any widget inside it; elsewhere the control's own menu stays
            // available.
            if (w != fenster_->Chart1 && !fenster_->Chart1->isAncestorOf(w))
                return false;
            fenster_->SteuerPopup->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        const int taste = static_cast<QKeyEvent*>(e)->key();
        // The command runs when the key is released; its press goes nowhere else.
        if (e->type() == QEvent::KeyPress)
            return fenster_->steuerTaste(-taste);
        return fenster_->steuerTaste(taste);
    }

private:
    TAuswertform* fenster_;
};

// Returns whether the key belongs to the steering. For Key_Right the press arrives negative and is
// only swallowed; the release arrives positive and steps on. Other keys return false and reach
// their control. Note that the arrow up steps forward and the arrow down back, opposite to the
// page keys.
bool TAuswertform::steuerTaste(int taste) {
    const bool druck = taste < 0;
    const int k = druck ? -taste : taste;
    int richtung = 0;
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Right: richtung = 1; break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Down: richtung = -1; break;
    case Qt::Key_Escape: richtung = 2; break;
    default: return false;
    }
    if (druck)
        return true;
    if (richtung == 2)
        close();
    else if (richtung > 0)
        NaechsteAuswertung();
    else
        VorhergehendeAuswertung();
    return true;
}

void TAuswertform::SetSteuermodus(bool an) {
    steuermodus_ = an;
    // The filter is installed once and stays. Switching the mode off needs no removal, since the
    // filter checks steuermodus_ itself.
    if (an && !steuerTasten_) {
        steuerTasten_ = new TSteuerTasten(this);
        qApp->installEventFilter(steuerTasten_);
    }
    if (!SteuerPopup) {
        SteuerPopup = new QMenu(this);
        SteuerPopup->addAction(QStringLiteral("Nächste Auswertung"), this, &TAuswertform::NaechsteAuswertung);
        SteuerPopup->addAction(QStringLiteral("Vorhergehende Auswertung"), this, &TAuswertform::VorhergehendeAuswertung);
    }
    // The documentation is no page of a steered window.
    if (TabSet1 && !TabSet1->TabPageRef().isEmpty() && TabSet1->TabPageRef().last() == QString::number(SeiteDoku)) {
        // The page list and the tabs run in parallel, so the index is taken before the entry goes:
        // with 5 entries it is 4 for both. A further call no longer finds the page at the end and
        // removes nothing.
        const int letzter = int(TabSet1->TabPageRef().size()) - 1;
        TabSet1->TabPageRef().removeLast();
        if (letzter < TabSet1->count())
            TabSet1->removeTab(letzter);
    }
}

void TAuswertform::SteuerTimerStarten() {
    if (!Timer2) {
        Timer2 = new QTimer(this);
        Timer2->setSingleShot(true);
        Timer2->setInterval(1000);
        connect(Timer2, &QTimer::timeout, this, [this] { SetSteuermodus(true); });
    }
    // Starting a running timer begins its second anew, so repeated calls switch the mode on once,
    // a second after the last.
    Timer2->start();
}

// hostControl_ takes precedence. Otherwise host_ is also told the index of the current evaluation,
// or -1 without a list.
void TAuswertform::steuerSchliessWunsch() {
    if (hostControl_)
        PostWindowMessage(hostControl_.data(), NachrichtSchliessen);
    else
        PostWindowMessage(host_.data(), NachrichtSchliessWunsch, AuswertungenCombo ? AuswertungenCombo->currentIndex() : -1);
}

void TAuswertform::NaechsteAuswertung() {
    // With hostControl_ the window does not step by itself but only reports the direction, 1 here
    // and -1 for backwards.
    if (hostControl_) {
        PostWindowMessage(hostControl_.data(), NachrichtSchritt, 1);
        return;
    }
    SpinButton1UpClick();
}

void TAuswertform::VorhergehendeAuswertung() {
    if (hostControl_) {
        PostWindowMessage(hostControl_.data(), NachrichtSchritt, -1);
        return;
    }
    SpinButton1DownClick();
}

void TAuswertform::SteuerungBeenden() {
    // Cleared before close(), so that whatever runs during closing already finds the mode off.
    // Escape, by contrast, calls close() with the mode still on.
    steuermodus_ = false;
    close();
}

QString TAuswertform::AuswertZeileHolen(const QString& name) const {
    // Compares the field before the first semicolon exactly and skips entry 0. With equal names
    // the first line wins; without a match the result is empty.
    for (int i = 1; i < AuswertListe.size(); ++i)
        if (AuswertListe.at(i).section(QLatin1Char(';'), 0, 0) == name)
            return AuswertListe.at(i);
    return {};
}

QImage TAuswertform::GrafikAlsBild(const QSize& groesse) {
    if (!Chart1 || groesse.isEmpty())
        return {};
    const double vorher = Chart1->Zoom;
    // The zoom follows the width alone, with 800 as 1.0, so a picture 1600 wide is drawn at 2.0.
    // The chart on screen is the one being drawn, hence the old zoom is put back afterwards.
    Chart1->SetZoom(double(groesse.width()) / 800.0);
    QImage bild = RenderChart(Chart1->chart(), groesse);
    Chart1->SetZoom(vorher);
    return bild;
}

bool TAuswertform::GrafikAlsDatei(const QString& pfad, const QSize& groesse, QString* fehler) {
    if (!Chart1) {
        if (fehler)
            *fehler = QStringLiteral("Keine Grafik zum Speichern.");
        return false;
    }
    const double vorher = Chart1->Zoom;
    Chart1->SetZoom(double(groesse.width()) / 800.0);
    const bool ok = SaveChartPicture(Chart1->chart(), pfad, groesse, PictureFormatOfFile(pfad), {}, fehler);
    // Restored whether or not saving succeeded, which is why the result is held in ok first.
    Chart1->SetZoom(vorher);
    return ok;
}
