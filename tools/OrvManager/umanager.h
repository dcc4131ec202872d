// The questionnaire preparation tool's windows: the main form "Orvanto Manager" with the list of
// questionnaires, and the pre-assignment editor "Fragebogen vorbereiten".
#pragma once
#include "tools/OrvManager/core/vorbelegung.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class QTableView;
class QWidget;

// The edit grid: "Nr", "Frage", "Vorbelegungstext" (edited in place), "X".
class TVorbelegModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVorbelegModell(TVorbelegSaetze& v, QObject* parent = nullptr) : QAbstractTableModel(parent), v_(v) {}
    void neu() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(v_.zeilen.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    TVorbelegSaetze& v_;
};

// A read-only grid of text rows under a header row.
class TTextTabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setzen(const QStringList& kopf, const QList<QStringList>& zeilen);
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(zeilen_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kopf_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QStringList zeile(int r) const { return zeilen_.value(r); }
    int hervorgehoben = -1; // the selected row, drawn bold on light red

private:
    QStringList kopf_;
    QList<QStringList> zeilen_;
};

class TVorbelegForm : public QDialog {
    Q_OBJECT
public:
    explicit TVorbelegForm(QWidget* parent = nullptr);
    ~TVorbelegForm() override;

    // Loads the questionnaire; false (message shown) when it cannot be read.
    bool setBefragungsname(const QString& pfad);
    // After showing: fewer than two leading free questions close the editor with a message.
    void FormShow();

    TVorbelegSaetze v;
    QLabel* PfadLbl;
    QLineEdit* NameEd;
    QLabel* KopfLbl;
    QTableView* VorBelegGrid;
    TVorbelegModell* vorbelegModell;
    QPushButton* NeuBtn;
    QPushButton* SpeichernBtn;
    QPushButton* UebersichtBtn;
    QPushButton* CloseBtn;
    QWidget* EditPnl;
    QWidget* VblgGestaltenPnl;
    QTableView* FragenGrid;
    TTextTabelle* fragenModell;
    QPushButton* PlusBtn;
    QPushButton* MinusBtn;
    QWidget* UebersichtPnl;
    QTableView* StringGrid1;
    TTextTabelle* uebersichtModell;
    QPushButton* zurueckbtn;

    void NeuBtnClick();
    void SpeichernBtnClick();
    void UebersichtBtnClick();
    void zurueckbtnClick();
    void PlusBtnClick();
    void MinusBtnClick();
    void FragenGridClick(int zeile);

private:
    void ModusZeigen();
    int fragenwahl_ = 0;
};

class TOVManagerForm : public QWidget {
    Q_OBJECT
public:
    explicit TOVManagerForm(const QString& programmOrdner, QWidget* parent = nullptr);

    QLabel* dirlbl;
    QListView* ListBox1;
    QLabel* HinweisLbl; // why the list is empty; hidden while it is not
    QStringListModel* liste;
    QPushButton* VorbelegBtn;
    QPushButton* StartBtn;
    QPushButton* CloseBtn;

    void ListQuestionnaires();
    QString GetSelectedFile() const;
    // Starts the main program with the questionnaire; closes on success, else shows the reason.
    void StartMainProgram(const QString& pfad);
    void VorbelegBtnClick();

    // Starts a program detached (replaceable in tests); false when it did not start.
    std::function<bool(const QString& programm, const QStringList& args)> Starter;

private:
    void auswahlGeaendert();
    QString programmOrdner_;
    QString datenordner_;
};
