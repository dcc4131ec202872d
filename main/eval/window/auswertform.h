// TAuswertform, "Auswertung": the evaluation window of the open survey. The user picks a feature
// (a question) as feature A and optionally a second one as feature B; the window counts them with
// the counting form and shows the results on its notebook pages: frequency tables and statistics
// (page 0), groups and classes (1), the cross table (3), filters (4), couplings (8). The chart,
// print and documentation pages (5, 6, 9) are filled by the chart part of the evaluation through
// the hooks below; pages 2, 7, 10 and 11 exist by name only.
//
// The window counts only through the counting form and the answer columns it holds; every grid is
// a table model painted by the window's delegates. Changed filter marks are written in the
// background; the window waits for that write before it closes.
#pragma once
#include "common/counting/filterengine.h"
#include "common/counting/tmm.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolButton;
class TGridModel;
class TRotatePanel;
class TTabSetX;
class TZaehlForm;
class TZeilenModell;
struct TKoppelZeile;

class TAuswertform : public QDialog {
    Q_OBJECT
public:
    // Page numbers of Notebook1.
    enum Seite {
        SeiteMerkmal = 0,
        SeiteGruppen = 1,
        SeiteSkalen = 2,
        SeiteKreuz = 3,
        SeiteFilter = 4,
        SeiteGrafik = 5,
        SeiteDruck = 6,
        SeiteKlassenbildung = 7,
        SeiteKopplung = 8,
        SeiteDoku = 9,
        SeiteReferenz = 10,
        SeiteTextlisten = 11,
    };
    // Window messages of the evaluation, as Qt event types keeping their numbers.
    static constexpr int NachrichtVorbereitet = 1847; // posted after preparation: "sofort" on
    static constexpr int NachrichtLangerDruck = 1169; // a long press on a feature edit
    static constexpr int NachrichtZeigeDich = 2295;   // to the host when the window ends

    explicit TAuswertform(QWidget* parent = nullptr);
    ~TAuswertform() override;

    // --- preparation and placement ---
    // Prepares the window for the open survey of the survey module (TableForm).
    void InitAuswertung();
    // The evaluation level (1..5; a negative level counts as its absolute value); the pages shown
    // follow it when the window is shown.
    void SetStufe(int stufe) {
        stufe_ = stufe;
        stufeGesetzt_ = true;
    }
    // The level set, else the shared setting "level".
    int Stufe() const;
    // The page digits of a level ("0", "01", "013", "0134859", "01345"; empty for other levels).
    static QString StufenSeiten(int stufe);
    // Receives message 2295 when the window closes.
    void SetHostHandle(QObject* host) { host_ = host; }
    // Tabs by the level (FormShow).
    void TabsNachStufe();
    // Reports the result code of loading saved evaluations (1001 to 1003).
    void AuswertFehler(int code);
    // Host-steered mode: the end button closes without asking.
    void SetSteuermodus(bool an) { steuermodus_ = an; }

    // --- features ---
    void MerkmalWaehlen(QSpinBox* spinEd, bool erzwingen);
    void MerkmalAusListe(int merkmal);
    void MerkmalNachNummer(int merkmal, int nummer);
    void SetZweiMerkmale(bool an);
    bool ZweiMerkmale() const { return zweiMerkmale_; }
    TMM* MerkmalA() const { return mmA_.get(); }
    TMM* MerkmalB() const { return mmB_.get(); }

    // --- options and counting ---
    void SetProzentual(bool an);
    void SetBeschriften(bool an);
    void SetOhneAntwort(bool an);
    // Sort state: 0 unsorted, 1 ascending, -1 descending.
    void SetSortierung(int zustand);
    int Sortierung() const { return sortierung_; }
    void CountBtnClick();
    // The counting run; `mitFilter` applies the filters first; `mm` is feature A's or B's settings.
    bool Auszaehlen(bool mitFilter, TMM* mm);
    void ZaehlungVerwerfen(bool ausgezaehlt);
    bool IstAusgezaehlt() const;
    bool NeuZaehlen() const { return neuZaehlen_; }
    // Adds the chart and documentation tabs when page 5 has none yet.
    void DiagrammSeitenErgaenzen();

    // --- tables (feature page) ---
    void TabelleFuellen(TMM* mm, TGridModel* grid);
    void FreieAntwortenZeigen(TZeilenModell* grid, int frageNr);
    void SonstigeZeigen(bool an);
    // The raw values of a feature from the held columns (the chart's value lists): one entry per
    // counted record; a scale value shifted by the scale start; without an answer NaN, and only
    // with "ohne Antwort". With `mitFilter` the filters are applied first.
    std::vector<double> WerteHolen(bool mitFilter, TMM* mm);
    // The pairs of values of A and B of every counted record where both have an answer.
    std::vector<std::pair<double, double>> WertePaareHolen(bool mitFilter, TMM* a, TMM* b);
    // The chart's foot line from the N line and the filter descriptions.
    QString FilterZeile() const;
    QStringList ChartFussListe() const { return fussListe_; }
    // The chart labels of a feature (column 1 of its frequency table below the heading).
    QStringList Beschriftungen(int merkmal) const { return beschriftungen_[merkmal == 2 ? 1 : 0]; }
    void SpeedButton2Click(int merkmal);

    // --- groups and classes (page 1) ---
    void ChangeGruppenGrid(int merkmal, int frageNr);
    void KlassenAendern(int merkmal);
    void KlassenGridFuellen(int merkmal);
    void KlassenSpeichern(int merkmal);
    void GruppenUebernehmen();
    void GruppenAnwenden(int merkmal, int frageNr);
    void GruppierenSetzen(int merkmal);
    void GruppenCbxClick(int merkmal);
    // A mouse-up on body row `row` of the new-groups grid (column 1 or 2).
    void NeuGruppenGridMouseUp(int merkmal, int row);
    void LetzteGruppierungUebernehmen(int merkmal);

    // --- cross table and couplings (pages 3, 8) ---
    void KreuzAuszaehlen();
    void KreuztabelleFuellen();
    void KoppelGridInit();
    void KopplungAuszaehlen();
    // Row r (1..10) of the coupling list: its name, its question numbers joined by ";".
    void KopplungSetzen(int row, const QString& name, const QString& liste);
    // Makes row r the current coupling and counts it.
    void KopplungWaehlen(int row);
    QString KoppelListe() const { return koppelListe_; }

    // --- filters (page 4) ---
    // A mouse-up in the filter grid, at column `col` of row `row` (a question); `doppel` after a
    // double-click.
    void FilterGridMouseUp(int col, int row, bool doppel);
    bool FilterDialogZeigen(int frageNr, const QPoint& pos);
    void FilterTypDialogZeigen(int frageNr, const QPoint& pos);
    void FilterEraseBtnClick();
    // After a change of the question records' filters: writes the filter list file, applies the
    // filters and counts again.
    void FilterGeaendert() { filterSchreibenUndAnwenden(); }
    void UndBtnClick();
    int GetFilterLogik() const;
    // The earliest and the latest of the dates among the answers (year-month-day, separated by
    // line breaks or ";"), as "dd.MM.yyyy - dd.MM.yyyy"; empty when there is none.
    static QString DatumsBereich(const QString& antworten);
    void SetFilterLogik(int logik);
    TFilterState& FilterZustand() { return filterState_; }
    // True while changed filter marks are being written.
    bool MarkenSchreibenLaeuft() const;
    // Waits for the background marks write; a failed write is reported and the count redone.
    void MarkenWarten();

    // --- handlers of the options ---
    void ProzentChkClick(bool an);
    void SpaltenProzentBtnClick();
    void soCountClick(bool an);
    void merkmal2BtnClick();
    void MM1SpinEdDblClick();
    void fertigBtnClick();
    void StatistikBtnClick();
    // This program lost the focus to another: the survey's tables close (written marks first); the
    // held columns stay. Back in focus, or before any work on the tables, they open again.
    void FormDeactivate();
    void FormActivate();

    // --- chart labels ---
    // The chart label file of the survey (questions file name with the extension .qau), one line
    // per feature pair whose chart texts the user changed; read when the window is prepared.
    QStringList ChartBeschriftungen;
    QString ChartBeschriftungsDatei() const;
    // Decimals of the chart's value labels (per-user setting marksdecimals).
    int MarkenStellen = 1;

    // --- hooks of the chart part ---
    // Whether the current features can be charted (a free feature cannot); sets the no-chart state.
    void GrafikButtonsAnpassen();
    bool KeineGrafik() const { return keineGrafik_; }
    // Draws the chart of the current kind (the chart part installs the drawing).
    std::function<void()> GrafikZeichnen;
    // Runs after every page change with the new page number.
    std::function<void(int)> GrafikAktionenFreigeben;

    // --- controls (the form's names) ---
    TTabSetX* TabSet1;
    QStackedWidget* Notebook1;
    // feature A / B
    QSpinBox* MM1SpinEd;
    QSpinBox* MM2SpinEd;
    QLineEdit* MM1NumEd;
    QLineEdit* MM2NumEd;
    QLineEdit* mm1Ed;
    QLineEdit* mm2Ed;
    QListWidget* FragenLbx;
    QPushButton* merkmal2Btn;
    QPushButton* fertigBtn;
    QPushButton* CountBtn;
    QCheckBox* soCount;
    // feature page
    QCheckBox* ProzentChk;
    QCheckBox* GWCheck;
    QCheckBox* mitLeerChk;
    QCheckBox* AlleWerteChk;
    QCheckBox* OhneNummerierungChk;
    QPushButton* StatistikBtn;
    QPushButton* SonstigeBtn;
    QToolButton* SortierBtn;
    QAction* nichtsortieren1;
    QAction* aufsteigend1;
    QAction* absteigend1;
    QAction* Merkmaletauschen1;
    QAction* Gruppiereneinaus1;
    QAction* LetzteGruppierunguebernehmen1;
    QMenu* TabellenMenue;
    QFrame* mm1TablePnl;
    QFrame* mm2TablePnl;
    QLabel* mmATextPnl;
    QLabel* mmBTextPnl;
    QTableView* AustabelleA;
    QTableView* AustabelleB;
    TGridModel* TabelleA;
    TGridModel* TabelleB;
    QFrame* StatistikPnlA;
    QFrame* StatistikPnlB;
    QLabel *MittelWertLblA, *AbweichungsLblA, *StandardabwLblA, *MedianLblA, *Q1LblA, *Q3LblA, *q10lblA, *q90lblA;
    QLabel *MittelWertLblB, *AbweichungsLblB, *StandardabwLblB, *MedianLblB, *Q1LblB, *Q3LblB, *q10lblB, *q90lblB;
    QLabel *q10CapA, *q90CapA, *q10CapB, *q90CapB;
    QFrame* FreiAntPnlA;
    QFrame* FreiAntPnlB;
    QTableView* FreiGrid1;
    QTableView* FreiGrid2;
    TZeilenModell* FreiTexteA;
    TZeilenModell* FreiTexteB;
    QLabel* SonstigeLbl;
    // groups and classes
    QFrame* GruppenAPnl;
    QFrame* GruppenBPnl;
    QFrame* KlassenAPnl;
    QFrame* KlassenBPnl;
    QLabel *GruppenNamePnlA, *GruppennamePnlB, *KlassenNamePnlA, *KlassenNamePnlB;
    QTableView *ItemsGridA, *ItemsGridB, *neuGruppenGridA, *NeuGruppenGridB;
    TGridModel *ItemsA, *ItemsB, *NeuGruppenA, *NeuGruppenB;
    QCheckBox *GruppenCbxA, *GruppenCbxB;
    QPushButton *GruppeUebernehmABtn, *GruppeUebernehmBBtn;
    QSpinBox *KlassenSpinEdA, *KlassenSpinEdB;
    QCheckBox *KlassenChkA, *KlassenChkB;
    QFrame *GrenzAPnl, *GrenzBPnl;
    QLineEdit *GrenzAEd, *GrenzBEd;
    QTableView *KlassenGridA, *KlassenGridB;
    TGridModel *KlassenA, *KlassenB;
    // cross table
    QCheckBox* KreuzProzentChk;
    QCheckBox* istStichprobeCbx;
    QRadioButton* ZeilenProzentBtn;
    QRadioButton* SpaltenProzentBtn;
    QRadioButton* GesamtprozentBtn;
    QPushButton* KreuzBtn;
    QCheckBox* soKreuzCount;
    QLabel* Spaltenpanel;
    TRotatePanel* ZeilenPanel;
    QTableView* KreuzGrid;
    TGridModel* Kreuz;
    // filter page
    QTableView* FilterGrid;
    TGridModel* FilterModell;
    QRadioButton* UndBtn;
    QRadioButton* OderBtn;
    QRadioButton* xoderBtn;
    QPushButton* FilterEraseBtn;
    QLabel* FilterStatusLbl;
    // coupling page
    QTableView* KoppelGrid;
    TGridModel* KoppelListeModell;
    QTableView* KoppelDatenGrid;
    TGridModel* KoppelDaten;
    QFrame* Kopplungspnl;
    QPushButton* PolProfBtn;
    QTimer* Timer1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    // building
    void FormCreate();
    QWidget* merkmalLeisteBauen();
    QWidget* seiteMerkmalBauen();
    QWidget* seiteGruppenBauen();
    QWidget* seiteKreuzBauen();
    QWidget* seiteFilterBauen();
    QWidget* seiteKopplungBauen();
    QWidget* leereSeite(const QString& text);
    // A page with a bar of options; `l` lays out the page, `bl` the bar (added by the caller).
    QWidget* seiteMitLeiste(class QVBoxLayout*& l, QFrame*& bar, class QHBoxLayout*& bl);
    QFrame* tabellenPanelBauen(int merkmal);
    // A panel of feature A or B headed by its name (`name`); `l` lays it out.
    QFrame* merkmalPanel(int merkmal, class QVBoxLayout*& l, QLabel*& name);
    QFrame* gruppenPanelBauen(int merkmal);
    QFrame* klassenPanelBauen(int merkmal);
    void farbenSetzen();
    void FormShow();
    void platzieren();
    // pages
    void TabSet1Change(int altSeite, int neuSeite);
    void TabSet1Click(int index);
    int aktuelleSeite() const;
    void seiteZeigen(int seite);
    void HilfeKontextSetzen();
    // features
    void spinEdChanged(int merkmal);
    void merkmalEdAendern(int merkmal);
    void fragenListeOeffnen(int merkmal);
    void fragenListeParken();
    void fragenListeGewaehlt();
    void merkmalSchaltflaechen();
    void freiSeiteZeigen(int merkmal, bool auswertbar);
    // counting
    void zaehlOptionenSetzen();
    void statistikZeigen(int merkmal);
    void DatenFreigeben();
    void ensureTabellen();
    // Feature A counted again at once when "sofort" is on (after a change that affects the result).
    void neuZaehlen();
    void markenStatus();
    QTimer* markenTimer_ = nullptr;
    QStringList klassenGridSpalte(int merkmal) const;
    // groups
    TGridModel* itemsModell(int merkmal) const { return merkmal == 2 ? ItemsB : ItemsA; }
    TGridModel* neuGruppenModell(int merkmal) const { return merkmal == 2 ? NeuGruppenB : NeuGruppenA; }
    TGridModel* klassenModell(int merkmal) const { return merkmal == 2 ? KlassenB : KlassenA; }
    QCheckBox* gruppenCbx(int merkmal) const { return merkmal == 2 ? GruppenCbxB : GruppenCbxA; }
    QSpinBox* merkmalSpin(int merkmal) const { return merkmal == 2 ? MM2SpinEd : MM1SpinEd; }
    TMM* mm(int merkmal) const { return merkmal == 2 ? mmB_.get() : mmA_.get(); }
    TFrage* frage(int nr) const;
    int frageAnzahl() const;
    void gruppenZeilenSchreiben(int merkmal, const QList<struct TGruppenZeile>& zeilen);
    QList<struct TGruppenZeile> gruppenZeilenLesen(int merkmal) const;
    void gruppenTextSpeichern(int frageNr, const QString& zustand);
    // filters
    void filterGridFuellen();
    bool filterAnwenden();
    void filterSchreibenUndAnwenden();
    // couplings
    void koppelGridKlick(int col, int row, bool doppel);

    std::unique_ptr<TMM> mmA_, mmB_;
    bool zweiMerkmale_ = false;
    bool prozent_ = false;
    bool beschriften_ = true;
    bool ohneAntwort_ = false;
    int sortierung_ = 0;
    int freiSeite_ = 1;
    bool neuZaehlen_ = false;
    bool beschriftungsQuelle_ = true;
    bool keineGrafik_ = false;
    bool gruppenEditiert_[2] = {false, false};
    QString merkmalName_[2];
    QStringList beschriftungen_[2];
    QStringList fussListe_;
    QPointer<QObject> host_;
    bool schliessen_ = false;
    bool schliessenBestaetigt_ = false;
    int koppelVorherA_ = 0;
    bool steuermodus_ = false;
    bool vorbereitet_ = false;
    bool doppelKlick_ = false;
    int doppelKlickZeile_ = -1;
    int doppelKlickSpalte_ = -1;
    bool koppelLauf_ = false; // the coupling run or a swap changes features: no count per step
    int stufe_ = 0;
    bool stufeGesetzt_ = false;
    int letzteSeite_ = 0;
    int fragenListeFuer_ = 0;
    bool tabellenGeschlossen_ = false;
    // couplings
    QString koppelListe_;
    bool koppelGrafik_ = false;
    bool gruppenKopplung_ = false;
    QList<TKoppelZeile>* koppelZeilen_ = nullptr;
    // filters
    TFilterState filterState_;
    TFilterGrid filterGridDaten_;
    QString freieAntworten_; // the answers of the free question whose filter is edited
    std::unique_ptr<TZaehlForm> eigeneZaehlForm_;
    TZaehlForm* zaehl_ = nullptr;
};
