// TMerkmalswahlform, the chooser of a key question: the questions of one survey by number and
// text, and above them the chosen question's text, which the user may edit. "OK" needs a pick.
#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TMerkmalswahlform : public QDialog {
    Q_OBJECT
public:
    explicit TMerkmalswahlform(QWidget* parent = nullptr);

    // Fills the list with the questions (computed variables left out) of the questions database.
    void SetBefragung(const QString& qdfPath);
    QString FrageNr() const { return frageNr_; }
    QString FrageText() const;

    QLineEdit* MerkmalsEd;
    QTableWidget* MerkmalsGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void zeileGewaehlt(int zeile);
    QString frageNr_;
};
