// TServerAddWizard, "Assistent für Datensammlungen": takes over a collection file of centrally
// collected answers from the survey file server. It fetches a survey the user chooses and its
// collection file into a temporary copy (the user folder's "temp/"), shows the collected records,
// appends them to the copy in one transaction and, in the network role master, writes the copy
// back to the server, takes exactly the fetched lines off the collection file there (lines that
// terminals sent meanwhile stay for the next run) and (when asked) copies the survey into the user
// folder to be opened.
#pragma once
#include "main/hub/netzassistent.h"

#include <QAbstractTableModel>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class TSammlungFragen;
class TTextFolie;

// The collected records as the preview grid shows them: one row per line, the first column the
// row number, one column per item of the first line headed by its number; each value in the column
// of its question (by the order of the questions), an unknown one in the last column, a free text
// behind its value in double quotes.
class TSammlungsVorschau : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Fuellen(const QStringList& zeilen, const TSammlungFragen& fragen);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<QStringList> zellen_;
    int spalten_ = 0;
};

class TServerAddWizard : public TNetzAssistent {
    Q_OBJECT
public:
    explicit TServerAddWizard(QWidget* parent = nullptr);

    void SetBefragung(const QString& name);
    void SetOrdner(const QString& ordner);
    void SetRolle(int rolle);
    // The file server (address from the settings; the port for tests).
    void SetServer(const QString& host, quint16 port = 8092);

    // Results: the survey to open (empty after cancelling) and the survey path.
    QString LokalesZiel() const { return lokalesZiel_; }
    QString Befragung() const { return befragung_; }
    int Modus() const { return modus_; }

    QRadioButton* NurServerRb;
    QRadioButton* OeffnenRb;
    QLabel* SammlungLbl;
    QPushButton* PfadBtn;
    QTableView* VorschauGrid;
    TSammlungsVorschau* Vorschau;
    QLabel* MeldungTitelLbl;
    TTextFolie* MeldungText;
    QPushButton* WaehlenBtn;
    QLabel* WartenLbl;
    QProgressBar* WartenBar;

    void PfadBtnClick();
    void WaehlenBtnClick();
    bool BefragungVomServer();
    bool SammlungVomServer();
    void SammlungAnzeigen();
    bool SammlungUebernehmen();
    bool ZurueckSchreiben();
    bool SammlungLoeschen();
    void LokalKopieren();
    void TempLoeschen();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // What a shown page brings: its heading and counter, the preview, the messages' end.
    void seiteGezeigt(int seite);
    // Leaving the start: whether the role and mode lead on to the survey's choice.
    bool zielGewaehlt();
    // Fertig on the preview: the collection taken over, and as master written back to the server.
    void sammlungAbschliessen();
    void meldung(const QString& titel, const QString& text, bool abschliessen, bool erfolg);

    QLabel* frageLbl_;
    QString befragung_;      // the survey path (at first its name only)
    QString sammlung_;       // the collection file (local)
    QString sammlungServer_; // its server-relative path
    qint64 sammlungBytes_ = 0;      // what was fetched of it
    QByteArray sammlungPruefsumme_; // and the SHA-256 of those bytes
    QString ordner_;         // the user folder
    QString lokalesZiel_;
    QString host_;
    quint16 port_ = 8092;
    QString alteFragen_;
    QString alteAntworten_;
    int rolle_ = 0;
    int modus_ = 1;
    bool fertig_ = false;
    bool schliessenAlsFertig_ = false;
    bool schliessenAlsAbbruch_ = false;
};
