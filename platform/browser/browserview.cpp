// Web page view on Qt WebEngine.
#include "platform/browser/browserview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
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

} // namespace

TBrowserView::TBrowserView(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, &TBrowserView::NavigationFertig);
    connect(view_, &QWebEngineView::titleChanged, this, &TBrowserView::TitelGeaendert);
}

TBrowserView::~TBrowserView() = default;

void TBrowserView::Navigate(const QString& adresse) {
    view_->load(QUrl::fromUserInput(adresse.trimmed()));
}

void TBrowserView::DateiLaden(const QString& pfad) {
    view_->load(QUrl::fromLocalFile(pfad));
}

void TBrowserView::NurVorschau() {
    if (vorschau_)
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
    return view_->url().toString();
}

QString TBrowserView::Titel() const {
    return view_->title();
}

void TBrowserView::PdfAnzeigen(bool an) {
    view_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, an);
    view_->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, an);
}

void BrowserVorbereiten() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void BrowserOhneSandboxFuerRoot() {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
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
