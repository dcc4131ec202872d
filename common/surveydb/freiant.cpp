// The free-text memo of one answer record and the program's one instance of it.
#include "common/surveydb/freiant.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"

namespace {

// Keeps the free texts of one answer record as plain lines and moves them between callers,
// database and listing. UebernehmeAntwort writes a question's block and EinzelAntwort reads it
// back; both rely on a header "[n]" at the start of a line and on this mark in place of line
// breaks, so that a text takes one memo line. AntwortsatzHolen, AntwortsatzHolenAusFre and
// TextSuchen replace the memo, so texts must be stored with AntwortenAnhaengen before a load.
const QString CrLfMarke = QStringLiteral("{*CR*}{*LF*}");

QString kopf(int nr) { return QStringLiteral("[%1]").arg(nr); }

// TStringList-style text: every line followed by CR LF.
QString alsText(const QStringList& lines) {
    QString t;
    for (const QString& l : lines)
        t += l + QStringLiteral("\r\n");
    return t;
}

} // namespace

TFreiAnt* GlobalFreiAnt() {
    static TFreiAnt instance;
    return &instance;
}

// Compares the names first because SetFilename reads the whole file again. Without a module or a
// name the present binding stays.
void TFreiAnt::folgeBefragung() {
    if (TableForm && !TableForm->FreiAntDateiName().isEmpty() && Filename() != TableForm->FreiAntDateiName())
        SetFilename(TableForm->FreiAntDateiName());
}

bool TFreiAnt::UebernehmeAntwort(int nr, QStringList zeilen) {
    while (!zeilen.isEmpty() && (zeilen.last().isEmpty() || zeilen.last() == QLatin1String(" ") ||
                                 zeilen.last() == QLatin1String("  ")))
        zeilen.removeLast();
    // No line of the answer may look like a block header.
    QString text = alsText(zeilen);
    // The text is stored as one memo line, so a first line such as "[x] ja" would end the block
    // early; it becomes " [x] ja".
    if (text.startsWith(QLatin1Char('[')) || text.startsWith(QLatin1String("--- ")))
        text.prepend(QLatin1Char(' '));
    text.replace(QLatin1String("\r\n["), QLatin1String(" \r\n["));
    text.replace(QLatin1String("\r\n--- "), QLatin1String(" \r\n--- "));
    zeilen = SplitLines(text);

    // The closing bracket is part of the search key, so question 1 does not find the header
    // "[12]".
    const QString k = kopf(nr);
    int pos = -1;
    for (int i = 0; i < Lines.size(); ++i)
        if (Lines.at(i).startsWith(k)) {
            // Drops the old text up to the next header but keeps the header itself, so pos stays
            // the place where the new text is inserted.
            pos = i + 1;
            while (pos < Lines.size() && !Lines.at(pos).startsWith(QLatin1Char('[')))
                Lines.removeAt(pos);
            break;
        }
    bool result = false;
    if (!zeilen.isEmpty()) {
        QString eine = alsText(zeilen);
        eine.replace(QLatin1String("\r\n"), CrLfMarke);
        if (pos >= 0) {
            Lines.insert(pos, eine);
        } else {
            Lines << k << eine;
        }
        result = !eine.isEmpty();
    }
    Visible = false;
    return result;
}

void TFreiAnt::EinzelAntwort(int nr, QStringList& temp) const {
    temp.clear();
    if (Lines.isEmpty())
        return;
    const QString k = kopf(nr);
    QString text;
    bool drin = false;
    for (const QString& l : Lines) {
        if (!drin) {
            // The header line only switches the collecting on; its own content is not taken into
            // the text.
            drin = l.startsWith(k);
            continue;
        }
        // Only a header line ends the block: a text line never begins with "[" (a leading blank
        // protects it), but it may hold brackets further on.
        if (l.startsWith(QLatin1Char('[')))
            break;
        text += l;
    }
    // UebernehmeAntwort ends each line with the mark, the last one too, so the trailing break is
    // trimmed before the split or a blank line would follow.
    text.replace(CrLfMarke, QLatin1String("\r\n"));
    text = TrimTrailingCrLf(text);
    if (!text.isEmpty())
        temp = SplitLines(text);
}

bool TFreiAnt::AntwortenAnhaengen(int nr) {
    // A copy goes to the module because the writing in TOpenAnswers empties the list it is given;
    // the memo must survive a failure.
    QStringList list = Lines;
    if (!TableForm || !TableForm->SchreibSatzFreiantworten(nr, list))
        return false;
    if (!Lines.isEmpty()) {
        Lines.clear();
        Visible = false;
    }
    return true;
}

bool TFreiAnt::AntwortsatzHolen(int nr) {
    Lines.clear();
    if (TableForm)
        TableForm->LiesSatzFreiantworten(nr, Lines);
    return !Lines.isEmpty();
}

bool TFreiAnt::AntwortsatzHolenAusFre(int nr) {
    folgeBefragung();
    Lines.clear();
    fAntTexte.BlockAusFre(nr, Lines);
    return !Lines.isEmpty();
}

bool TFreiAnt::AntwortSatzeinsetzen(int nr) {
    fAntTexte.SatzSchreiben(nr, Lines);
    return true;
}

bool TFreiAnt::AntwortSatzEinschieben(int nr) {
    fAntTexte.SatzSchreiben(nr, Lines);
    return false;
}

QString TFreiAnt::GetAntwortenFuerZDE() const {
    // Blocks begin at header lines "[n]"; brackets inside a text are part of the text.
    QString result;
    for (int i = 0; i < Lines.size(); ++i) {
        const QString& kopfZeile = Lines.at(i);
        const int zu = kopfZeile.indexOf(QLatin1Char(']'));
        if (!kopfZeile.startsWith(QLatin1Char('[')) || zu < 0)
            continue;
        QStringList teile;
        // Moves i past the text lines, so the outer loop goes on at the next header.
        while (i + 1 < Lines.size() && !Lines.at(i + 1).startsWith(QLatin1Char('[')))
            teile << Lines.at(++i);
        result += kopfZeile.mid(1, zu - 1) + QLatin1Char(':') +
                  CrLfToTag(TrimTrailingCrLf(teile.join(QStringLiteral("\r\n")))) + QStringLiteral("\r\n");
    }
    return result;
}

int TFreiAnt::TextSuchen(const QString& s, int frageNr, int start, int ende, bool vorwaerts, bool casesensitive,
                         bool ganzeswort) {
    static const QString trenner = QStringLiteral(" ,;.:-_(\"![/=?\r");
    // The start record is always tried; the search goes on while the next number is at most ende
    // and above 0.
    for (int k = start;;) {
        AntwortsatzHolen(k);
        QStringList block;
        EinzelAntwort(frageNr, block);
        QString text = alsText(block);
        // Only the text is lowered, so a search without case needs s in lower case already.
        if (!casesensitive)
            text = text.toLower();
        bool gefunden = false;
        if (!ganzeswort) {
            gefunden = text.contains(s);
        } else {
            const int p = text.indexOf(s);
            if (p >= 0) {
                const bool anfang = p == 0 || text.at(p - 1) == QLatin1Char(' ');
                const int nach = p + static_cast<int>(s.size());
                // The text ends with CR LF, so a word at the end of a line is followed by the "\r"
                // among the separators.
                gefunden = anfang && (nach >= text.size() - 1 || trenner.contains(text.at(nach)));
            }
        }
        if (gefunden)
            return k;
        k += vorwaerts ? 1 : -1;
        if (k > ende || k <= 0)
            break;
    }
    return -1;
}
