// TFilterTextDLG, the text filter of one free-text question: the question's drop-down entries, or
// the distinct answers given (`alleantworten`, one per line), as a check list; the filter is the
// checked entries joined by "|". A click on an entry's text toggles it as a click on its box does.
// The raw-data list's style matches entries without regard to case, marks an accepted filter as a
// text filter (type "3") and a cleared one with type "0".
#pragma once
#include "common/filterdlg/filterdlgrahmen.h"

class QListWidget;
class TFrage;

class TFilterTextDLG : public TFilterDlgRahmen {
    Q_OBJECT
public:
    explicit TFilterTextDLG(TFilterDlgStil stil, QWidget* parent = nullptr);

    TFrage* Frage = nullptr;
    QString neufilter;
    QString alleantworten;

    QListWidget* ItemsListbox;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fuellen();
};
