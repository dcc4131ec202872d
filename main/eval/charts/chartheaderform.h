// "Überschrift dieser Grafik": the chart title's text, size (50 % to 400 %), font, frame and colour.
// The axis caption dialogs use it as well.
#pragma once
#include <QColor>
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class TSlider;

class TChartHeaderForm : public QDialog {
    Q_OBJECT
public:
    explicit TChartHeaderForm(QWidget* parent = nullptr);

    int Prozent = 100;
    QPlainTextEdit* edit1;
    QCheckBox* RahmenCBX;
    QFrame* ColorPnl;
    QLabel* FontNameLbl;
    QLabel* FontSample;
    TSlider* Slider;
    QLabel* ProzentLbl;

    void SetProzent(int p) { Prozent = p; }
    bool GetRahmen() const;
    void SetRahmen(bool ein);
    QColor GetFarbe() const { return farbe_; }
    void SetFarbe(const QColor& farbe);
    QString GetSchrift() const;
    void SetSchrift(const QString& name);
    // Opens the system colour dialog preset with the panel's colour.
    void ColorPnlClick();
    void FontBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor farbe_ = Qt::white;
};
