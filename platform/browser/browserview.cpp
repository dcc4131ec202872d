// Web page view on Qt WebEngine.
#include "platform/browser/browserview.h"

#include "platform/file/atomicfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {

// A page that opens no further windows: a request for one is answered with none, which cancels it.
class TVorschauSeite : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// Where the views report the end of their navigations (ORV_BROWSERBERICHT), empty: nowhere.
void berichten(const QString& zeile) {
    const QString datei = qEnvironmentVariable("ORV_BROWSERBERICHT");
    if (!datei.isEmpty())
        WriteFileAtomically(datei, (zeile + QLatin1Char('\n')).toUtf8());
}

// The small page a program shows at its start when ORV_BROWSERPROBE is set.
void probeZeigen() {
    QTimer::singleShot(0, qApp, [] {
        auto* probe = new TBrowserView;
        probe->setAttribute(Qt::WA_DeleteOnClose);
        // The program ends when its own windows close, as it does without the probe.
        probe->setAttribute(Qt::WA_QuitOnClose, false);
        probe->setWindowTitle(QStringLiteral("Browserprobe"));
        probe->resize(320, 200);
        probe->show();
        probe->Navigate(QStringLiteral("data:text/html,<title>Browserprobe</title>Browserprobe"));
    });
}

} // namespace

TBrowserView::TBrowserView(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The engine ends the process where it cannot start: the view says why instead.
    if (const QString grund = BrowserStartHindernis(); !grund.isEmpty()) {
        hindernis_ = new QLabel(grund, this);
        hindernis_->setWordWrap(true);
        hindernis_->setAlignment(Qt::AlignCenter);
        hindernis_->setMargin(12);
        l->addWidget(hindernis_);
        qWarning("%s", qPrintable(grund));
        berichten(QStringLiteral("hindernis|") + grund);
        return;
    }
    view_ = new QWebEngineView(this);
    l->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, &TBrowserView::NavigationFertig);
    connect(view_, &QWebEngineView::titleChanged, this, &TBrowserView::TitelGeaendert);
    if (qEnvironmentVariableIsSet("ORV_BROWSERBERICHT"))
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
            berichten(QStringLiteral("geladen|%1|%2").arg(ok ? 1 : 0).arg(view_->url().toString()));
        });
}

TBrowserView::~TBrowserView() = default;

void TBrowserView::Navigate(const QString& adresse) {
    if (view_)
        view_->load(QUrl::fromUserInput(adresse.trimmed()));
}

void TBrowserView::DateiLaden(const QString& pfad) {
    if (view_)
        view_->load(QUrl::fromLocalFile(pfad));
}

void TBrowserView::NurVorschau() {
    if (vorschau_ || !view_)
        return;
    vorschau_ = true;
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    // The new page keeps what PdfAnzeigen set on the old one.
    const bool plugins = view_->settings()->testAttribute(QWebEngineSettings::PluginsEnabled);
    const bool pdf = view_->settings()->testAttribute(QWebEngineSettings::PdfViewerEnabled);
    view_->setPage(new TVorschauSeite(view_));
    view_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, plugins);
    view_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, pdf);
}

QString TBrowserView::Adresse() const {
    return view_ ? view_->url().toString() : QString();
}

QString TBrowserView::Titel() const {
    return view_ ? view_->title() : QString();
}

void TBrowserView::PdfAnzeigen(bool an) {
    if (!view_)
        return;
    view_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, an);
    view_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, an);
}

void BrowserVorbereiten() {
    const QString schalter =
        BrowserSchalter(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), ::geteuid() == 0);
    if (schalter != qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", schalter.toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsSet("ORV_BROWSERPROBE"))
        qAddPreRoutine(probeZeigen);
}

QString BrowserSchalter(const QString& vorhanden, bool alsRoot) {
    // Only root, and only where nobody chose the switches: a user's own choice stays, and the
    // engine says then what stands in its way.
    if (alsRoot && vorhanden.trimmed().isEmpty())
        return QStringLiteral("--no-sandbox");
    return vorhanden;
}

QString BrowserStartHindernis() {
    // Where the engine looks for its helper program: the environment's choice, beside the
    // program, in Qt's folder of helper programs.
    QString helfer = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helfer.isEmpty()) {
        helfer = QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath))
                     .filePath(QStringLiteral("QtWebEngineProcess"));
        const QString daneben =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QtWebEngineProcess"));
        if (QFileInfo(daneben).isExecutable())
            helfer = daneben;
    }
    if (!QFileInfo(helfer).isExecutable())
        return QStringLiteral("Der eingebaute Browser kann nicht starten: sein Programm %1 fehlt.")
            .arg(QDir::toNativeSeparators(helfer));
    const QStringList schalter =
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(u' ', Qt::SkipEmptyParts);
    const bool ohneSandbox = schalter.contains(QStringLiteral("--no-sandbox")) ||
                             qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1;
    if (::geteuid() == 0 && !ohneSandbox)
        return QStringLiteral(
            "Der eingebaute Browser kann nicht starten: als Administrator (root) läuft er nur ohne "
            "seine Sandbox (QTWEBENGINE_CHROMIUM_FLAGS mit --no-sandbox).");
    return {};
}
