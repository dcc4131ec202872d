// A web page view: navigates to an address and tells when a page has loaded, with the address and
// the title it shows. The browser engine starts with the first view, so a window that only may
// show pages creates its view when it is first shown. Where the engine cannot start
// (BrowserStartHindernis), the view shows the reason instead of a page. With ORV_BROWSERBERICHT set
// to a file name, every view writes the end of its last navigation into that file
// ("geladen|<ok>|<address>", or "hindernis|<reason>"), for the tests.
#pragma once
#include <QString>
#include <QWidget>

class QLabel;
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
    QWebEngineView* view_ = nullptr; // none where the engine cannot start
    QLabel* hindernis_ = nullptr;    // the reason shown instead
    bool vorschau_ = false;
};

// The one place every program that links this layer calls at its start, before its application
// object is made: as the administrator (root), where QTWEBENGINE_CHROMIUM_FLAGS is not set, the
// browser engine goes without its sandbox, which it refuses to root (it would end the program
// without a word); every other user keeps the sandbox. It also lets the engine share the program's
// drawing contexts, as it asks to. With ORV_BROWSERPROBE set, the program shows a small page of its
// own as soon as its event loop runs (the tests' proof that the engine starts in it).
void BrowserVorbereiten();

// The engine's switches for a program whose QTWEBENGINE_CHROMIUM_FLAGS are `vorhanden`: as root with
// none set, "--no-sandbox"; otherwise `vorhanden` unchanged.
QString BrowserSchalter(const QString& vorhanden, bool alsRoot);

// Why the browser engine cannot start on this machine, in German (its helper program is missing,
// or it runs as root with its sandbox), empty when nothing stands in its way. A view asks before it
// makes its engine and shows the reason in its place; a program that is nothing without its view
// (the web form designers) asks at its start and refuses to start with the reason.
QString BrowserStartHindernis();
