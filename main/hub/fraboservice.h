// TFraboService ("Fragebogenservice"): lists the ready-made questionnaires the maker's service
// server offers this installation, lets the user mark rows, downloads the marked archives into the
// data folder and unpacks each into its own subfolder.
#pragma once
#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

class TFraboService : public QDialog {
    Q_OBJECT
public:
    explicit TFraboService(QWidget* parent = nullptr);

    QTableWidget* FrabosGrid; // row 0 holds the header texts
    QPushButton* DownloadBtn;

    // Handed in by the caller.
    QString Kennung;
    QString Info;
    QString Zielordner;

    // Fetches the list and fills the grid (also on every showing).
    void ListeHolen();
    // Fills the grid from the reply text.
    void ListeFuellen(const QString& reply);
    // Toggles the mark of a row below the header.
    void ZeileMarkieren(int row);
    void ButtonZustand();
    void DownloadBtnClick();
    // Keys (column 0 without mark) of the rows of the last run that were not downloaded.
    QStringList Fehlgeschlagen() const { return fehlgeschlagen_; }
    // Why they were not, one German message each where one is known (a failed download, an
    // archive stopped at a limit or by a full disk).
    QStringList Gruende() const { return gruende_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // 1 downloaded (or nothing to download), 0 failed or refused, 2 the user kept the old files.
    int zeileHerunterladen(int row);
    QStringList fehlgeschlagen_;
    QStringList gruende_;
};
