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
#include "main/eval/charts/resultgrid.h"
#include "main/eval/core/auswertzeile.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QImage;
class QSize;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPagedPaintDevice;
class QPrinter;
class TColorPanel;
class TOrvPanel;
class TOvTChart;
class TResultGrid;
class TSlider;
class TFrage;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QMouseEvent;
class QPainter;
struct TChartText;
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
class TZrShape;
class TzrTeeExportForm;
class TZrSizingHandles;
class TZeilenModell;
class TDokuSeite;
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
    // Host-steered mode (presentation programs): keys and the chart menu step through the saved
    // evaluations, the window refuses to close and tells its host instead: 2296 with the index of
    // the current name (-1 none) to the host, or 2297 to the host control when one is set; steps
    // go to the host control as 2298 (wParam 1 next, -1 previous). Removes the documentation tab.
    void SetSteuermodus(bool an);
    bool Steuermodus() const { return steuermodus_; }
    static constexpr int NachrichtSchliessWunsch = 2296;
    static constexpr int NachrichtSchliessen = 2297;
    static constexpr int NachrichtSchritt = 2298;
    void SetHostControl(QObject* control) { hostControl_ = control; }
    // Timer2: switches steered mode on at its first tick, a second after the start.
    void SteuerTimerStarten();
    void NaechsteAuswertung();
    void VorhergehendeAuswertung();
    // The host ends steered mode and closes the window without asking.
    void SteuerungBeenden();
    // The line of the loaded list whose name is `name`; empty when none.
    QString AuswertZeileHolen(const QString& name) const;
    // Reads the list file again and refills the name box.
    void AuswertListeNeuLaden() { AuswertNamenLaden(); }
    // The chart rendered alone at the size (fonts scaled to width / 800), and as a picture file.
    QImage GrafikAlsBild(const QSize& groesse);
    bool GrafikAlsDatei(const QString& pfad, const QSize& groesse, QString* fehler = nullptr);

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
    // Makes row r the current coupling: its filter (column 4) applied, its letter and name shown,
    // its questions counted with their means.
    void KopplungWaehlen(int row);
    // A mouse release on cell (col, row) of the coupling list: rows 1 to 9 choose a coupling; the
    // name of an unnamed one or the questions open the coupling dialog, "gruppieren" toggles.
    void KoppelGridMouseUp(int col, int row);
    QString KoppelListe() const { return koppelListe_; }
    // The filter settings of every question with a filter, one line each (as the filter list
    // file holds them), and those lines put in place of the current filters and applied.
    QString FilterEinstellungenText() const;
    void FilterEinstellungenSetzen(const QString& text);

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
    // Filter passes run over the answer records since the window was made.
    qint64 FilterLaeufe = 0;
    // True while changed filter marks are being written.
    bool MarkenSchreibenLaeuft() const;
    // A shown feature is a free question (A, or B when two features are shown): nothing to chart.
    bool FreiesMerkmal() const;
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

    // --- chart page (page 5) ---
    // The chart kinds of the kind buttons (their "tag").
    enum GrafikArt {
        ArtSaeulen = 1, ArtBalken = 2, ArtPunkte = 3, ArtLinie = 4, ArtFlaeche = 5, ArtKreis = 6, ArtTabelle = 7,
        ArtKoppelProfil = 8, ArtProfil = 9, ArtBalkenMw = 10, ArtSaeulenMw = 12, ArtTabelleMw = 13, ArtBoxplot = 15,
        ArtSaeulenLinie = 18, ArtStreu = 19, ArtKoppelLinie = 20,
    };
    // The kind button pressed last (its tag is the kind on show); PolProfBtn in coupling profile mode.
    QAbstractButton* AktuellerGrafikKnopf() const { return aktuellerKnopf_; }
    int AktuelleArt() const;
    // A kind button was pressed.
    void GrafikBtnClick(QAbstractButton* knopf);
    // Draws the chart of that kind (after every change that affects the chart).
    void GrafikZeichnen(int art);
    void GrafikZeichnen() { GrafikZeichnen(AktuelleArt()); }
    // Which kind and option buttons are shown and enabled for the features and the kind; enters or
    // leaves the no-chart state (a free feature cannot be charted).
    void GrafikButtonsAnpassen(int art);
    void GrafikButtonsAnpassen() { GrafikButtonsAnpassen(AktuelleArt()); }
    bool KeineGrafik() const { return keineGrafik_; }
    // The save, print and four-charts buttons work only on the chart page.
    void GrafikAktionenFreigeben(int seite);
    // The preparation every chart shares: legend, walls, counting when needed, the data grid, the
    // foot, the axis labels.
    void GrafikVorbereiten(int art);
    // Fills the chart data grid from a table of the window: mode 0 a frequency or cross table,
    // mode 1 the coupling data grid.
    void GrafikTabelleFuellen(const TGridModel& quelle, int modus);
    // Title, subtitle and axis captions, from a saved line just applied or the chart label file.
    void GrafikTitelSetzen(const QString& titel, const QString& untertitel);
    void HaeufigkeitsGrafik(int art);
    void StatistikGrafik(int art);
    void MittelwertGrafik(int art);
    void KoppelProfilGrafik();
    // Value-axis bounds of a scale or number feature (`typ` the question's letter; a number offered
    // as a list is a number).
    void WerteAchseSetzen(const TFrage* f, QChar typ);
    void LegendeZeigen(bool an);
    void AchsentitelZeigen(bool an);
    void AchsenbeschriftungZeigen(bool an);
    // Places the shown legend: freely at (x, y) pixels, else on a side chosen from the percentages;
    // a horizontal percentage above 100 hides it.
    void LegendePlatzieren(int x, int y, int xProzent, int yProzent);
    // The four tiles in a 2 x 2 grid over the chart panel (only in the four-charts view).
    void KachelnAnordnen();
    bool VierGrafiken = false;
    // The chart's scale factor from its width (width / 800); the bubbles' own scale back to 1.
    void DiagrammSkalieren();
    // Refreshes the print preview while the print page is on show.
    void VorschauAktualisieren();
    // The colour file ovwin.upa of the program folder: chart and wall colours and the palette.
    void PaletteLaden();
    // The coupling page's profile button: the mean profile of the chosen coupling.
    void PolProfBtnClick();
    // Option buttons.
    void dreiDbtnClick();
    void tiefBtnClick();
    void StackedbtnClick();
    void HistoBtnClick();
    void schraffiertBtnMouseUp();
    void LeerBtnMouseUp();
    void GrauBtnMouseUp();
    // The colour button: a short press switches the colour strip (fill mode 4), a press held for
    // 600 ms opens the colour options (message 1168).
    void FarbBtnMouseDown();
    void FarbBtnMouseUp();
    void FarbOptionenZeigen();
    // The chart data grid of the last drawing (and its transposed copy for table charts).
    const TResultGrid& GrafikGrid() const { return grafikGrid_; }
    TOvTChart* AktiverChart() const { return aktiverChart_; }
    void SetAktiverChart(TOvTChart* c) { aktiverChart_ = c ? c : Chart1; }
    // Coupling chart and coupling profile mode.
    bool KoppelGrafik() const { return koppelGrafik_; }
    bool KoppelProfil() const { return koppelProfil_; }
    void SetKoppelListe(const QString& liste) { koppelListe_ = liste; }

    // Display options the chart drawing reads (menus and saved evaluations set them).
    bool LegendeAn = true;
    bool LegendeFreiAn = false;
    bool LegendeTransparentAn = false;
    bool AchsentitelAn = false;
    bool AchsenbeschriftungAn = true;
    bool RasterAus = false, RahmenAus = false, XAchseAus = false, YAchseAus = false, WerteSkalaAus = false;
    bool WerteAn = false; // values written on the chart
    // The remembered captions of the bottom (category) and the left (value) axis.
    QString UntenTitel, LinksTitel;
    // The legend's remembered place in percent of the chart's width and height.
    int LegendeXProzent = 100, LegendeYProzent = 30;
    // The subtitle kept by the window; "------" while none was chosen.
    QString Untertiteltext = QStringLiteral("------");
    // The saved-evaluation line applied last (the chart texts come from it until the user chooses
    // a feature).
    QString AktuelleZeile;

    // --- print page (page 6) ---
    // Orientation 0 portrait, 1 landscape; the chart's print margins (per cent) and the page margins
    // of the layout (0.1 mm) on top of the base margins (200 each).
    int DruckOrientierung = 1;
    QMargins DruckRaender{5, 5, 5, 5}; // the chart's print margins in per cent
    QMargins SeitenRaender{0, 0, 0, 0}; // the layout's page margins in 0.1 mm
    int BasisRand = 200;
    int Heftrand = 0;
    bool KommentarGezeigt = false;
    void QuerBtnClick();
    void hochBtnClick();
    void hochObenBtnClick();
    void hochuntenBtnClick();
    // Applies orientation and margins to the printer page values and refreshes the preview; a
    // negative value keeps the page margin of that side.
    void DruckVorschauSetzen(int links, int oben, int rechts, int unten);
    void KommentarChkClick();
    void AlignChkClick();
    void BitBtn1Click();
    void TypPnlDblClick();
    // Draws the page of the chart (or of the charts of the four tiles) with the comment below it.
    // False when the page could not be drawn.
    bool DruckSeiteZeichnen(QPagedPaintDevice* drucker, const QList<TOvTChart*>& charts);
    // Prints the chart through the print preview "Druckvorschau" (without a printer into a PDF
    // file the user names).
    void PrintBtnClick();
    // Prints straight into a PDF file (the print page's layout); false with the reason.
    bool DruckInPdf(const QString& datei, const QList<TOvTChart*>& charts, QString* fehler = nullptr);
    // Message 1170: the print job is aborted.
    void DruckAbgebrochen();
    static constexpr int NachrichtFarbOptionen = 1168;
    static constexpr int NachrichtDruckAbgebrochen = 1170;

    // --- saved evaluations ---
    // The window's state as a saved-evaluation line named `name`.
    QString AuswertungZuText(const QString& name);
    // Applies a line to the window and draws its chart. A line that cannot be read changes nothing
    // and is reported (false).
    bool AuswertungAusText(const QString& zeile);
    // The line's fields as the window would apply them, read in full; false with the reason.
    bool AuswertungLesen(const QString& zeile, TAuswertZeile& z, QString* fehler) const;
    // The list file of the survey (the questions file with the extension .qal).
    QString GetAuswertListeName() const;
    // Writes the window's lines under the current header into the list file and the survey's
    // memo; refills the name box. False when the file cannot be written (reported).
    bool AuswertListeSpeichern(const QString& datei);
    // Starts an empty list (header only) in file and memo.
    void AuswertListeLeeren(const QString& datei);
    // Loads the list and applies the line of that name: 0, or 1001 no list, 1002 version not
    // accepted, 1003 the list does not fit the survey (kept as a dated copy, an empty list begun).
    int AuswertungLaden(const QString& datei, const QString& name);
    void AuswertungNrLaden(int nummer);
    // The names of the list file into the name box (and the list into the window).
    void AuswertNamenLaden();
    void SetAuswertNr(int nummer);
    int AuswertNr() const { return auswertNr_; }
    void AuswertungenComboChange();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    // The lines of the list in memory (entry 0 the header once loaded or saved).
    QStringList AuswertListe;
    // The version tag of the list header read last.
    QString AuswertVersion = QString::fromLatin1(kAuswertVersion);
    // Where an unfitting list was kept (message of 1003).
    QString AufbewahrteListe;
    // The save dialogs. `art` 1 the dialog "Auswertung speichern oder exportieren" (direct: only
    // the chart copied to the clipboard, nothing shown), 2 the chart as "temp.jpg" in the data
    // folder; a free-text feature saves its answers as a text instead.
    void GrafikSichern(bool direkt, int art);
    void AuswertungSpeichernDialog(bool direkt);
    // The name the save dialog proposes: the short text of B's question (two features) or A's,
    // else its question text without marks.
    QString NamensVorschlag() const;
    // The chart as a JPEG picture of 1024 x 768 "temp.jpg" in the data folder, no dialog shown;
    // the message says where it was written; false when it could not be written (reported).
    bool GrafikBildSichern();
    // "Auswertungen bearbeiten": rename, delete and reorder the saved evaluations, then open one.
    void AuswertungenBearbeiten();
    // The chart's background picture: a file of the survey's folder (empty: none).
    void HintergrundSetzen(const QString& name);
    bool HintergrundBildAn = false;
    QString HintergrundBildName;
    // The user changed the chart's titles since the last saved line was applied.
    bool UserTitelBearbeitet = false;
    // The export dialog's remembered choices for the run.
    int ExportGroesse = 0, ExportBildFormat = 0, ExportTextFormat = 0;

    // --- chart style ---
    struct TFontStil {
        QString name = QStringLiteral("Arial");
        bool nameGilt = true;
        int prozent = 100;
        bool prozentGilt = false;
    };
    struct TFarbStil {
        QString farbe = QStringLiteral("-");
        bool gilt = false;
    };
    // title, subtitle, foot, left, bottom, legend, titlex, titley, commentA, commentB
    std::array<TFontStil, 10> FontStile;
    // background, backwall, legend, commentA, commentB, leftwall, bottomwall, values (the palette,
    // 16 colours joined by ";")
    std::array<TFarbStil, 8> FarbStile;
    static const QStringList& FontStilSchluessel();
    static const QStringList& FarbStilSchluessel();
    // The survey's style file (<survey>.cfg) and the user's default style file (orvanto4.cfg in the
    // configuration folder; for reading, the program folder's when there is none).
    QString StilDatei() const;
    QString StandardStilDatei(bool schreiben) const;
    void StilVorgaben();
    void StilErfassen();
    // Applies every record; one without a colour leaves the chart's colour.
    void StilAnwenden();
    bool StilSpeichern();
    // Reads the records of a style file; false (nothing changed) when there is none.
    bool StilLaden(const QString& datei);
    void StandardStilLaden();
    // "Stil speichern": take, write, and make it the default (only the style sections of the
    // default file change).
    bool Stilspeichern1Click();
    // "Stil vereinheitlichen": choose the parts, take, write, rewrite every saved evaluation.
    bool StilVereinheitlichen();
    void StilAuswahlSetzen(const QString& namen, const QString& groessen, const QString& farben);
    // One saved line with the applying parts of the style in its fields.
    QString AuswertungStilAnpassen(const QString& zeile);
    bool AuswertListeAktualisieren();

    // --- the chart under the mouse; its editors ---
    // The chart element the font panel edits (0 none, 1 legend, 2 axis, 3 series, 4 title, 5 foot,
    // 6 plot area, 7 marks, 8 subtitle, 9 and 10 the bubbles).
    void ElementWaehlen(int code);
    int GewaehltesElement() const { return element_; }
    // The axis the element "axis" means (the left one or the bottom one) and its part (1 title, 2
    // labels).
    void AchseWaehlen(bool links, int teil);
    void Chart1MouseDown(TOvTChart* chart, QMouseEvent* e, bool doppel);
    void Chart1MouseMove(TOvTChart* chart, QMouseEvent* e);
    void Chart1MouseUp(TOvTChart* chart, QMouseEvent* e);
    // The legend's top-left corner dragged to (x, y) chart pixels: a side from the percentages,
    // beyond the right edge hidden (in free mode placed there).
    void LegendeVerschieben(int x, int y);
    void LegendeAusblenden(int xProzent, int y);
    bool LegendeBewegt() const { return legendeBewegt_; }
    // The value axis stretched from a drag to (x, y): the shown question's scale changes.
    void SkalaZiehen(int x, int y);
    void TitelBearbeiten();
    void UntertitelBearbeiten();
    void FussnoteBearbeiten();
    // "Achsenskala einstellen" for the shown question; only changed values are stored.
    void SkalaBearbeiten();
    // One field of the feature pair's line of the chart label file (1 title, 2 category title, 3
    // value title), written through the file's reversible text mapping and stored into the survey.
    void UeberschriftMerken(int art, const QString& text);

    // --- the chart's pop-up menu, its commands and view switches ---
    // Sets the items' ticks, captions and enabled states from the window's state, as the menu opens.
    void AuswertPopupPopup();
    void NaechstesMerkmal1Click();
    void VorangehendesMerkmal1Click();
    void N1MerkmalwaehlenClick();
    void N2MerkmalwaehlenClick();
    void Merkmaletauschen1Click();
    void nur1Merkmal1Click();
    void prozentualabsolut1Click();
    void ohneAntwort1Click();
    // "Werte sortieren" of the chart menu: 0, 1 or -1, then a redraw.
    void SortierungWaehlen(int zustand);
    void Legendezeigen1Click();
    void N_einblenden1Click();
    void Achsenbeschriftungeinblenden1Click();
    void Wertezeigen1Click();
    // The background picture: a picture file chosen by the user is copied into the survey's folder
    // (never over a file of the survey, asking before replacing another) and drawn in the frame.
    void Hintergrundbild1Click();
    void Grafikspeichern1Click();
    void Grafikkopieren1Click();
    void Grafikdrucken1Click();
    void SonstigeSetzen(bool gedrueckt);
    void WerteCbxClick();
    void MM1SpinEdClick();
    // A double click on a feature's name panel: the question list of feature A (merkmal 1) or B.
    void Panel100DblClick(int merkmal);
    void Titel1Click();
    void Untertitel1Click();
    void LegendeFreiClick();
    void LegendeTransparent1Click();
    void Rahmen1Click();
    void Linienraster1Click();
    void XAchse1Click();
    void YAchse1Click();
    void WerteSkala1Click();
    // The cross table's double click and its "tauschen" button: features A and B change places;
    // without "sofort" the cross table is counted here.
    void KreuzTauschen();
    QPushButton* TauschenBtn = nullptr;
    // The lower bound of a first class as typed: leading "." and blanks dropped, empty is 0.
    static double KlassenGrenzeLesen(const QString& text);
    // The window's keys: Alt+Cancel 3D on/off, Alt+K area chart, Alt+T (kind 11, which has no
    // series: the chart stays as it is). True when the key was taken.
    bool FormKeyDown(int taste, Qt::KeyboardModifiers modifikatoren);
    // The axis-title dialog of the left (links) or bottom axis.
    void AchsenTitelBearbeiten(bool links);
    QMenu* AuswertPopup = nullptr;
    QAction *NaechstesMerkmal1 = nullptr, *VorangehendesMerkmal1 = nullptr, *N1Merkmalwaehlen = nullptr,
            *N2Merkmalwaehlen = nullptr, *nur1Merkmal1 = nullptr, *prozentualabsolut1 = nullptr,
            *ohneAntwort1 = nullptr, *GrafikNichtSortieren = nullptr, *GrafikAufsteigend = nullptr,
            *GrafikAbsteigend = nullptr, *Legendezeigen1 = nullptr, *LegendeFrei = nullptr,
            *LegendeTransparent1 = nullptr, *Titel1 = nullptr, *Untertitel1 = nullptr, *N_einblenden1 = nullptr,
            *Achsenbeschriftungeinblenden1 = nullptr, *Rahmen1 = nullptr, *Linienraster1 = nullptr,
            *XAchse1 = nullptr, *YAchse1 = nullptr, *WerteSkala1 = nullptr, *Wertezeigen1 = nullptr,
            *Hintergrundbild1 = nullptr, *speichern1 = nullptr, *ffnen1 = nullptr, *Stilspeichern1 = nullptr,
            *Stilvereinheitlichen1 = nullptr, *NeuesFenster1 = nullptr, *Grafikspeichern1 = nullptr,
            *Grafikkopieren1 = nullptr, *Grafikdrucken1 = nullptr;

    // --- the font panel above the chart and the comment bubbles ---
    // Shows the selected element's caption, font and size on the font panel.
    void ElementAnzeigen();
    void Fontbox1Change();
    void Slider2ValueChange(int wert);
    // The comment buttons (tag 1 bubble A, tag 2 bubble B): show or hide the bubble.
    void KommentarbtnClick(int tag);
    // Makes a bubble the current one and puts the sizing handles on it.
    void KommentarWaehlen(TZrShape* kommentar);
    TZrShape* AktuellerKommentar() const { return kommentar_; }
    // The sizing handles of the chart (nullptr until a bubble was chosen).
    TZrSizingHandles* Griffe() const { return griffe_; }
    void BubblePopupPopup();
    // An outline of the bubble menu (tags 1 to 26).
    void BubblePopupClick(int tag);
    void SchattenClick();
    void TextClick();
    // "linksbündig" (1), "zentriert" (2), "rechtsbündig" (3).
    void ausrichtung_linksClick(int tag);
    QLabel* fontlabel = nullptr;
    QComboBox* Fontbox1 = nullptr;
    TSlider* Slider2 = nullptr;
    QLabel* ProzentPnl = nullptr;
    QToolButton* Kommentarbtn = nullptr;
    QToolButton* KommentarABtn = nullptr;
    QMenu* BubblePopup = nullptr;
    QAction *Schatten1 = nullptr, *Text1 = nullptr;
    std::array<QAction*, 3> Ausrichtungen{{nullptr, nullptr, nullptr}};
    std::array<QAction*, 26> Formen{};
    // --- editors of the chart's texts and sizes ---
    // kind 1 the legend texts, kind 3 the category labels of one feature.
    void LegendentexteBearbeiten(int art);
    // The category labels of a cross chart: axis 1 bottom, 2 left.
    void AchsentexteBearbeiten(int achse);
    void SchriftgroessenAnpassen();
    void TabellenSchriftenBearbeiten();
    // "Texte bearbeiten" for the count table of feature 1 (A) or 2 (B).
    void AusTabelleADblClick(int merkmal);
    // The letter a release in the axis areas left (L, H, U, Q; 0 for none).
    QChar AchsenBuchstabe() const { return achsenBuchstabe_; }

    // --- colours dropped on the chart, statistics overlays, printing four charts ---
    // A press on the colour strip: a left press on a colour starts dragging it; the last cell, or
    // the right button, loads a palette file into the strip.
    void FarbPnlMouseDown(QMouseEvent* e);
    // The MIME type of a colour dragged from the strip (the chart takes no other drop).
    static constexpr const char* kFarbMime = "application/x-orvanto-farbe";
    // A colour dropped at (chart pixels) p: the element under it takes the colour.
    void Chart1DragDrop(TOvTChart* chart, const QPoint& p, const QColor& farbe);
    // The mean line and deviation band over a chart of a metric or scale feature B split by the
    // groups of A (only with "Statistik" and the second feature, and only with series).
    bool StatistikUeberlagerungAktiv(const TOvTChart* chart) const;
    void Chart1BeforeDrawSeries(TOvTChart* chart, QPainter& p);
    void Chart1AfterDraw(TOvTChart* chart, QPainter& p);
    // Drawings of the overlays since the window was made (mean lines drawn).
    int StatistikLinien = 0;
    QRadioButton* AbweichungRbtn = nullptr;
    QRadioButton* StandardabwRbtn = nullptr;
    // The four tiles' evaluations rendered into their charts; the charts to print, tile 1 first.
    QList<TOvTChart*> VierGrafikenVorbereiten();

    // --- grids and layout ---
    // After a size change: the chart's scale, the button column, the widths of the saved
    // evaluations' panel and name box (249 and 196 up to 870 pixels, else 330 and 277).
    void KlassenpnlResize();
    // The chart print margins (per cent of the page) of every chart the window prints.
    void SetDruckRaender(const QMargins& raender);

    // --- the four-chart view ---
    // "Vier Grafiken"/"Eine Grafik" and the tile button: the view on or off.
    void NeuesFenster1Click();
    void TileBtnClick() { NeuesFenster1Click(); }
    // Makes tile 1..4 the current one: the shown evaluation goes into the old tile (its line and
    // its picture), the new tile's line (if any) is applied to the chart.
    void KachelWechseln(int kachel);
    int AktuelleKachel() const { return aktuelleKachel_; }
    TOrvPanel* Kachel(int nr) const;
    // The charts of tiles 2 to 4, drawn for printing the four charts.
    std::array<TOvTChart*, 3> KachelCharts{{nullptr, nullptr, nullptr}};
    // The chart panel in a page area of that size: 30 : 21, centred.
    static QRect ChartPanelRechteck(const QSize& bereich);

    // --- coupling list files, coupling names and means; table copies; class bounds; stepping ---
    // The mean column of the coupling data grid (not in percent, not for a grouped coupling); a
    // question that counted nothing gets no mean.
    void KoppelMittelwerte(const QString& liste);
    // The coupling names of the data rows from a text of one name per line.
    void KoppelNamenSetzen(const QString& text);
    void KoppelSaveBtnClick();
    void KoppelOpenBtnClick();
    // Writes or reads the coupling list (.kpl); false (reported) when it cannot, or when a file is
    // no coupling list (the grid stays as it was).
    bool KoppelSpeichern(const QString& datei);
    bool KoppelLaden(const QString& datei);
    // A result table as tab-separated text into the clipboard; returns the text.
    QString TabelleKopieren(const TGridModel* grid);
    // Each class bound back to the number that ends its label.
    void KlassengrenzenZuruecksetzen(int merkmal);
    // "Reihenfolge revers": feature A's items from the last to the first as own groups, or none.
    void reversecbxAClick();
    // The next (+1) or previous (-1) question for feature 1 or 2; at the ends the feature stays
    // and is counted again.
    void MerkmalSchritt(int merkmal, int schritt);
    void MerkmalNummerWaehlen(int merkmal, int nummer) { MerkmalNachNummer(merkmal, nummer); }
    QPushButton *KoppelSaveBtn = nullptr, *KoppelOpenBtn = nullptr;
    QPushButton *CopyKreuztabelleBtn = nullptr, *CopyTblABtn = nullptr, *CopyTblBBtn = nullptr;
    QCheckBox* reversecbxA = nullptr;
    // The pop-up menus of the feature panels: A with "Nächstes Merkmal", "Vorangehendes Merkmal",
    // "Merkmal wählen" (the question list for A) and "Merkmal 2 wählen" (feature B switched on and
    // its question list opened); B with the two steps.
    QMenu *WaehlPopupA = nullptr, *WaehlPopUpB = nullptr;
    QAction *NextMM = nullptr, *PrevMM = nullptr, *ChooseMM = nullptr, *ChooseMM2 = nullptr;
    void ChooseMMClick();
    void ChooseMM2Click();
    // The feature the open question list serves (1 or 2; 0 while it is closed).
    int FragenListeFuer() const;

    // --- documentation page (page 9) ---
    TDokuSeite* DokuSeite = nullptr;
    // The chart on show drawn into a picture of that size (null when there is no chart).
    QImage DokuGrafik(const QSize& groesse);
    // The documentation steps are in front (the page tabs hidden): closing leads back to the
    // evaluation instead.
    bool DokuSchritteVorn() const;
    // Before closing: unsaved documentation is offered for saving; false when the user wanted it
    // saved and it was not (the window stays).
    bool DokuSichernVorSchliessen();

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
    QCheckBox* WerteCbx;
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
    QLabel* KopLbl;          // the chosen coupling's letter
    QLabel* KopplungNameLbl; // and its name, over its figures
    QPushButton* PolProfBtn;
    QTimer* Timer1;
    // chart page
    QFrame* FontPnl;
    TColorPanel* ColorPanel1;
    QWidget* chartPnl;
    TOvTChart* Chart1;
    TOvTChart* ExportChart;
    TOrvPanel* OrvPanel1;
    TOrvPanel* OrvPanel2;
    TOrvPanel* OrvPanel3;
    TOrvPanel* OrvPanel4;
    QFrame* GrafikBtnPnl;
    QToolButton *BarBtn, *HorBarBtn, *PointBtn, *LineBtn, *AreaBtn, *PieBtn, *TabellenBtn, *ProfilHorBtn, *LineMwBtn,
        *HorbarNullBtn, *BarMWBtn, *TabellenMwBtn, *BoxPlotBtn, *BarLinebtn, *StreuBtn;
    QToolButton *dreiDBtn, *tiefBtn, *Stackedbtn, *HistoBtn, *FarbBtn, *GrauBtn, *LeerBtn, *schraffiertBtn;
    QToolButton *SaveOrvBtn, *SaveJpgBtn, *PrintBtn, *TileBtn;
    // The sixteen kind buttons (PolProfBtn among them) in the order the saved lines look them up.
    QList<QAbstractButton*> GrafikKnoepfe;
    // the saved evaluations on the chart page
    QFrame* AuswertSteuerung = nullptr;
    QComboBox* AuswertungenCombo = nullptr;
    QLabel* AuswertNrLbl = nullptr;
    QToolButton* SpinButtonAuf = nullptr;
    QToolButton* SpinButtonAb = nullptr;
    // print page
    QPrintPreviewWidget* PreviewPnl;
    QToolButton *QuerBtn, *HochBtn, *HochObenBtn, *HochUntenBtn;
    QLabel* TypPnl;
    QPlainTextEdit* Kommentarmemo;
    QCheckBox* KommentarChk;
    QCheckBox* AlignChk;
    QCheckBox* RahmenChk;
    TSlider* Slider1;
    QLabel* Panel22;
    QPushButton* BitBtn1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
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
    QWidget* dokuSeiteBauen();
    void kopplungSeiteErgaenzen();
    QString koppelOrdner() const;
    void dokuVorbereiten();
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
    // A feature changed: the chart, where a page shows it, is drawn for it. False when nothing
    // was drawn (no chart on show, or features still being changed).
    bool grafikNachMerkmal();
    void fragenListeOeffnen(int merkmal);
    void fragenListeParken();
    void fragenListeGewaehlt();
    void merkmalSchaltflaechen();
    void freiSeiteZeigen(int merkmal, bool auswertbar);
    // counting
    void zaehlOptionenSetzen();
    void statistikZeigen(int merkmal);
    // The table panel of feature 1 or 2 as wide as its table, or as its statistics when shown.
    void tabellenPanelBreite(int merkmal);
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
    // The coupling's filter (column 4 of its row), when it has one, in place of the current one.
    void koppelFilterAnwenden(int row);
    // chart and print pages
    QWidget* seiteGrafikBauen();
    void grafikMenueBauen();
    // The export dialog's chart and line, and the choices it is left with kept for the next use.
    void exportGrafikEinrichten(TzrTeeExportForm& dlg);
    void exportWahlMerken(const TzrTeeExportForm& dlg);
    QWidget* seiteDruckBauen();
    QFrame* grafikLeisteBauen();
    QToolButton* grafikKnopf(QWidget* bar, const QString& bild, const QString& hinweis, int tag, int zeile, int spalte);
    // Scales the chart button bar with the window (the smaller of height / 540 and width / 720).
    void grafikLeisteSkalieren();
    void grafikEinrichten(TOvTChart* c);
    void grafikSchalterAnwenden(TOvTChart* c);
    // The feature whose chart texts are read: the labels of feature 1 or 2 (group texts, user
    // texts, else the table's own).
    QStringList merkmalTexte(int merkmal, const QStringList& vorgabe) const;
    void koppelBoxplot();
    void optionKnopfSetzen(QAbstractButton* b, bool frei);
    void druckSeiteLayout(int orientierung, const QMargins& chartRaender, const QMargins& seitenRaender);
    void druckerAnzeigen();
    QAbstractButton* aktuellerKnopf_ = nullptr;
    TOvTChart* aktiverChart_ = nullptr;
    TResultGrid grafikGrid_;
    TResultGrid grafikGridT_;
    bool koppelProfil_ = false;
    // the chart under the mouse
    bool chartMaus(TOvTChart* c, QEvent* e);
    double groessterWert() const;
    bool kopfDialog(TChartText& text, int prozent, const QString& titel, bool mitRahmen, QString* neu);
    int element_ = 4;
    int tabellenBreite_[2] = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    int aktuelleKachel_ = 1;
    QWidget* chartFlaeche_ = nullptr; // the area the chart panel is centred in
    bool aufgebaut_ = false;          // set once the constructor has made every part
    TZrShape* kommentar_ = nullptr;
    TZrSizingHandles* griffe_ = nullptr;
    QChar achsenBuchstabe_;
    double ueberMittel_ = 0, ueberAbweichung_ = 0;
    bool ueberAlt_ = true; // the overlay's mean and deviation are taken again at the next drawing
    void ueberlagerungWerte();
    void farbeEinrichten();
    void rasterEinrichten();
    void steuerungsBreiten();
    bool farbEreignis(QObject* watched, QEvent* e);
    int elementVorDruck_ = 0; // the element selected before the last press
    void fontPanelBauen();
    void bubbleMenueBauen();
    // The chart's size setter, font and caption of the selected element.
    struct TElementZiel;
    TElementZiel elementZiel() const;
    bool achseLinks_ = true;
    int achsenTeil_ = 2;
    bool legendeBewegt_ = false;
    int ziehModus_ = 0; // 1 legend, 2 axis
    QPoint greifPunkt_;
    int ziehStart_ = 0;
    double ziehWert_ = 0, ziehMax_ = 0, ziehMin_ = 0;
    bool ziehBewegt_ = false;
    bool doppelKlickChart_ = false;
    int kopfProzent_ = 100;
    bool kopfRahmen_ = false;
    QColor kopfFarbe_;
    QString kopfSchrift_;
    // saved evaluations
    TAuswertZeile zeileErfassen(const QString& name);
    void zeileAnwenden(const TAuswertZeile& z, const QString& zeile);
    QString kennung(int nr) const;
    int frageVonKennung(const QString& id, bool referenz) const;
    bool listeLaden(const QString& datei);
    void namenFuellen();
    int auswertNr_ = 0;
    bool laden_ = false;
    int koppelZeile_ = 0; // the chosen row of the coupling list
    bool beschaeftigt_ = false;
    int letzteStreuA_ = 0;
    bool farbKurz_ = false;
    QHash<QWidget*, QRect> knopfEntwurf_;
    std::unique_ptr<QPrinter> vorschauDrucker_;
    QPrinter* aktiverDrucker_ = nullptr; // the printer of the running print job

    std::unique_ptr<TMM> mmA_, mmB_;
    bool zweiMerkmale_ = false;
    bool prozent_ = false;
    bool beschriften_ = true;
    bool ohneAntwort_ = false;
    int sortierung_ = 0;
    int freiSeite_ = 1;
    bool neuZaehlen_ = false;
    bool beschriftungsQuelle_ = true;
    // The subtitle as the user last switched it ("Untertitel", the subtitle's editor); while unset,
    // the chart shows it exactly when two features are evaluated.
    std::optional<bool> untertitelGewaehlt_;
    bool keineGrafik_ = false;
    bool gruppenEditiert_[2] = {false, false};
    QString merkmalName_[2];
    QStringList beschriftungen_[2];
    QStringList fussListe_;
    QPointer<QObject> host_;
    bool schliessen_ = false;
    int koppelVorherA_ = 0;
    bool steuermodus_ = false;
    // host-steered mode
    QPointer<QObject> hostControl_;
    QTimer* Timer2 = nullptr;
    QMenu* SteuerPopup = nullptr;
    QObject* steuerTasten_ = nullptr;
    friend class TSteuerTasten;
    bool steuerTaste(int taste);
    void steuerSchliessWunsch();
    bool vorbereitet_ = false;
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
