// "Auswertung speichern oder exportieren": on its save page the current evaluation is added to the
// survey's list of saved evaluations (or replaces one), the list renamed, trimmed and reordered;
// on its export page the chart goes out as a picture (bitmap, metafile, PCX and JPEG, then SVG and
// PNG) in one of eight sizes, or its data as a table (text with a separator, XML, an
// HTML table or a spreadsheet workbook), into a file or onto the clipboard.
#pragma once
#include "platform/chart/chartexport.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TAuswertListe;
class TOvTChart;
struct TChartDataOptions;

class TzrTeeExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TzrTeeExportForm(QWidget* parent = nullptr);

    // The chart to export, drawn at a width w with the scale factor w / BaseWidth.
    TOvTChart* Chart = nullptr;
    int BaseWidth = 800;
    // The picture formats in their order on the page: the four of the chart pack (bitmap, metafile,
    // PCX, JPEG), then SVG and PNG.
    enum { BildBitmap = 0, BildMetafile = 1, BildPcx = 2, BildJpeg = 3, BildSvg = 4, BildPng = 5, BildFormate = 6 };
    // The picture format to preselect: an index into the formats, or -1 ("als &Bitmap"), -2 ("als
    // &Metafile"), -3 ("als PCX"), -4 ("als JPEG").
    int FormatIndex = 0;
    QString CurrentLine;
    bool Accepted = false;
    bool StyleRequested = false;

    // --- save page ---
    void SetNames(const QStringList& names, const QStringList& lines);
    QStringList Names() const;
    QStringList Lines() const;
    // 1 add; 4 and 5 (replace the selected entry, rename in place) the dialog enters itself.
    void SetMode(int modus) { modus_ = modus; }
    int Mode() const { return modus_; }
    // The proposal: shortened, cleaned and made unique among the names.
    void ProposeName(const QString& text);
    // The name of the evaluation on show; "Ersetzen" only when it is not empty.
    void SetCurrentName(const QString& name);
    void SetListFileName(const QString& datei);
    // The folder the save dialogs start in.
    void SetInitialDir(const QString& ordner) { ordner_ = ordner; }
    QString ChosenName() const;
    int SelectedNumber() const;
    // "Hinzufügen": the current line under the proposed name replaces the entry of that whole name
    // (in mode 4 the selected entry) or is appended. Replacing asks first; false when the user
    // declined (nothing changed).
    bool Hinzufuegen();
    // "Ersetzen": the entry named like the evaluation on show takes the current line, when the
    // user agrees.
    void Ersetzen();
    void EintragKlick(int i);

    // --- export page ---
    // The picture size chosen (item of " Maße: ") and its pixels.
    int SizeItem() const;
    void SetSizeItem(int item);
    static QSize SizeOfItem(int item);
    // The picture format chosen (BildBitmap ... BildPng) and the table format (0 text, 1 XML, 2 HTML,
    // 3 Excel).
    int PictureFormat() const;
    void SetPictureFormat(int index);
    int TextFormat() const;
    void SetTextFormat(int index);
    // Shows the export page (picture or table) or the save page.
    void ExportSeiteZeigen(bool tabelle);
    void SpeichernSeiteZeigen();
    // The chart at the chosen size onto the clipboard (picture page), or its data in the chosen
    // text format (table page).
    void CopyChartToClipboard();
    // The picture at the chosen size into a file; false with the reason.
    bool ExportChartToFile(const QString& datei, QString* fehler = nullptr);
    // The chart's data in the table format into a file (the filter index of the save dialog
    // picks the format as it says); false with the reason.
    bool ExportDataToFile(const QString& datei, int filterIndex, QString* fehler = nullptr);
    // The filter of the table save dialog that the current choice preselects (1 to 7).
    int TabellenFilterIndex() const;
    static QStringList TabellenFilter();
    // "&Kopieren" and "Exportieren" with their own save dialogs.
    void KopierenClick();
    void ExportierenClick();
    TChartDataOptions DatenOptionen() const;

    // Controls.
    QStackedWidget* Seiten;
    QLabel* KopfLbl;
    QLabel* DateiLbl;
    TAuswertListe* Liste;
    QLineEdit* Edit1;
    QLabel* AddLbl;
    QPushButton* addbutton;
    QLineEdit* ReplaceEd;
    QPushButton* ReplaceBtn;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;
    QPushButton* BExport;
    QPushButton* BAuswert;
    QTabWidget* ExportTabs;
    QButtonGroup* FormatGruppe;
    QButtonGroup* sizeRGroup;
    QGroupBox* OptionenPnl;
    QStackedWidget* OptionenSeiten;
    QComboBox* FarbtiefeCbx;
    QCheckBox* MonochromChk;
    QSpinBox* QualitaetEd;
    QCheckBox* GrauChk;
    QComboBox* CBSeries;
    QButtonGroup* RGText;
    QComboBox* CBDelim;
    QLineEdit* ECustom;
    QCheckBox* BeschriftungChk;
    QCheckBox* IndexChk;
    QCheckBox* UeberschriftChk;
    QPushButton* KopierenBtn;
    QPushButton* ExportierenBtn;
    QPushButton* HilfeBtn;
    QPushButton* SchliessenBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* speichernSeite();
    QWidget* exportSeite();
    void knoepfeAnpassen();
    void serienFuellen();
    TPictureFormat bildFormat() const;
    TPictureOptions bildOptionen() const;
    QString bildEndung() const;
    QByteArray bildBytes(QString* mime);
    // Asks before a saved evaluation is replaced.
    static bool ersetzenBestaetigt(const QString& name);
    // The chart's data as a spreadsheet workbook.
    bool ExcelSchreiben(const QString& datei, const TChartDataOptions& o, QString* fehler);
    int modus_ = 1;
    int umbenannt_ = -1;
    QString ordner_;
};
