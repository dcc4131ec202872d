// A web page view: navigates to an address and tells when a page has loaded, with the address and
// the title it shows. The browser engine starts with the first view, so a window that only may
// show pages creates its view when it is first shown.
#pragma once
#include <QString>
#include <QWidget>

class QWebEngineView;

class TBrowserView : public QWidget {
    Q_OBJECT
public:
    explicit TBrowserView(QWidget* parent = nullptr);
    ~TBrowserView() override;

    // Loads the address as a user would type it ("www.example.org" becomes an http address).
    void Navigate(const QString& adresse);
    // Loads a local file.
    void DateiLaden(const QString& pfad);
    // A preview: no context menu, and a page's requests for a new window or tab (pop-ups, links
    // with a target) are refused; every other navigation stays in the view.
    void NurVorschau();
    // The address and title of the page shown (empty before the first page).
    QString Adresse() const;
    QString Titel() const;
    // Shows PDF files in the engine's own viewer (where this build has one) instead of offering
    // them for download.
    void PdfAnzeigen(bool an);

signals:
    // A navigation ended (ok: the page loaded); address and title are those of the page now shown.
    void NavigationFertig(bool ok);
    // The title of the page shown changed.
    void TitelGeaendert(const QString& titel);

private:
    QWebEngineView* view_;
    bool vorschau_ = false;
};

// Called once before the application object is made: lets the browser engine share the program's
// drawing contexts, as it asks to.
void BrowserVorbereiten();

// For a program that runs as the administrator: the browser engine refuses its sandbox to root, so
// it is started without it there, unless QTWEBENGINE_CHROMIUM_FLAGS is set already. Called before
// BrowserVorbereiten.
void BrowserOhneSandboxFuerRoot();

// Why the browser engine cannot start on this machine, in German (its helper program is missing,
// or it runs as root with its sandbox), empty when nothing stands in its way. A program asks before
// it makes its first view: the engine ends the process where it cannot start.
QString BrowserStartHindernis();
