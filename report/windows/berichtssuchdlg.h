// TBerichtsSuchDlg ("Text suchen"): asks the preview's tools for the text to find in the report's
// pages and whether upper and lower case must match.
#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TBerichtsSuchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBerichtsSuchDlg(const QString& text, bool grossKlein, QWidget* parent = nullptr);

    QLineEdit* SuchEd;
    QCheckBox* GrossKleinCbx;
    QPushButton* SuchenBtn;
    QPushButton* AbbrechenBtn;
};
