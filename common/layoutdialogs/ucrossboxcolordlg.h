// TCrossBoxColorDlg "Ankreuzkästen": the grey level (0 white to 8) of the tick boxes of a form that
// is scanned. With scanner preparation on, a test page with the eight greys helps to find the
// lightest grey the scanner still sees; it is drawn in units of 1/300 inch, so its squares have
// the same size on every printer (a PDF file when there is no printer).
#pragma once
#include <QDialog>

class QLabel;
class QPainter;
class QPushButton;
class QWidget;

class TCrossBoxColorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCrossBoxColorDlg(QWidget* parent = nullptr);

    QList<QLabel*> Panels; // "0" .. "8"
    QWidget* ScannerPnl;   // test page button and instructions
    QPushButton* TestseiteBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    int Level() const { return level_; }
    void SetLevel(int level);
    bool Scanner() const { return scanner_; }
    void SetScanner(bool scanner);

    // Prints the test page on the current printer, or into `pdfDatei` (asked for when empty and
    // there is no printer). False when nothing was printed.
    bool TestseiteDrucken(const QString& pdfDatei = QString());
    // Draws the test page; one unit of the painter is 1/300 inch.
    static void TestseiteZeichnen(QPainter& p);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void panelsZeigen();
    int level_ = 0;
    bool scanner_ = false;
};
