// The converter's wizard "Datenbank umwandeln": task, folder choice, the choice grid of the old
// surveys found and the log of the conversion.
#pragma once
#include "tools/OVDBKonverter/core/konverter.h"
#include "tools/common/toolassistent.h"

#include <QAbstractTableModel>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class QToolButton;
class QWidget;

// The choice grid's rows: mark, file name, folder, target folder.
class TWahlModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    QList<TAlteBefragung> zeilen;

    void setzen(const QList<TAlteBefragung>& liste);
    void umschalten(int zeile);
    void alle(bool an);
    void abHier(int zeile);
    void umkehren();
    bool einerGewaehlt() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void allesGeaendert();
};

class TUConvertWizForm : public TToolAssistent {
    Q_OBJECT
public:
    TUConvertWizForm(const QString& startDatei, const QString& programmOrdner, QWidget* parent = nullptr);

    QLineEdit* edtRootDir;
    QToolButton* SpeedButton1;
    QCheckBox* SubfolderCbx;
    QTableView* WahlGrid;
    TWahlModell* wahl;
    QPushButton* MarkierenBtn;
    QPushButton* NotmarkierenBtn;
    QPushButton* AbHierBtn;
    QPushButton* InversBtn;
    QPlainTextEdit* mImportLog;
    QWidget* FortschrittPnl;
    QProgressBar* ProgressBar1;
    QLabel* AktPathLbl;
    QLabel* AktFileLbl;

    int Seite() const;
    void ShowPage(int seite);
    // The root folder: the folder part of edtRootDir, ending in "/".
    QString RootOrdner() const;
    void Suchen();

private:
    void markenGeaendert();
    // Fertig on the choice: the marked surveys converted on the last page.
    void konvertieren();
    void RunConversion();

    TKonverter konverter_;
    int aktuelleZeile_ = -1;
};
