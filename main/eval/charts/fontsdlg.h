// The font chooser of the chart format dialogs: a list of the screen's font names with a sample.
#pragma once
#include <QDialog>

class QLabel;
class QListWidget;

class TFontsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFontsDlg(QWidget* parent = nullptr);
    // Selects the name in the list (no selection when it is not there) and shows it in the sample.
    void SetSchrift(const QString& name);
    // The selected name; empty when none is selected.
    QString GetSchrift() const;

    QListWidget* FontsBox;
    QLabel* NamePnl;
    QLabel* Muster;

    // Opens the chooser preset with `name`; the chosen name on OK, else `name` unchanged.
    static QString Waehlen(QWidget* parent, const QString& name);

private:
    void Zeigen(const QString& name);
};
