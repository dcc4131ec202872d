// The statistics syntax export.
#include "rawlist/export/spssexport.h"

#include "common/base/textfile.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/tableform.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/urlistdaten.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace {

const QStringList ReservierteWoerter{QStringLiteral("ALL"), QStringLiteral("AND"), QStringLiteral("BY"),
                                     QStringLiteral("EQ"),  QStringLiteral("GE"),  QStringLiteral("GT"),
                                     QStringLiteral("LE"),  QStringLiteral("LT"),  QStringLiteral("NE"),
                                     QStringLiteral("NOT"), QStringLiteral("OR"),  QStringLiteral("TO"),
                                     QStringLiteral("WITH")};

int stellenVon(qint64 n) {
    return int(QString::number(n).size());
}

QString zweistellig(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One variable of the syntax.
struct Variable {
    QString name;
    QString format;
    QString label;
    QString werte; // value labels after the name, empty when none
    QString level;
    bool frei = false;
};

QString zahlFormat(int breite, int dezimalen) {
    dezimalen = std::clamp(dezimalen, 0, 16);
    breite = std::max(breite, dezimalen > 0 ? dezimalen + 2 : 1);
    return QStringLiteral("F%1.%2").arg(std::min(breite, 40)).arg(dezimalen);
}

QString textFormat(int breite) {
    return QStringLiteral("A%1").arg(std::clamp(breite, 1, 32767));
}

// Value labels "value 'text'" of the lines; an empty line stands for its value, an empty last line
// gets nothing.
QString wertLabels(const QStringList& zeilen, const std::function<QString(int k)>& wert) {
    QStringList teile;
    for (int k = 1; k <= zeilen.size(); ++k) {
        QString text = zeilen.at(k - 1);
        if (text.isEmpty()) {
            if (k == zeilen.size())
                break;
            text = wert(k);
        }
        teile << wert(k) + QLatin1Char(' ') + TExport2SPSSForm::Zitat(TExport2SPSSForm::LabelText(text));
    }
    return teile.join(QLatin1Char(' '));
}

// Entries "code;text" of a drop-down list (line 0 is the prompt).
QString listenLabels(const TFrage& f) {
    QStringList teile;
    for (int i = 1; i < f.DropDownText.size(); ++i) {
        const QString& z = f.DropDownText.at(i);
        const qsizetype p = z.indexOf(QLatin1Char(';'));
        QString code = p < 0 ? z : z.left(p);
        code.remove(QLatin1Char('"'));
        bool ok = false;
        const double v = code.trimmed().toDouble(&ok);
        if (!ok)
            continue;
        QString text = p < 0 ? code : z.mid(p + 1);
        const qsizetype q = text.indexOf(QLatin1Char(';'));
        if (q >= 0)
            text.truncate(q);
        teile << QString::number(v, 'g', 15) + QLatin1Char(' ') +
                     TExport2SPSSForm::Zitat(TExport2SPSSForm::LabelText(text));
    }
    return teile.join(QLatin1Char(' '));
}

QString trennerText(QChar c) {
    if (c == QLatin1Char('\t'))
        return QStringLiteral("\"\\t\"");
    if (c == QLatin1Char('\\'))
        return QStringLiteral("\"\\\\\"");
    if (c == QLatin1Char('"'))
        return QStringLiteral("'\"'");
    return QLatin1Char('"') + QString(c) + QLatin1Char('"');
}

} // namespace

QString TExport2SPSSForm::SPSSfilename(const QString& fName) {
    const QFileInfo fi(fName);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".sps"));
}

QString TExport2SPSSForm::NamensRegel(const QString& text) {
    QString t = text;
    if (t.startsWith(QStringLiteral("\r\n")))
        t = t.mid(2, 1000);
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) == QLatin1Char('\r') || t.at(i) == QLatin1Char('\n')) {
            t.truncate(i);
            break;
        }
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t.at(i - 1) == QLatin1Char(' ') && t.at(i).unicode() < 128 && t.at(i).isLetter())
            t[i] = t.at(i).toUpper();
    static const QString weg = QStringLiteral(" +-.:,;?!\"%&/()=\\§^°<>'");
    QString r;
    for (const QChar c : std::as_const(t)) {
        if (weg.contains(c))
            continue;
        switch (c.unicode()) {
        case 0xE4: r += QStringLiteral("ae"); break;
        case 0xF6: r += QStringLiteral("oe"); break;
        case 0xFC: r += QStringLiteral("ue"); break;
        case 0xC4: r += QStringLiteral("Ae"); break;
        case 0xD6: r += QStringLiteral("Oe"); break;
        case 0xDC: r += QStringLiteral("Ue"); break;
        case 0xDF: r += QStringLiteral("ss"); break;
        default: r += c;
        }
    }
    return r.left(64);
}

QString TExport2SPSSForm::GueltigerName(const QString& name, int laenge) {
    QString r;
    for (const QChar c : name)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            r += c;
    if (r.isEmpty())
        return r;
    if (!r.at(0).isLetter())
        r.prepend(QLatin1Char('F'));
    if (ReservierteWoerter.contains(r, Qt::CaseInsensitive))
        r += QLatin1Char('_');
    return r.left(laenge);
}

QString TExport2SPSSForm::LabelText(const QString& text) {
    QString t = text;
    if (t.startsWith(QStringLiteral("\r\n")))
        t.remove(0, 2);
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) == QLatin1Char('\r') || t.at(i) == QLatin1Char('\n')) {
            t.truncate(i);
            break;
        }
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.left(255);
}

// Deliberate: an apostrophe in a label or value label stays, written twice inside the quotes as the
// syntax asks; removing it changed the text ("don't" became "dont").
QString TExport2SPSSForm::Zitat(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

void TExport2SPSSForm::SPSSGenerieren(const TFragenliste& fragen) {
    SPSStext.clear();
    QList<Variable> vars;
    for (const Spalte& s : std::as_const(spalten)) {
        Variable v;
        if (s.art == QLatin1Char('D')) {
            v = {QStringLiteral("Dataset"), zahlFormat(s.breite, 0), QStringLiteral("Dataset"),
                 QStringLiteral("1 'RecNo'"), QStringLiteral("SCALE")};
            vars << v;
            continue;
        }
        if (s.art == QLatin1Char('T')) {
            v = {QStringLiteral("Time"), textFormat(s.breite), QStringLiteral("Time"), QStringLiteral("'1' 'DateTime'"),
                 QStringLiteral("NOMINAL")};
            vars << v;
            continue;
        }
        static const TFrage leer;
        const TFrage* fp = fragen.value(s.frageNr);
        const TFrage& f = fp ? *fp : leer;
        const QString labelQuelle = f.Kurztext.isEmpty() ? f.FrageText : f.Kurztext;
        QString basis = NamensRegel(f.Kurztext);
        if (GueltigerName(basis).isEmpty())
            basis = NamensRegel(labelQuelle);
        basis = GueltigerName(basis);
        if (basis.isEmpty())
            basis = QStringLiteral("Frage%1").arg(s.frageNr);
        const QString label = LabelText(labelQuelle);
        const int items = std::clamp(f.items, 0, 32);
        v.name = basis;
        v.label = label;
        v.level = QStringLiteral("NOMINAL");
        switch (s.art.unicode()) {
        case 'a':
            v.format = zahlFormat(std::max(stellenVon(std::max(items, 1)), s.breite), 0);
            v.werte = wertLabels(f.itemlangtexte, [](int k) { return QString::number(k); });
            break;
        case 'w':
            v.format = zahlFormat(std::max(stellenVon((qint64(1) << std::max(items, 1)) - 1), s.breite), 0);
            v.werte = wertLabels(f.itemlangtexte, [](int k) { return QString::number(qint64(1) << (k - 1)); });
            break;
        case 'A': {
            // A list answer stores the number of its entry. A list keeps its entries in the drop-down
            // lines; only a list pasted in as more than 32 answers has them in its items.
            const QStringList eintraege = ListenEintragTexte(f);
            const QStringList& labels = eintraege.isEmpty() ? f.itemlangtexte : eintraege;
            const int hoechster = std::max<int>({f.items, int(labels.size()), 1});
            v.format = zahlFormat(std::max(stellenVon(hoechster), s.breite), 0);
            v.werte = wertLabels(labels, [](int k) { return QString::number(k); });
            break;
        }
        case 's': {
            const int tief = f.MinSkala;
            const int hoch = f.MinSkala + std::max(f.items, 1) - 1;
            v.format = zahlFormat(std::max({stellenVon(tief), stellenVon(hoch), s.breite}), 0);
            v.werte = wertLabels(f.itemlangtexte, [tief](int k) { return QString::number(k + tief - 1); });
            v.level = QStringLiteral("SCALE");
            break;
        }
        case 'm':
        case 'M': {
            // Deliberate: the number format follows the question's own decimals.
            const int dez = std::clamp(f.Stellen, 0, 16);
            const double groesste = std::max(std::fabs(f.MinMass), std::fabs(f.MaxMass));
            const int ganz = groesste >= 1 ? stellenVon(qint64(std::min(groesste, 1e15))) : 1;
            const int breite = (f.MinMass < 0 ? 1 : 0) + ganz + (dez > 0 ? 1 + dez : 0);
            v.format = zahlFormat(std::max(breite, s.breite), dez);
            if (s.art == QLatin1Char('M') && f.Dropdown)
                v.werte = listenLabels(f);
            v.level = QStringLiteral("SCALE");
            break;
        }
        case 'i': {
            QString itemText = s.kopf;
            const qsizetype p = itemText.lastIndexOf(QStringLiteral(" ["));
            if (p >= 0)
                itemText.truncate(p);
            if (!f.Kurztext.isEmpty())
                v.name = basis.left(61) + QLatin1Char('_') + zweistellig(s.itemNr);
            else
                v.name = GueltigerName(NamensRegel(basis + QLatin1Char('_') + zweistellig(s.itemNr) +
                                                   QLatin1Char('_') + itemText));
            v.format = QStringLiteral("F1.0");
            v.label = LabelText(basis + QLatin1Char('_') + itemText);
            v.werte = QStringLiteral("0 'nein' 1 'ja'");
            break;
        }
        case 'z':
            v.name = basis.left(50) + QLatin1Char('_') + zweistellig(f.items) + QStringLiteral("_text");
            v.format = textFormat(s.breite);
            v.label = LabelText(basis + QStringLiteral("_text"));
            v.frei = true;
            break;
        case 'f':
        case 'F':
        default:
            v.format = textFormat(s.breite);
            v.frei = s.art == QLatin1Char('f');
            break;
        }
        vars << v;
    }

    // Duplicate names (without regard to case) are numbered, in every list alike.
    QSet<QString> vergeben;
    QHash<QString, int> zaehler;
    for (Variable& v : vars) {
        const QString schluessel = v.name.toLower();
        if (!vergeben.contains(schluessel)) {
            vergeben.insert(schluessel);
            continue;
        }
        int& n = zaehler[schluessel];
        QString neu;
        do {
            const QString nummer = QString::number(++n);
            neu = v.name.left(64 - int(nummer.size())) + nummer;
        } while (vergeben.contains(neu.toLower()));
        v.name = neu;
        vergeben.insert(neu.toLower());
    }

    // Deliberate: the syntax declares what the data file holds: its separator, its text delimiter and
    // its encoding as it was written, and one variable for every written column in column order
    // (the data set number and time only when written, list answers "A" like a single choice, "M"
    // like a number, "F" as text). A fixed ";" and "'" for any file, or a column left undeclared,
    // made the statistics package read every later value into the wrong variable. The field width
    // of every format is that of the column's widest written field (Spalte::breite), never less
    // than its values need (a choice's highest code, a multiple choice's sum of ticks, a scale's
    // lowest and highest value, a number's sign and decimals), in place of fixed widths: A64 for
    // free texts, other texts and the time, F5.0 for the data set number, F1.0 for a scale, the
    // digits of 2^(items - 1) for a choice. Those cut a text after 64 bytes and showed a scale's
    // -2, a multiple choice's 15 or a data set number of six digits as "*".
    QString datei = QDir(ascOrdner).filePath(ascExportName);
    SPSStext << QStringLiteral("GET DATA  /TYPE = TXT") << QStringLiteral(" /FILE = ") + Zitat(datei)
             << QStringLiteral(" /ENCODING = 'UTF-8'") << QStringLiteral(" /DELCASE = LINE")
             << QStringLiteral(" /DELIMITERS = ") + trennerText(trenner);
    if (!qualifier.isEmpty())
        SPSStext << QStringLiteral(" /QUALIFIER = ") + (qualifier == QLatin1String("'") ? QStringLiteral("\"'\"")
                                                                                          : Zitat(qualifier.left(1)));
    SPSStext << QStringLiteral(" /ARRANGEMENT = DELIMITED") << QStringLiteral(" /FIRSTCASE = %1").arg(erstezeile);

    SPSStext << QStringLiteral(" /VARIABLES =");
    for (const Variable& v : std::as_const(vars))
        SPSStext << QLatin1Char(' ') + v.name + QLatin1Char(' ') + v.format;
    SPSStext << QStringLiteral(".");

    const bool alleFrei = std::all_of(vars.begin(), vars.end(), [](const Variable& v) { return v.frei; });
    auto weglassen = [&](const Variable& v) { return OhneOffeneFragen && v.frei && !alleFrei; };
    auto liste = [&](const QString& kopf, const std::function<QString(const Variable&)>& eintrag) {
        QStringList zeilen;
        for (const Variable& v : std::as_const(vars)) {
            if (weglassen(v))
                continue;
            const QString e = eintrag(v);
            if (e.isEmpty())
                continue;
            zeilen << (zeilen.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" /")) + e;
        }
        if (zeilen.isEmpty())
            return;
        SPSStext << kopf << zeilen << QStringLiteral(".");
    };
    liste(QStringLiteral("VARIABLE LABELS "), [](const Variable& v) { return v.name + QLatin1Char(' ') + Zitat(v.label); });
    liste(QStringLiteral("VALUE LABELS "),
          [](const Variable& v) { return v.werte.isEmpty() ? QString() : v.name + QLatin1Char(' ') + v.werte; });
    liste(QStringLiteral("VARIABLE LEVEL"),
          [](const Variable& v) { return v.name + QStringLiteral(" (") + v.level + QLatin1Char(')'); });
    // Free texts that were written but are not wanted are read and dropped, so the columns stay in
    // place.
    QStringList weg;
    for (const Variable& v : std::as_const(vars))
        if (weglassen(v))
            weg << v.name;
    if (!weg.isEmpty())
        SPSStext << QStringLiteral("DELETE VARIABLES ") + weg.join(QLatin1Char(' ')) + QLatin1Char('.');
    SPSStext << QString() << QStringLiteral("CACHE.") << QStringLiteral("EXECUTE.");
}

bool TExport2SPSSForm::SaveSpss(const QString& fname, QString* fehler) const {
    TextFileOptions optionen;
    optionen.bom = true;
    return WriteTextLines(fname, SPSStext, optionen, fehler);
}

bool SPSSExport(const TUrlistDaten& daten, const QString& fragenAuswahl, const TDatenSichernOptionen& optionen,
                const TDatenSichernErgebnis& ergebnis, bool OhneOffeneFragen, TTableForm& tf, QString* fehler) {
    TExport2SPSSForm form;
    const QFileInfo fi(optionen.fname);
    form.ffbgPfad = tf.GetFragebogenOrdner();
    form.ascExportName = fi.fileName();
    form.ascOrdner = fi.absolutePath();
    form.OhneOffeneFragen = OhneOffeneFragen;
    form.erstezeile = optionen.ohneUeberschrift ? 1 : 2;
    form.trenner = optionen.Zieltrenner;
    form.qualifier = optionen.TextSeparator;

    const TUrlistAnzeige& anz = daten.Anzeige();
    int gridSpalte = 1;
    int feld = 0;
    auto gewaehlt = [&](int g) { return fragenAuswahl.size() >= g && fragenAuswahl.at(g - 1) != QLatin1Char('-'); };
    auto breite = [&]() { return feld < ergebnis.feldBreiten.size() ? ergebnis.feldBreiten.at(feld++) : 0; };
    if (anz.MitSatzSpalte()) {
        if (gewaehlt(gridSpalte)) {
            if (anz.DatensatzNr)
                form.spalten << TExport2SPSSForm::Spalte{QLatin1Char('D'), 0, 0, breite(), {}};
            if (anz.Zeit)
                form.spalten << TExport2SPSSForm::Spalte{QLatin1Char('T'), 0, 0, breite(), {}};
        }
        ++gridSpalte;
    }
    for (const TUrlistSpalte& s : daten.Spalten()) {
        const bool an = gewaehlt(gridSpalte++);
        form.BListe << (an ? QStringLiteral("+;") : QStringLiteral("-;")) + s.BuildListZeile();
        if (an)
            form.spalten << TExport2SPSSForm::Spalte{s.Art, s.FrageNr, s.ItemNr, breite(), s.Kopf};
    }

    // The column list beside the questionnaire.
    if (!WriteTextLines(tf.SurveyFile(QStringLiteral("bli")), form.BListe, {}, fehler))
        return false;
    form.SPSSGenerieren(tf.Fragenliste());
    return form.SaveSpss(TExport2SPSSForm::SPSSfilename(optionen.fname), fehler);
}
