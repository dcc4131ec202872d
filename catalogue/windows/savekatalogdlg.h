// "Katalog speichern": which category pages are written, into which folder, and whether existing
// files are replaced without a question.
#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

class TSaveKatalogDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveKatalogDlg(QWidget* parent = nullptr);

    // Write: the check list shows these names, all ticked. Read: the ticked names, in order.
    void SetDateiliste(const QStringList& namen);
    QStringList Dateiliste() const;
    void SetInitialdir(const QString& ordner);
    QString neuPfad() const { return pfad_; }
    bool ueberschreiben() const;

    // "Neuer Ordner": makes the folder `name` below the folder shown and moves there.
    bool NeuerOrdner(const QString& name);

    QPushButton* SpeedButton1;
    QTreeView* DirectoryListBox1;
    QLabel* PfadLbl;
    QListWidget* CheckListBox1;
    QCheckBox* overwriteBtn;

private:
    void ordnerZeigen(const QString& ordner);
    QFileSystemModel* ordner_;
    QString pfad_;
};
