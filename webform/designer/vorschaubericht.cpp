// The report of a designer program after its preview has loaded.
#include "webform/designer/vorschaubericht.h"

#include "platform/browser/browserview.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// QSaveFile collects the text in a temporary file and puts it under the final name on commit, so a
// test waiting for the report never reads half a line. When the file cannot be opened, nothing is
// written and nobody is told.
void berichtSchreiben(const QString& datei, const QString& zeile) {
    QSaveFile out(datei);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(zeile.toUtf8());
        out.commit();
    }
}

} // namespace

void StartMeldungBerichten(const char* praefix, const QString& text) {
    const QString bericht =
        qEnvironmentVariable(qPrintable(QString::fromLatin1(praefix) + QStringLiteral("_BERICHT")));
    // Without the variable nothing is written. Line ends in the message are reduced to "\n", so
    // the report has one kind of line end whatever the message used.
    if (!bericht.isEmpty())
        berichtSchreiben(bericht,
                         QStringLiteral("meldung|%1\n")
                             .arg(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
}

void VorschauBerichtEinrichten(const char* praefix, QWidget* fenster, TBrowserView* vorschau,
                               std::function<QString()> befragung, std::function<void()> vorDemSchliessen) {
    const QString p = QString::fromLatin1(praefix);
    const QString bericht = qEnvironmentVariable(qPrintable(p + QStringLiteral("_BERICHT")));
    if (bericht.isEmpty() || !vorschau)
        return;
    const QString bild = qEnvironmentVariable(qPrintable(p + QStringLiteral("_BILD")));
    // The lambdas copy what they capture, because this function has long returned when the page
    // loads. Naming the window as context drops both the connection and the pending timer if it is
    // destroyed first. A failed load reports nothing and leaves the window open.
    QObject::connect(vorschau, &TBrowserView::NavigationFertig, fenster,
                     [=](bool ok) {
                         if (!ok)
                             return;
                         // The page is drawn a moment after it has loaded.
                         QTimer::singleShot(800, fenster, [=] {
                             // The whole screen is taken, and before the window closes, so the
                             // picture still shows it.
                             if (!bild.isEmpty() && QGuiApplication::primaryScreen())
                                 QGuiApplication::primaryScreen()->grabWindow(0).save(bild);
                             berichtSchreiben(
                                 bericht, QStringLiteral("fenster|%1|%2|%3\n")
                                              .arg(fenster->windowTitle(), befragung(), vorschau->Titel()));
                             if (vorDemSchliessen)
                                 vorDemSchliessen();
                             fenster->close();
                         });
                     });
}
