// TComposerForm, the composer's window: the category pages as tabs above the catalogue grid, the
// questionnaire grid below; rows are transferred between the two, marked, deleted and moved; pages
// are opened, named, deleted and saved as category files; the questionnaire grid is saved as a
// questionnaire text file or turned into a new survey.
#pragma once
#include "catalogue/core/fragegitter.h"
#include "catalogue/core/katalog.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;
class TFrageGitterAnsicht;
class TTableForm;

class TComposerForm : public QWidget {
    Q_OBJECT
public:
    // `programmOrdner`: where orvanto4.ini and orvanto4 are found.
    TComposerForm(TTableForm* tf, const QString& programmOrdner, QWidget* parent = nullptr);
    ~TComposerForm() override;

    static QString Version() { return QStringLiteral("4.50"); }

    // The start steps after the window is shown: the survey named by the command line is offered.
    void FormShow(const QStringList& args);

    QString fKatalogpfad;
    QString fDatenpfad;
    QString aktdir;
    bool OrvantoStarten = false;
    QString NeustartArgument;

    TKatalog* Katalog() const { return katalog_; }
    TFrageGitter* Fragebogen() const { return fbg_; }
    int AktuelleSeite() const;
    TFrageGitterAnsicht* AktivesGitter() const { return factiveGrid; }

    // Commands (each button calls the one of its name; the file prompts are the buttons' part).
    void SeiteWechseln(int n);
    void KategorienOeffnen(const QStringList& dateien);
    void KategorieNeu();
    void KategorieUmbenennen();
    void KategorieLoeschen();
    void KategorieSpeichern();
    void KatalogSpeichern();
    void FragebogenOeffnen(const QString& qdf);
    void NeuBtnClick();
    bool FragebogentextSpeichern(const QString& datei);
    void MakeBtnClick();
    // Creates the survey `qdf` from the questionnaire grid (in the wizard's last step). A failure
    // is told in a message box, or given in `meldung` when the caller shows it.
    bool Erzeugen(const QString& qdf, QString* meldung = nullptr);
    void HelpBtnClick();
    // 1 and 3 (all) catalogue to questionnaire, 2 questionnaire to catalogue.
    void Uebertragen(int tag);
    void DelBtnClick();
    void CheckAllBtnClick();
    void ChecknoneBtnClick();
    void CheckInvertBtnClick();
    void ButtonsAnpassen();
    void SetAktivesGitter(TFrageGitterAnsicht* grid);
    void SpaltenBreiten();

    QLabel* KatalogNamePnl;
    QLabel* FbgNamePnl;
    QLabel* KatalogKopf;
    QLabel* FbgKopf;
    QTabBar* TabControl1;
    TFrageGitterAnsicht* KatalogGrid;
    TFrageGitterAnsicht* FbgGrid;
    QWidget* Panel7;
    QPushButton* OpenKatalogBtn;
    QPushButton* SaveKatalogBtn;
    QPushButton* NeueKategorieBtn;
    QPushButton* NeuBtn;
    QPushButton* FragebogenOpenBtn;
    QPushButton* SaveBtn;
    QPushButton* MakeBtn;
    QPushButton* HelpBtn;
    QPushButton* transferBtn;
    QPushButton* SpeedButton2;
    QPushButton* AlleUebernehmenBtn;
    QPushButton* DelBtn;
    QCheckBox* allescbx;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void seiteAnzeigen(int n);
    void loeschenFreigeben();
    QString katalogOrdnerFuerSeite() const;
    int markierteZaehlen();
    // The new-survey wizard, which creates the survey from the grid; the survey's path, empty when
    // none was made.
    QString neuerFragebogen();

    TTableForm* tf_;
    QString programmOrdner_;
    QString iniDatei_;
    TKatalog* katalog_;
    TFrageGitter* fbg_;
    TFrageGitterAnsicht* aktGrid = nullptr;
    TFrageGitterAnsicht* factiveGrid = nullptr;
    QString letzteKategorieDatei_;
    bool wechselt_ = false;
};
