// TOvRtfWizForm: the four-page wizard that saves the questionnaire as an RTF fill-in form ("Speichern
// als RTF ..."): start page, questionnaire choice, options (fonts, items side by side, tick-box
// text, alignment, style file) and a preview of the document, which "speichern" writes together
// with the style file <survey>.stv.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "main/design/rtfwiz/rtfstil.h"
#include "platform/rtf/rtfschreiber.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class TTableForm;

class TOvRtfWizForm : public QDialog {
    Q_OBJECT
public:
    // Reads the questionnaire through `tf` when that is the survey it has open (the program's
    // survey module when none is given).
    explicit TOvRtfWizForm(QWidget* parent = nullptr, TTableForm* tf = nullptr);
    ~TOvRtfWizForm() override;

    QLabel* TitelLbl;
    QLabel* SeiteLbl; // "[1 von 4]"
    QLabel* BildLbl;  // side picture
    QStackedWidget* Seiten;
    QLineEdit* FbgNameEd;
    QPushButton* OeffnenBtn;
    QLineEdit* SchriftEd[5];
    QPushButton* SchriftBtn[5];
    QLabel* FarbeLbl[5];
    QLabel* GroesseLbl[5];
    QButtonGroup* SpaltenGruppe;
    QLineEdit* KastenEd;
    QButtonGroup* AusrichtungGruppe; // 0 "Leerzeichen", 1 "Tabulatoren"
    QLineEdit* StilEd;
    QPushButton* StilOeffnenBtn;
    QPushButton* StilSpeichernBtn;
    QTextEdit* Vorschau;
    QPushButton* ZurueckBtn;
    QPushButton* WeiterBtn;
    QPushButton* BeendenBtn;
    QPushButton* AbbrechenBtn;
    QPushButton* SpeichernBtn;

    void SetFbgName(const QString& pfad);
    // The page for choosing the questionnaire (on at creation; the main window switches it off).
    void SetDateiseite(bool an) { dateiseite_ = an; }
    int Seite() const;
    const TRtfExportStil& Stil() const { return stil_; }
    QString StilDatei() const { return stilDatei_; }
    const TRtfDokument& Dokument() const { return dokument_; }

    void WeiterBtnClick();
    void ZurueckBtnClick();
    // Reads a style file (the current style file becomes it, with the extension "stv").
    bool StilLesen(const QString& datei);
    // Writes the style file and the RTF file; false with a message shown.
    bool Speichern(const QString& rtfDatei);
    void SpeichernBtnClick();
    void SchriftWaehlen(int nr);

private:
    QWidget* startseite();
    QWidget* dateiseite();
    QWidget* optionsseite();
    QWidget* vorschauseite();
    // The buttons of the shown page again; "speichern" once the preview holds a document.
    void knoepfe();
    void speichernZeigen();
    void optionenZeigen();
    void optionenLesen();
    void dokumentBauen();
    TRtfSchrift& schrift(int nr);

    TTableForm* tf_;
    TRtfExportStil stil_;
    QString stilDatei_;
    TRtfDokument dokument_;
    bool dateiseite_ = true;
    bool zeigt_ = false; // > the options page fills its controls
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};

// "Speichern als RTF ...": the wizard for the open survey, without its file page.
void RtfExportStarten(QWidget* owner, const QString& surveyPath);
