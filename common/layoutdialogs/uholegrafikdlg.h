// THoleGrafikDlg "Bilddatei suchen": the picture picker. The user chooses a picture file; on
// "Übernehmen" it is copied into the questionnaire's folder (and into a second folder when one is
// given) and the dialog yields the picture element for it. Created once at program start; it
// keeps the last picture between uses.
//
// A file of the same name in the target folder is replaced only when the user agrees; a copy that
// fails is reported and yields nothing; a file name with ", <, > or | is refused, since it would
// break the mark and the web form.
#pragma once
#include <QPointer>
#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

class THoleGrafikDlg : public QDialog {
    Q_OBJECT
public:
    explicit THoleGrafikDlg(QWidget* parent = nullptr);

    QPushButton* BildWaehlenBtn; // "Bild wählen ..."
    QLabel* Image2;              // preview
    QLabel* DateiLbl;
    QPushButton* UebernehmenBtn;
    QPushButton* AbbrechenBtn;

    // The folder the picture is copied to (the questionnaire's folder).
    QString zieldir;
    // A second folder that receives a copy when not empty.
    QString TempBildPfad;
    // A file whose folder the file dialog opens in.
    QString picfilename;
    // Names made web-safe (umlauts spelled out, blanks as "_"), as the web form designer wants them.
    bool WebNamen = false;
    // The web form designers' profile: web-safe names, and "Übernehmen" enabled only once a picture
    // is chosen (the last one of the run counts).
    void SetWebProfil(bool wert);

    QString ZielBildname() const { return fZielBildname; }
    int picwidth() const { return bild_.width(); }
    int picheight() const { return bild_.height(); }
    // The picture element for the copied picture.
    QString HTMLtag() const;

    // Shows the picture file in the preview; false with a message when it is no picture.
    bool BildZeigen(const QString& datei);
    void BildWaehlenBtnClick();
    void UebernehmenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString quelle_;
    QImage bild_;
    QString fZielBildname;
    bool webProfil_ = false;
};

// The program's one form (null until made; null again once it is gone).
extern QPointer<THoleGrafikDlg> HoleGrafikDlg;
