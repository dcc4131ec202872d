// TBildFormatDlg "Bildformat festlegen": shows a picture as colour ("Farbe (RGB)"), black and white
// ("Schwarz/weiß") or dithered black and white ("Streuraster") and returns the choice (0, 1, 2).
// The paper layout uses it for the logo. A picture that is no Windows bitmap (JPEG, PNG, ...,
// recognised by its content) is converted into `tempfile`, which the caller then uses.
#pragma once
#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QRadioButton;

class TBildFormatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBildFormatDlg(QWidget* parent = nullptr);

    QLabel* Image2;
    QRadioButton* FarbeBtn;
    QRadioButton* SchwarzWeissBtn;
    QRadioButton* StreurasterBtn;
    QPushButton* OKBtn;
    QPushButton* AbbruchBtn;

    // The bitmap file into which another picture format is converted; set before Quellbildname.
    QString tempfile;
    QString ZielBildname;
    // Writing loads the picture and shows the preview.
    void SetQuellbildname(const QString& datei);
    QString Quellbildname() const { return fQuellbildName; }
    bool quellbildDa() const { return fQuellbildDa; }
    // The picture was a JPEG (or PNG) and was converted into `tempfile`.
    bool isJpeg() const { return fIsJpeg; }
    bool isPng() const { return fIsPng; }
    // The file the caller converts: `tempfile` after a conversion, else the picture itself.
    QString BildDatei() const { return fQuellbildName; }
    int conversion() const;
    void Setconversion(int code);
    // The preview as shown (null without a picture).
    QImage Vorschau() const { return vorschau_; }

private:
    void vorschauZeigen();
    QString fQuellbildName;
    bool fQuellbildDa = false;
    bool fIsJpeg = false;
    bool fIsPng = false;
    QImage bitmap1;
    QImage vorschau_;
};
