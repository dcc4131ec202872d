// TStatInfo, the statistics information dialog: explanations of the statistics of the evaluation
// window, one section of the rich text "statistik.rtf" beside the program per tab ("allg. Info",
// "mit 1 Merkmal", "mit 2 Merkmalen", "Boxplots", "Profile"). Section n of the file's plain text
// begins after the marker "[n]-" and runs up to the next "[".
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTabBar;
class QTextEdit;

class TStatInfo : public QDialog {
    Q_OBJECT
public:
    // Reads `datei` (statistik.rtf in the program folder when empty).
    explicit TStatInfo(QWidget* parent = nullptr, const QString& datei = QString());

    // Shows the section on the first showing.
    bool ErsteAnzeige = true;
    // Shows section `nummer` (1 to 5) under `caption`.
    void AbschnittZeigen(const QString& caption, int nummer);

    QTextEdit* RichEdit1;
    QLabel* CaptionPnl;
    QTabBar* TabSet1;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString datei_;
};
