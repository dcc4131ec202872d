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
    // Shows page `seite` with its heading and the counter "[nummer von gesamt]" (no counter for 0).
    void zeigen(int seite, const QString& heading, int nummer, int gesamt);
    // The three buttons' states at once.
    void knoepfe(bool zurueck, bool weiter, bool fertig);

private:
    int hilfeThema_;
};

// The key filter of the wizards' name and folder fields: letters A-Z and a-z, digits, "-", "_",
// blank, ":" and "\", at most `laenge` characters.
void NamensFilter(QLineEdit* feld, int laenge);
