// "Darstellung der Auswertungen vereinheitlichen": which parts of the current chart style (colours,
// font names, font sizes) are carried over to all saved evaluations.
#pragma once
#include <QDialog>

class QFrame;
class QListWidget;
class QRadioButton;

class TEinheitsStilDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEinheitsStilDlg(QWidget* parent = nullptr);

    QRadioButton* AllesRb;
    QRadioButton* NichtsRb;
    QRadioButton* FarbenRb;
    QRadioButton* SchriftartenRb;
    QRadioButton* SchriftgroessenRb;
    QRadioButton* BenutzerRb;
    QFrame* ListenPnl;
    QListWidget* SchriftartLbx;
    QListWidget* schriftgroesseLbx;
    QListWidget* FarbenLbx;

    // The ticks of a list as "1" or "0" per entry, separated by ";".
    QString GetFarben() const;
    QString GetSchriftarten() const;
    QString GetSchriftgroessen() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Waehlen();
};
