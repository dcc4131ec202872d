// Link and picture marks in the texts of a questionnaire, and the operations that find, insert and
// remove them (the mark operations of TLinkMemoForm), on a text with its selection so that they run
// without a window.
//
// A mark is one HTML element between "|<" and ">|":
//   link:    |<a href="ADDRESS" target="_blank">CAPTION</a>|
//   picture: |<img src="NAME" alt="Bild: NAME" width="W" height="H">|
// Links are written with target "_blank"; older texts with "_blanc" are read the same way.
// Positions named "position" count from 1 in the text; caret and selection start count from 0.
#pragma once
#include <QString>

#include <functional>

// A memo's text with its selection (start from 0, length; an empty selection is the caret).
struct TMemoZustand {
    QString text;
    int selStart = 0;
    int selLength = 0;

    QString auswahl() const { return text.mid(selStart, selLength); }
    void auswahlErsetzen(const QString& neu);
};

// From position n down to 1, the first position of a "|" followed by "<" and `typ` ("a" link, "i"
// picture; a null character: any element); -1 when there is none.
int FindStartMark(const QString& text, int n, QChar typ = QChar());
// From position p on, the first position of a "|" that follows a ">"; when there is none up to the
// end, the search runs once more from just after the first "|<" of the text (from the start when it
// has none). -1 when the text holds no end mark.
int findnextEndMark(const QString& text, int p);
// Selects the mark around or after position p (the end mark from p + 2 on and the nearest start of
// a link or picture before it). Texts under 6 characters: false. No end mark: the caret goes to the
// start and the result is false. With `nurWennInnerhalb` a mark that does not hold p is not
// selected (false, selection unchanged).
bool findHtmMark(TMemoZustand& z, int p, bool nurWennInnerhalb);
// Selects the picture mark that holds the caret; false when there is none (no end mark at all puts
// the caret to the start).
bool findPicMark(TMemoZustand& z);
// The caption of a link mark (decoded to plain text); empty for any other text.
QString ExtractBezeichnung(const QString& marke);

// The parts of a link element: its address (as written) and its caption (plain text). False when
// the text is no link element.
bool LinkTeile(const QString& marke, QString* adresse, QString* beschriftung);
// A link mark for the address and caption: characters that would break the mark or the web form
// are encoded (", <, >, | and blanks in the address as %XX; &, <, >, " and | in the caption as HTML
// entities).
QString LinkMarke(const QString& adresse, const QString& beschriftung);
// The picture element for a file name (without folder) and a size, without the framing bars.
QString BildTag(const QString& dateiname, int breite, int hoehe);
// True when the file name can stand in a picture element: it holds none of ", <, >, |.
bool BildNameErlaubt(const QString& dateiname);
// A file name made safe for the web: umlauts and ß spelled out, blanks as "_".
QString WebDateiname(const QString& dateiname);

// Inserting or editing a link. A mark that holds the selection start is edited (selected and
// replaced); otherwise the selection becomes the caption of a new link to `vorgabeAdresse`. The
// dialog gets address and caption, may change both and returns false for cancel (nothing changes).
using LinkDialog = std::function<bool(QString& adresse, QString& beschriftung)>;
bool LinkEinfuegen(TMemoZustand& z, const QString& vorgabeAdresse, const LinkDialog& dialog);
// Removing: a selected whole mark (first and last character "|") gives way to its caption (a
// picture leaves nothing); otherwise the mark around or after the caret is selected, so that a
// second use removes it. Texts of 5 characters or fewer are left alone. True when something changed
// (text or selection).
bool LinkLoeschen(TMemoZustand& z);
// Inserting a picture: a picture mark that holds the caret is selected and replaced, otherwise the
// picture replaces the selection; the dialog returns the picture element (empty: cancelled).
using BildDialog = std::function<QString()>;
bool insertPicture(TMemoZustand& z, const BildDialog& dialog);
