/*
 * Keeps the documentation of an evaluation as an ordered list of sections plus one text store, and
 * turns both into an HTML page. The second entry of a section is the key of its text in the store,
 * so inserting or deleting a section has to change both sides together. Saving writes the section
 * tree to the given file and the texts to a .dok file beside it; loading reads both and then
 * derives the counters for new names. The tree model holds no data of its own and must be reset
 * after a change to the sections.
 */
#include "main/eval/doku/dokumentation.h"

#include "common/base/textfile.h"
#include "main/eval/charts/htmlseite.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The first four are complete section names, whereas kAuswertung is a prefix followed by a number.
// They are also stored in the saved tree, so changing one makes existing files unreadable for
// IstFest and Index.
const QString kSeitentitel = QStringLiteral("Seitentitel_");
const QString kEinleitung = QStringLiteral("Einleitung_");
const QString kZusammenfassung = QStringLiteral("Zusammenfassung_");
const QString kAutor = QStringLiteral("Autor_");
const QString kAuswertung = QStringLiteral("Auswertung_");
const char kMimeTyp[] = "application/x-orv-dokuabschnitt";

// The number behind "Auswertung_" (up to four digits), 0 when none.
int AuswertNummer(const QString& name) {
    if (!name.startsWith(kAuswertung))
        return 0;
    // Only the leading digits count: "Auswertung_12b" gives 12, and "Auswertung_12345" gives 1234
    // because of the four-character cut. Without a digit the empty string converts to 0.
    const QString rest = name.mid(kAuswertung.size(), 4);
    qsizetype n = 0;
    while (n < rest.size() && rest.at(n).isDigit())
        ++n;
    return rest.left(n).toInt();
}

// The number of a text key "Text_m" or of the older form "[text m]".
int TextNummer(const QString& key) {
    // "Text_7" and "[text 7]" both give 7. The fixed keys such as "Text E" have no digits and give
    // 0, so they never raise a counter.
    static const QRegularExpression re(QStringLiteral("^\\[?text[_ ](\\d+)\\]?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(key.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Anything but exactly six hex digits, for example a value with a leading "#", falls back to
// F0FFF0, so the page gets a well-formed colour.
QString FarbeLesen(const QSettings& s, const QString& key) {
    const QString v = s.value(key, QStringLiteral("F0FFF0")).toString().trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(v).hasMatch() ? v.toUpper() : QStringLiteral("F0FFF0");
}

QString Wahr(bool b) {
    return b ? QStringLiteral("w") : QStringLiteral("f");
}

// Wahr writes only "w" and "f"; "true" and "1" are accepted as well, in any letter case. Other
// values count as false.
bool WahrLesen(const QSettings& s, const QString& key) {
    const QString v = s.value(key, QStringLiteral("f")).toString().trimmed().toLower();
    return v == QLatin1String("w") || v == QLatin1String("true") || v == QLatin1String("1");
}

// Line breaks of a text as "##" for the page.
QString Rauten(QString text) {
    // The pair has to go first; otherwise the "\r" would stay behind in front of the "##".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("##"));
    text.replace(QLatin1Char('\n'), QStringLiteral("##"));
    return text;
}

} // namespace

// ------------------------------------------------------------------ settings

bool TDokuEinstellungen::Lesen(const QString& pfad) {
    // A missing file leaves all settings at their present values.
    if (!QFileInfo::exists(pfad))
        return false;
    const QSettings s(pfad, QSettings::IniFormat);
    // The numbers are indexes into size tables, not pixels. They are taken over unchecked;
    // BildMass, JpegQualitaet and SeitenPixel deal with values outside their range.
    BildGroesse = s.value(QStringLiteral("jpg/width"), 2).toInt();
    Qualitaet = s.value(QStringLiteral("jpg/quality"), 2).toInt();
    SeitenBreite = s.value(QStringLiteral("html/width"), 2).toInt();
    Leerzeile = WahrLesen(s, QStringLiteral("html/space"));
    Linien = WahrLesen(s, QStringLiteral("html/line"));
    Hintergrund = FarbeLesen(s, QStringLiteral("color/background"));
    TextFarbe = FarbeLesen(s, QStringLiteral("color/text"));
    GrafikFarbe = FarbeLesen(s, QStringLiteral("color/graphics"));
    TextPosition = s.value(QStringLiteral("text/position"), 1).toInt();
    return true;
}

// Section and key names must match those in Lesen, since a key that is not found there silently
// yields its default.
bool TDokuEinstellungen::Schreiben(const QString& pfad, QString* fehler) const {
    const QStringList z = {
        QStringLiteral("[jpg]"),
        QStringLiteral("width=%1").arg(BildGroesse),
        QStringLiteral("quality=%1").arg(Qualitaet),
        QStringLiteral("[html]"),
        QStringLiteral("width=%1").arg(SeitenBreite),
        QStringLiteral("space=") + Wahr(Leerzeile),
        QStringLiteral("line=") + Wahr(Linien),
        QStringLiteral("[color]"),
        QStringLiteral("background=") + Hintergrund,
        QStringLiteral("text=") + TextFarbe,
        QStringLiteral("graphics=") + GrafikFarbe,
        QStringLiteral("[text]"),
        QStringLiteral("position=%1").arg(TextPosition),
    };
    return WriteTextLines(pfad, z, {}, fehler);
}

// Index 1 to 6 gives a 4:3 size: 3 gives 640 x 480 and 5 gives 1024 x 768. Other values give an
// invalid QSize, which SeiteErzeugen tests for.
QSize TDokuEinstellungen::BildMass(int index) {
    static const int breiten[] = {400, 480, 640, 800, 1024, 1280};
    if (index < 1 || index > 6)
        return {};
    return {breiten[index - 1], breiten[index - 1] * 3 / 4};
}

// 1 gives 40, 3 gives 100, every other index 70.
int TDokuEinstellungen::JpegQualitaet(int index) {
    return index == 3 ? 100 : index == 1 ? 40 : 70;
}

int TDokuEinstellungen::SeitenPixel(int index) {
    static const int breiten[] = {560, 640, 720, 800, 1200, 1600};
    return index >= 1 && index <= 6 ? breiten[index - 1] : 560;
}

// ------------------------------------------------------------------ text store

QString TDokuTexte::Maskieren(const QString& text) {
    // A "[" in a stored text would be taken by textEnde for the start of the next key line and cut
    // the text off there. "a[1]" is therefore stored as "a{*1*}" and turned back by Demaskieren.
    QString t = text;
    t.replace(QLatin1Char('['), QStringLiteral("{*"));
    t.replace(QLatin1Char(']'), QStringLiteral("*}"));
    return t;
}

QString TDokuTexte::Demaskieren(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("{*"), QStringLiteral("["));
    t.replace(QStringLiteral("*}"), QStringLiteral("]"));
    return t;
}

void TDokuTexte::Neu() {
    // These keys are the ones the fixed sections carry as second entry in TDokumentation::Neu and
    // the ones SeiteErzeugen reads.
    text_ = QStringLiteral("[Text E]\n[Text Z]\n[Text A]\n");
}

// Gives the position of the "[" of the key line, or -1. The key must fill its line completely, so
// the same characters in the middle of a line are passed over and the search goes on behind them.
qsizetype TDokuTexte::kopf(const QString& key) const {
    const QString k = QLatin1Char('[') + key + QLatin1Char(']');
    qsizetype p = 0;
    while ((p = text_.indexOf(k, p)) >= 0) {
        const qsizetype ende = p + k.size();
        const bool zeilenAnfang = p == 0 || text_.at(p - 1) == QLatin1Char('\n');
        const bool zeilenEnde = ende == text_.size() || text_.at(ende) == QLatin1Char('\n');
        if (zeilenAnfang && zeilenEnde)
            return p;
        p = ende;
    }
    return -1;
}

// A text runs up to the next "[" or to the end of the store, which works only because Maskieren
// keeps that character out of the texts.
qsizetype TDokuTexte::textEnde(qsizetype start) const {
    const qsizetype n = text_.indexOf(QLatin1Char('['), start);
    return n < 0 ? text_.size() : n;
}

QString TDokuTexte::Lesen(const QString& key) const {
    const qsizetype k = kopf(key);
    if (k < 0)
        return {};
    // The 3 covers "[", "]" and the line break: with the key "Text E" of 6 characters at position
    // 0 the text starts at 9. A key line at the very end without a break gives an empty text.
    const qsizetype start = k + key.size() + 3;
    if (start >= text_.size())
        return {};
    QString t = text_.mid(start, textEnde(start) - start);
    // Removes just the one break that Schreiben adds; further empty lines at the end belong to the
    // text.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return Demaskieren(t);
}

// Replaces the text of a key and creates the key at the end of the store if it is missing. The
// closing break is needed because kopf recognises the following key line only at the start of a
// line.
void TDokuTexte::Schreiben(const QString& key, const QString& text) {
    QString neu = Maskieren(text);
    // Pairs first, then single "\r"; the other way round each pair would become two breaks.
    neu.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    neu.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!neu.isEmpty() && !neu.endsWith(QLatin1Char('\n')))
        neu += QLatin1Char('\n');
    qsizetype k = kopf(key);
    if (k < 0) {
        if (!text_.isEmpty() && !text_.endsWith(QLatin1Char('\n')))
            text_ += QLatin1Char('\n');
        k = text_.size();
        text_ += QLatin1Char('[') + key + QStringLiteral("]\n");
    }
    // Points to the character behind "]". If the store ends there, a break is added first so that
    // the step behind it stays inside the string.
    qsizetype start = k + key.size() + 2;
    if (start >= text_.size()) {
        text_ += QLatin1Char('\n');
    }
    ++start; // behind the key line's break
    text_ = text_.left(start) + neu + text_.mid(textEnde(start));
}

// Puts a new key line with an empty text directly behind the text of vorherKey, or at the end if
// that key is missing. It does not look whether neuKey already exists; the caller has to bring an
// unused key.
void TDokuTexte::Anhaengen(const QString& vorherKey, const QString& neuKey) {
    const QString zeile = QLatin1Char('[') + neuKey + QStringLiteral("]\n");
    const qsizetype k = kopf(vorherKey);
    if (k < 0) {
        if (!text_.isEmpty() && !text_.endsWith(QLatin1Char('\n')))
            text_ += QLatin1Char('\n');
        text_ += zeile;
        return;
    }
    qsizetype start = k + vorherKey.size() + 2;
    if (start >= text_.size())
        text_ += QLatin1Char('\n');
    ++start;
    const qsizetype ende = textEnde(start);
    QString davor = text_.left(ende);
    // The text before may end without a break, and the new key line would then not be found by
    // kopf.
    if (!davor.endsWith(QLatin1Char('\n')))
        davor += QLatin1Char('\n');
    text_ = davor + zeile + text_.mid(ende);
}

void TDokuTexte::Loeschen(const QString& key) {
    const qsizetype k = kopf(key);
    if (k < 0)
        return;
    // The limit matters for a last key line without a break, where the sum would point one
    // character behind the end.
    const qsizetype start = qMin(text_.size(), k + key.size() + 3);
    text_.remove(k, textEnde(start) - k);
}

QStringList TDokuTexte::Zeilen() const {
    return SplitLines(text_);
}

void TDokuTexte::SetZeilen(const QStringList& zeilen) {
    text_ = zeilen.join(QLatin1Char('\n'));
    // Ends the last line as well, so that a key appended later starts on a line of its own.
    if (!text_.isEmpty())
        text_ += QLatin1Char('\n');
}

// ------------------------------------------------------------------ documentation

void TDokumentation::Neu() {
    // The second entries must equal the keys that Texte.Neu creates. The page title has a heading
    // only and so no text in the store.
    Abschnitte = {
        {kSeitentitel, {QStringLiteral("Seitenüberschrift")}},
        {kEinleitung, {QStringLiteral("Überschrift Einleitung"), QStringLiteral("Text E")}},
        {kZusammenfassung, {QStringLiteral("Überschrift Zusammenfassung"), QStringLiteral("Text Z")}},
        {kAutor, {QStringLiteral("Autor"), QStringLiteral("Text A")}},
    };
    Texte.Neu();
    AuswertZaehler = EintragZaehler = 0;
    Geaendert = false;
}

bool TDokumentation::IstFest(const QString& name) {
    // The empty name needs its own test because every string contains the empty one.
    return !name.isEmpty() &&
           QStringLiteral("Seitentitel_,Einleitung_,Zusammenfassung_,Autor_,").contains(name);
}

int TDokumentation::Index(const QString& name) const {
    for (int i = 0; i < Abschnitte.size(); ++i)
        if (Abschnitte.at(i).Name == name)
            return i;
    return -1;
}

// Falls back to the introduction when no evaluation exists, and to -1 if that is missing too.
int TDokumentation::LetzteAuswertung() const {
    for (int i = int(Abschnitte.size()) - 1; i >= 0; --i)
        if (!IstFest(Abschnitte.at(i).Name))
            return i;
    return Index(kEinleitung);
}

// Takes the highest numbers in use, so that new names and text keys do not collide with loaded
// ones. With one evaluation "Auswertung_3" and its key "Text_7" the counters become 3 and 7, and
// the next insertion makes "Auswertung_4" with "Text_8".
void TDokumentation::ZaehlerSetzen() {
    int n = 0, m = 0;
    for (const TDokuAbschnitt& a : Abschnitte) {
        if (IstFest(a.Name))
            continue;
        n = qMax(n, AuswertNummer(a.Name));
        if (a.Eintraege.size() > 1)
            m = qMax(m, TextNummer(a.Eintraege.at(1)));
    }
    AuswertZaehler = n;
    EintragZaehler = qMax(n, m);
}

int TDokumentation::AuswertungEinfuegen(int ausgewaehlt, const QString& bild) {
    if (Abschnitte.isEmpty())
        return -1;
    // A selection outside the list, such as -1 for none, is pulled to the nearest section.
    ausgewaehlt = qBound(0, ausgewaehlt, int(Abschnitte.size()) - 1);
    ++AuswertZaehler;
    ++EintragZaehler;
    const QString m = QString::number(EintragZaehler);
    // The new section goes behind the selected one, but before it if that is the last. In a new
    // documentation selection 0 gives 1, which is the introduction, and so moves on to 2, before
    // the summary; selection 3, the author, stays 3 and keeps the author last.
    int anker = ausgewaehlt + 1 < Abschnitte.size() ? ausgewaehlt + 1 : ausgewaehlt;
    if (Abschnitte.at(anker).Name == kEinleitung)
        ++anker;
    TDokuAbschnitt neu{kAuswertung + QString::number(AuswertZaehler),
                       {QStringLiteral("Überschrift_") + m, QStringLiteral("Text_") + m,
                        bild.isEmpty() ? QStringLiteral("Grafik_") + m : bild}};
    Abschnitte.insert(anker, neu);
    // The new text follows the text of the section before it.
    const QString key = neu.Eintraege.at(1);
    if (anker > 0 && Abschnitte.at(anker - 1).Eintraege.size() > 1)
        Texte.Anhaengen(Abschnitte.at(anker - 1).Eintraege.at(1), key);
    else if (!Texte.Enthaelt(key))
        Texte.Schreiben(key, QString());
    Geaendert = true;
    return anker;
}

// Fixed sections and invalid indexes are refused. The text has to go first, because its key is
// known only from the section. The counters are not lowered, so a freed number is not handed out
// again by the next insertion.
bool TDokumentation::Loeschen(int index) {
    if (index < 0 || index >= Abschnitte.size() || IstFest(Abschnitte.at(index).Name))
        return false;
    if (Abschnitte.at(index).Eintraege.size() > 1)
        Texte.Loeschen(Abschnitte.at(index).Eintraege.at(1));
    Abschnitte.removeAt(index);
    Geaendert = true;
    return true;
}

// Renames the sections in their present order but leaves the text keys alone, so each section
// still finds its text. For the same reason EintragZaehler never goes down here: higher keys may
// still be in use.
void TDokumentation::Nummerieren() {
    int n = 0;
    for (TDokuAbschnitt& a : Abschnitte)
        if (!IstFest(a.Name))
            a.Name = kAuswertung + QString::number(++n);
    AuswertZaehler = n;
    EintragZaehler = qMax(EintragZaehler, n);
    Geaendert = true;
}

// Moves an evaluation directly before the evaluation vor, both counted before the move. The texts
// stay where they are in the store, as they are found by key and not by order.
bool TDokumentation::Verschieben(int von, int vor) {
    auto auswertung = [this](int i) {
        return i >= 0 && i < Abschnitte.size() && Abschnitte.at(i).Name.contains(kAuswertung);
    };
    if (!auswertung(von) || !auswertung(vor) || von == vor)
        return false;
    const TDokuAbschnitt a = Abschnitte.takeAt(von);
    // Taking the section out shifts everything behind it down by one: from 2 to before 5, the
    // target then stands at 4 and the insertion goes there.
    if (vor > von)
        --vor;
    Abschnitte.insert(vor, a);
    Geaendert = true;
    return true;
}

// The third entry of an evaluation names its picture; evaluations with none or an empty one are
// left out.
QStringList TDokumentation::Bilder() const {
    QStringList b;
    for (const TDokuAbschnitt& a : Abschnitte)
        if (!IstFest(a.Name) && a.Eintraege.size() > 2 && !a.Eintraege.at(2).isEmpty())
            b << a.Eintraege.at(2);
    return b;
}

// Names stand at the line start and entries behind a tab, which is the only mark by which
// SetBaumZeilen tells them apart.
QStringList TDokumentation::BaumZeilen() const {
    QStringList z;
    for (const TDokuAbschnitt& a : Abschnitte) {
        z << a.Name;
        for (const QString& e : a.Eintraege)
            z << QLatin1Char('\t') + e;
    }
    return z;
}

// Brings section lines of other spellings to the present names: "Auswertung 3" becomes
// "Auswertung_3", and "Introduction" becomes first "Introduction_" and then "Einleitung_".
// Indented lines are entries and pass unchanged.
QString TDokumentation::AbschnittsZeileUmsetzen(const QString& zeile) {
    if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('\t')) || zeile.startsWith(QLatin1Char(' ')))
        return zeile;
    QString z = zeile;
    if (!z.contains(QLatin1Char('_'))) {
        const qsizetype blank = z.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            z[blank] = QLatin1Char('_');
        else
            z += QLatin1Char('_');
    }
    static const QStringList alt = {QStringLiteral("Pagetitle_"), QStringLiteral("Introduction_"),
                                    QStringLiteral("Summary_"), QStringLiteral("Author_")};
    static const QStringList neu = {kSeitentitel, kEinleitung, kZusammenfassung, kAutor};
    // The two lists are matched by position, so their order must stay the same.
    for (int i = 0; i < alt.size(); ++i)
        if (z.compare(alt.at(i), Qt::CaseInsensitive) == 0)
            return neu.at(i);
    return z;
}

void TDokumentation::SetBaumZeilen(const QStringList& zeilen) {
    Abschnitte.clear();
    for (const QString& roh : zeilen) {
        if (roh.trimmed().isEmpty())
            continue;
        // Has to be decided on the untrimmed line, since the indentation is what marks an entry.
        const bool eintrag = roh.startsWith(QLatin1Char('\t')) || roh.startsWith(QLatin1Char(' '));
        if (!eintrag) {
            Abschnitte.append({AbschnittsZeileUmsetzen(roh), {}});
            continue;
        }
        qsizetype n = 0;
        while (n < roh.size() && (roh.at(n) == QLatin1Char('\t') || roh.at(n) == QLatin1Char(' ')))
            ++n;
        // Entries ahead of the first section have no owner and are dropped.
        if (!Abschnitte.isEmpty())
            Abschnitte.last().Eintraege << roh.mid(n);
    }
}

bool TDokumentation::Speichern(const QString& asw, QString* fehler) const {
    const QFileInfo fi(asw);
    // Only the last suffix is replaced: "a.b.asw" goes with "a.b.dok". Laden builds the same name.
    const QString dok = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".dok");
    // If the tree cannot be written, the texts are not tried. Geaendert stays as it is, as the
    // method is const.
    return WriteTextLines(asw, BaumZeilen(), {}, fehler) && WriteTextLines(dok, Texte.Zeilen(), {}, fehler);
}

// Both files are read into local lists before any member changes, so a failed read leaves the
// present documentation intact. A missing .dok file is no error and gives an empty text store.
bool TDokumentation::Laden(const QString& asw, QString* fehler) {
    QStringList baum;
    if (!ReadTextLines(asw, baum, fehler))
        return false;
    const QFileInfo fi(asw);
    const QString dok = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".dok");
    QStringList texte;
    if (QFileInfo::exists(dok) && !ReadTextLines(dok, texte, fehler))
        return false;
    SetBaumZeilen(baum);
    Texte.SetZeilen(texte);
    // Must follow SetBaumZeilen, because the counters are taken from the loaded sections.
    ZaehlerSetzen();
    Geaendert = false;
    return true;
}

QStringList TDokumentation::SeiteErzeugen(const TDokuEinstellungen& e, const QString& seitenName) const {
    THTMLSeite s(seitenName);
    s.Breite = TDokuEinstellungen::SeitenPixel(e.SeitenBreite);
    // An index without a size falls back to index 2, that is 480 x 360.
    const QSize mass = TDokuEinstellungen::BildMass(e.BildGroesse).isValid()
                           ? TDokuEinstellungen::BildMass(e.BildGroesse)
                           : TDokuEinstellungen::BildMass(2);
    s.BildBreite = mass.width();
    s.BildHoehe = mass.height();
    s.HintergrundFarbe = e.Hintergrund;
    s.TextFarbe = e.TextFarbe;
    s.BildFarbe = e.GrafikFarbe;
    s.Linien = e.Linien;
    s.Leerzeilen = e.Leerzeile;
    s.Anordnung = e.TextPosition >= 1 && e.TextPosition <= 3 ? e.TextPosition : 1;

    // value gives an empty string for a missing entry, so sections with too few entries from a
    // loaded file do no harm.
    auto eintrag = [](const TDokuAbschnitt& a, int i) { return a.Eintraege.value(i); };
    const int titel = Index(kSeitentitel), einleitung = Index(kEinleitung), schluss = Index(kZusammenfassung),
              autor = Index(kAutor);
    // Separates the anchor name from the link text within the one string passed on.
    const QChar eins(1);

    s.SeitenKopf();
    s.addAnker(QStringLiteral("a1"));
    if (titel >= 0)
        s.Ueberschrift(eintrag(Abschnitte.at(titel), 0));
    if (einleitung >= 0)
        s.Unterueberschrift(eintrag(Abschnitte.at(einleitung), 0));
    s.Absatz(Rauten(Texte.Lesen(QStringLiteral("Text E"))));
    s.addAnker(QStringLiteral("a0"));

    // Table of contents: every evaluation and the summary, in tree order.
    QStringList anker;
    for (const TDokuAbschnitt& a : Abschnitte) {
        if (IstFest(a.Name) && a.Name != kZusammenfassung)
            continue;
        // Names run in list order: with two evaluations and the summary behind them, the
        // evaluations get s1 and s2 and the summary s3. The loops below have to count in the same
        // way, or the links lead to the wrong place.
        anker << QStringLiteral("s") + QString::number(anker.size() + 1);
        s.Sprungverweis(anker.last() + eins + Rauten(eintrag(a, 0)));
    }
    int k = 0;
    s.TabellenAnfang();
    for (int i = 0; i < Abschnitte.size(); ++i) {
        const TDokuAbschnitt& a = Abschnitte.at(i);
        if (a.Name == kZusammenfassung)
            break;
        if (IstFest(a.Name))
            continue;
        // k advances only for evaluations, in step with the table of contents above.
        s.SetAnker(anker.value(k++));
        s.AddAuswertung(QStringLiteral("^f") + Rauten(eintrag(a, 0)) + QStringLiteral("^f^m"),
                        Rauten(Texte.Lesen(eintrag(a, 1))), QStringLiteral("./") + eintrag(a, 2),
                        QStringLiteral("a0") + eins + QStringLiteral("zurück zur Übersicht"));
    }
    s.TabellenEnde();
    if (schluss >= 0) {
        int nr = 0;
        // Counts the evaluations up to the summary and the summary itself: two evaluations give 3,
        // and thus the anchor at index 2, "s3".
        for (int i = 0; i <= schluss; ++i)
            if (!IstFest(Abschnitte.at(i).Name) || i == schluss)
                ++nr;
        s.SetAnker(anker.value(nr - 1));
        s.AbsatzMitAnker(QStringLiteral("^f") + eintrag(Abschnitte.at(schluss), 0) + QStringLiteral("^f^m") +
                         Rauten(Texte.Lesen(QStringLiteral("Text Z"))));
        s.addJump(QStringLiteral("a1") + eins + QStringLiteral("zum Seitenanfang"));
    }
    s.Abschluss(autor >= 0 ? eintrag(Abschnitte.at(autor), 0) : QString(), Texte.Lesen(QStringLiteral("Text A")),
                QString(), QStringLiteral("der Auswertung: "));
    return s.Zeilen;
}

// ------------------------------------------------------------------ tree model

TDokuBaumModell::TDokuBaumModell(TDokumentation* doku, QObject* parent) : QAbstractItemModel(parent), doku_(doku) {}

// The sections are changed directly in the documentation without row signals, so views learn of it
// only by this full reset. Model indexes held from before are invalid afterwards.
void TDokuBaumModell::Neuladen() {
    beginResetModel();
    endResetModel();
}

QModelIndex TDokuBaumModell::AbschnittIndex(int abschnitt) const {
    return index(abschnitt, 0);
}

// An internal id of 0 marks a section, whose row is its number; an entry carries the number of its
// section plus 1. The entry in row 2 of section 3 has the id 4 and leads back to 3.
int TDokuBaumModell::Abschnitt(const QModelIndex& i) {
    if (!i.isValid())
        return -1;
    return i.internalId() == 0 ? i.row() : int(i.internalId()) - 1;
}

// 0 stands for the section itself, and its entries count from 1.
int TDokuBaumModell::Position(const QModelIndex& i) {
    if (!i.isValid())
        return -1;
    return i.internalId() == 0 ? 0 : i.row() + 1;
}

QModelIndex TDokuBaumModell::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < doku_->Abschnitte.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Only sections have children. The range test catches a parent whose section has since
    // disappeared.
    if (parent.internalId() != 0 || parent.row() >= doku_->Abschnitte.size())
        return {};
    if (row >= doku_->Abschnitte.at(parent.row()).Eintraege.size())
        return {};
    // The added 1 keeps the children of section 0 apart from the id 0 of the sections.
    return createIndex(row, 0, quintptr(parent.row() + 1));
}

QModelIndex TDokuBaumModell::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the id built in index: id 4 gives the section in row 3.
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int TDokuBaumModell::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(doku_->Abschnitte.size());
    if (parent.internalId() != 0 || parent.row() >= doku_->Abschnitte.size())
        return 0;
    return int(doku_->Abschnitte.at(parent.row()).Eintraege.size());
}

int TDokuBaumModell::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TDokuBaumModell::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int a = Abschnitt(i);
    if (a < 0 || a >= doku_->Abschnitte.size())
        return {};
    const TDokuAbschnitt& ab = doku_->Abschnitte.at(a);
    // value covers an entry row that no longer exists with an empty string.
    return i.internalId() == 0 ? ab.Name : ab.Eintraege.value(i.row());
}

Qt::ItemFlags TDokuBaumModell::flags(const QModelIndex& i) const {
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString text = data(i).toString();
    // Only whole sections can be dragged; their entries move along with them because they are part
    // of the section.
    if (i.internalId() == 0 && text.contains(QStringLiteral("Auswertung")))
        f |= Qt::ItemIsDragEnabled;
    // The row's own text decides here, so an entry such as "Text_3" takes no drop although
    // canDropMimeData would accept it through its section.
    if (text.contains(kAuswertung))
        f |= Qt::ItemIsDropEnabled;
    return f;
}

Qt::DropActions TDokuBaumModell::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList TDokuBaumModell::mimeTypes() const {
    return {QString::fromLatin1(kMimeTyp)};
}

// Carries only the section number of the first index, as decimal text that dropMimeData reads
// back. The caller takes over the returned object.
QMimeData* TDokuBaumModell::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty())
        return nullptr;
    auto* m = new QMimeData;
    m->setData(QString::fromLatin1(kMimeTyp), QByteArray::number(Abschnitt(indexes.first())));
    return m;
}

// Row and column are ignored and only the item under the drop counts, so a drop between two
// sections, where the parent is invalid, is refused.
bool TDokuBaumModell::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                      const QModelIndex& parent) const {
    return data && data->hasFormat(QString::fromLatin1(kMimeTyp)) && parent.isValid() &&
           doku_->Abschnitte.value(Abschnitt(parent)).Name.contains(kAuswertung);
}

bool TDokuBaumModell::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                   const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    bool ok = false;
    const int von = data->data(QString::fromLatin1(kMimeTyp)).toInt(&ok);
    // The dragged section lands before this one, also when the parent is one of its entries.
    const int vor = Abschnitt(parent);
    if (!ok || !doku_->Verschieben(von, vor))
        return false;
    Neuladen();
    // Reports the section's new place after the reset, so that a receiver can build a valid index
    // from it: from 2 to before 5 gives 4, from 5 to before 2 gives 2.
    emit Verschoben(vor > von ? vor - 1 : vor);
    // The move is done here; the model removes no rows when the view asks it to.
    return true;
}
