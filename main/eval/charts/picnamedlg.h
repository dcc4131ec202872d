// Asks for the name of a picture that has none yet.
#pragma once
#include <QDialog>

class QLineEdit;

class TPicNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPicNameDlg(QWidget* parent = nullptr);
    QLineEdit* Edit1;
};
