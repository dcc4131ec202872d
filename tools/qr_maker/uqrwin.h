// TQRForm ("QR-Code"): the QR code of one line of text, copied to the clipboard or saved as a
// bitmap; the window closes by itself 15 seconds after it is shown unless the user saves.
#pragma once
#include <QDialog>
#include <QImage>

class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

class TQRForm : public QDialog {
    Q_OBJECT
public:
    explicit TQRForm(QWidget* parent = nullptr);

    QLineEdit* edtText;
    QWidget* PaintBox1; // 240 × 240
    QPushButton* CopyBtn;
    QPushButton* SaveBtn;
    QPushButton* QuitBtn;
    QMenu* PopupMenu1;
    QTimer* Timer1; // 15 s
    QImage QRCodeBitmap;
    QString defdir;

    // The command line (one argument "text;left;top;folder"), then the code.
    void FormShow(const QStringList& argumente);
    void RenderQRCode();
    // The display area's picture: the code drawn into 240 × 240 white pixels.
    QImage Anzeige() const;
    void CopyToClipboard(bool bestaetigen);
    void SaveBitmap();

    void CopyBtnClick();
    void SaveBtnClick();
    void QRCodekopieren1Click();
    void TextZeilekopieren1Click();
};
