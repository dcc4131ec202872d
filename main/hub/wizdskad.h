// TDiskAddWizard, "Befragungsdaten von Disketten zusammenführen": collects the answers of a survey
// handed out on removable media. The survey of the first medium becomes a working copy in the
// temporary folder ("ov/"), the answers of every further medium are added to it through the merge
// engine, and the combined survey is written back onto one or more media. A medium is any folder:
// the path field, or one of the mounted removable media the wizard offers. The survey open in the
// main window takes no part; its connections stay closed while the wizard runs.
#pragma once
#include "main/hub/netzassistent.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;
class TAddProcsForm;

class TDiskAddWizard : public TNetzAssistent {
    Q_OBJECT
public:
    explicit TDiskAddWizard(QWidget* parent = nullptr);
    ~TDiskAddWizard() override;

    void SetTempPfad(const QString& ordner);
    void SetDiskPfad(const QString& pfad);
    void SetChangePath(bool ja) { changepath_ = ja; }
    // Free bytes at a path (the file system's figure; tests put a small medium in its place).
    std::function<qint64(const QString&)> FreierPlatz;

    QWidget* PfadPnl; // path field, chooser and media; moves to page 6 for writing back
    QLineEdit* PfadEd;
    QComboBox* MedienCmb;
    QLabel* PfadHinweisLbl;
    QListWidget* DateiLst;
    QPushButton* NeuEinlesenBtn;
    QLabel* AuswahlLbl;
    QLabel* NaechsteLbl;
    QLabel* FehlerLbl;
    QWidget* StatusPnl;
    QLabel* DiskettenLbl;
    QLabel* AntwortenLbl;
    QLabel* SpeicherLbl;
    QWidget* FortschrittPnl;
    QLabel* KopierLbl;
    QProgressBar* KopierBar;

    bool DiskettePruefen();
    void DisketteUebernehmen();
    void DisketteSchreiben();
    void DateiLstClick();

    int DiskettenBisher() const { return disketten_; }
    int AntwortenInsgesamt() const { return antworten_; }
    qint64 BenoetigterSpeicher() const { return benoetigt_; }
    QString Arbeitskopie() const { return arbeitskopie_; }

protected:
    void done(int r) override;

private:
    // What a shown page brings: its heading and counter, the medium read, the disk taken over, the
    // state moved along for writing back, the disk written.
    void seiteGezeigt(int seite);
    bool kopieren(const QString& quellBasis, const QString& zielBasis);
    void statusZeigen();
    QString arbeitsordner() const;

    std::unique_ptr<TAddProcsForm> engine_;
    QString tempPfad_;
    QString gewaehlt_;
    QString befragung_;
    QString arbeitskopie_;
    int disketten_ = 0;
    int antworten_ = 0;
    qint64 benoetigt_ = 0;
    bool changepath_ = true;
    bool zurueckSchreiben_ = false;
};
