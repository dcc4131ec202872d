// Picture format dialog.
#include "common/layoutdialogs/dlg_bildformat.h"

#include "common/base/prompt.h"
#include "common/layoutdialogs/bitmapkonvert.h"
#include "common/layoutdialogs/dialogstil.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowplacement.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user choose one of three picture formats and shows the result as a preview.
// SetQuellbildname loads the picture into bitmap1 and, for anything but a bitmap, also writes a
// colour bitmap to `tempfile`, which then becomes the file name handed out. Every choice runs
// through Setconversion to vorschauZeigen, which converts bitmap1 afresh. `tempfile` has to be set
// before SetQuellbildname, or no file is converted.
TBildFormatDlg::TBildFormatDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bildformat festlegen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    resize(560, 360);
    DlgFaerben(this, GetFormColor());
    setToolTip(QStringLiteral("auf OK klicken"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(12, 12, 12, 12);
    Image2 = new QLabel(this);
    Image2->setToolTip(QStringLiteral("so sieht er aus"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setMinimumSize(340, 240);
    Image2->setFrameShape(QFrame::StyledPanel);
    DlgFaerben(Image2, Qt::white);
    mitte->addWidget(Image2, 1);
    auto* box = new QGroupBox(QStringLiteral("Format wählen"), this);
    auto* b = new QVBoxLayout(box);
    FarbeBtn = new QRadioButton(QStringLiteral("Farbe (RGB)"), box);
    SchwarzWeissBtn = new QRadioButton(QStringLiteral("Schwarz/weiß"), box);
    StreurasterBtn = new QRadioButton(QStringLiteral("Streuraster"), box);
    auto* gruppe = new QButtonGroup(this);
    // The button ids are the conversion codes, so idClicked can go straight to Setconversion.
    gruppe->addButton(FarbeBtn, 0);
    gruppe->addButton(SchwarzWeissBtn, 1);
    gruppe->addButton(StreurasterBtn, 2);
    FarbeBtn->setChecked(true);
    for (QRadioButton* r : {FarbeBtn, SchwarzWeissBtn, StreurasterBtn})
        b->addWidget(r);
    b->addStretch();
    mitte->addWidget(box);
    l->addLayout(mitte, 1);
    OKBtn = new QPushButton(QStringLiteral("OK"));
    AbbruchBtn = new QPushButton(QStringLiteral("Abbruch"));
    l->addWidget(KnopfLeiste(this, {OKBtn, AbbruchBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbruchBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(gruppe, &QButtonGroup::idClicked, this, &TBildFormatDlg::Setconversion);
    HilfeThemaSetzen(this, 9497);
}

void TBildFormatDlg::SetQuellbildname(const QString& datei) {
    fQuellbildName = datei;
    fQuellbildDa = QFileInfo::exists(datei);
    // Flags and picture are reset first, so that no early return leaves the state of the previous
    // picture behind.
    fIsJpeg = fIsPng = false;
    bitmap1 = QImage();
    if (!fQuellbildDa) {
        vorschauZeigen();
        return;
    }
    QImage bild;
    QByteArray format;
    QString fehler;
    if (!BildLaden(datei, &bild, &format, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        vorschauZeigen();
        return;
    }
    // A bitmap, or a dialog without `tempfile`, keeps the original file name and both flags false.
    if (format != "bmp" && !tempfile.isEmpty()) {
        if (!BitmapSpeichern(BildKonvertieren(bild, 0), tempfile, &fehler)) {
            AskUser(fehler, mtError, mbOK);
            vorschauZeigen();
            return;
        }
        fIsJpeg = format == "jpeg";
        // Set for every converted picture that is not a JPEG, so a GIF counts here too.
        fIsPng = !fIsJpeg;
        fQuellbildName = tempfile;
    }
    // Reached only after all steps succeeded; after a failed load or conversion bitmap1 stays null
    // and the preview is empty.
    bitmap1 = bild;
    vorschauZeigen();
}

int TBildFormatDlg::conversion() const {
    return StreurasterBtn->isChecked() ? 2 : SchwarzWeissBtn->isChecked() ? 1 : 0;
}

// Other codes leave the selection as it is. Checking a button from code does not emit idClicked,
// so this does not call itself again.
void TBildFormatDlg::Setconversion(int code) {
    if (code == 0)
        FarbeBtn->setChecked(true);
    else if (code == 1)
        SchwarzWeissBtn->setChecked(true);
    else if (code == 2)
        StreurasterBtn->setChecked(true);
    vorschauZeigen();
}

void TBildFormatDlg::vorschauZeigen() {
    // Every preview starts again from the loaded picture; the clipboard is left alone.
    vorschau_ = bitmap1.isNull() ? QImage() : BildKonvertieren(bitmap1, conversion());
    if (vorschau_.isNull()) {
        Image2->clear();
        return;
    }
    // The picture is only ever shrunk, never enlarged: a label of 340 x 240 leaves 332 x 232, so a
    // picture of 664 x 232 is shown as 332 x 116. vorschau_ itself keeps the full size. The fast
    // transformation mixes no pixels, so black and white stay pure.
    const QSize platz = Image2->size() - QSize(8, 8);
    Image2->setPixmap(QPixmap::fromImage(vorschau_.width() > platz.width() || vorschau_.height() > platz.height()
                                             ? vorschau_.scaled(platz, Qt::KeepAspectRatio, Qt::FastTransformation)
                                             : vorschau_));
}
