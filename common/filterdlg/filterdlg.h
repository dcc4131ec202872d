// TFilterDLG, the value filter of one choice, scale or number question: one check box per item of
// a choice or scale question (checked when its letter or digit is in the filter), or one edit for
// the number or range of a number question. OK writes the question's filter and hands it back in
// `neufilter`; an entry that is no number or range stays open after the warning "Ungültiger Filter".
#pragma once
#include "common/filterdlg/filterdlgrahmen.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class TFrage;

class TFilterDLG : public TFilterDlgRahmen {
    Q_OBJECT
public:
    explicit TFilterDLG(TFilterDlgStil stil, QWidget* parent = nullptr);

    TFrage* Frage = nullptr;
    QString neufilter;

    QList<QCheckBox*> Boxen;
    QLineEdit* MEd = nullptr;
    QLabel* MLbl = nullptr;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aufbauen();
};
