// TOrvKommentarDlg, "Kommentar zur Grafik": the comment text of the print page. The caller copies
// the comment lines in, shows the dialog modally and copies them back on OK.
#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TOrvKommentarDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOrvKommentarDlg(QWidget* parent = nullptr);

    void SetZeilen(const QStringList& zeilen);
    QStringList Zeilen() const;

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

protected:
    void showEvent(QShowEvent* e) override;
};
