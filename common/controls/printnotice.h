// The print notice: a small window ("Druck") that the paper layout shows while it prints, telling
// the user that the print output is being prepared and which page and question it has reached.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class TPrintNotice : public QDialog {
    Q_OBJECT
public:
    explicit TPrintNotice(QWidget* parent = nullptr);

    int Seite() const { return seite_; }
    // Stores the page number; the status line shows it from the next AnzeigeSchreiben on.
    void SetSeite(int seite) { seite_ = seite; }
    int Frage() const { return frage_; }
    // Stores the question number and rewrites the status line only when the number changed.
    void SetAnzeigeFrage(int frage);
    // Writes "Seite :<page>  Frage: <question>" into the status panel and repaints it at once.
    void AnzeigeSchreiben();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* StatusPanel;
    QPushButton* AbbrechenBtn;

private:
    int seite_ = 0;
    int frage_ = 0;
};
