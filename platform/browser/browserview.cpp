// Web page view on Qt WebEngine.
#include "platform/browser/browserview.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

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
