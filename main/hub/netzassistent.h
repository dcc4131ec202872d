// The frame of the merge and network wizards: on the left a side panel with the wizard picture
// ("wizards.jpg" of the program folder when there is one, else the picture of the set) and the
// wizard's two-line side text; on the right the page heading with the page counter "[n von m]",
// the pages, and the button row Hilfe, Zurück, Weiter, Fertig, Abbrechen. Also the key filter of
// their name and folder fields, which holds for typed and pasted text alike.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class TNetzListe;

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
    // The one stepping of the pages over the button row; the buttons Zurück, Weiter and Fertig
    // go through it.
    TAssistentSchritte& Schritte() { return *schritte_; }
    void SeiteZeigen(int seite);
    void nextBtnClick();
    void backbtnClick();
    void fertigbtnClick();

protected:
    // Adds a page whose first element is the wrapped text `einleitung` (none when empty); returns
    // its layout for the rest.
    QVBoxLayout* neueSeite(const QString& einleitung);
    // Adds a page with the text `einleitung` (none when empty) and two choices, the first chosen.
    void wahlSeite(const QString& einleitung, const QString& a, const QString& b, QRadioButton*& rbA,
                   QRadioButton*& rbB);
    // The shown page's heading and the counter "[nummer von gesamt]" (no counter for 0).
    void kopfZeigen(const QString& heading, int nummer, int gesamt);
    // The open survey's tables and connections closed while the wizard works on its files, and
    // connected again afterwards (`zaehlen`: its question count recomputed).
    static void befragungTrennen();
    static void befragungVerbinden(bool zaehlen);
    // A run starts: Zurück, Weiter and Abbrechen go, Fertig waits; it ends: Fertig reads "schließen"
    // and closes the wizard on the next click.
    void laufBeginnen();
    void laufBeenden();

private:
    int hilfeThema_;
    std::unique_ptr<TAssistentSchritte> schritte_;
};

// The frame of the network wizards that work through a list of network folders (merging from
// them, copying into them): three pages in a row, the choice "neue Liste erstellen" / "vorhandene
// Liste öffnen", the list with its buttons, and a page that shows the list again, read-only, above
// the wizard's own fields. Closing the wizard asks whether a changed list is to be kept.
//
// Their pages and steps are one: page 0 the task, then the choice of one or several targets, the
// pages of the single target up to the one whose Fertig starts the run on it, the three list
// pages (Fertig on the third starts the run over the list) and the run's page last.
class TNetzListenAssistent : public TNetzAssistent {
    Q_OBJECT
public:
    using TNetzAssistent::TNetzAssistent;

    void SetListenOrdner(const QString& ordner);

    // The folders of the list as the run's targets, each with the subfolder `unterordner` (its "\\"
    // read as "/") when `mitUnterordner` and it is given.
    QStringList ListenZiele(bool mitUnterordner, const QString& unterordner) const;

    QRadioButton* NeueListeRb = nullptr;
    QRadioButton* ListeOeffnenRb = nullptr;
    TNetzListe* Liste = nullptr;
    QPushButton* HinzuBtn = nullptr;
    QPushButton* OeffnenBtn = nullptr; // only with the button "Liste öffnen..."
    QPushButton* SpeichernBtn = nullptr;
    QPushButton* LoeschenBtn = nullptr;

protected:
    struct TListenSeiten {
        int wahl = 1;                   // the choice of one or several targets
        int einzel = 2;                 // the single target's first page
        int einzelFertig = 2;           // its last: Fertig starts the run on it
        int zurueckVonListe = 1;        // where Zurück on the list's choice leads
        const char* const* koepfe = nullptr; // the page headings
        int gesamt = 0;                 // the counter's total
    };
    // Sets the steps up once the pages are there; shows page 0.
    void listenSchritteEinrichten(const TListenSeiten& seiten);
    virtual bool einzelnGewaehlt() const = 0;
    // Whether Fertig on the single target's last page may start the run.
    virtual bool einzelFertigMoeglich() const = 0;
    // The page after the task.
    virtual int nachDerAufgabe() const { return 1; }
    // The run: on the single target, or over the list.
    virtual void laufen(bool mitListe) = 0;

    // Adds the three list pages as the next pages (`mitOeffnen`: the list has the button "Liste
    // öffnen..." too); returns the layout of the third for the wizard's own fields.
    QVBoxLayout* listenSeitenAnlegen(bool mitOeffnen);
    // Takes the list along to the page `seite` when it is the list page (editable) or the page
    // after it (read-only).
    void listeMitnehmen(int seite);
    // Weiter on the choice page: a new list starts empty, an existing one is opened; false when
    // opening it was cancelled or failed.
    bool listeFestlegen();
    void done(int r) override;

private:
    TAssistentSchritte::TZustand zustand(int seite) const;

    int listenSeite_ = -1;
    TListenSeiten seiten_;
};

// The key filter of the wizards' name and folder fields: letters A-Z and a-z, digits, "-", "_",
// blank, ":" and "\", at most `laenge` characters.
void NamensFilter(QLineEdit* feld, int laenge);
