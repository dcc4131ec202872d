// The preview of a report: one recorded page at a time on the printer's sheet, with printing (the
// default printer; a PDF file the user names when there is none) and the exports PDF, RTF, HTML
// and JPEG. RTF and HTML open in the desktop's program after the export; PDF does not.
#pragma once
#include "platform/report/reportengine.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TPrintPreview;

class TBerichtsVorschau : public QDialog {
    Q_OBJECT
public:
    TBerichtsVorschau(TPreparedReport bericht, const QString& vorschlag, QWidget* parent = nullptr);

    int Seite() const { return seite_; }
    void SeiteZeigen(int seite);
    const TPreparedReport& Bericht() const { return bericht_; }

    // The outputs; a file name that is empty asks the user. False when nothing was written.
    bool Drucken();
    bool Exportieren(const QString& art, QString datei = QString());

    QPushButton *DruckenBtn, *PdfBtn, *RtfBtn, *HtmlBtn, *JpegBtn, *ZurueckBtn, *VorBtn, *SchliessenBtn;

private:
    TPreparedReport bericht_;
    QString vorschlag_;
    int seite_ = 0;
    TPrintPreview* blatt_;
    QLabel* seitenText_;
};
