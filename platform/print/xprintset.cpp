// Printer settings on the printer system and the program's printer object.
#include "platform/print/xprintset.h"

#include "platform/print/druckersystem.h"
#include "platform/print/papiercodes.h"
#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

// Keeps one record of print settings in step with a single QPrinter. The printer system supplies
// the printer list and abilities; choosing a printer builds a new QPrinter, refreshes the
// abilities and then fills the record, in that order. Setters check a value against the abilities,
// change the record and, for the current settings, write it to the QPrinter at once. Wanted values
// are instead collected and applied in one go, after which the current settings are read back.
// Both dialogs work on the same QPrinter, so what the user picks reaches the record by reading the
// object afterwards.
int TPrinterPaper::GetIndex(int number) const {
    for (int i = 0; i < Count(); ++i)
        if (fListe.at(i).Number == number)
            return i;
    return -1;
}

int TPrinterTray::GetIndex(int number) const {
    for (int i = 0; i < Count(); ++i)
        if (fListe.at(i).Number == number)
            return i;
    return -1;
}

// Both axes must match exactly: 600 by 600 is not found in an entry of 600 by 1200.
int TPrinterResolution::GetMatchIndex(int x, int y) const {
    for (int i = 0; i < Count(); ++i)
        if (fListe.at(i).first == x && fListe.at(i).second == y)
            return i;
    return -1;
}

// ------------------------------------------------------------------------------------ TPrintSettings

bool TPrintSettings::verfuegbar() const { return true; }

// Setters end here after changing the record. With Immediate set, the whole record goes to the
// printer object, not just the changed field; otherwise the change stays in the record.
// WriteSettings is virtual, so a derived class decides what writing means.
void TPrintSettings::geaendert() {
    if (Immediate)
        WriteSettings();
}

// The record counts 1 and 2, callers 0 and 1: a stored 2 gives 1, and other stored values give 0
// (portrait).
int TPrintSettings::Orientation() const { return fSettings.DevMode.Orientation == 2 ? 1 : 0; }

void TPrintSettings::SetOrientation(int value) {
    fSettings.DevMode.Orientation = value == 1 ? 2 : 1;
    geaendert();
}

int TPrintSettings::Copies() const { return fSettings.DevMode.Copies; }

// A number outside 1 to the printer's limit is ignored and the old value stays;
// SetNewPrinterSettings clamps it instead.
void TPrintSettings::SetCopies(int value) {
    if (value < 1 || value > fOwner.Capabilities().Copies)
        return;
    fSettings.DevMode.Copies = value;
    geaendert();
}

bool TPrintSettings::Collate() const { return fSettings.DevMode.Collate; }

void TPrintSettings::SetCollate(bool value) {
    fSettings.DevMode.Collate = value;
    geaendert();
}

bool TPrintSettings::Color() const { return fSettings.DevMode.Color > 1; }

void TPrintSettings::SetColor(bool value) {
    // The && binds before the ?:, so colour (2) needs both the wish and a printer with more than
    // one bit per pixel; otherwise the record gets 1.
    fSettings.DevMode.Color = value && fOwner.Capabilities().BitsPerPixel > 1 ? 2 : 1;
    geaendert();
}

TDuplexMode TPrintSettings::Duplex() const {
    // The record's 1 to 3 become the enum's 0 to 2. The bound keeps a stray number in the record
    // from becoming an invalid enum value: 0 gives DuplexOff, 7 gives DuplexHorizontal.
    return static_cast<TDuplexMode>(qBound(0, fSettings.DevMode.Duplex - 1, 2));
}

void TPrintSettings::SetDuplex(TDuplexMode value) {
    fSettings.DevMode.Duplex = fOwner.Capabilities().Duplex ? static_cast<int>(value) + 1 : 1;
    geaendert();
}

int TPrintSettings::Paper() const { return fSettings.DevMode.Paper; }

// Takes only papers in the current printer's list, and sets number and name together so the two
// always describe the same paper. An unknown number changes nothing.
void TPrintSettings::SetPaper(int number) {
    const int i = fOwner.Capabilities().PrinterPaper.GetIndex(number);
    if (i < 0)
        return;
    fSettings.DevMode.Paper = number;
    fSettings.DevMode.FormName = fOwner.Capabilities().PrinterPaper.GetName(i).left(32);
    geaendert();
}

int TPrintSettings::PaperIndex() const { return fOwner.Capabilities().PrinterPaper.GetIndex(Paper()); }

void TPrintSettings::SetPaperIndex(int index) {
    const TPrinterPaper& p = fOwner.Capabilities().PrinterPaper;
    // The range check is needed because GetNumber gives 0 outside the list, which would then be
    // looked up as a paper number.
    if (index >= 0 && index < p.Count())
        SetPaper(p.GetNumber(index));
}

// A paper the printer does not list has index -1, for which the list getters give an empty name
// and a size of 0.
QString TPrintSettings::PaperName() const { return fOwner.Capabilities().PrinterPaper.GetName(PaperIndex()); }
int TPrintSettings::PaperWidth() const { return fOwner.Capabilities().PrinterPaper.GetWidth(PaperIndex()); }
int TPrintSettings::PaperLength() const { return fOwner.Capabilities().PrinterPaper.GetLength(PaperIndex()); }

int TPrintSettings::Tray() const { return fSettings.DevMode.DefaultSource; }

void TPrintSettings::SetTray(int number) {
    if (fOwner.Capabilities().PrinterTray.GetIndex(number) < 0)
        return;
    fSettings.DevMode.DefaultSource = number;
    geaendert();
}

int TPrintSettings::TrayIndex() const { return fOwner.Capabilities().PrinterTray.GetIndex(Tray()); }

void TPrintSettings::SetTrayIndex(int index) {
    const TPrinterTray& t = fOwner.Capabilities().PrinterTray;
    if (index >= 0 && index < t.Count())
        SetTray(t.GetNumber(index));
}

QString TPrintSettings::TrayName() const { return fOwner.Capabilities().PrinterTray.GetName(TrayIndex()); }

int TPrintSettings::ResolutionIndex() const {
    // A resolution not in the list gives -1, which is raised to 0, so the first entry stands in.
    // The result is therefore never negative, but with an empty list it is not a valid index.
    return qMax(0, fOwner.Capabilities().PrinterResolution.GetMatchIndex(fSettings.DevMode.PrintQuality,
                                                                         fSettings.DevMode.YResolution));
}

void TPrintSettings::SetResolutionIndex(int index) {
    const TPrinterResolution& r = fOwner.Capabilities().PrinterResolution;
    if (index < 0 || index >= r.Count())
        return;
    fSettings.DevMode.PrintQuality = r.GetHRes(index);
    fSettings.DevMode.YResolution = r.GetVRes(index);
    geaendert();
}

QString TPrintSettings::ResolutionName() const {
    const TPrinterResolution& r = fOwner.Capabilities().PrinterResolution;
    const int i = ResolutionIndex();
    // Catches the empty list, where ResolutionIndex still gives 0.
    if (i >= r.Count())
        return {};
    return QStringLiteral("%1x%2dpi²").arg(r.GetHRes(i)).arg(r.GetVRes(i));
}

// Asks the printer system, not the QPrinter, so changes made on the printer object do not show
// here. The record is built afresh: copies, collation, duplex and tray take the defaults of
// TDevMode. Without a printer, only the form name is added to those defaults.
bool TPrintSettings::ReadSettings() {
    const QString name = fOwner.CurrentPrinterName();
    TPrinterSettings s;
    s.PrinterName = name.left(127);
    if (!name.isEmpty()) {
        const QPageLayout l = DruckerSystem().Seite(name);
        s.DevMode.Orientation = l.orientation() == QPageLayout::Landscape ? 2 : 1;
        s.DevMode.Paper = PapierNummer(l.pageSize());
        s.DevMode.FormName = l.pageSize().name().left(32);
        const QPoint dpi = DruckerSystem().Aufloesung(name);
        s.DevMode.PrintQuality = dpi.x();
        s.DevMode.YResolution = dpi.y();
        s.DevMode.Color = DruckerSystem().Farbe(name) ? 2 : 1;
    } else {
        s.DevMode.FormName = QStringLiteral("A4");
    }
    fSettings = s;
    return true;
}

// Counterpart of WriteSettings, used after a dialog or a write so that the record shows what the
// QPrinter really accepted. The fresh record replaces the old one directly, without setters, so
// nothing is written back.
bool TPrintSettings::ReadFromPrinter() {
    QPrinter& p = fOwner.Drucker();
    TPrinterSettings s;
    s.PrinterName = fOwner.CurrentPrinterName().left(127);
    const QPageLayout l = p.pageLayout();
    s.DevMode.Orientation = l.orientation() == QPageLayout::Landscape ? 2 : 1;
    s.DevMode.Paper = PapierNummer(l.pageSize());
    s.DevMode.FormName = l.pageSize().name().left(32);
    s.DevMode.Copies = qMax(1, p.copyCount());
    s.DevMode.Collate = p.collateCopies();
    s.DevMode.Color = p.colorMode() == QPrinter::Color ? 2 : 1;
    switch (p.duplex()) {
    case QPrinter::DuplexLongSide: s.DevMode.Duplex = 2; break;
    case QPrinter::DuplexShortSide: s.DevMode.Duplex = 3; break;
    // The record has no value for automatic duplex, so it is kept as long side and a later
    // WriteSettings sets DuplexLongSide.
    case QPrinter::DuplexAuto: s.DevMode.Duplex = 2; break;
    default: s.DevMode.Duplex = 1; break;
    }
    // QPrinter has one resolution for both axes, so both fields get the same number.
    s.DevMode.PrintQuality = s.DevMode.YResolution = p.resolution();
    fSettings = s;
    return true;
}

bool TPrintSettings::WriteSettings() {
    QPrinter& p = fOwner.Drucker();
    const TDevMode& d = fSettings.DevMode;
    const QPageSize papier = PapierGroesse(d.Paper);
    // A paper number without a known size leaves the page size of the printer object as it was.
    if (papier.isValid())
        p.setPageSize(papier);
    p.setPageOrientation(d.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    p.setCopyCount(d.Copies);
    p.setCollateCopies(d.Collate);
    p.setColorMode(d.Color > 1 ? QPrinter::Color : QPrinter::GrayScale);
    p.setDuplex(d.Duplex == 2 ? QPrinter::DuplexLongSide
                              : d.Duplex == 3 ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
    // 0 means no resolution is known; the printer object then keeps its own.
    if (d.PrintQuality > 0)
        p.setResolution(d.PrintQuality);
    const bool ok = p.isValid();
    if (!ok && fOwner.OnErrorWriteSettings)
        fOwner.OnErrorWriteSettings();
    return ok;
}

// ---------------------------------------------------------------------------------- TNewSettings

TNewSettings::TNewSettings(TXPrintSet& owner) : TPrintSettings(owner, false) {}

// Looks WantPaper up in the system papers, not in the printer's list, so name and size are there
// even for a paper the printer lacks. An unknown number gives an empty name, and 0 for the sizes.
QString TNewSettings::PaperName() const {
    const TSystemPaper* p = SystemPapier(WantPaper);
    return p ? p->Name : QString();
}

int TNewSettings::PaperWidth() const {
    const TSystemPaper* p = SystemPapier(WantPaper);
    return p ? p->Width : 0;
}

int TNewSettings::PaperLength() const {
    const TSystemPaper* p = SystemPapier(WantPaper);
    return p ? p->Length : 0;
}

// Checks each wanted value against the printer's abilities. A value that does not fit is replaced
// in the Want field as well as in the record, and its bit is set in LastSetFailures, so the caller
// can see what was really applied. A replacement alone does not make the result false; only a
// failed write does.
bool TNewSettings::SetNewPrinterSettings() {
    LastSetFailures = 0;
    const TCapabilities& c = fOwner.Capabilities();
    // Brings in the current printer's name; the DevMode fields are all overwritten below.
    ReadSettings();
    TDevMode& d = fSettings.DevMode;
    d.Orientation = WantOrientation == 1 ? 2 : 1;
    if (WantCopies < 1 || WantCopies > c.Copies) {
        // With a limit of 99, a wish of 0 becomes 1 and a wish of 500 becomes 99.
        WantCopies = qBound(1, WantCopies, c.Copies);
        LastSetFailures |= sfCopies;
    }
    d.Copies = WantCopies;
    d.Collate = WantCollate;
    if (WantColor && c.BitsPerPixel < 2) {
        WantColor = false;
        LastSetFailures |= sfColor;
    }
    d.Color = WantColor ? 2 : 1;
    if (WantDuplex != TDuplexMode::DuplexOff && !c.Duplex) {
        WantDuplex = TDuplexMode::DuplexOff;
        LastSetFailures |= sfDuplex;
    }
    d.Duplex = static_cast<int>(WantDuplex) + 1;
    if (WantPaper < 1 || c.PrinterPaper.GetIndex(WantPaper) < 0) {
        WantPaper = 9;
        LastSetFailures |= sfPaper;
    }
    d.Paper = WantPaper;
    d.FormName = c.PrinterPaper.GetName(c.PrinterPaper.GetIndex(WantPaper)).left(32);
    if (WantTray < 0 || c.PrinterTray.GetIndex(WantTray) < 0) {
        WantTray = 15;
        LastSetFailures |= sfTray;
    }
    d.DefaultSource = WantTray;
    if (WantResolutionIndex < 0 || WantResolutionIndex >= c.PrinterResolution.Count()) {
        WantResolutionIndex = 0;
        LastSetFailures |= sfResolution;
    }
    d.PrintQuality = c.PrinterResolution.GetHRes(WantResolutionIndex);
    d.YResolution = c.PrinterResolution.GetVRes(WantResolutionIndex);
    // The base version must be named: the virtual WriteSettings of this class calls
    // SetNewPrinterSettings and would recurse without end.
    const bool ok = TPrintSettings::WriteSettings();
    if (ok)
        fOwner.CurrentSettings().ReadFromPrinter();
    return ok;
}

// ------------------------------------------------------------------------------------ TXPrintSet

TXPrintSet::TXPrintSet() : fCurrentSettings(*this), fNewSettings(*this) {
    // Creates the first QPrinter. Until then fDrucker is null and Drucker() must not be called;
    // the two settings objects have so far only stored their reference to this component.
    PrinterListeLesen();
    if (!PrintersAvailable() && OnNoPrinterAvailable)
        OnNoPrinterAvailable();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the full type to
// delete it.
TXPrintSet::~TXPrintSet() = default;

// Rebuilds the list and selects the default printer again, so an earlier choice, the printer
// object and its settings are replaced.
void TXPrintSet::PrinterListeLesen() {
    fPrinters.clear();
    // Empty names are left out because an empty name stands for the PDF printer in druckerWaehlen
    // and CurrentPrinterName.
    for (const QString& n : DruckerSystem().Drucker())
        if (!n.isEmpty())
            fPrinters << n;
    fDefaultPrinter = fPrinters.indexOf(DruckerSystem().Standarddrucker());
    // If the system's default printer is not in the list, the first one takes its place; -1
    // remains only for an empty list.
    if (fDefaultPrinter < 0 && !fPrinters.isEmpty())
        fDefaultPrinter = 0;
    druckerWaehlen(fDefaultPrinter >= 0 ? fPrinters.at(fDefaultPrinter) : QString());
}

QString TXPrintSet::CurrentPrinterName() const { return fCurrentPrinter >= 0 ? fPrinters.value(fCurrentPrinter) : QString(); }

// A name not in the list, such as the empty one, gives index -1 and a QPrinter that writes PDF.
// The index must be set before UpdateCapabilities and ReadSettings, since both find the printer
// through CurrentPrinterName.
void TXPrintSet::druckerWaehlen(const QString& name) {
    fCurrentPrinter = static_cast<int>(fPrinters.indexOf(name));
    if (fCurrentPrinter >= 0) {
        fDrucker = DruckerSystem().NeuerDrucker(name);
    } else {
        fDrucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        fDrucker->setOutputFormat(QPrinter::PdfFormat);
    }
    // Puts the origin of painting at the corner of the paper instead of the printable area.
    fDrucker->setFullPage(true);
    UpdateCapabilities();
    const bool gelesen = fCurrentSettings.ReadSettings();
    // Copies the record only; the Want values of the new settings keep what the caller set.
    fNewSettings.Record() = fCurrentSettings.Record();
    if (!gelesen && OnErrorReadSettings)
        OnErrorReadSettings();
}

void TXPrintSet::SetCurrentPrinter(int index) {
    if (index < 0 || index >= fPrinters.size())
        return;
    druckerWaehlen(fPrinters.at(index));
}

// The reference is valid until another printer is selected or the list is read again, as both
// replace the object.
QPrinter& TXPrintSet::Drucker() { return *fDrucker; }

bool TXPrintSet::UpdateCapabilities() {
    // Filled locally and assigned at the end, so no papers or resolutions of the previous printer
    // remain.
    TCapabilities c;
    const QString name = CurrentPrinterName();
    if (name.isEmpty()) {
        // The PDF printer: the system papers, as many copies as wanted, colour, one side.
        c.Copies = 999;
        for (const TSystemPaper& p : SystemPapiere())
            c.PrinterPaper.Add(p.Number, p.Name, p.Width, p.Length);
        c.PrinterResolution.Add(1200, 1200);
        c.BitsPerPixel = 24;
    } else {
        const TDruckerSystem& s = DruckerSystem();
        c.Copies = qMax(1, s.MaxKopien(name));
        c.Duplex = s.Duplex(name);
        for (const QPageSize& p : s.Papiere(name)) {
            const QSizeF mm = p.size(QPageSize::Millimeter);
            // Millimetres to tenths, rounded: 215.9 mm gives 2159.
            const int w = qRound(mm.width() * 10), l = qRound(mm.height() * 10);
            c.PrinterPaper.Add(PapierNummer(p), p.name(), w, l);
            c.MaxPaperWidth = qMax(c.MaxPaperWidth, w);
            c.MaxPaperLength = qMax(c.MaxPaperLength, l);
            // 0 means no paper seen yet; without this case the minimum would stay at 0.
            c.MinPaperWidth = c.MinPaperWidth == 0 ? w : qMin(c.MinPaperWidth, w);
            c.MinPaperLength = c.MinPaperLength == 0 ? l : qMin(c.MinPaperLength, l);
        }
        for (int r : s.Aufloesungen(name))
            c.PrinterResolution.Add(r, r);
        // A printer that lists no resolutions gets its present one as the only entry, so index 0
        // can be used.
        if (c.PrinterResolution.Count() == 0) {
            const QPoint dpi = s.Aufloesung(name);
            c.PrinterResolution.Add(dpi.x(), dpi.y());
        }
        c.BitsPerPixel = s.Farbe(name) ? 24 : 1;
    }
    fCapabilities = c;
    return true;
}

bool TXPrintSet::ExecPrintDialog(QWidget* parent, TDruckDialogWerte& werte) {
    QPrinter& p = Drucker();
    // Remembered before the dialog runs, because the dialog can switch the printer object to
    // another printer.
    const QString vorher = CurrentPrinterName();
    p.setDocName(werte.titel);
    p.setCopyCount(qMax(1, werte.kopien));
    QPrintDialog dlg(&p, parent);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Qt proposes a file named after the title in the working folder (or the home folder); until
    // a file was chosen, the caller's proposal stands in its place.
    if (!werte.pdfDatei.isEmpty() && p.outputFileName().isEmpty())
        if (auto* datei = dlg.findChild<QLineEdit*>(QStringLiteral("filename")))
            datei->setText(werte.pdfDatei);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, !werte.alleSeiten);
    dlg.setMinMax(werte.minSeite, werte.maxSeite);
    if (werte.alleSeiten) {
        dlg.setPrintRange(QAbstractPrintDialog::AllPages);
    } else {
        dlg.setPrintRange(QAbstractPrintDialog::PageRange);
        p.setFromTo(werte.von, werte.bis);
    }
    if (RunModal(&dlg) != 1)
        return false;
    // A page range counts only with a first page above 0; otherwise the full range is returned.
    // With pages 1 to 12, choosing 3 to 5 gives 3 and 5, and a missing last page gives 12.
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        werte.von = p.fromPage();
        werte.bis = p.toPage() > 0 ? p.toPage() : werte.maxSeite;
    } else {
        werte.von = werte.minSeite;
        werte.bis = werte.maxSeite;
    }
    werte.kopien = qMax(1, p.copyCount());
    // Printing to a file has no printer name here; the empty name is not in fPrinters, so the
    // current printer stays selected.
    const QString nachher = p.outputFormat() == QPrinter::NativeFormat ? p.printerName() : QString();
    if (nachher != vorher && fPrinters.contains(nachher)) {
        // Only the index is moved. Calling druckerWaehlen would build a new QPrinter and lose the
        // range, copies and output file just chosen in the dialog.
        fCurrentPrinter = static_cast<int>(fPrinters.indexOf(nachher));
        if (!UpdateCapabilities() && OnErrorReadSettings)
            OnErrorReadSettings();
        fCurrentSettings.ReadFromPrinter();
        fNewSettings.Record() = fCurrentSettings.Record();
        if (OnPrinterChanged)
            OnPrinterChanged();
    } else {
        // Even with the same printer, the user may have changed paper, colour or duplex in the
        // dialog.
        fCurrentSettings.ReadFromPrinter();
        fNewSettings.Record() = fCurrentSettings.Record();
    }
    return true;
}

// Cancelling returns before the record is touched; after OK only the current settings are read
// back.
bool TXPrintSet::ExecPrinterSetupDialog(QWidget* parent) {
    QPageSetupDialog dlg(&Drucker(), parent);
    if (RunModal(&dlg) != 1)
        return false;
    fCurrentSettings.ReadFromPrinter();
    return true;
}
