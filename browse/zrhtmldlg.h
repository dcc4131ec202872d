// The document viewer's modal dialog that shows an HTML fragment inside a page template in the
// browser view, with the suite's German buttons. Links open in the same view; "Übersicht" goes back
// to the start page. Each dialog writes its start page into a private temporary folder.
#pragma once
#include "common/base/prompt.h"

#include <QDialog>
#include <QPoint>
#include <QTemporaryDir>

class QLabel;
class QPushButton;
class QWidget;
class TBrowserView;

class TZRHtmlDlg_CR : public QDialog {
    Q_OBJECT
public:
    explicit TZRHtmlDlg_CR(QWidget* parent = nullptr);
    ~TZRHtmlDlg_CR() override;

    void SetTemplatefile(const QString& datei) { templatefile_ = datei; }
    // Builds the start page: the template with every "{--inhalt--}" replaced by the fragment, saved
    // as message.htm in the dialog's own folder. False with the German reason when the template
    // cannot be read or the page cannot be written.
    bool SetMsgDlgMsg(const QString& fragment, QString* fehler = nullptr);
    void SetMsgDlgType(TMsgDlgType typ);
    void SetMsgDlgButtons(TMsgDlgButtons knoepfe);
    void SetHelpCtx(int ctx) { helpCtx_ = ctx; }
    void SetFontHeight(int hoehe);
    QPoint userposition{-1, -1};
    QString navStart() const { return navStart_; }

    QPushButton* BackBtn;
    QLabel* Label1;
    QLabel* Ueberschrift;
    QWidget* Seitenbereich; // the 5-pixel frame around the page; a click on it cancels
    QWidget* Unten;
    QPushButton* OKBtn;
    QPushButton* YesBtn;
    QPushButton* NoBtn;
    QPushButton* CancelBtn;
    TBrowserView* Chromium1 = nullptr; // made when the dialog is first shown

    void BackBtnClick();
    // Places the shown buttons around the middle of the bottom bar.
    void KnoepfePlatzieren();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TitelZeigen(const QString& titel);
    QString templatefile_;
    QString navStart_;
    QTemporaryDir ordner_;
    int helpCtx_ = 0;
    TMsgDlgButtons knoepfe_ = mbOK;
};

// Creates the dialog, sets template, kind, fragment and buttons in this order, then the size and the
// position (kept on the screen), shows it modally and returns the modal result. A template that
// cannot be read is reported to the user and the dialog is not shown (result mrNone).
int ZRHtmlMessageDlg(const QString& nachricht, TMsgDlgType typ, TMsgDlgButtons knoepfe, int links, int oben,
                     int breite, int hoehe, const QString& vorlage);
