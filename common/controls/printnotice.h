// The print notice: a small window ("Druck") that the paper layout shows while it prints, telling
// the user that the print output is being prepared and which page and question it has reached.
// While it is installed as the progress (SetProgress) it stands in for the progress window: it
// shows while the print runs and "&Abbrechen" stops the run at its next page.
#pragma once
#include "common/base/progress.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TPrintNotice : public QDialog, public TProgress {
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

    void begin(const QString& caption, qint64 total) override;
    void step(qint64 done, const QString& caption) override;
    void end() override;
    bool cancelled() const override { return abgebrochen_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* StatusPanel;
    QPushButton* AbbrechenBtn;

private:
    int seite_ = 0;
    int frage_ = 0;
    int tiefe_ = 0;
    bool abgebrochen_ = false;
};
