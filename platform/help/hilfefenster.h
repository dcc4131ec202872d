// The help viewer window "Orvanto Hilfe": the pages of the suite's help collection with its
// contents, index and full-text search beside them. A topic number opens the page the collection
// names for it (keyword id "thema.<n>").
#pragma once
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QHelpEngineCore;
class QLineEdit;
class QTabWidget;
class QToolButton;
class THilfeBrowser;

// The page of `topic` in the collection; empty when it has none.
QUrl HilfeThemaSeite(QHelpEngineCore& engine, int topic);
// The keyword id under which the collection names the page of `topic`.
QString HilfeThemaKennung(int topic);

class THilfeFenster : public QWidget {
    Q_OBJECT
public:
    // Opens the collection file (read only); a collection that cannot be read is reported on the page.
    explicit THilfeFenster(const QString& sammlung, QWidget* parent = nullptr);

    // Shows the page of `topic` and brings the window to the front; false when the topic has no page
    // (the window then says so).
    bool ThemaZeigen(int topic);
    int Thema() const { return thema_; }
    QUrl Seite() const;
    QHelpEngine* Engine() const { return engine_; }
    THilfeBrowser* Browser() const { return browser_; }
    QTabWidget* Reiter() const { return reiter_; }
    QLineEdit* IndexSuche() const { return indexSuche_; }

signals:
    // A topic's page is shown.
    void ThemaGezeigt(int topic, const QUrl& seite);

private:
    void meldungZeigen(const QString& text);
    void titelAnpassen();
    void inhaltAbgleichen();

    QHelpEngine* engine_;
    THilfeBrowser* browser_;
    QTabWidget* reiter_;
    QLineEdit* indexSuche_;
    QToolButton* zurueckBtn_;
    QToolButton* vorBtn_;
    QToolButton* startBtn_;
    bool bereit_ = false;
    int thema_ = -1;
};
