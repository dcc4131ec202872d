// Sections, jumps and segments of the web forms without windows.
#include "common/layoutdialogs/abschnittsregeln.h"

#include "common/surveydb/surveytexts.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool leerOderBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

// The position and length of a whole word (case-insensitive) in `text`, -1 when missing.
int wortPos(const QString& text, const QString& wort, int* laenge = nullptr) {
    // `wort` goes into the pattern unescaped, so only plain words such as "dann" or "bis" may be
    // passed.
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(wort), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return -1;
    if (laenge)
        *laenge = int(m.capturedLength());
    return int(m.capturedStart());
}

// The last word of a text part, empty when it has none.
QString letztesWort(const QString& teil) {
    const QStringList w = teil.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return w.isEmpty() ? QString() : w.last();
}

// Cuts `text` at the first whole `wort`: returns what follows the word, leaves what precedes it.
QString abschneiden(QString& text, const QString& wort) {
    // When `wort` is missing, `text` stays as it is and the result is empty. "F5 bis F9 dann F12"
    // cut at "dann" returns " F12" and leaves "F5 bis F9 "; callers trim or split the parts.
    int laenge = 0;
    const int p = wortPos(text, wort, &laenge);
    if (p < 0)
        return QString();
    const QString rest = text.mid(p + laenge);
    text = text.left(p);
    return rest;
}

// The answer index an "auch" character names: a … z, ä, ö, ü, ß, or 1 … 9 for the first … ninth
// answer; -1 for any other character.
int auchIndex(QChar c) {
    const QChar l = c.toLower();
    if (l >= u'a' && l <= u'z')
        return l.unicode() - u'a';
    static const QString umlaute = QStringLiteral("äöüß");
    // The umlauts follow the 26 letters: ä gives 26, ö 27, ü 28 and ß 29. The digit 1 below gives
    // 0, the same answer as "a".
    if (umlaute.contains(l))
        return 26 + int(umlaute.indexOf(l));
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'1';
    return -1;
}

// The target a jump string item takes from a cell: after the leading "[" up to the first "]", at
// most 10 characters.
QString zielAusZelle(QString zelle) {
    // "[3] Beruf" gives "3" and "[X] Ziel wählen" gives "X"; an empty cell stays empty.
    if (zelle.startsWith(u'['))
        zelle.remove(0, 1);
    const int p = int(zelle.indexOf(u']'));
    if (p >= 0)
        zelle.truncate(p);
    return zelle.left(10);
}

// A target cell as the chooser's note names it: the section mark and the character after it.
QString kurzZiel(const QString& zelle) {
    const int p = int(zelle.indexOf(u']'));
    if (!zelle.startsWith(u'[') || p < 0)
        return QStringLiteral("[?]");
    // The character after "]" is kept because Marke puts a "-" there for a target inside a
    // section: "[3]- Beruf" gives "[3]-".
    return zelle.left(p + 2);
}

} // namespace

// The section of a question is the number of section starts at or before it. With the starts 1 and
// 5 and six questions the result is "1;1;1;1;2;2". A start that is not a number counts as 0 and so
// raises the value of every question.
QString FrageInAbschnittStr(const QStringList& anfaenge, int frageAnzahl) {
    QStringList pos;
    for (int n = 1; n <= frageAnzahl; ++n) {
        int k = 0;
        for (const QString& a : anfaenge)
            if (a.trimmed().toInt() <= n)
                ++k;
        pos << QString::number(k);
    }
    return pos.join(u';');
}

QString FragePosStr(const QString& startStr, int frageAnzahl) {
    QList<int> starts;
    const QStringList teile = startStr.split(u';', Qt::SkipEmptyParts);
    // The first entry is skipped because AbschnittStringsBilden puts a "0" in front of the real
    // starts. "0;1;5" with six questions gives "1;1;1;1;5;5".
    for (int i = 1; i < teile.size(); ++i)
        starts << teile.at(i).trimmed().toInt();
    QStringList pos;
    for (int n = 1; n <= frageAnzahl; ++n) {
        int start = 0;
        for (int s : starts)
            if (s > 0 && s <= n)
                start = std::max(start, s);
        // Taking the largest start not after n makes the order of the starts irrelevant; 0 stands
        // for a question before the first section.
        pos << QString::number(start);
    }
    return pos.join(u';');
}

TAbschnittStrings AbschnittStringsBilden(const QString& modus, const QStringList& abschnittListe) {
    // Both lists get a leading entry, the mode or "0", so that entry k belongs to section k.
    QStringList nr{modus}, start{QStringLiteral("0")};
    for (const QString& z : abschnittListe) {
        nr << z.section(u';', 0, 0).trimmed();
        // The start is read as the last field, so semicolons inside the section's text do no harm.
        start << z.section(u';', -1).trimmed();
    }
    return {nr.join(u';'), start.join(u';')};
}

QString AnredeModus(const QString& gespeichert, const QString& anrede) {
    // A salutation of at most two characters forces "p", whatever was saved; otherwise a saved
    // "s", "p" or "f" is kept and anything else becomes "s".
    if (anrede.trimmed().size() <= 2)
        return QStringLiteral("p");
    const QString m = gespeichert.left(1);
    if (m == QLatin1String("s") || m == QLatin1String("p") || m == QLatin1String("f"))
        return m;
    return QStringLiteral("s");
}

// ------------------------------------------------------------------------------------ segments

QStringList SegmentMarker(const QStringList& bloecke) {
    QStringList m;
    for (int i = 0; i < bloecke.size(); ++i) {
        const QString b = bloecke.at(i).trimmed();
        // A question is marked "0" when it carries the same block as the question before it, so a
        // segment can begin only at a block's first question. The blocks "", "2", "2", "0", "0"
        // give 1, 1, 0, 1, 1, since "0" and blank mean no block.
        const bool imBlock = i > 0 && !b.isEmpty() && b != QLatin1String("0") && b == bloecke.at(i - 1).trimmed();
        m << (imBlock ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return m;
}

QStringList SegmentZellen(const QString& segmentStr, int zeilen) {
    QStringList zellen;
    for (int i = 0; i < zeilen; ++i)
        zellen << QString();
    // Without a saved string there is one segment, starting at the first question.
    const QString s = segmentStr.trimmed().isEmpty() ? QStringLiteral("1;") : segmentStr;
    int k = 0;
    for (const QString& t : s.split(u';', Qt::SkipEmptyParts)) {
        const int row = t.trimmed().toInt();
        // Rows outside the table and repeated rows are skipped without using up a number:
        // "1;4;4;9" with six rows puts 1 in the first and 2 in the fourth cell. Numbers follow the
        // order in the string, not the order of the rows.
        if (row >= 1 && row <= zeilen && zellen.at(row - 1).isEmpty())
            zellen[row - 1] = QString::number(++k);
    }
    return zellen;
}

QString SegmentStrAusZellen(const QStringList& zellen) {
    // Row 1 is written in any case, even when its cell is empty, so the loop starts at the second
    // cell.
    QStringList rows{QStringLiteral("1")};
    for (int i = 1; i < zellen.size(); ++i)
        if (!zellen.at(i).trimmed().isEmpty())
            rows << QString::number(i + 1);
    return rows.join(u';');
}

void SegmentKlick(QStringList& zellen, const QStringList& marker, int row) {
    if (row < 0 || row >= zellen.size())
        return;
    // A click toggles the cell, but only a row marked "1" can be switched on. The "+" is just a
    // placeholder that makes the cell count in the renumbering below: "1", "", "2" clicked in the
    // middle becomes "1", "2", "3".
    if (marker.value(row) == QLatin1String("1") && zellen.at(row).isEmpty())
        zellen[row] = QStringLiteral("+");
    else
        zellen[row].clear();
    int k = 0;
    for (QString& z : zellen)
        if (!z.isEmpty())
            z = QString::number(++k);
}

// ------------------------------------------------------------------------------------ jump notes

TNotizTeile NotizTeilen(const QString& text) {
    // The long arrow is searched first, because "->" is also found inside "-->", one character
    // later, and a dash would then stay with the answer. "Nein --> F5" splits into "Nein" and "-->
    // F5".
    int p = int(text.indexOf(QLatin1String("-->")));
    if (p < 0)
        p = int(text.indexOf(QLatin1String("->")));
    if (p < 0)
        return {text, QString()};
    QString antwort = text.left(p);
    while (antwort.endsWith(u' ') || antwort.endsWith(u'\t'))
        antwort.chop(1);
    return {antwort, text.mid(p)};
}

// Gives only what follows the arrow, without leading white space, whereas NotizTeilen keeps the
// arrow in its second part.
QString SprungNotiz(const QString& text) {
    int p = int(text.indexOf(QLatin1String("-->")));
    int laenge = 3;
    if (p < 0) {
        p = int(text.indexOf(QLatin1String("->")));
        laenge = 2;
    }
    if (p < 0)
        return QString();
    QString rest = text.mid(p + laenge);
    while (!rest.isEmpty() && rest.at(0).isSpace())
        rest.remove(0, 1);
    return rest;
}

// ------------------------------------------------------------------------------------ jump table

const QStringList TSprungTabelle::Titel = {QStringLiteral("X"),        QStringLiteral("Nr"),
                                           QStringLiteral("Frage"),    QString(),
                                           QStringLiteral("Antwort"),  QStringLiteral("Ziel1"),
                                           QStringLiteral("Absprung"), QStringLiteral("Ziel2")};
// Starts like a section mark but holds no number, so ZellAbschnitt returns 0 for it.
const QString TSprungTabelle::KeinAbschnitt = QStringLiteral("[- Ziel ist kein Abschnitt]");
const QString TSprungTabelle::LetzterAbschnittText = QStringLiteral("Letzter Abschnitt!\r\nKein Absprung mehr möglich.");

TSprungTabelle::TSprungTabelle() {
    // The table is never left without a row here; a single blank row stands for "empty", which is
    // what IstLeer checks.
    Zeilen << leereZeile();
}

QStringList TSprungTabelle::leereZeile() const {
    QStringList z;
    for (int i = 0; i < spAnzahl; ++i)
        z << QString();
    return z;
}

// Each line is "number;text;start"; the text may itself contain semicolons. A section is known by
// its position among the non-blank lines, not by the number in the line. Rows already in the table
// are not adapted to the new list.
void TSprungTabelle::SetAbschnitte(const QStringList& liste, int frageAnzahl) {
    frageAnzahl_ = frageAnzahl;
    starts_.clear();
    texte_.clear();
    for (const QString& z : liste) {
        if (z.trimmed().isEmpty())
            continue;
        starts_ << z.section(u';', -1).trimmed();
        texte_ << z.section(u';', 1, -2);
    }
}

QString TSprungTabelle::FrageInAbschnitt() const {
    return FrageInAbschnittStr(starts_, frageAnzahl_);
}

// Counts the starts up to the question, so the starts must ascend for the count to be the
// section's number. There is no upper limit on `frage`; wortZiel checks that itself.
int TSprungTabelle::AbschnittVonFrage(int frage) const {
    if (frage < 1)
        return 0;
    int k = 0;
    for (const QString& s : starts_)
        if (s.toInt() <= frage)
            ++k;
    return k;
}

int TSprungTabelle::AbschnittStart(int abschnitt) const {
    // The 0 for a section that does not exist is relied on by notizZiel to recognise the last
    // section.
    return abschnitt >= 1 && abschnitt <= starts_.size() ? starts_.at(abschnitt - 1).toInt() : 0;
}

QString TSprungTabelle::Marke(int abschnitt, bool innen) const {
    // Gives "[3] Beruf", or "[3]- Beruf" with `innen`. The free text is filled in last, so a "%1"
    // within it is not taken for a placeholder.
    return QStringLiteral("[%1]%2 %3").arg(abschnitt).arg(innen ? QStringLiteral("-") : QString(),
                                                         texte_.value(abschnitt - 1));
}

int TSprungTabelle::ZellAbschnitt(const QString& zelle) const {
    if (!zelle.startsWith(u'['))
        return 0;
    const int p = int(zelle.indexOf(u']'));
    if (p < 0)
        return 0;
    bool ok = false;
    const int n = zelle.mid(1, p - 1).toInt(&ok);
    // "[X]", the KeinAbschnitt text and numbers beyond the last section all give 0; "[3]- Beruf"
    // gives 3.
    return ok && n >= 1 && n <= AbschnittAnzahl() ? n : 0;
}

bool TSprungTabelle::IstLeer() const {
    if (Zeilen.size() != 1)
        return Zeilen.isEmpty();
    return std::all_of(Zeilen.first().begin(), Zeilen.first().end(), leerOderBlank);
}

void TSprungTabelle::Leeren() {
    Zeilen = {leereZeile()};
}

QVector<int> TSprungTabelle::SteuerFragen() const {
    QVector<int> v;
    for (const QStringList& z : Zeilen)
        if (!leerOderBlank(z.value(spNr)))
            v << z.value(spNr).trimmed().toInt();
    return v;
}

// Only the first row of a question carries its number, so the search goes upwards from `row`. The
// result is -1 when no numbered row lies at or above it.
int TSprungTabelle::SteuerZeile(int row) const {
    for (int r = std::min(row, Zeilenzahl() - 1); r >= 0; --r)
        if (!leerOderBlank(Zelle(r, spNr)))
            return r;
    return -1;
}

int TSprungTabelle::LetzteZeileDerFrage(int row) const {
    int r = std::max(row, 0);
    // The next question is recognised by its mark in the X column, while SteuerZeile goes by the
    // number. Both must therefore be set together on a question's first row, as SetSteuerString
    // and FrageHinzufuegen do.
    while (r + 1 < Zeilenzahl() && leerOderBlank(Zelle(r + 1, spX)))
        ++r;
    return r;
}

// Questions are joined by "|", the rows of a question by ";", each row as
// letter/target1-jump-off-target2. Question 5 with two answers may give "5;a/3--;b/-4-6": answer a
// goes to section 3, answer b jumps from the end of 4 to 6.
QString TSprungTabelle::SteuerString() const {
    QStringList gruppen;
    QStringList gruppe;
    bool offen = false;
    for (const QStringList& z : Zeilen) {
        if (!leerOderBlank(z.value(spX))) {
            if (offen)
                gruppen << gruppe.join(u';');
            gruppe = {z.value(spNr).trimmed()};
            offen = true;
        } else if (!offen) {
            // Rows above the first X form a group without a question number. An empty table thus
            // gives "/--", which SetSteuerString skips because its first item is not a number.
            gruppe.clear();
            offen = true;
        }
        gruppe << z.value(spBuchstabe) + QLatin1Char('/') + zielAusZelle(z.value(spZiel1)) + QLatin1Char('-') +
                      zielAusZelle(z.value(spAbsprung)) + QLatin1Char('-') + zielAusZelle(z.value(spZiel2));
    }
    if (offen)
        gruppen << gruppe.join(u';');
    return gruppen.join(u'|');
}

void TSprungTabelle::SetSteuerString(const QString& s, const TSprungQuelle& quelle) {
    // Turns a stored target back into a cell: "x" becomes "[X]", a known section gets its full
    // mark, anything else an empty cell. SetAbschnitte has to run before, since the marks and
    // their range come from its lists.
    auto ziel = [this](const QString& t) {
        const QString w = t.trimmed();
        if (w.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("[X]");
        bool ok = false;
        const int n = w.toInt(&ok);
        return ok && n >= 1 && n <= AbschnittAnzahl() ? Marke(n) : QString();
    };
    QVector<QStringList> neu;
    for (const QString& g : s.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList items = g.split(u';');
        bool ok = false;
        const int nr = items.first().trimmed().toInt(&ok);
        if (!ok || nr < 1)
            continue;
        const QStringList antworten = quelle.AntwortTexte ? quelle.AntwortTexte(nr) : QStringList();
        const QString text = quelle.FrageText ? quelle.FrageText(nr) : QString();
        // A group that holds only a question number still gets one row, so the question does not
        // vanish from the table.
        for (int i = 1; i < std::max<int>(int(items.size()), 2); ++i) {
            QStringList z = leereZeile();
            if (i == 1) {
                z[spX] = QStringLiteral("X");
                z[spNr] = QString::number(nr);
                z[spFrage] = text;
            }
            const QString item = items.value(i);
            z[spBuchstabe] = item.section(u'/', 0, 0);
            z[spAntwort] = antworten.value(i - 1);
            // "b/-4-6" splits into "", "4" and "6". The empty parts must be kept, as the position
            // decides the column; value() covers parts that are missing.
            const QStringList ziele = item.section(u'/', 1).split(u'-');
            z[spZiel1] = ziel(ziele.value(0));
            z[spAbsprung] = ziel(ziele.value(1));
            z[spZiel2] = ziel(ziele.value(2));
            neu << z;
        }
    }
    if (neu.isEmpty())
        return;
    // The single blank row is replaced, but existing questions are kept and the new rows go after
    // them, without a check for duplicates.
    if (IstLeer())
        Zeilen = neu;
    else
        Zeilen += neu;
}

void TSprungTabelle::FrageHinzufuegen(int nr, const QString& text, const QStringList& antworten) {
    QVector<QStringList> neu;
    // A question without answers gets one row too, so that its number and text have a place.
    for (int i = 0; i < std::max<int>(int(antworten.size()), 1); ++i) {
        QStringList z = leereZeile();
        if (i == 0) {
            z[spX] = QStringLiteral("X");
            z[spNr] = QString::number(nr);
            z[spFrage] = text;
        }
        z[spBuchstabe] = SprungBuchstaben.mid(i, 1);
        z[spAntwort] = antworten.value(i);
        // A new answer starts with a text that asks for a choice; in SteuerString it counts as
        // plain "X".
        z[spZiel1] = QStringLiteral("[X] Ziel wählen");
        neu << z;
    }
    if (IstLeer()) {
        Zeilen = neu;
        return;
    }
    int pos = Zeilenzahl();
    // The rows go before the first question with a higher number, otherwise to the end. Adding 5
    // to the questions 3 and 7 puts it before 7. Only numbered rows are compared, so the rows of
    // another question are not torn apart.
    for (int r = 0; r < Zeilenzahl(); ++r)
        if (!leerOderBlank(Zelle(r, spNr)) && Zelle(r, spNr).trimmed().toInt() > nr) {
            pos = r;
            break;
        }
    for (int i = 0; i < neu.size(); ++i)
        Zeilen.insert(pos + i, neu.at(i));
}

void TSprungTabelle::EintragEntfernen(int row) {
    // Works only on a question's first row; its answer rows go with it.
    if (row < 0 || row >= Zeilenzahl() || leerOderBlank(Zelle(row, spX)))
        return;
    const int bis = LetzteZeileDerFrage(row);
    Zeilen.remove(row, bis - row + 1);
    if (Zeilen.isEmpty())
        Zeilen << leereZeile();
}

QStringList TSprungTabelle::ZielAuswahl(int row) const {
    const int sr = SteuerZeile(row);
    const int ab = sr < 0 ? 0 : AbschnittVonFrage(Zelle(sr, spNr).trimmed().toInt());
    QStringList l{QStringLiteral("[X]")};
    // Only sections after that of the row's question are offered, so jumps lead forward. A
    // question in section 2 of 4 gets "[X]", 3 and 4. Without a question above the row all
    // sections are listed.
    for (int k = ab + 1; k <= AbschnittAnzahl(); ++k)
        l << Marke(k);
    return l;
}

bool TSprungTabelle::ZielSetzen(int row, int col, const QString& eintrag) {
    if (row < 0 || row >= Zeilenzahl() || col < spZiel1 || col > spZiel2)
        return false;
    // The last section is refused as a jump-off, since no section follows that could be the
    // target; the cell and its note stay unchanged.
    if (col == spAbsprung && AbschnittAnzahl() > 0 && ZellAbschnitt(eintrag) == AbschnittAnzahl())
        return false;
    // "[X]" clears the jump-off and the second target but remains visible in the first target
    // column.
    const bool leer = eintrag == QLatin1String("[X]") && col != spZiel1;
    Zeilen[row][col] = leer ? QString() : eintrag;
    // The note in the answer text is derived from the cells and must follow each change.
    NotizNeu(row, col);
    return true;
}

QString TSprungTabelle::ZielNotiz(int row, int col) const {
    const QString a = Zelle(row, spAntwort);
    const int pfeil = int(a.indexOf(QLatin1String("-->")));
    QString n = pfeil >= 0 ? a.left(pfeil) + QStringLiteral("\r\n") + a.mid(pfeil, 100) : a.left(70);
    const QString absprung = kurzZiel(Zelle(row, spAbsprung)), ziel2 = kurzZiel(Zelle(row, spZiel2));
    n += QStringLiteral("\r\n");
    if (col == spZiel1)
        n += QStringLiteral("^f verzweigt zum Abschnitt: ") + kurzZiel(Zelle(row, spZiel1));
    else if (col == spAbsprung)
        n += QStringLiteral("^f springt von Abschnitt ") + absprung + QStringLiteral(" nach ") + ziel2;
    else
        n += QStringLiteral("^f landet aus Abschnitt ") + absprung + QStringLiteral(" in ") + ziel2;
    return n + QStringLiteral("^f");
}

// Fills downwards only within the same question, stopping at the next X even when `bis` lies
// further down. Returns the last row written, or `von` when nothing was copied.
int TSprungTabelle::ZielKopieren(int von, int bis, int col) {
    if (von < 0 || von >= Zeilenzahl() || col < spZiel1 || col > spZiel2)
        return von;
    int letzte = von;
    for (int r = von + 1; r <= bis && r < Zeilenzahl(); ++r) {
        if (!leerOderBlank(Zelle(r, spX)))
            break;
        Zeilen[r][col] = Zelle(von, col);
        NotizNeu(r, col);
        letzte = r;
    }
    return letzte;
}

// With sections starting at 1, 5 and 9 and twelve questions, section 2 gives F8 as a jump-off and
// F5 as a target; section 3 as a jump-off gives F12. A cell without a section gives an empty text.
QString TSprungTabelle::notizZiel(int col, const QString& zelle) const {
    const int ab = ZellAbschnitt(zelle);
    if (ab == 0)
        return QString();
    if (col == spAbsprung) {
        // The jump-off ends with the section's last question; the last section ends with the survey.
        const int naechster = AbschnittStart(ab + 1);
        return QStringLiteral("F%1").arg(naechster > 0 ? naechster - 1 : frageAnzahl_);
    }
    return QStringLiteral("F%1").arg(AbschnittStart(ab));
}

void TSprungTabelle::NotizNeu(int row, int col) {
    if (row < 0 || row >= Zeilenzahl() || col < spZiel1 || col > spZiel2)
        return;
    const QString text = Zelle(row, spAntwort);
    const TNotizTeile t = NotizTeilen(text);
    QString alt = SprungNotiz(text);
    // "dann" has to be cut before "bis": in "F5 bis F8 dann F9" the rest after "bis" would
    // otherwise include "dann F9". Cut in this order, the three parts are F5, F8 and F9.
    const QString q3alt = abschneiden(alt, QStringLiteral("dann")).trimmed();
    const QString q2alt = abschneiden(alt, QStringLiteral("bis")).trimmed();
    QString q1alt = alt.trimmed();
    if (q1alt == QLatin1String("[X]"))
        q1alt.clear();
    QString q[3] = {q1alt, q2alt, q3alt};
    // Only the part of the changed column is rebuilt; the other two keep the wording they had in
    // the note. The index relies on the three target columns lying side by side. "[X]" or an empty
    // cell gives an empty part, which drops out of the note.
    q[col - spZiel1] = notizZiel(col, Zelle(row, col));
    QString neu = t.Antwort;
    // When no part is left, the arrow goes as well and the bare answer text remains.
    if (!q[0].isEmpty() || !q[1].isEmpty() || !q[2].isEmpty()) {
        neu += QStringLiteral(" ->");
        if (!q[0].isEmpty())
            neu += QLatin1Char(' ') + q[0];
        if (!q[1].isEmpty())
            neu += QStringLiteral(" bis ") + q[1];
        if (!q[2].isEmpty())
            neu += QStringLiteral(" dann ") + q[2];
    }
    Zeilen[row][spAntwort] = neu;
}

QString TSprungTabelle::wortZiel(const QString& wort, int col) const {
    static const QRegularExpression frage(QStringLiteral("^F(\\d{1,5})$"));
    const QRegularExpressionMatch m = frage.match(wort);
    if (m.hasMatch()) {
        const int q = m.captured(1).toInt();
        // A question number beyond the survey must be caught here, because AbschnittVonFrage would
        // assign it to the last section.
        const int ab = q <= frageAnzahl_ ? AbschnittVonFrage(q) : 0;
        if (ab == 0)
            return KeinAbschnitt;
        // With sections starting at 1, 5 and 9, "F5" gives "[2]" and "F7" gives "[2]-", as it lies
        // inside the section. A jump-off is never marked this way, since it means the section's
        // end.
        return Marke(ab, col != spAbsprung && q != AbschnittStart(ab));
    }
    // Other words are compared with the first word of a section's text, ignoring case; the first
    // match wins. Section 1 is left out, so it can be reached only by a question number.
    for (int k = 2; k <= AbschnittAnzahl(); ++k) {
        const QString erstes = texte_.value(k - 1).section(QRegularExpression(QStringLiteral("\\s+")), 0, 0,
                                                           QString::SectionSkipEmpty);
        if (!erstes.isEmpty() && erstes.compare(wort, Qt::CaseInsensitive) == 0)
            return Marke(k);
    }
    return KeinAbschnitt;
}

void TSprungTabelle::SpruengeAusAntworten() {
    for (int row = 0; row < Zeilenzahl(); ++row) {
        const QString text = Zelle(row, spAntwort);
        if (!text.contains(QLatin1String("->")))
            continue;
        QString notiz = SprungNotiz(text);
        notiz.remove(QLatin1String("-->"));
        notiz.remove(QLatin1String("->"));
        notiz.remove(u'\t');
        // The note is taken apart from its end, as each cut leaves only what precedes the word.
        // "F5 bis F8 dann F9 auch bc" gives "bc", F9, F8 and finally F5. The letters after "auch"
        // must stand together as one word, because only the last word is used.
        const QString auch = letztesWort(abschneiden(notiz, QStringLiteral("auch")));
        const QString w3 = letztesWort(abschneiden(notiz, QStringLiteral("dann")));
        const QString w2 = letztesWort(abschneiden(notiz, QStringLiteral("bis")));
        const QString w1 = letztesWort(notiz);
        const QString woerter[3] = {w1, w2, w3};
        // A word that is missing leaves its cell as it was; one that names no section writes the
        // KeinAbschnitt text.
        for (int i = 0; i < 3; ++i)
            if (!woerter[i].isEmpty())
                Zeilen[row][spZiel1 + i] = wortZiel(woerter[i], spZiel1 + i);
        // Further answers of the same question take the same targets; letters of other questions'
        // rows are ignored.
        const int erste = SteuerZeile(row);
        if (erste < 0)
            continue;
        const int letzte = LetzteZeileDerFrage(erste);
        for (const QChar c : auch) {
            const int idx = auchIndex(c);
            // Answer letters count from the question's first row: in "auch bc" b is the second row
            // and c the third.
            const int ziel = erste + idx;
            if (idx < 0 || ziel > letzte || ziel == row)
                continue;
            // All three cells are copied, empty ones included. The answer text of the other row is
            // not changed, and if that row lies further down and has an arrow of its own, its note
            // is evaluated later and overrides the copy.
            for (int col = spZiel1; col <= spZiel2; ++col)
                Zeilen[ziel][col] = Zelle(row, col);
        }
    }
}

// `row` has to be the question's first row, as item i is matched with row + i. A note already in
// an item is replaced by that of the table, or removed when the table has none: "Nein --> F3" with
// the note "-> F5" becomes "Nein -> F5". Items beyond the question's rows stay unchanged.
QStringList TSprungTabelle::ItemsMitNotizen(int row, const QStringList& items) const {
    QStringList out = items;
    const int letzte = LetzteZeileDerFrage(row);
    for (int r = row; r <= letzte; ++r) {
        const int i = r - row;
        if (i >= out.size())
            break;
        const QString notiz = NotizTeilen(Zelle(r, spAntwort)).AbPfeil;
        const TNotizTeile item = NotizTeilen(out.at(i));
        if (notiz.isEmpty() && item.AbPfeil.isEmpty())
            continue;
        out[i] = notiz.isEmpty() ? item.Antwort : item.Antwort + QLatin1Char(' ') + notiz;
    }
    return out;
}

QVector<QStringList> TSprungTabelle::TabelleMitTitel() const {
    // The titles become row 0, so table row r is found at r + 1 in the result.
    QVector<QStringList> t{Titel};
    t += Zeilen;
    return t;
}
