// The imprint window: a borderless window that shows one section of the imprint document
// "impressum_k.rtf" of the program folder at a time: the introduction on opening, the sections
// "1. " to "4. " by the buttons "Info", "Nutzung", "Service" and "Homepage".
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class THrsgDlg : public QDialog {
    Q_OBJECT
public:
    // Loads the imprint document from `documentFile` (default: the program folder's file).
    explicit THrsgDlg(QWidget* parent = nullptr, const QString& documentFile = {});

    QLabel* Titel;
    QTextEdit* RichEdit1; // the whole document, hidden
    QTextEdit* RichEdit2; // the section shown
    QPushButton* InfoBtn;
    QPushButton* NutzungBtn;
    QPushButton* ServiceBtn;
    QPushButton* HomepageBtn;
    QPushButton* AutorBtn;
    QPushButton* BitBtn1; // "Schließen"

    // Shows the introduction (tag 1) or section "<tag-1>. " (tags 2..9); a missing heading leaves
    // the display unchanged.
    void AbschnittZeigen(int tag);
    void BitBtn8Click();
    void BitBtn1Click() { close(); }

protected:
    void showEvent(QShowEvent* event) override;
};
