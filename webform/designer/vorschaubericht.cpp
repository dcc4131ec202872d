// The report of a designer program after its preview has loaded.
#include "webform/designer/vorschaubericht.h"

#include "platform/browser/browserview.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void VorschauBerichtEinrichten(const char* praefix, QWidget* fenster, TBrowserView* vorschau,
                               std::function<QString()> befragung, std::function<void()> vorDemSchliessen) {
    const QString p = QString::fromLatin1(praefix);
    const QString bericht = qEnvironmentVariable(qPrintable(p + QStringLiteral("_BERICHT")));
    if (bericht.isEmpty() || !vorschau)
        return;
    const QString bild = qEnvironmentVariable(qPrintable(p + QStringLiteral("_BILD")));
    QObject::connect(vorschau, &TBrowserView::NavigationFertig, fenster,
                     [=](bool ok) {
                         if (!ok)
                             return;
                         // The page is drawn a moment after it has loaded.
                         QTimer::singleShot(800, fenster, [=] {
                             if (!bild.isEmpty() && QGuiApplication::primaryScreen())
                                 QGuiApplication::primaryScreen()->grabWindow(0).save(bild);
                             QSaveFile out(bericht);
                             if (out.open(QIODevice::WriteOnly)) {
                                 out.write(QStringLiteral("fenster|%1|%2|%3\n")
                                               .arg(fenster->windowTitle(), befragung(), vorschau->Titel())
                                               .toUtf8());
                                 out.commit();
                             }
                             if (vorDemSchliessen)
                                 vorDemSchliessen();
                             fenster->close();
                         });
                     });
}
