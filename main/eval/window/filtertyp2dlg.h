// TFilterTyp2Dlg ("Filtertyp"): the group a single-choice or scale filter belongs to: "oder[Gruppe
// 1]" to "oder[Gruppe 3]". Filters of one group pass when any of them matches. OK writes the
// question's filter type ("1" to "3", blank when none is checked) and sets the tag to 1 when a
// group is chosen.
#pragma once
#include "common/filterdlg/filterdlgrahmen.h"

#include <QList>

class QButtonGroup;
class QLabel;
class QRadioButton;
class TFrage;

class TFilterTyp2Dlg : public TFilterDlgRahmen {
    Q_OBJECT
public:
    explicit TFilterTyp2Dlg(QWidget* parent = nullptr);

    TFrage* Frage = nullptr;
    QLabel* Hinweis;
    QList<QRadioButton*> Knoepfe;
    // 1 once a group was chosen with OK.
    int Tag = 0;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* gruppe_;
};
