// TFilterTypDlg ("Filtertyp"): how the chosen items of a multiple-choice filter must be answered:
// "oder", "und", "xoder", "nicht" or "identisch". OK writes the question's filter type; with no
// button checked the type stays.
#pragma once
#include "common/filterdlg/filterdlgrahmen.h"

#include <QList>

class QButtonGroup;
class QRadioButton;
class TFrage;

class TFilterTypDlg : public TFilterDlgRahmen {
    Q_OBJECT
public:
    explicit TFilterTypDlg(TFilterDlgStil stil, QWidget* parent = nullptr);

    TFrage* Frage = nullptr;
    QList<QRadioButton*> Knoepfe;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* gruppe_;
};
