// The spreadsheet export's wait window.
#include "common/xlsx/excelwarten.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/controls/progressdlg.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/sanduhr.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The wait window as the progress of the export; the other windows take no input meanwhile.
class TExcelWarten : public TProgress {
public:
    // The previous progress is remembered before this object takes its place, so that the
    // destructor can put it back. The closing processEvents lets the window appear before the
    // export starts its work on this same thread.
    explicit TExcelWarten(QWidget* parent) : vorher_(CurrentProgress()), dlg_(parent) {
        dlg_.setWindowTitle(QStringLiteral("Please Wait..."));
        dlg_.SetBeschriftung(QStringLiteral("Export to Excel"));
        dlg_.AbbrechenBtn->setText(QStringLiteral("Abort"));
        dlg_.setWindowModality(Qt::ApplicationModal);
        QObject::connect(dlg_.AbbrechenBtn, &QPushButton::clicked, &dlg_, [this] { abgebrochen_ = true; });
        SetProgress(this);
        dlg_.show();
        QCoreApplication::processEvents();
    }
    // The previous progress must return before this object is gone, or the program would go on
    // reporting to a destroyed one.
    ~TExcelWarten() override {
        dlg_.hide();
        SetProgress(vorher_);
    }
    void begin(const QString&, qint64 total) override {
        // Only the outermost begin sets the range; a nested one just raises the depth, and step
        // ignores reports from there.
        if (++tiefe_ == 1) {
            gesamt_ = std::max<qint64>(total, 0);
            // Totals above 1000000, such as the bytes of a large file, are shown in thousandths,
            // which keeps the bar's values within int.
            dlg_.ProgressBar1->setRange(0, gesamt_ > 1000000 ? 1000 : int(gesamt_));
        }
    }
    void step(qint64 done, const QString&) override {
        if (tiefe_ != 1)
            return;
        // With a total of 3000000 and 1500000 done the bar stands at 500 of 1000; a total of 800
        // rows is shown row by row.
        dlg_.SetBarPosition(int(gesamt_ > 1000000 ? done * 1000 / gesamt_ : done));
        // The export runs on this thread: the window is painted and "Abort" heard here.
        QCoreApplication::processEvents();
    }
    void end() override { --tiefe_; }
    bool cancelled() const override { return abgebrochen_; }

private:
    TProgress* vorher_;
    Sanduhr sanduhr_;
    TProgressDlg dlg_;
    int tiefe_ = 0;
    qint64 gesamt_ = 0;
    bool abgebrochen_ = false;
};

} // namespace

TExcelErgebnis ExcelExportZeigen(const std::function<TExcelErgebnis()>& arbeit, const QString& xlsxDatei,
                                 QWidget* parent) {
    TExcelErgebnis e;
    {
        // The inner block ends the wait window and restores the progress before a message or the
        // workbook appears.
        TExcelWarten warten(parent);
        e = arbeit();
    }
    if (!e.ok) {
        // Without an error text, as for a missing input file, the export ends silently.
        if (!e.fehler.isEmpty())
            AskUser(QStringLiteral("Die Tabelle konnte nicht geschrieben werden:\r\n") + e.fehler, mtError, mbOK);
        return e;
    }
    // The workbook exists but is incomplete, for instance because the sheet was full; after the
    // warning it is opened all the same.
    if (!e.fehler.isEmpty())
        AskUser(e.fehler, mtWarning, mbOK);
    QString grund;
    if (!DokumentOeffnen(xlsxDatei, &grund))
        AskUser(QStringLiteral("Die Tabelle wurde gespeichert:\r\n") + QDir::toNativeSeparators(xlsxDatei) +
                    QStringLiteral("\r\n\r\nSie konnte nicht geöffnet werden: ") + grund,
                mtWarning, mbOK);
    return e;
}
