// "Achsenskala einstellen": start, end and increment of the value axis as whole numbers; 0 means
// automatic.
#pragma once
#include <QDialog>

class QSpinBox;

class TSkalenDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSkalenDialog(QWidget* parent = nullptr);

    double MinWert = 0, MaxWert = 0, Schritt = 0;
    QSpinBox* MinEd;
    QSpinBox* MaxEd;
    QSpinBox* DistEd;

    void SetMin(double wert);
    void SetMax(double wert);
    void SetSchritt(double wert);
    double GetMin() const;
    double GetMax() const;
    double GetSchritt() const;
    // "Rücksetzen": all three 0 (automatic).
    void Ruecksetzen();

protected:
    void showEvent(QShowEvent* event) override;
};
