// The questionnaire browser's window: finds the questionnaires around the main program's recent
// surveys on a worker thread (splash with progress and "STOP"), lists them per search root, shows a
// questionnaire's details and previews, collects the details of a whole branch with filters and
// sorting, and starts the main program with the questionnaire chosen.
#pragma once
#include "browse/browsermodelle.h"
#include "browse/core/fragebogensuche.h"

#include <QMainWindow>
#include <QMutex>
#include <QThread>

#include <atomic>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTableView;
class QTimer;
class TBrowserView;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `lruname`: the recent-surveys list (empty: orvanto4.lru in the data folder of the settings).
    explicit TForm1(const QString& lruname = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    QStringList lrulist;
    QString lruname;
    QString aFrabo;
    bool abwarten = false;
    bool namenssuche = false;
    QStringList netzlaufwerke;

    // Controls
    QWidget* SplashPnl;
    QPlainTextEdit* SplashMemo;
    QLabel* SplashOrdnerLbl;
    QProgressBar* SplashIndikator;
    QPushButton* StopBtn;
    QPushButton* FbgsSuchenBtn;
    QCheckBox* CheckBox1;
    QLineEdit* Edit1;
    QCheckBox* ZeitraumCbx;
    QDateEdit* vonPicker;
    QDateEdit* bisPicker;
    QCheckBox* NetLWchk;
    QPushButton* SpeedButton2;
    QPushButton* PfadentfernenBtn;
    QTabBar* TabSet1;
    QTableView* StringGrid1;
    QLabel* DetailsLbl;
    QTableView* StringGrid2;
    QLabel* TabelleLbl;
    QTableView* StringGrid3;
    QPushButton* AlleCheckenBtn;
    QPushButton* DetailsStopBtn;
    QProgressBar* Fortschritt;
    QRadioButton* FilterFehler;
    QRadioButton* FilterAus;
    QRadioButton* FilterAngemeldet;
    QRadioButton* FilterScan;
    QRadioButton* FilterTans;
    QRadioButton* FilterPin;
    QWidget* HeaderPanel4;
    QLabel* ViewerLbl;
    QStackedWidget* Ansicht;
    QPlainTextEdit* Memo4;
    QLabel* Image1;
    QTableView* AnsichtGrid;
    TBrowserView* crm = nullptr; // made when a page is first shown
    QWidget* EntfernenPnl;
    QListWidget* EntfernenListe;
    QPushButton* EntfernenOKBtn;
    QPushButton* EntfernenabbruchBtn;

    TFundModell Dateiliste;
    TDetailModell Details;
    TDetailTabelle Tabelle;
    QStandardItemModel* AnsichtModell;
    QList<TSuchReiter> dateilisten;

    // Start (FormShow, then the first search). False when the program closes at once.
    bool Starten();
    // "Neue Suche": refused while busy; runs the search on a worker thread.
    void FbgsSuchenBtnClick();
    void TabSet1Change(int reiter);
    // Selects file list row `zeile` (0-based) and shows its details.
    void DateiZeigen(int zeile);
    void SpeedButton2Click();
    // Adds the questionnaire `qdf` as "Pfad hinzufügen" does (after the file dialog).
    void PfadHinzufuegen(const QString& qdf);
    void PfadentfernenBtnClick();
    void EntfernenOKBtnClick();
    // The action of details row `zeile` (1-based).
    void AktionAusfuehren(int zeile);
    // "Details zeigen": refused while busy; reads every questionnaire of the tab on a worker thread.
    void AlleCheckenBtnClick();
    // Starts the main program with the questionnaire; on success the browser ends.
    bool StartMainProgram(const QString& qdf);
    void ZeigeStartFortschritt(const QString& zeile);
    // A header click of the details table: a column border fits the column, else sorts.
    void TabellenKopfKlick(int x, bool rechts);

signals:
    void SucheFertig();
    void DetailsFertig();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void sucheBeendet(const TSuchErgebnis& e);
    void detailsBeendet();
    QString pfadVonZeile(int zeile) const;
    void ansichtZeigen(int seite, const QString& titel);
    void browserZeigen(const QString& adresse, const QString& titel);
    void gridZeigen(const QStringList& kopf, const QList<QStringList>& zeilen, const QString& titel);
    void splashZeigen(bool an);
    void splashEinpassen();
    void fenstergroesse(int breite, int hoehe);
    TDetailFilter filter() const;

    QTimer* Timer3;
    QTimer* DetailTimer;
    QThread* arbeit_ = nullptr;
    std::atomic_bool abbruch_ = false;
    std::atomic_int erledigt_ = 0;
    QMutex meldungSperre_;
    QString letzteMeldung_;
    QList<QPair<int, QStringList>> detailErgebnis_;
};

// The host rewrite of the details' address row: the two settings (section data, keys dsphostvon
// and dsphostnach), both empty by default.
QString DspAdresseUmschreiben(const QString& url);
