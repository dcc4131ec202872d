// TItemSelDlg: the items that belong to one user group of a feature, or the group text of a number
// feature. The caller hands over a group record and places the dialog at the clicked grid cell;
// on OK the record holds the new group text ("name;members", the members one letter per checked
// item: "a", "b", ... for single choice, "1", "2", ... for a scale, "A", "B", ... for multiple
// choice; for a number feature the text as typed).
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

struct TGruppenSatz {
    QChar typ;
    int items = 0;
    QStringList itemTexte;
    QString gruppenText;
};

class TItemSelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TItemSelDlg(QWidget* parent = nullptr);

    TGruppenSatz* Satz = nullptr;
    // Places the dialog with its right edge at x and its top at y (screen coordinates), moved left
    // or up so that it lies on the screen.
    void SetRechtsOben(const QPoint& p);

    QLineEdit* GrNameEd;
    QLineEdit* TextEd;   // number features
    QLabel* TextLbl;
    QList<QCheckBox*> Boxen;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;
    QPushButton* LoeschenBtn;
    QPushButton* HilfeBtn;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void aufbauen();
    void boxGeaendert();
    void aufBildschirm();
    bool zahl() const;

    QWidget* nameZeile_;
    QScrollArea* scroll_;
    QWidget* inhalt_;
    QVBoxLayout* inhaltLayout_;
    QString gemerkt_;
    bool einzeln_ = false;
    QPoint rechtsOben_;
    bool platziert_ = false;
};

// The group name as the name edit takes it: without ";", "|" and line breaks.
class QValidator;
QValidator* GruppenNamenValidator(QObject* parent);
