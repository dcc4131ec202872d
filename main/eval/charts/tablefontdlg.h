// "Schriftgrößen in der Tabelle anpassen": fonts and sizes (50 % to 200 %) of the top rows, the left
// column and the inner cells of a table chart.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TSlider;

class TTableFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTableFontDlg(QWidget* parent = nullptr);

    TSlider* ObenSlider;   // tag 2
    TSlider* LinksSlider;  // tag 1
    TSlider* InnenSlider;  // tag 3
    QLabel* Panels[4] = {}; // the value panels by tag
    QPushButton* obenfontBtn;
    QPushButton* LinksFontBtn;
    QPushButton* InnenFontBtn;

    void SetObenProzent(int p);
    void SetLinksProzent(int p);
    void SetInnenProzent(int p);
    int GetObenProzent() const;
    int GetLinksProzent() const;
    int GetInnenProzent() const;
    void SetObenSchrift(const QString& name);
    void SetLinksSchrift(const QString& name);
    void SetInnenSchrift(const QString& name);
    QString GetObenSchrift() const;
    QString GetLinksSchrift() const;
    QString GetInnenSchrift() const;
    QString GetUntenSchrift() const { return QStringLiteral("Arial"); }
    void SetUntenSchrift(const QString&) {}
};
