// The frame of the satellite programs' wizards: a decoration strip on the left (the picture
// "wizards.jpg" of the program folder when there is one, else the suite's picture on the strip's
// colour, with two lines of text), a header with the page title and the page indicator, the page
// set, an optional status line with a progress bar, and the button row (help on the left; back,
// next, finish and cancel on the right).
//
// Every wizard of the suite takes its button row from AssistentKnopfleiste and steps its pages
// through TAssistentSchritte; the satellites' wizards take the whole frame from
// AssistentRahmenBauen.
#pragma once
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QDialog;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

struct TAssistentTeile {
    QLabel* Bild = nullptr;         // the picture on the strip
    QLabel* DekoText = nullptr;     // the text lines on the strip
    QLabel* HeaderPnl = nullptr;    // the page title
    QLabel* SeitenPnl = nullptr;    // the page indicator "[n von m]"
    QStackedWidget* Notebook1 = nullptr;
    QFrame* StatusRahmen = nullptr;
    QLabel* StatusPnl = nullptr;    // the status line (null without one)
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* backBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* FertigBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
};

// The buttons of a wizard's row; a button the row does not have is null.
struct TKnopfleiste {
    QPushButton* hilfe = nullptr;
    QPushButton* zurueck = nullptr;
    QPushButton* weiter = nullptr;
    QPushButton* fertig = nullptr;
    QPushButton* abbrechen = nullptr;
};

// The texts and the look of a wizard's button row: "Hilfe" on the left, the others on the right in
// the order Zurück, Weiter, Fertig, Abbrechen (or Abbrechen first); an empty text leaves the
// button out. None of them becomes the default button on focus unless the row says so.
struct TKnopfTexte {
    QString hilfe = QStringLiteral("Hilfe");
    QString zurueck = QStringLiteral("Zurück");
    QString weiter = QStringLiteral("Weiter");
    QString fertig = QStringLiteral("Fertig stellen");
    QString abbrechen = QStringLiteral("Abbrechen");
    QIcon hilfeBild;
    bool abbrechenVorne = false;  // Abbrechen before Zurück
    int mindestBreite = 0;        // of the buttons on the right
    int abstandVorAbbrechen = 0;  // a gap before a trailing Abbrechen
    bool autoDefault = false;     // the buttons on the right
    bool hilfeAutoDefault = false;
};

// Builds the row of `dialog`'s buttons into `zeile` (a horizontal layout).
TKnopfleiste AssistentKnopfleiste(QWidget* dialog, QBoxLayout* zeile, const TKnopfTexte& texte = {});

// The one stepping of a wizard's pages over its page set and button row. Weiter and Zurück go to
// the page the wizard names (by default the next and the previous one; -1 stays), the shown page's
// buttons take its states (by default Zurück after the first page, Weiter before the last and
// Fertig on the last), and the wizard hears of each page shown. Fertig runs the shown page's
// action until the wizard's run is over, then reads "schließen" (or the wizard's word) and closes
// the wizard. The wizard connects its buttons to Weiter(), Zurueck() and Fertig() (or calls them
// from its own handlers).
class TAssistentSchritte {
public:
    struct TZustand {
        bool zurueck = false;
        bool weiter = false;
        bool fertig = false;
    };

    TAssistentSchritte(QStackedWidget* seiten, const TKnopfleiste& knoepfe);

    std::function<int(int seite)> naechste;
    std::function<int(int seite)> vorige;
    // Whether leaving `seite` forward may go on (a check of its fields, a list to open).
    std::function<bool(int seite)> verlassen;
    std::function<TZustand(int seite)> zustand;
    std::function<void(int seite)> gezeigt;
    // The work of a page that Weiter has brought up, once it is shown (not when Zurück returns to
    // it): reading what the earlier pages chose, building a preview, a run.
    std::function<void(int seite)> betreten;
    // What Fertig does on `seite` while the run is not over (start the run, show a page); by
    // default nothing.
    std::function<void(int seite)> fertig;
    // How the wizard closes once its run is over; by default the dialog accepts.
    std::function<void()> schliessen;

    int Seite() const;
    int Anzahl() const;
    // Shows page `seite` with its button states.
    void Zeigen(int seite);
    void Weiter();
    // Brings page `seite` up as Weiter does, with its work, but without the shown page's check
    // (the wizard's own way forward, e.g. where a run leads on).
    void WeiterZu(int seite);
    void Zurueck();
    // The shown page's action, or closing the wizard once its run is over.
    void Fertig();
    // The run is over: Fertig reads `text`, is enabled, and from now on closes the wizard.
    void LaufBeendet(const QString& text = QStringLiteral("schließen"));
    // What the run did is out of date (its result changed afterwards): Fertig reads its text of
    // before LaufBeendet again and runs the shown page's action once more.
    void LaufWiederOffen();
    bool Beendet() const { return beendet_; }
    // The buttons' states of the shown page again (after a choice on it changed).
    void KnoepfeStellen();

private:
    QStackedWidget* seiten_;
    TKnopfleiste knoepfe_;
    bool beendet_ = false;
    QString fertigText_; // Fertig's text before the run was over
};

// Builds the frame into `dialog` (which gets the suite's form colour). `bild` names the picture of
// the suite's picture set shown when the program folder holds no "wizards.jpg".
TAssistentTeile AssistentRahmenBauen(QDialog* dialog, const QString& bild, const QStringList& dekoZeilen,
                                     bool mitStatuszeile);

// A page of the page set: a widget with a vertical layout (margins of the page area) and, when
// given, a text at its top. Returns the layout for the page's further controls.
QVBoxLayout* AssistentSeite(QStackedWidget* seiten, const QString& text = {});

// The status line's text in one of the colours of the operations.
void StatusZeigen(QLabel* status, const QString& text, const QColor& farbe);
