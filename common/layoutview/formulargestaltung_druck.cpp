// The layout window's printing: the print command and its check, the print dialog, the two print
// routines, scanner preparation, the printer scale, the tick-box grey, the printer choice and the
// scanner test sheet.
#include "common/layoutview/formulargestaltung.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/printnotice.h"
#include "common/controls/slider.h"
#include "common/layout/drucklauf.h"
#include "common/layout/seitenausgabe.h"
#include "common/layoutview/datensatzseite.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/print/printervars.h"
#include "platform/print/xprintset.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

// A printer job: the printer makes the copies of routine A and tells whether it prints both sides.
class TDruckerZiel : public TGeraetZiel {
public:
    explicit TDruckerZiel(QPrinter& p) : TGeraetZiel(p, false), fDrucker(p) {}
    bool Duplex() const override { return fDrucker.duplex() != QPrinter::DuplexNone; }
    bool MachtKopien() const override { return true; }

private:
    QPrinter& fDrucker;
};

// The title of a print job, which Qt's print dialog also proposes as the name of a PDF file: "Orvanto
// - " and the survey's name, "Orvanto" alone without one. Deliberate: "Orvanto - " by itself proposed
// the file "Orvanto - .pdf".
QString druckTitel(const QString& fragebogen) {
    // completeBaseName cuts just the last extension, so "a.b.frg" gives "a.b"; an empty path gives
    // an empty name and with it the short title.
    const QString name = QFileInfo(fragebogen).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Orvanto") : QStringLiteral("Orvanto - ") + name;
}

} // namespace

// The offset between the slider and KorrekturX in hundredths: a factor of 3.2 stands at slider
// position 200 in the main program and at 160 otherwise.
int TFormularGestaltungsForm::SkalierungBasis() const {
    return fProgramm == TGestaltungsProgramm::Hauptprogramm ? 120 : 160;
}

// Works in a fixed order: settle the printer scale, check the codes, save the style and rebuild
// the pages, print, then file the scanner data. From the check on, a step that fails stops those
// after it, so a cancelled print files nothing.
void TFormularGestaltungsForm::DruckBtnClick() {
    // Closing the panel may change KorrekturX, from which Drucken takes its scale, so this has to
    // be settled before printing.
    if (PrinterScaleBtn->isChecked()) {
        PrinterScaleBtn->setChecked(false);
        SkalierungSchliessen();
    }
    // A scanner print of two pages with just one of the two codes ticked is refused; a single page
    // passes with either, both or none.
    const bool erlaubt =
        !ScanPrep || SeitenAnzahl() <= 1 || (BogenNrCbx->isChecked() && FrageBogenCodeCbx->isChecked());
    if (!erlaubt) {
        TabSet1->setCurrentIndex(3);
        AskUser(QStringLiteral(
                    "Mehrseitiger Fragebogen!\r\nScannerverarbeitung erfordert beide Strichcodes.\r\n\r\n"
                    "Ausdrucken nicht zugelassen!"),
                mtWarning, mbOK);
    } else {
        bool weiter = true;
        if (ScanPrep) {
            if (!fReprint) {
                feditioncounter = BogenStartNrEd->text().toInt() + 1;
                lastPrintdate =
                    QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
            }
            // The pages printed are built under the code their positions are filed under.
            weiter = DruckStilSpeichern(SurveyDatei(QStringLiteral(".cfg"))) &&
                     DruckStilSpeichern(SurveyDatei(QStringLiteral(".prv")));
            if (weiter) {
                // LayoutAktualisieren returns at once while frendered is true, so the flag must be
                // cleared for the rebuild to happen.
                frendered = false;
                fStilVersion++;
                LayoutAktualisieren();
                if (!fErgebnis.fehler.isEmpty()) {
                    AskUser(
                        QStringLiteral("Der Fragebogen wird nicht gedruckt, weil eine Datei für den Scanner "
                                       "nicht geschrieben werden konnte.\r\n\r\n") +
                            fErgebnis.fehler,
                        mtWarning, mbOK);
                    weiter = false;
                }
            }
        }
        // The filing must follow the print: Drucken returns false on cancel or error, and
        // NachScanDruck reads the sheet number as a numbered print leaves it.
        if (weiter && Drucken() && ScanPrep)
            NachScanDruck();
    }
    if (fNurDruck)
        SchliessenWieZurueck();
}

// Looks for a target in this order: the installed hook, a PDF file, the printer. In the PDF branch
// null means that no file name was given, and Drucken then ends without a message.
std::unique_ptr<TDruckZiel> TFormularGestaltungsForm::DruckzielErstellen(const TDruckAuftrag& a) {
    if (DruckzielFuer)
        return DruckzielFuer(a.breite, a.hoehe);
    QPrinter& p = fXPrintSet->Drucker();
    if (p.outputFormat() == QPrinter::PdfFormat) {
        QString datei = p.outputFileName();
        if (datei.isEmpty())
            datei =
                PromptSaveFileName(this, QStringLiteral("Fragebogen als PDF-Datei speichern"),
                                   QFileInfo(fTf.GetFragebogenDateiName())
                                       .dir()
                                       .filePath(QFileInfo(fTf.GetFragebogenDateiName()).completeBaseName() +
                                                 QStringLiteral(".pdf")),
                                   QStringLiteral("PDF-Dateien (*.pdf)"));
        if (datei.isEmpty())
            return nullptr;
        return std::make_unique<TPdfZiel>(datei, a.breite, a.hoehe, druckTitel(fTf.GetFragebogenDateiName()));
    }
    p.setDocName(druckTitel(fTf.GetFragebogenDateiName()));
    // The origin moves to the corner of the paper instead of the printable area, so page positions
    // count from the edge of the sheet.
    p.setFullPage(true);
    return std::make_unique<TDruckerZiel>(p);
}

// Returns true only if pages went out and the target closed without error. The questions and the
// print dialog come before the target is created, so cancelling them leaves no job to discard.
bool TFormularGestaltungsForm::Drucken() {
    const int n = SeitenAnzahl();
    if (n == 0)
        return false;
    const bool heft = HeftBtn->isChecked();
    QList<int> datensaetze;
    if (fReprint) {
        if (fDatensatzSeite)
            datensaetze = fDatensatzSeite->Gewaehlte();
        else if (fSetNr > 0)
            datensaetze = {fSetNr};
        if (datensaetze.isEmpty()) {
            AskUser(QStringLiteral(
                        "Es ist kein Datensatz zum Drucken gewählt.\r\n\r\nBitte in der Liste \"Wahl\" "
                        "die Datensätze mit \"+\" markieren."),
                    mtInformation, mbOK);
            return false;
        }
        // Three records of a four-page survey give 12. The question comes before the print dialog,
        // when page range and copies are not yet chosen.
        const int k = static_cast<int>(datensaetze.size()) * n;
        if (AskUser(QStringLiteral("Es werden insgesamt %1 Seiten gedruckt!\r\nFortfahren?").arg(k),
                    mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
    }
    TDruckDialogWerte werte;
    werte.minSeite = 1;
    werte.maxSeite = n;
    werte.von = 1;
    werte.bis = n;
    werte.kopien = qMax(1, fKopienVorgabe);
    werte.alleSeiten = heft;
    werte.titel = druckTitel(fTf.GetFragebogenDateiName());
    // A print to a PDF file is proposed beside the survey, under the job's title.
    if (!fTf.GetFragebogenDateiName().isEmpty())
        werte.pdfDatei =
            QFileInfo(fTf.GetFragebogenDateiName()).dir().filePath(werte.titel + QStringLiteral(".pdf"));
    if (!fXPrintSet->ExecPrintDialog(this, werte))
        return false;
    aktprintcount = werte.kopien;
    const bool nummeriert = BogenNrCbx->isChecked();
    // The printer takes the layout's paper and the preview's orientation, whatever its dialog
    // proposed; it makes the copies of an unnumbered print, while numbered copies are printed
    // here one by one, each once.
    TCurrentSettings& drucker = fXPrintSet->CurrentSettings();
    drucker.SetPaper(PapierNr);
    drucker.SetOrientation(hochBtn->isChecked() ? 0 : 1);
    drucker.SetCopies(nummeriert ? 1 : werte.kopien);
    TDruckAuftrag a;
    a.breite = fErgebnis.breite;
    a.hoehe = fErgebnis.hoehe;
    a.heft = heft;
    // A booklet ignores the page range of the dialog, since its sheets combine pages from both
    // ends of the survey: it starts at 1 and passes -1 in place of a last page.
    a.von = heft ? 1 : werte.von;
    a.bis = heft ? -1 : werte.bis;
    a.kopien = werte.kopien;
    a.heften = HeftenCbx->isChecked();
    // 3.2 is the neutral factor: KorrekturX 3.2 gives 1.0 and 1.6 gives 2.0. The height also
    // counts KorrekturY, so 3.2 with 1.25 gives 0.8. Values of 0 or less fall back to 1.0, which
    // avoids a division by zero.
    a.kx = KorrekturX > 0 ? 3.2 / KorrekturX : 1.0;
    a.ky = KorrekturX > 0 && KorrekturY > 0 ? 3.2 / (KorrekturX * KorrekturY) : 1.0;
    std::unique_ptr<TDruckZiel> ziel = DruckzielErstellen(a);
    if (!ziel)
        return false;
    // The print notice stands in for the progress window while the pages go out: the page printed
    // and the last question on it, and "&Abbrechen".
    TPrintNotice hinweis(this);
    // Makes the notice the current progress and puts the earlier one back however Drucken is left.
    // Being declared after hinweis, it is destroyed first, so the current progress does not point
    // at a dead notice.
    struct Fortschritt {
        TProgress* vorher = CurrentProgress();
        explicit Fortschritt(TProgress* p) { SetProgress(p); }
        ~Fortschritt() { SetProgress(vorher); }
    } fortschritt(&hinweis);
    a.seiteKommt = [this, &hinweis](int seite) {
        hinweis.SetSeite(seite);
        hinweis.SetAnzeigeFrage(fErgebnis.letzteFragen.value(seite - 1));
        hinweis.AnzeigeSchreiben();
    };
    Sanduhr sanduhr;
    fDruckt = true;
    bool gedruckt = false;
    if (fReprint) {
        for (int ref : std::as_const(datensaetze)) {
            DatensatzZeigen(ref);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!SeitenDrucken(*ziel, a, nummeriert))
                break;
            // Stays true once one record is printed, so a stop at a later record still closes the
            // job with the pages sent so far.
            gedruckt = true;
        }
    } else {
        gedruckt = SeitenDrucken(*ziel, a, nummeriert);
    }
    fDruckt = false;
    // The target is ended in one of two ways: Abschliessen after printed pages, Verwerfen
    // otherwise. A failed close turns the result to false, which also keeps the scanner data from
    // being filed.
    if (gedruckt && !ziel->Abschliessen()) {
        AskUser(ziel->Fehler(), mtWarning, mbOK);
        gedruckt = false;
    } else if (!gedruckt) {
        ziel->Verwerfen();
        if (!ziel->Fehler().isEmpty())
            AskUser(ziel->Fehler(), mtWarning, mbOK);
    }
    return gedruckt;
}

// Without numbering all copies are alike, so routine A gets the finished pages as they are. With
// numbering, routine B asks the callback for the pages of each copy, and the start number field is
// counted up there.
bool TFormularGestaltungsForm::SeitenDrucken(TDruckZiel& ziel, const TDruckAuftrag& a, bool nummeriert) {
    if (!nummeriert)
        return DruckRoutineA(ziel, fErgebnis.seiten, a) > 0;
    // Routine B: copy by copy, each with its own sheet number. The pages are built again only
    // where they changed or show the sheet number (the codes of a scanner-prepared print); else
    // every copy's pages are the same.
    if (geaendertSeitLetztemBau()) {
        frendered = false;
        LayoutAktualisieren();
    }
    const bool nummerAufSeiten = ScanPrep && BogenNrCbx->isChecked();
    const int start = BogenStartNrEd->text().toInt();
    const int kopien = DruckRoutineB(
        ziel,
        [&](int kopie) -> const std::vector<QPicture>* {
            // The first copy uses the number already in the field; with a start of 101, three
            // copies get 101, 102 and 103.
            if (kopie > 1) {
                BogenStartNrEd->setText(QString::number(BogenStartNrEd->text().toInt() + 1));
                StilChanged = true;
                if (nummerAufSeiten) {
                    frendered = false;
                    fStilVersion++;
                    LayoutAktualisieren();
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
            }
            // The pointer leads into fErgebnis, which the next build overwrites, so the pages of
            // one copy must be done with before the next copy is asked for.
            return &fErgebnis.seiten;
        },
        SeitenAnzahl(), a);
    // Counted from start and not from the field, which the callback may already have raised for a
    // copy that was then stopped.
    if (kopien > 0) {
        // The next number to print follows the last copy printed.
        BogenStartNrEd->setText(QString::number(start + kopien));
        // With a start of 101 and two copies printed, the field shows 103 and the survey keeps 102
        // as its last number. A reprint leaves that number alone.
        if (!fReprint)
            fTf.SetLastBogenNr(start + kopien - 1);
    }
    return kopien > 0;
}

// If the positions cannot be filed, nothing further is recorded for this print. Failures in the
// later steps are reported, but the remaining steps still run.
void TFormularGestaltungsForm::NachScanDruck() {
    QString fehler;
    const QString ordner = QFileInfo(fTf.GetFragebogenDateiName()).absolutePath();
    if (!PositionenAblegen(ordner, akthash, &fehler)) {
        AskUser(fehler, mtWarning, mbOK);
        return;
    }
    // After numbered copies 101 to 103 the field already shows 104, so 50104 is handed on.
    const int bogen = BogenStartNrEd->text().toInt() + 50000;
    if (!Scanmanager.saveBogenNr(akthash, QString::number(bogen)))
        AskUser(Scanmanager.LetzterFehler, mtWarning, mbOK);
    if (ScanDruckGebucht)
        ScanDruckGebucht(akthash, bogen);
    if (!VorbelegungErgaenzen(fVorbelegung, akthash, &fehler))
        AskUser(fehler, mtWarning, mbOK);
}

// ------------------------------------------------------------------------------ printer scale

void TFormularGestaltungsForm::SeitenMassSetzen(double faktor) {
    PrinterVars().ChangePrinter(fXPrintSet->CurrentPrinterName());
    PrinterVars().SetOrientation(hochBtn->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
    KorrekturX = faktor;
}

// Opening keeps the current factor in KorrekturAlt, so that SkalierungSchliessen can bring it back
// if the change is not wanted.
void TFormularGestaltungsForm::DruckerSkalierenUmschalten() {
    if (!PrnScalePnl->isVisible()) {
        KorrekturAlt = KorrekturX;
        const int basis = SkalierungBasis();
        // With the bases 120 and 160 the slider ends at 280 and 240, which is a factor of 4.00 in
        // both cases.
        Slider5->SetMaximum(400 - basis);
        PrnScaleLbl->setText(QString::number(KorrekturX, 'f', 2));
        Slider5->SetValue(qRound(KorrekturX * 100 - basis));
        PrnScalePnl->show();
        PrinterScaleBtn->setChecked(true);
        SetRendered(false);
    } else {
        PrinterScaleBtn->setChecked(false);
        SkalierungSchliessen();
    }
}

// KorrekturX already holds the new factor here; the answer decides whether it stays. The main
// program also offers the automatic scaling, and cancelling there, or refusing elsewhere, restores
// KorrekturAlt.
void TFormularGestaltungsForm::SkalierungSchliessen() {
    PrnScalePnl->hide();
    const QString x = QString::number(KorrekturX, 'f', 2);
    if (fProgramm == TGestaltungsProgramm::Hauptprogramm) {
        const int antwort =
            AskUser(QStringLiteral("Den neu eingestellten Korrekturfaktor ^f%1^f speichern?\r\n\r\n"
                                   "Ja -> speichern\r\nNein -> ^fautomatische^f Skalierung\r\n"
                                   "Abbruch -> keine Änderung")
                        .arg(x),
                    mtConfirmation, mbYes | mbNo | mbCancel);
        if (antwort == mrYes) {
            Settings().SavePrintAdjustment(KorrekturX, KorrekturY);
        } else if (antwort == mrNo) {
            // Pages replay at true size: the automatic scaling finds the neutral factors.
            Settings().SetAutoAdjust();
            // With these two values Drucken works out 1.0 for both kx and ky.
            KorrekturX = 3.2;
            KorrekturY = 1.0;
            autoAdjust = true;
            Timer1->start();
        } else {
            KorrekturX = KorrekturAlt;
        }
    } else {
        if (AskUser(QStringLiteral("Korrekturfaktor %1\r\n\r\nJetzt speichern?").arg(x), mtConfirmation,
                    mbYes | mbNo) == mrYes)
            Settings().SavePrintAdjustment(KorrekturX, KorrekturY);
        else
            KorrekturX = KorrekturAlt;
    }
    SetRendered(false);
}

// ------------------------------------------------------------------------- scanner preparation

bool TFormularGestaltungsForm::ScanPfadLesbar() {
    // The converted text is thrown away; what counts is the flag. The whole path is tested, so one
    // Greek letter in a folder name is enough to refuse, while umlauts pass because code page 1252
    // has them.
    bool verlustfrei = true;
    ToCp1252(fTf.GetFragebogenDateiName(), &verlustfrei);
    if (!verlustfrei)
        AskUser(QStringLiteral(
                    "Der Pfad des Fragebogens\r\n%1\r\nenthält Zeichen, die das Scanprogramm nicht lesen "
                    "kann. Der Fragebogen kann nicht für den Scanner vorbereitet werden.")
                    .arg(QDir::toNativeSeparators(fTf.GetFragebogenDateiName())),
                mtWarning, mbOK);
    return verlustfrei;
}

// Sets all controls and flags first and asks for one rebuild at the end. A path that fails the
// check turns the click into switching off, so the controls still end up matching ScanPrep.
void TFormularGestaltungsForm::ScannerCbxClick() {
    bool an = ScannerCbx->isChecked();
    if (an && !ScanPfadLesbar()) {
        an = false;
        // Without the blocker, unticking the box would send its signal and could run this method
        // again.
        const QSignalBlocker sperre(ScannerCbx);
        ScannerCbx->setChecked(false);
    }
    const bool vorher = noRendering;
    noRendering = true;
    if (an) {
        // Scanner pages are portrait, so both landscape and booklet are left here. KopplungsFall
        // is set before SpaltenFreigeben, which reads it; portrait allows three columns at most.
        if (!hochBtn->isChecked()) {
            hochBtn->setChecked(true);
            OrientierungSetzen(false);
            fXPrintSet->CurrentSettings().SetOrientation(0);
            HeftrandCbx->setEnabled(true);
            KopplungsFall = HatSkalenBloecke();
            SpaltenFreigeben(3);
        }
        BarCodePnl->show();
        BogenNrCbx->setEnabled(true);
        BogenNrCbx->setChecked(true);
        FrageBogenCodeCbx->setEnabled(true);
        FrageBogenCodeCbx->setChecked(true);
        StartNrLbl->setVisible(true);
        BogenStartNrEd->setVisible(true);
        BogenStartNrEd->setText(QString::number(fTf.GetLastBogenNr() + 1));
    } else {
        BogenNrCbx->setChecked(false);
        FrageBogenCodeCbx->setChecked(false);
        BarCodePnl->hide();
    }
    const QString scan = QFileInfo(fTf.GetFragebogenDateiName()).dir().filePath(QStringLiteral("scan"));
    if (!OrdnerAnlegen(scan))
        AskUser(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(scan), mtWarning, mbOK);
    // RaenderBerechnen reads ScanPrep to choose the fixed scanner margins, so the flag has to be
    // set first.
    ScanPrep = an;
    RaenderBerechnen();
    for (QWidget* w : std::initializer_list<QWidget*>{RaenderCbx, HeftrandCbx, querBtn, HeftBtn})
        w->setEnabled(!an);
    GrauerRahmen = GrauerRahmenCbx->isChecked();
    LogoOben = LogoOnTopBtn->isChecked();
    LogoZeigen = LogoCbx->isChecked();
    // Has to come before SetRendered, as LayoutAktualisieren builds nothing while noRendering is
    // true.
    noRendering = vorher;
    StilChanged = true;
    SetRendered(false);
}

// --------------------------------------------------------------------------------- tick boxes

void TFormularGestaltungsForm::KreuzFarbeSetzen(int level) {
    // Changes the value in memory; KreuzFarbeClick has it saved afterwards.
    Settings().crossboxcolor = level;
    const QColor farbe = TLayoutStil::KreuzFarbeVon(level);
    for (QLabel* p : {CrossBoxColorPnl, Panel18}) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, farbe);
        pal.setColor(QPalette::WindowText, level < 0 || level > 8 ? Qt::white : Qt::black);
        p->setPalette(pal);
        p->setText(QString::number(level));
    }
}

void TFormularGestaltungsForm::KreuzFarbeClick() {
    if (hookFehlt(static_cast<bool>(GestaltungsDialoge().KreuzFarbe)))
        return;
    const int level = GestaltungsDialoge().KreuzFarbe(this, Settings().crossboxcolor, ScanPrep);
    if (level < 0)
        return;
    KreuzFarbeSetzen(level);
    Settings().SaveCrossboxColor();
    StilGeaendert();
}

// ----------------------------------------------------------------------------- printer choice

void TFormularGestaltungsForm::DruckerWaehlen() {
    fXPrintSet->CurrentSettings().SetPaper(PapierNr);
    fXPrintSet->CurrentSettings().SetOrientation(hochBtn->isChecked() ? 0 : 1);
    if (!fXPrintSet->ExecPrinterSetupDialog(this))
        return;
    if (!fXPrintSet->PrintersAvailable()) {
        TypPnl->setText(QStringLiteral("kein Drucker"));
        return;
    }
    // The list must be refilled for the new printer before SeiteEinrichten looks up the paper
    // number in it.
    PapierListeFuellen();
    fXPrintSet->CurrentSettings().SetPaper(PapierNr);
    fXPrintSet->CurrentSettings().SetOrientation(hochBtn->isChecked() ? 0 : 1);
    PrinterVars().ChangePrinter(fXPrintSet->CurrentPrinterName());
    SeiteEinrichten(false);
    TypPnl->setText(PrinterVars().DruckerName());
    autoAdjust = true;
    Timer1->start();
}

// --------------------------------------------------------------------------------- test sheet

bool TFormularGestaltungsForm::TestbogenSpeichern() {
    if (!MainMetaFile)
        return false;
    // Page sizes are in tenths of a millimetre, 254 to the inch: at 300 dots per inch, 2100 by
    // 2970 becomes 2480 by 3508 pixels.
    const int w = qRound(fErgebnis.breite * 300 / 254.0), h = qRound(fErgebnis.hoehe * 300 / 254.0);
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        SeiteAbspielen(p, *MainMetaFile, fErgebnis.breite, fErgebnis.hoehe, QRectF(0, 0, w, h));
        if (MainMetaFile2)
            SeiteAbspielen(p, *MainMetaFile2, fErgebnis.breite, fErgebnis.hoehe, QRectF(0, 0, w, h));
    }
    // A plain threshold turns each pixel black or white, so grey areas leave no scattered dither
    // dots.
    QImage mono = bild.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    // 300 dots per inch divided by 0.0254 metres is 11811, so the file states its true size.
    mono.setDotsPerMeterX(11811);
    mono.setDotsPerMeterY(11811);
    const QString datei =
        QFileInfo(fTf.GetFragebogenDateiName()).dir().filePath(QStringLiteral("scannertest.bmp"));
    // The bitmap is encoded in memory first, so a failed encoding leaves an existing file
    // untouched.
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    if (!mono.save(&puffer, "BMP") || !WriteFileAtomically(datei, bmp)) {
        AskUser(QStringLiteral("Der Testbogen %1 konnte nicht geschrieben werden.").arg(datei), mtWarning,
                mbOK);
        return false;
    }
    return true;
}
