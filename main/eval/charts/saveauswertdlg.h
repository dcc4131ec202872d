// "Auswertungen bearbeiten": the saved evaluations of the survey to rename, delete and reorder
// before one is opened. The caller fills Names and Lines, shows the dialog modally and takes the
// edited lines back when Accepted; StyleRequested asks for the style unification instead.
#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class TAuswertListe;

class TSaveAuswertDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveAuswertDlg(QWidget* parent = nullptr);

    TAuswertListe* Liste;
    QLabel* DateiLbl;
    QLabel* HinweisLbl;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;
    bool Accepted = false;
    bool StyleRequested = false;

    void SetNames(const QStringList& names, const QStringList& lines);
    QStringList Names() const;
    QStringList Lines() const;
    void SetListFileName(const QString& datei);
    void SetProposedName(const QString& name);
    // Mode 2, reordering, is the only mode of this dialog.
    void SetMode(int modus) { modus_ = modus; }
    int Mode() const { return modus_; }
    // The selected entry's name, or the proposal when none is selected.
    QString ChosenName() const;
    // The selected entry's position from 1, or the number of entries when none is selected.
    int SelectedNumber() const;

    // A click on entry i: the buttons that need an entry are enabled; the proposal takes the name,
    // or the entry opens for renaming when the proposal holds it already.
    void EintragKlick(int i);

private:
    int modus_ = 2;
};
