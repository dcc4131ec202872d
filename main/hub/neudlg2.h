// TNeuDlgB, the wizard "Fragebogen neu anlegen": leads in three steps to a storage location, a
// survey name and a folder of its own, then makes the folder. An older survey of the same name in
// that folder goes to the desktop trash when the user agrees. The caller reads Erfolg() and
// GetFragebogenDateiName() and creates the survey's databases itself, or hands the wizard the
// creation (befragungAnlegen) so that it says the survey is ready only once its files exist.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>

#include <functional>
#include <memory>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeView;

class TNeuDlgB : public QDialog {
    Q_OBJECT
public:
    explicit TNeuDlgB(QWidget* parent = nullptr);

    // The storage location: shown in PfadEd, the folder tree and the list of its surveys.
    void SetPfad(const QString& folder);
    void SetPfadAusDatei(const QString& fileName);
    QString Pfad() const { return pfad_; }
    // The new survey: target folder + name + ".qdf".
    QString GetFragebogenDateiName() const;
    QString ZielOrdner() const;
    // True once the folder was made and no deletion was refused.
    bool Erfolg() const { return erfolg_; }
    // Called with the path of a survey about to be moved to the trash (the caller closes it when it
    // has it open).
    std::function<void(const QString& qdf)> vorDemErsetzen;
    // Creates the survey's files in the new folder before the wizard reports its outcome; false
    // with a German text in `fehler` when they could not be made (the wizard then reports the
    // failure and Erfolg() is false).
    std::function<bool(const QString& qdf, QString* fehler)> befragungAnlegen;

    QStackedWidget* Notebook1;
    QLabel* HeaderLbl;
    QLabel* SeitenLbl;
    QLabel* Bild;
    QLineEdit* PfadEd;
    QTreeView* DirectoryListBox1;
    QListWidget* FileListBox1;
    QToolButton* SpeedButton1;
    QLineEdit* NameEd;
    QLineEdit* OrdnerEd;
    QLabel* OrdnerLbl;
    QListWidget* FileListBox2;
    QPlainTextEdit* Memo1;
    QPushButton* backbtn;
    QPushButton* nextBtn;
    QPushButton* fertigbtn;
    QPushButton* cancelbtn;
    QPushButton* HilfeBtn;

    void nextBtnClick();
    void backbtnClick();
    void fertigbtnClick();
    void SpeedButton1Click();
    void SeiteEinstellen(int page);
    void OrdnerAnzeigen();

private:
    void seiteGewechselt(int page);
    // Fertig on the folder page: the folder made (a survey of the name there goes to the trash
    // when the user agrees) and the outcome shown on the last page.
    void ordnerAnlegen();
    // The folder the tree points at becomes the location (the typed text stays as typed).
    void OrtUebernehmen(const QString& folder);
    // Leaving the location page: a typed existing folder is the location; another text is refused.
    bool OrtPruefen();
    static QStringList befragungen(const QString& folder);

    QFileSystemModel* ordner_;
    QString pfad_;
    bool erfolg_ = false;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};
