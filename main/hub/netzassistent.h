// The frame of the merge and network wizards: on the left a side panel with the wizard picture
// ("wizards.jpg" of the program folder when there is one, else the picture of the set) and the
// wizard's two-line side text; on the right the page heading with the page counter "[n von m]",
// the pages, and the button row Hilfe, Zurück, Weiter, Fertig, Abbrechen. Also the key filter of
// their name and folder fields, which holds for typed and pasted text alike.
#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

class TNetzAssistent : public QDialog {
    Q_OBJECT
public:
    TNetzAssistent(const QString& titel, const QString& seitenText, const QString& bild, int hilfeThema,
                   QWidget* parent = nullptr);

    QLabel* Bild;
    QLabel* SeitenTextLbl;
    QLabel* HeaderLbl;
    QLabel* PageLbl;
    QStackedWidget* Notebook1;
    QPushButton* HelpBtn;
    QPushButton* backbtn;
    QPushButton* nextBtn;
    QPushButton* fertigbtn;
    QPushButton* cancelbtn;

    int Seite() const;
    void HelpBtnClick();

protected:
    // Adds a page whose first element is the wrapped text `einleitung` (none when empty); returns
    // its layout for the rest.
    QVBoxLayout* neueSeite(const QString& einleitung);
    // Adds a page with the text `einleitung` (none when empty) and two choices, the first chosen.
    void wahlSeite(const QString& einleitung, const QString& a, const QString& b, QRadioButton*& rbA,
                   QRadioButton*& rbB);
    // Shows page `seite` with its heading and the counter "[nummer von gesamt]" (no counter for 0).
    void zeigen(int seite, const QString& heading, int nummer, int gesamt);
    // The three buttons' states at once.
    void knoepfe(bool zurueck, bool weiter, bool fertig);
    // The open survey's tables and connections closed while the wizard works on its files, and
    // connected again afterwards (`zaehlen`: its question count recomputed).
    static void befragungTrennen();
    static void befragungVerbinden(bool zaehlen);
    // A run starts: Zurück, Weiter and Abbrechen go, Fertig waits; it ends: Fertig reads "schließen"
    // and closes the wizard on the next click (laufFertig()).
    void laufBeginnen();
    void laufBeenden();
    bool laufFertig() const { return laufFertig_; }

private:
    int hilfeThema_;
    bool laufFertig_ = false;
};

// The key filter of the wizards' name and folder fields: letters A-Z and a-z, digits, "-", "_",
// blank, ":" and "\", at most `laenge` characters.
void NamensFilter(QLineEdit* feld, int laenge);
