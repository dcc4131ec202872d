// Link memo form.
#include "common/layoutdialogs/ulinkmemo.h"

#include "common/layoutdialogs/dialogstil.h"
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/ulinkform.h"
#include "common/layoutdialogs/ulistdropdowndlg.h"
#include "platform/ui/modalresponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

// Applies link and picture edits to the plain text memo that aMemo points to. Each operation takes
// a snapshot of text and selection with zustand, lets a free function of the same name work on it,
// and writes the result back with uebernehmen. Inserting also runs a shared modal form, which
// LayoutFormenAnlegen creates if it is missing. Without a memo the snapshot is empty and nothing
// is written back.
QPointer<TLinkMemoForm> LinkMemoForm;

TLinkMemoForm::TLinkMemoForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("ULinkMemoForm"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Diese Form dient nur als Memo-Halterung zur Linkbearbeitung"), this));
    hide();
}

TMemoZustand TLinkMemoForm::zustand() const {
    if (!aMemo)
        return {};
    // selectionStart is the lower end even if the user selected backwards: 10 down to 4 gives
    // start 4, length 6.
    const QTextCursor c = aMemo->textCursor();
    return TMemoZustand{aMemo->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

int TLinkMemoForm::caret() const {
    return aMemo ? aMemo->textCursor().selectionStart() : 0;
}

// With textGeaendert false only the selection moves, so a mere search adds no undo step.
void TLinkMemoForm::uebernehmen(const TMemoZustand& z, bool textGeaendert) {
    if (!aMemo)
        return;
    if (textGeaendert) {
        // Replaced as one edit step, so the memo's undo takes the whole change back.
        QTextCursor alles(aMemo->document());
        alles.select(QTextCursor::Document);
        alles.insertText(z.text);
    }
    QTextCursor c(aMemo->document());
    c.setPosition(std::clamp(z.selStart, 0, int(z.text.size())));
    // KeepAnchor turns the move into a selection. Both ends are limited to the text: start 8 and
    // length 5 in a text of 10 characters select 8 to 10.
    c.setPosition(std::clamp(z.selStart + z.selLength, 0, int(z.text.size())), QTextCursor::KeepAnchor);
    aMemo->setTextCursor(c);
}

int TLinkMemoForm::FindStartMark(int n, QChar typ) const {
    return ::FindStartMark(zustand().text, n, typ);
}

int TLinkMemoForm::findnextEndMark(int p) const {
    return ::findnextEndMark(zustand().text, p);
}

// The selection in z is written back whether or not a mark was found; the text is left alone.
bool TLinkMemoForm::findHtmMark(int p, bool nurWennInnerhalb) {
    TMemoZustand z = zustand();
    const bool ok = ::findHtmMark(z, p, nurWennInnerhalb);
    uebernehmen(z, false);
    return ok;
}

bool TLinkMemoForm::findPicMark() {
    TMemoZustand z = zustand();
    const bool ok = ::findPicMark(z);
    uebernehmen(z, false);
    return ok;
}

bool TLinkMemoForm::LinkEinfuegen() {
    if (!aMemo)
        return false;
    if (!Linkform)
        LayoutFormenAnlegen();
    TMemoZustand z = zustand();
    const bool ok = ::LinkEinfuegen(z, TLinkform::Vorgabeadresse(), [](QString& adresse, QString& beschriftung) {
        // The address must be in the edit before the form runs, because Linkform loads it when
        // shown.
        Linkform->UrlEd->setText(adresse);
        Linkform->SetBeschriftung(beschriftung);
        if (RunModal(Linkform) != 1)
            return false;
        adresse = Linkform->UrlEd->text();
        // Not always what was typed: with an empty caption edit, Beschriftung can supply the title
        // of the page shown.
        beschriftung = Linkform->Beschriftung();
        return true;
    });
    if (ok)
        uebernehmen(z, true);
    return ok;
}

bool TLinkMemoForm::LinkLoeschen() {
    TMemoZustand z = zustand();
    const QString vorher = z.text;
    const bool ok = ::LinkLoeschen(z);
    if (ok)
        uebernehmen(z, z.text != vorher);
    // True only if the text really changed. A success that leaves the text as it was still adopts
    // the selection, but returns false.
    return ok && z.text != vorher;
}

bool TLinkMemoForm::insertPicture() {
    if (!aMemo)
        return false;
    if (!HoleGrafikDlg)
        LayoutFormenAnlegen();
    TMemoZustand z = zustand();
    const QString tempOrdner = tempPfad;
    const bool ok = ::insertPicture(z, [tempOrdner] {
        // The dialog is shared and reused, so both folders are set again before each run.
        // Cancelling yields an empty tag.
        HoleGrafikDlg->zieldir = FragebogenOrdner();
        HoleGrafikDlg->TempBildPfad = tempOrdner;
        return RunModal(HoleGrafikDlg) == 1 ? HoleGrafikDlg->HTMLtag() : QString();
    });
    if (ok)
        uebernehmen(z, true);
    return ok;
}

// Creates only the forms that are missing, so repeated calls are harmless and an existing form
// keeps its owner.
void LayoutFormenAnlegen(QWidget* owner) {
    if (!HoleGrafikDlg)
        HoleGrafikDlg = new THoleGrafikDlg(owner);
    if (!ListDropDownDlg)
        ListDropDownDlg = new TListDropDownDlg(owner);
    if (!Linkform)
        Linkform = new TLinkform(owner);
    if (!LinkMemoForm)
        LinkMemoForm = new TLinkMemoForm(owner);
}
