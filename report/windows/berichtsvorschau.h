// The preview of a report: one recorded page at a time on white paper, with printing (the print
// dialog on the default printer; a PDF file the user names when there is none), the exports PDF,
// RTF, HTML and JPEG to a file the user names, the quick export beside the survey (a file already
// there is replaced only when the user confirms it), the zoom (100 % at start: the page at its real
// size), the tools (finding a text in the pages: the page of each place shown and the place
// marked) and the page navigator (first, previous, page number, next, last). RTF and HTML open in
// the desktop's program after an export; PDF and JPEG do not.
#pragma once
#include "platform/report/reportengine.h"
#include "platform/report/reportsuche.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TBerichtsBlatt;

class TBerichtsVorschau : public QDialog {
    Q_OBJECT
public:
    // `vorschlag`: the survey's path; the exports propose its folder and name.
    TBerichtsVorschau(TPreparedReport bericht, const QString& vorschlag, QWidget* parent = nullptr);

    // --- the page navigator ---
    int Seite() const { return seite_; }
    int SeitenAnzahl() const { return int(bericht_.pages.size()); }
    // Shows a page (from 0), kept within the report's pages.
    void SeiteZeigen(int seite);
    const TPreparedReport& Bericht() const { return bericht_; }

    // --- the zoom ---
    // The fixed steps of the zoom box, in per cent.
    static const QList<int>& ZoomStufen();
    enum class ZoomArt { Prozent, Seitenbreite, GanzeSeite };
    ZoomArt Zoomart() const { return zoomArt_; }
    // The zoom in effect, in per cent (also for page width and whole page).
    double ZoomProzent() const;
    void ZoomSetzen(int prozent);
    void ZoomAnpassen(ZoomArt art);
    // One step of the zoom box up (+1) or down (-1).
    void ZoomSchritt(int richtung);

    // --- the outputs ---
    // Prints through the print dialog (the pages, copies and sides it gives); without a printer
    // exports the PDF. False when nothing was printed.
    bool Drucken();
    // A file name that is empty asks the user. False when nothing was written.
    bool Exportieren(const QString& art, QString datei = QString());
    // Writes the report as the survey's name in the survey's folder; a file of that name already
    // there is replaced only when the user keeps that name in the save dialog it brings (any
    // other name the user gives there is written instead). Says where the file went. `art` empty:
    // the last kind, PDF at first. False when nothing was written.
    bool Schnellexport(const QString& art = QString());
    QString SchnellexportDatei(const QString& art) const;

    // --- the tools: finding a text ---
    // Asks for the text ("Text suchen") and finds its first place.
    void SuchenClick();
    // Finds the first place of `text` in the pages, shows its page and marks it. False, with a
    // message, when the text is nowhere.
    bool Suchen(const QString& text, bool grossKlein = false);
    // The next place of the text last searched; behind the last place the first one again.
    bool Weitersuchen();
    const TReportFundstelle& Fundstelle() const { return fund_; }

    QPushButton* DruckenBtn;
    QToolButton* ExportBtn;        // menu of the four exports
    QToolButton* SchnellexportBtn; // click: the last kind; menu: each kind
    QToolButton* WerkzeugBtn;      // "Werkzeuge": text search
    QMenu* WerkzeugMenu;
    QAction* SuchenAktion;         // Ctrl+F
    QAction* WeitersuchenAktion;   // F3
    QMenu* ExportMenu;
    QMenu* SchnellexportMenu;
    QToolButton *ZoomMinusBtn, *ZoomPlusBtn;
    QComboBox* ZoomCbx;
    QToolButton *ErsteBtn, *ZurueckBtn, *VorBtn, *LetzteBtn;
    QSpinBox* SeiteEd;
    QLabel* SeitenLbl;
    QPushButton* SchliessenBtn;
    TBerichtsBlatt* Blatt;
    QScrollArea* Rollbereich;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void zoomAnwenden();
    void zoomBoxZeigen();
    QString dateiVorschlag(const QString& endung) const;
    bool fundZeigen(const TReportFundstelle& fund);

    TPreparedReport bericht_;
    QString vorschlag_;
    int seite_ = 0;
    ZoomArt zoomArt_ = ZoomArt::Prozent;
    int zoomProzent_ = 100;
    QString schnellArt_ = QStringLiteral("pdf");
    bool ortGemeldet_ = false; // the last export's message named the file already
    QString suchText_;
    bool grossKlein_ = false;
    TReportFundstelle fund_;
};
