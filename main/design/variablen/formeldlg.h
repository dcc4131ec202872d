// TFormelDlg and TFormelWahlenDlg: the rule of a computed variable. TFormelDlg serves numbers and
// scales (mean, minimum, maximum, sum, difference; as a number or as a scale rounded or cut),
// TFormelWahlenDlg choices (or, and, exclusive or, not, combination, number of mentions; as a
// multiple choice, or a single choice for the mentions). Both give the rule text
// "<result type>;<computation>".
#pragma once
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

class TFormelBasisDlg : public QDialog {
    Q_OBJECT
public:
    // The caption names the variable.
    void SetName(const QString& name);
    // Checks the buttons of a stored rule.
    virtual void SetRegel(const QString& regel);
    // The checked result type and computation.
    QString Regel() const;

    QButtonGroup* Berechnung;  // ids: the computation numbers
    QButtonGroup* Ergebnistyp; // ids: the result type numbers

protected:
    explicit TFormelBasisDlg(QWidget* parent);
    QGroupBox* gruppe(const QString& titel, QButtonGroup* knoepfe, const QStringList& texte, int ersteId);
    void fertig();
    QList<QRadioButton*> ergebnisKnoepfe_;
};

class TFormelDlg : public TFormelBasisDlg {
    Q_OBJECT
public:
    explicit TFormelDlg(QWidget* parent = nullptr);
    void SetRegel(const QString& regel) override;
    // A click on a computation: sum and difference are numbers only.
    void BerechnungClick(int id);
};

class TFormelWahlenDlg : public TFormelBasisDlg {
    Q_OBJECT
public:
    explicit TFormelWahlenDlg(QWidget* parent = nullptr);
    void SetRegel(const QString& regel) override;
    // A click on a computation: the mentions are a single choice, the others a multiple choice.
    void BerechnungClick(int id);
};
