// TLinkMemoForm: the never-shown holder of the memo whose link and picture marks are edited, and
// the operations on it. The text dialogs set `aMemo` (and, for pictures, `tempPfad`) before each
// operation; inserting links and pictures goes through the link form and the picture picker.
#pragma once
#include "common/layoutdialogs/linkmarken.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

class TLinkMemoForm : public QWidget {
    Q_OBJECT
public:
    explicit TLinkMemoForm(QWidget* parent = nullptr);

    // The memo being edited (not owned; null once that memo is gone).
    QPointer<QPlainTextEdit> aMemo;
    // A second folder that receives a copy of inserted pictures.
    QString tempPfad;

    int FindStartMark(int n, QChar typ = QChar()) const;
    int findnextEndMark(int p) const;
    bool findHtmMark(int p, bool nurWennInnerhalb);
    bool findPicMark();
    static QString ExtractBezeichnung(const QString& marke) { return ::ExtractBezeichnung(marke); }
    // Insert or edit a link through the link form; true when the text changed.
    bool LinkEinfuegen();
    // Remove the selected mark, or select the mark at the caret.
    bool LinkLoeschen();
    // Insert or replace a picture through the picture picker; true when the text changed.
    bool insertPicture();
    // "Markieren": selects the mark around or after the caret.
    bool Markieren() { return findHtmMark(caret(), false); }

private:
    TMemoZustand zustand() const;
    void uebernehmen(const TMemoZustand& z, bool textGeaendert);
    int caret() const;
};

// The program's one form (null until made; null again once it is gone).
extern QPointer<TLinkMemoForm> LinkMemoForm;

// The long-lived link and picture forms of a program: made in the order picture picker, list
// drop-down dialog, link form, link memo form when the program has not made them yet.
void LayoutFormenAnlegen(QWidget* owner = nullptr);
