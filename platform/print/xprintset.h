// TXPrintSet, the printer settings component of the paper layout: the installed printers, what the
// current printer can do (papers with their sizes, trays, resolutions, copies, duplex, colour), and
// its settings (paper, orientation, copies, collation, colour, duplex, tray, resolution) kept as one
// record that is written into the program's printer object, so the next print job uses it. The
// print dialog and the page set-up dialog run on that printer object.
//
// Paper numbers are those of the style files (platform/print/papiercodes.h). Without an installed
// printer the component works on a PDF printer: it offers the system papers, takes paper,
// orientation and copies, and the print dialog asks for the file to write; PrintersAvailable stays
// false and no printer is listed.
#pragma once
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TXPrintSet;

enum class TDuplexMode { DuplexOff, DuplexVertical, DuplexHorizontal };

// What TNewSettings had to replace by a default.
enum TSetFailure : unsigned {
    sfCopies = 1u << 0,
    sfColor = 1u << 1,
    sfDuplex = 1u << 2,
    sfPaper = 1u << 3,
    sfTray = 1u << 4,
    sfResolution = 1u << 5,
};
using TSetFailures = unsigned;

struct TPaperInformation {
    int Number = 0;
    QString Name;
    int Width = 0, Length = 0; // 0.1 mm
};

// The printer's papers in its order. Getters give 0 or an empty text outside 0..Count-1.
class TPrinterPaper {
public:
    int Count() const { return static_cast<int>(fListe.size()); }
    void Clear() { fListe.clear(); }
    void Add(int number, const QString& name, int width, int length) { fListe.append({number, name, width, length}); }
    int GetIndex(int number) const;
    int GetNumber(int i) const { return gueltig(i) ? fListe.at(i).Number : 0; }
    QString GetName(int i) const { return gueltig(i) ? fListe.at(i).Name : QString(); }
    int GetWidth(int i) const { return gueltig(i) ? fListe.at(i).Width : 0; }
    int GetLength(int i) const { return gueltig(i) ? fListe.at(i).Length : 0; }

private:
    bool gueltig(int i) const { return i >= 0 && i < Count(); }
    QList<TPaperInformation> fListe;
};

struct TTrayInformation {
    int Number = 0;
    QString Name;
};

class TPrinterTray {
public:
    int Count() const { return static_cast<int>(fListe.size()); }
    void Clear() { fListe.clear(); }
    void Add(int number, const QString& name) { fListe.append({number, name}); }
    int GetIndex(int number) const;
    int GetNumber(int i) const { return i >= 0 && i < Count() ? fListe.at(i).Number : 0; }
    QString GetName(int i) const { return i >= 0 && i < Count() ? fListe.at(i).Name : QString(); }

private:
    QList<TTrayInformation> fListe;
};

class TPrinterResolution {
public:
    int Count() const { return static_cast<int>(fListe.size()); }
    void Clear() { fListe.clear(); }
    void Add(int x, int y) { fListe.append({x, y}); }
    int GetHRes(int i) const { return i >= 0 && i < Count() ? fListe.at(i).first : 0; }
    int GetVRes(int i) const { return i >= 0 && i < Count() ? fListe.at(i).second : 0; }
    int GetMatchIndex(int x, int y) const;

private:
    QList<QPair<int, int>> fListe;
};

// What the current printer can do.
struct TCapabilities {
    int Copies = 1; // most copies the printer makes, at least 1
    bool Duplex = false;
    int MaxPaperWidth = 0, MaxPaperLength = 0, MinPaperWidth = 0, MinPaperLength = 0; // 0.1 mm
    TPrinterPaper PrinterPaper;
    TPrinterTray PrinterTray;
    TPrinterResolution PrinterResolution;
    int BitsPerPixel = 1;
};

// The settings of one printer as the printer object takes them.
struct TDevMode {
    int Orientation = 1; // 1 portrait, 2 landscape
    int Copies = 1;
    bool Collate = true;
    int Color = 1;       // 1 monochrome, 2 colour
    int Duplex = 1;      // 1 off, 2 vertical (long side), 3 horizontal (short side)
    int Paper = 9;
    QString FormName;    // the paper's name, at most 32 characters
    int DefaultSource = 15;
    int PrintQuality = 0, YResolution = 0;
    bool operator==(const TDevMode&) const = default;
};

struct TPrinterSettings {
    QString PrinterName; // at most 127 characters
    TDevMode DevMode;
    bool operator==(const TPrinterSettings&) const = default;
};

// Common part of the current and the wanted settings (the base the component calls TSettings).
class TPrintSettings {
public:
    TPrintSettings(TXPrintSet& owner, bool immediate) : fOwner(owner), Immediate(immediate) {}
    virtual ~TPrintSettings() = default;

    TPrinterSettings& Record() { return fSettings; }
    const TPrinterSettings& Record() const { return fSettings; }

    int Orientation() const;           // 0 portrait, 1 landscape
    void SetOrientation(int value);
    int Copies() const;
    void SetCopies(int value);
    bool Collate() const;
    void SetCollate(bool value);
    bool Color() const;
    void SetColor(bool value);
    TDuplexMode Duplex() const;
    void SetDuplex(TDuplexMode value);
    int Paper() const;
    void SetPaper(int number);
    int PaperIndex() const;
    void SetPaperIndex(int index);
    virtual QString PaperName() const;
    virtual int PaperWidth() const;
    virtual int PaperLength() const;
    int Tray() const;
    void SetTray(int number);
    int TrayIndex() const;
    void SetTrayIndex(int index);
    QString TrayName() const;
    int ResolutionIndex() const;
    void SetResolutionIndex(int index);
    QString ResolutionName() const;

    // The printer's defaults into the record (cleared on failure).
    bool ReadSettings();
    // What the printer object holds now into the record (cleared on failure).
    bool ReadFromPrinter();
    // The record into the printer object; OnErrorWriteSettings on failure.
    virtual bool WriteSettings();

protected:
    bool verfuegbar() const;
    void geaendert();
    TXPrintSet& fOwner;
    TPrinterSettings fSettings;

public:
    const bool Immediate;
};

class TCurrentSettings : public TPrintSettings {
public:
    explicit TCurrentSettings(TXPrintSet& owner) : TPrintSettings(owner, true) {}
};

// Wanted values, applied as a whole by SetNewPrinterSettings; values the printer cannot take are
// replaced by defaults and named in LastSetFailures.
class TNewSettings : public TPrintSettings {
public:
    explicit TNewSettings(TXPrintSet& owner);
    QString PaperName() const override;
    int PaperWidth() const override;
    int PaperLength() const override;
    bool WriteSettings() override { return SetNewPrinterSettings(); }
    bool SetNewPrinterSettings();

    int WantOrientation = 0;
    int WantCopies = 1;
    bool WantCollate = true;
    bool WantColor = false;
    TDuplexMode WantDuplex = TDuplexMode::DuplexOff;
    int WantPaper = 9;
    int WantTray = 15;
    int WantResolutionIndex = 0;
    TSetFailures LastSetFailures = 0;
};

// Page range and copies of the print dialog, set before and read after it.
struct TDruckDialogWerte {
    int minSeite = 1, maxSeite = 1;
    int von = 1, bis = 1;
    int kopien = 1;
    bool alleSeiten = false;  // range "all pages", no page numbers (booklet)
    QString titel;            // document title
    QString pdfDatei;         // the file proposed for a print to a PDF file (empty: Qt's proposal)
};

class TXPrintSet {
public:
    TXPrintSet();
    ~TXPrintSet();
    TXPrintSet(const TXPrintSet&) = delete;
    TXPrintSet& operator=(const TXPrintSet&) = delete;

    bool PrintersAvailable() const { return !fPrinters.isEmpty(); }
    const QStringList& Printers() const { return fPrinters; }
    int DefaultPrinter() const { return fDefaultPrinter; }
    int CurrentPrinter() const { return fCurrentPrinter; }
    // Selects printer `index`, reads its settings and capabilities and copies them into the new
    // settings (OnErrorReadSettings when reading failed).
    void SetCurrentPrinter(int index);
    int PrinterIndexByName(const QString& name) const { return static_cast<int>(fPrinters.indexOf(name)); }
    // The current printer's name; empty for the PDF printer.
    QString CurrentPrinterName() const;
    TCapabilities& Capabilities() { return fCapabilities; }
    TCurrentSettings& CurrentSettings() { return fCurrentSettings; }
    TNewSettings& NewSettings() { return fNewSettings; }

    // The printer object the settings are written into and print jobs run on.
    QPrinter& Drucker();

    // The print dialog on the printer object: page range and copies in `werte` (read back after OK;
    // the print range, copies and output file stay on the printer object). Without a printer it
    // writes a PDF file the user names. True on OK; the settings are read back, the capabilities
    // renewed and OnPrinterChanged raised when the user chose another printer.
    bool ExecPrintDialog(QWidget* parent, TDruckDialogWerte& werte);
    // The page set-up dialog (paper and orientation) on the printer object; true on OK.
    bool ExecPrinterSetupDialog(QWidget* parent);

    std::function<void()> OnErrorReadSettings, OnErrorWriteSettings, OnNoPrinterAvailable, OnPrinterChanged;

    // Reads the current printer's capabilities (the system papers for the PDF printer).
    bool UpdateCapabilities();
    // The printer list anew from the printer system (after printers came or went).
    void PrinterListeLesen();

private:
    friend class TPrintSettings;
    void druckerWaehlen(const QString& name);

    QStringList fPrinters;
    int fDefaultPrinter = -1;
    int fCurrentPrinter = -1;
    TCapabilities fCapabilities;
    TCurrentSettings fCurrentSettings;
    TNewSettings fNewSettings;
    std::unique_ptr<QPrinter> fDrucker;
};
