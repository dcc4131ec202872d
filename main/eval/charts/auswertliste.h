// The list of saved evaluations as both save dialogs edit it: the names in a list box with the
// saved lines beside them (entry i of both belongs to one evaluation), and beside the box the
// buttons renaming an entry in place, deleting it, moving it up or down, and asking for a uniform
// look of all of them. A name is the first field of its line and is stored
// unescaped, so the edits take no ";" (and a line edit takes no line break).
#pragma once
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QListWidget;
class QListWidgetItem;

class TAuswertListe : public QWidget {
    Q_OBJECT
public:
    explicit TAuswertListe(QWidget* parent = nullptr);

    QListWidget* Names;
    QPushButton* AendernBtn;
    QPushButton* LoeschenBtn;
    QPushButton* ObenBtn;
    QPushButton* UntenBtn;
    QPushButton* StileBtn;
    // The saved lines, parallel to the names.
    QStringList Lines;

    void SetNamesAndLines(const QStringList& names, const QStringList& lines);
    QStringList NameList() const;
    // The selected entry (from 0), -1 when none.
    int Selected() const;
    void Select(int index);
    // Opens the selected entry for renaming in place (an edit over the list item).
    void RenameSelected();
    // Commits a pending rename: the entry's name and the first field of its line take the text.
    void CommitRename();
    bool Renaming() const;
    void DeleteSelected();
    // Moves the selected entry one place up (-1) or down (+1); nothing at the ends.
    void MoveSelected(int delta);
    // Enables the buttons that need a selected entry.
    void EntryButtonsEnabled(bool an);

    // A validator that keeps ";" out of a name edit.
    static void NameEditSetup(QLineEdit* edit);

signals:
    void entryClicked(int index);
    void entryDoubleClicked(int index);
    // "Stil": the look of all saved evaluations is to be unified.
    void styleRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* renameEd_;
    int renameIndex_ = -1;
};
