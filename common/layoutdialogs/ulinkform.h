// TLinkform "Link festlegen - Webseite ansehen": the address and caption of one link, and a web
// view in which the user finds the page to link to. Created once at program start; its web view is
// made when the form is first shown. Compact it shows the two edits; "Browseransicht" enlarges it
// over the main window and shows the page. In the main program it is "Webseite aufsuchen - Link
// festlegen" and opens with the page shown, 1024 x 720 at the top of the screen.
#pragma once
#include <QPointer>
#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TBrowserView;

class TLinkform : public QDialog {
    Q_OBJECT
public:
    explicit TLinkform(QWidget* parent = nullptr);

    QLineEdit* UrlEd;
    QLineEdit* BeschriftungsEd;
    QPushButton* BrowserBtn; // "Browseransicht"
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // The page view; null until the form was first shown.
    TBrowserView* WebBrowser1 = nullptr;

    // A link element: the address edit takes its address; any other text is taken as the address.
    void Sethref(const QString& text);
    // The link mark of the address edit and the caption.
    QString href() const;
    // The caption: writing it fills the caption edit; reading gives the edit, or the title of the
    // page shown when the edit is empty.
    void SetBeschriftung(const QString& text);
    QString Beschriftung() const;

    // The address a new link starts with (setting "startpage" of section "Link" in the suite's
    // settings file; "about:blank" without one).
    static QString Vorgabeadresse();

    // Loads the address of the edit in the page view.
    void Navigieren();
    void BrowserBtnClick(bool gedrueckt);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kompakt();
    // The page view shown: over the main window, or in the main program 1024 x 720 at the top of
    // the screen.
    void seitenansicht();
    void leerraum(bool seiteGezeigt);
    QVBoxLayout* layout_;
    QString fBeschriftung;
};

// The program's one form (null until made; null again once it is gone).
extern QPointer<TLinkform> Linkform;
