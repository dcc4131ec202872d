// The shared start of the suite's programs: the programs' locale, translations, window keeper,
// hint pause, F1 and the help viewer.
#include "platform/ui/programstart.h"

#include "platform/help/hilfeviewer.h"
#include "platform/locale/programmlocale.h"
#include "platform/ui/dateidialog.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/laufzeitordner.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/versionsmarke.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

namespace {

int g_hinweisPause = 1000;
bool g_deutsch = false;

// Keeps every top-level window on its screen, no larger than its available area (and sets up every
// file dialog as the suite's prompts are, DateiDialogEinrichten). A window manager
// adds its frame only after the window is mapped, so the frame is checked when the window is shown,
// when the frame has come and whenever the window changes its size.
class TFensterWaechter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type was = event->type();
        // Every file dialog of the program shows its list as the suite's prompts do.
        if (was == QEvent::Show)
            if (auto* dateien = qobject_cast<QFileDialog*>(watched))
                DateiDialogEinrichten(dateien);
        if ((was == QEvent::Show || was == QEvent::Resize) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
                const QPointer<QWidget> window(w);
                if (was == QEvent::Show) {
                    QTimer::singleShot(0, this, [window] { KeepOnScreen(window); });
                    WhenFramed(w, QStringLiteral("KeepOnScreenFrameWait"), [window] { KeepOnScreen(window); });
                } else if (w->isVisible()) {
                    // A window that grows after it was shown (a wizard's next page) stays on the
                    // screen too.
                    QTimer::singleShot(0, this, [window] { KeepOnScreen(window); });
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The application style with the hint pause as the tooltip delay.
class THinweisStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return g_hinweisPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Opens the topic in the program's help viewer; a viewer that cannot start is reported.
void HilfeImViewer(int topic) {
    QString fehler;
    if (HilfeViewerZeigen(topic, &fehler))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanto Hilfe"), fehler, QMessageBox::Ok,
                    QApplication::activeWindow());
    RunModal(&box);
}

} // namespace

void ProgrammStartEinrichten(QApplication& app) {
    LaufzeitordnerSichern(); // for what the program starts; set before its application object already
    VersionsMarkeBehalten();
    ProgrammLocaleEinrichten();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qt"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::German, QLocale::Germany), QString::fromLatin1(catalogue),
                             QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator)) {
            g_deutsch = true;
            break; // qtbase carries the widgets' texts; "qt" is the fallback catalogue that includes it
        }
        delete translator;
    }
    app.installEventFilter(new TFensterWaechter(&app));
    QApplication::setStyle(new THinweisStil);
    HilfeTasteEinrichten(app);
    SetHelpHandler(HilfeImViewer);
}

bool QtDeutschGeladen() {
    return g_deutsch;
}

int HinweisPause() {
    return g_hinweisPause;
}

void SetHinweisPause(int ms) {
    g_hinweisPause = ms;
}
