// TURueckmeldeDlg "Datensammelpunkt-Rückmeldung bei Dateneingang": the page the collection point
// shows after a form was sent, a text message or an HTML page, kept in the folder "reply" beside
// the questionnaire and uploaded on OK. Works on its own copy of the survey's collection point
// settings; the caller takes the copy back after OK. Its "replyfile" changes only when the upload
// worked, so the settings never name a reply page the collection point did not get.
#pragma once
#include "common/settings/dspinfo.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TBrowserView;
class TDSPConnect;

namespace Webform {

class TURueckmeldeDlg : public QDialog {
    Q_OBJECT
public:
    // `qdfPfad`: the survey's questionnaire file; `dsp`: the client that uploads.
    TURueckmeldeDlg(QWidget* parent, const QString& qdfPfad, TDSPConnect& dsp);

    TDspInfo DspInfo5() const { return fDSPinfo5; }
    // Reads the local reply files of the survey and selects the page the settings name.
    void SetDspInfo5(const TDspInfo& info);

    // "HTML-Datei auswählen" with a file: copies the page and its pictures into the reply folder.
    bool HtmlDateiUebernehmen(const QString& datei);
    void HtmlDateiWaehlen();
    // OK: stores and uploads the reply; the dialog closes with OK in any case.
    void OKBtnClick();

    QRadioButton* TextRb;
    QRadioButton* HtmlRb;
    QPushButton* LinkBtn;
    QPushButton* EntfernenBtn;
    QStackedWidget* Seiten;
    QPlainTextEdit* Memo1;
    QPushButton* HtmlWahlBtn;
    QLabel* HtmlLbl;
    TBrowserView* Browser = nullptr;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    QString HTMLfilename, TextFileName;
    QStringList HTMLbilder;
    // The last upload: its outcome and the pictures that did not arrive.
    bool Hochgeladen = false;
    QStringList FehlendeBilder;

private:
    void seiteWaehlen();
    void seiteZeigen();
    bool textSpeichern(QString* fehler);
    bool hochladen(const QString& datei, bool html);

    QString qdfPfad_;
    TDSPConnect& dsp_;
    TDspInfo fDSPinfo5;
};

} // namespace Webform
