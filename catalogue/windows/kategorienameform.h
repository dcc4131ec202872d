// "Kategorie benennen": asks for a category's name. "&OK" closes only for a name no other page
// carries (SeitenNamen, each framed by "|") that can also be a file name.
#pragma once
#include <QDialog>

class QLineEdit;

class TKategorieNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TKategorieNameForm(QWidget* parent = nullptr);

    QString SeitenNamen;
    QString KategorieName() const;
    void SetKategorieName(const QString& name);
    bool okClicked = false;

    QLineEdit* Edit1;

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
