// TPrintPreview: an empty sheet of the current printer's paper at a reduction, with the unprintable
// border shaded and the printable area framed. It keeps no page values of its own: every read goes
// to the program's printer page values.
#pragma once
#include "platform/print/printervars.h"

#include <QFont>
#include <QWidget>

class TPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPreview(QWidget* parent = nullptr);

    int PaperWidth() const { return PrinterVars().PaperWidth(); }
    int PaperHeight() const { return PrinterVars().PaperHeight(); }
    void SetPaperWidth(int v);
    void SetPaperHeight(int v);
    // Reduction 1..25 (the sheet is drawn at 1 / reduction); other values are ignored.
    int Reduction() const;
    void SetReduction(int v);
    TPrinterVars::Orientierung Orientation() const { return PrinterVars().GetOrientation(); }
    void SetOrientation(TPrinterVars::Orientierung o);
    bool TestBild() const { return fTestBild; }
    void SetTestBild(bool v);
    bool ShowMargin() const { return fShowMargin; }
    void SetShowMargin(bool v);
    bool MarkUnprintable() const { return fMarkUnprintable; }
    void SetMarkUnprintable(bool v);
    // The painting font at paper scale: a converted copy, the stored font stays as it is.
    QFont Font() const;
    void SetFont(const QFont& f);
    void ChangePrinter(const QString& druckerName = QString());

signals:
    // Raised while painting, after the sheet is drawn; the painter works in 0.1 mm.
    void OnPaint(QPainter& painter);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void groesseAnpassen();
    void testBildZeichnen(QPainter& p);

    double fReduction = 0.1;
    double fFontFac = 2.54;
    bool fTestBild = false, fShowMargin = true, fMarkUnprintable = true;
    QFont fFont;
};
