// The QR code window.
#include "tools/qr_maker/uqrwin.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "tools/qr_maker/core/qrcode.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the QR code of the text in edtText, copies or saves it, and closes the window when a timer
// runs out. A text change runs RenderQRCode, which keeps the module picture in QRCodeBitmap and
// requests a repaint. Painting, clipboard and file all take their picture from Anzeige, so they
// show the same pixels. The paint box hands mouse input on to the form, and FormShow applies the
// command line once the form is built.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(TQRForm* form) : QWidget(form), form_(form) { setFixedSize(kQrFlaeche, kQrFlaeche); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, form_->Anzeige());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A left click acts like Kopieren: it copies, confirms and closes the window.
        if (e->button() == Qt::LeftButton)
            form_->CopyBtnClick();
    }
    void contextMenuEvent(QContextMenuEvent* e) override { form_->PopupMenu1->popup(e->globalPos()); }

private:
    TQRForm* form_;
};

} // namespace

TQRForm::TQRForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("QR-Code"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    FillBackground(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    edtText = new QLineEdit(QStringLiteral("https://www.orvanto.example/"), this);
    l->addWidget(edtText);
    PaintBox1 = new TPaintBox(this);
    l->addWidget(PaintBox1, 0, Qt::AlignHCenter);
    auto* knoepfe = new QHBoxLayout;
    CopyBtn = new QPushButton(QStringLiteral("Kopieren"), this);
    SaveBtn = new QPushButton(QStringLiteral("Speichern"), this);
    QuitBtn = new QPushButton(QStringLiteral("Beenden"), this);
    for (QPushButton* b : {CopyBtn, SaveBtn, QuitBtn}) {
        // Without this, Enter in edtText could press one of the buttons, and each of them ends in
        // closing the window.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    l->addLayout(knoepfe);
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("QRCode kopieren")), &QAction::triggered, this,
            &TQRForm::QRCodekopieren1Click);
    connect(PopupMenu1->addAction(QStringLiteral("QRCode speichern")), &QAction::triggered, this,
            &TQRForm::SaveBtnClick);
    connect(PopupMenu1->addAction(QStringLiteral("TextZeile kopieren")), &QAction::triggered, this,
            &TQRForm::TextZeilekopieren1Click);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::close);
    connect(CopyBtn, &QPushButton::clicked, this, &TQRForm::CopyBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TQRForm::SaveBtnClick);
    connect(QuitBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(edtText, &QLineEdit::textChanged, this, &TQRForm::RenderQRCode);
    // The starting text was set before textChanged was connected, so the first code has to be made
    // explicitly.
    RenderQRCode();
    // Typing and copying do not restart the countdown; SaveBtnClick is what stops it.
    Timer1->start();
}

void TQRForm::FormShow(const QStringList& argumente) {
    if (!argumente.isEmpty()) {
        const TQrArgumente a = QrArgumenteLesen(argumente.first());
        if (a.hatText)
            edtText->setText(a.text);
        // A top without a left cannot occur, because QrArgumenteLesen stops at the first bad item.
        // "Text;100;x" therefore moves the window to 100, keeps its present top and then reports
        // the "x".
        if (a.hatLinks && a.hatOben)
            PlaceWindow(this, QPoint(a.links, a.oben));
        else if (a.hatLinks)
            PlaceWindow(this, QPoint(a.links, frameGeometry().top()));
        if (!a.fehler.isEmpty())
            AskUser(a.fehler, mtError, mbOK);
        defdir = a.ordner;
    }
    // setText emits textChanged only when the text differs, so this call covers an argument equal
    // to the starting text and a start without arguments.
    RenderQRCode();
}

void TQRForm::RenderQRCode() {
    // A text too long for a symbol gives a null picture here, which Anzeige turns into a white
    // square.
    QRCodeBitmap = QrCodeBild(edtText->text());
    PaintBox1->update();
}

QImage TQRForm::Anzeige() const {
    return QrAnzeige(QRCodeBitmap);
}

void TQRForm::CopyToClipboard(bool bestaetigen) {
    QApplication::clipboard()->setImage(Anzeige());
    if (bestaetigen)
        AskUser(QStringLiteral("QRCode im Clipboard gespeichert."), mtInformation, mbOK);
}

void TQRForm::SaveBitmap() {
    const QString start = defdir.isEmpty() ? QStringLiteral("qr.bmp") : QDir(defdir).filePath(QStringLiteral("qr.bmp"));
    QString datei = PromptSaveFileName(this, QString(), start, QStringLiteral("bitmap (*.bmp)"));
    if (datei.isEmpty())
        return;
    // "code" becomes "code.bmp"; a name that already has a suffix is kept as entered, and the
    // content is a bitmap either way.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".bmp");
    QString fehler;
    if (!QrBmpSpeichern(Anzeige(), datei, &fehler))
        AskUser(fehler, mtError, mbOK);
}

void TQRForm::CopyBtnClick() {
    CopyToClipboard(true);
    close();
}

void TQRForm::SaveBtnClick() {
    // The timer must stop before the file dialog opens, or it could close the window while the
    // user is still choosing a name.
    Timer1->stop();
    SaveBitmap();
    close();
}

void TQRForm::QRCodekopieren1Click() {
    // Unlike CopyBtnClick, the menu entry leaves the window open.
    CopyToClipboard(true);
}

void TQRForm::TextZeilekopieren1Click() {
    QApplication::clipboard()->setText(edtText->text());
}
