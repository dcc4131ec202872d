// Checks that windows fit their screen (see fensterpasst.h).
#include "fensterpasst.h"

#include "fensterwarten.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLayout>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString rechteck(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString groesse(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Buttons that belong to a control's own works (tab scrolling, tool bar extension, spin arrows) are
// the control's business, not the window's.
bool teilEinesSteuerelements(const QWidget* knopf) {
    for (const QWidget* p = knopf->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QToolBar*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

QString knopfName(const QAbstractButton* b) {
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    if (text.isEmpty())
        text = b->toolTip();
    if (text.isEmpty())
        text = b->objectName();
    return QStringLiteral("\"%1\" (%2)").arg(text, QString::fromLatin1(b->metaObject()->className()));
}

// The button is cut where it reaches beyond a panel that holds it; the viewport of a scrolled area
// ends the walk, since scrolling brings what lies beyond into view, but only in a direction the area
// scrolls: beyond the side of an area that never scrolls that way the button stays cut.
QString abgeschnitten(const QAbstractButton* b, const QWidget& fenster) {
    QRect r = b->rect();
    const QWidget* kind = b;
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget()) {
        r.translate(kind->pos());
        if (auto* bereich = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            bereich && bereich->viewport() == p) {
            const bool quer = bereich->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            const bool hoch = bereich->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            const QRect sicht = p->rect();
            if ((quer || (r.left() >= sicht.left() && r.right() <= sicht.right())) &&
                (hoch || (r.top() >= sicht.top() && r.bottom() <= sicht.bottom())))
                return {};
            return QStringLiteral("Knopf %1 abgeschnitten: %2 in %3 (%4, rollt dorthin nicht)")
                .arg(knopfName(b), rechteck(r), rechteck(sicht),
                     QString::fromLatin1(bereich->metaObject()->className()));
        }
        if (!p->rect().contains(r)) {
            return QStringLiteral("Knopf %1 abgeschnitten: %2 in %3 (%4)")
                .arg(knopfName(b), rechteck(r), rechteck(p->rect()), QString::fromLatin1(p->metaObject()->className()));
        }
        if (p == &fenster)
            break;
        kind = p;
    }
    return {};
}

QString dateiName(QString name) {
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return name;
}

void bildSpeichern(QWidget& w, const QString& name) {
    const QString ordner = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (ordner.isEmpty() || !w.screen())
        return;
    QDir().mkpath(ordner);
    // The whole screen: what lies beyond its edge is what a user cannot reach.
    const QPixmap bild = w.screen()->grabWindow(0);
    if (!bild.isNull())
        bild.save(ordner + QLatin1Char('/') + dateiName(name) + QStringLiteral(".png"));
}

// Waits until the window is exposed and framed, has placed itself on its frame (the window keeper and
// the program's own placement act once the frame has come) and its frame stays where it is for a
// moment. A window that closes itself meanwhile (a dialog that gives up at once, say) ends the wait.
// False when it never settled.
bool warteAufRuhe(QWidget& w) {
    QRect zuletzt;
    return WarteBisStabil(
        [&] {
            if (!w.isVisible())
                return true;
            const QRect jetzt = w.frameGeometry();
            const bool ruhig = jetzt == zuletzt;
            zuletzt = jetzt;
            return ruhig && w.windowHandle() && w.windowHandle()->isExposed() && IstGerahmt(w) &&
                   !WaitingForFrame(&w);
        },
        150, 30000);
}

QSize mindestGroesse(const QWidget* w) {
    QSize m = w->minimumSize();
    const QSize hinweis = w->minimumSizeHint();
    if (hinweis.isValid() && w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
        m.setWidth(std::max(m.width(), hinweis.width()));
    if (hinweis.isValid() && w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored)
        m.setHeight(std::max(m.height(), hinweis.height()));
    return m;
}

// The innermost shown parts whose minimum size alone takes most of the room: where to look when a
// window's minimum does not fit.
QString grosseTeile(const QWidget& fenster, const QSize& platz) {
    QStringList teile;
    for (const QWidget* k : fenster.findChildren<QWidget*>()) {
        if (!k->isVisibleTo(&fenster) || k->window() != &fenster)
            continue;
        const QSize m = mindestGroesse(k);
        if (m.height() * 10 < platz.height() * 7 && m.width() * 10 < platz.width() * 7)
            continue;
        bool innerstes = true;
        for (const QWidget* kk : k->findChildren<QWidget*>()) {
            const QSize mm = mindestGroesse(kk);
            if (kk->isVisibleTo(&fenster) && kk->window() == &fenster &&
                (mm.height() * 10 >= platz.height() * 7 || mm.width() * 10 >= platz.width() * 7)) {
                innerstes = false;
                break;
            }
        }
        if (innerstes)
            teile << QStringLiteral("%1 \"%2\" mindestens %3")
                         .arg(QString::fromLatin1(k->metaObject()->className()), k->objectName(), groesse(m));
        if (teile.size() >= 6)
            break;
    }
    return teile.isEmpty() ? QStringLiteral("keiner der Teile allein") : teile.join(QStringLiteral(", "));
}

} // namespace

QStringList FitFehler(const QWidget& w) {
    QStringList fehler;
    if (!w.screen())
        return {QStringLiteral("kein Bildschirm")};
    const QRect frei = w.screen()->availableGeometry();
    const QRect rahmen = w.frameGeometry();
    if (!frei.contains(rahmen))
        fehler << QStringLiteral("Rahmen %1 liegt nicht im freien Bereich %2").arg(rechteck(rahmen), rechteck(frei));
    const QRect innen = w.geometry();
    const QSize rand(rahmen.width() - innen.width(), rahmen.height() - innen.height());
    QSize mindest = w.minimumSize();
    if (w.layout())
        mindest = mindest.expandedTo(w.minimumSizeHint());
    if (mindest.width() + rand.width() > frei.width() || mindest.height() + rand.height() > frei.height())
        fehler << QStringLiteral("Mindestgröße %1 mit Rahmen passt nicht in %2 (%3)")
                      .arg(groesse(mindest + rand), groesse(frei.size()), grosseTeile(w, frei.size() - rand));
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || b->window() != &w || b->size().isEmpty() || teilEinesSteuerelements(b))
            continue;
        const QString schnitt = abgeschnitten(b, w);
        if (!schnitt.isEmpty())
            fehler << schnitt;
    }
    return fehler;
}

void FensterPruefen(QWidget& w, const QString& name) {
    if (!w.isVisible())
        w.show();
    const bool ruhig = warteAufRuhe(w);
    if (!w.isVisible())
        return; // closed by itself: nothing of it stays on the screen
    EXPECT_TRUE(ruhig) << name.toStdString() << ": the window never stood framed and still on the screen";
    const QStringList fehler = FitFehler(w);
    EXPECT_TRUE(fehler.isEmpty()) << name.toStdString() << " (" << w.metaObject()->className() << "): "
                                  << fehler.join(QStringLiteral("; ")).toStdString();
    bildSpeichern(w, name);
}

int SichtbareFensterPruefen(const QString& name, const QList<const QWidget*>& ausser) {
    int zahl = 0;
    // Checking waits in the event loop, where a window closed earlier may be deleted.
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster) {
        if (!w)
            continue;
        const Qt::WindowType typ = w->windowType();
        if (!w->isVisible() || (typ != Qt::Window && typ != Qt::Dialog) || ausser.contains(w.data()))
            continue;
        FensterPruefen(*w, name + QLatin1Char('_') + QString::fromLatin1(w->metaObject()->className()));
        ++zahl;
    }
    return zahl;
}

struct TModalPruefer::Daten {
    QString vorsilbe;
    ModalResponder antwort;
    QStringList gesehen;
    QMap<QString, int> zaehler;
};

TModalPruefer::TModalPruefer(const QString& vorsilbe, ModalResponder antwort)
    : d_(std::make_shared<Daten>()) {
    d_->vorsilbe = vorsilbe;
    d_->antwort = std::move(antwort);
    std::weak_ptr<Daten> schwach = d_;
    responder_ = std::make_unique<ScopedModalResponder>([schwach](QDialog* dlg) {
        const auto d = schwach.lock();
        if (!d)
            return 2;
        const QString klasse = QString::fromLatin1(dlg->metaObject()->className());
        const int n = ++d->zaehler[klasse];
        const QString name = d->vorsilbe + QLatin1Char('_') + klasse + (n > 1 ? QString::number(n) : QString());
        d->gesehen << name;
        FensterPruefen(*dlg, name);
        return d->antwort ? d->antwort(dlg) : 2;
    });
}

TModalPruefer::~TModalPruefer() = default;

QStringList TModalPruefer::Gesehen() const {
    return d_->gesehen;
}
