// The questionnaire preparation tool's work.
#include "tools/OrvManager/core/vorbelegung.h"

#include "common/base/fileutils.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/settings/settings.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString ManagerDatenordner(const QString& programmOrdner) {
    // Deliberate: without the key the user's data folder, where every other program looks, not an
    // empty list without a word.
    return GetDatenPfad(QDir(programmOrdner).filePath(QStringLiteral("orvanto4.ini")));
}

QStringList FragebogenEintraege(const QString& datenordner) {
    QStringList dateien, eintraege;
    if (datenordner.isEmpty() || !QFileInfo(datenordner).isDir())
        return eintraege;
    FindFiles(datenordner, QStringLiteral("*.qdf"), dateien, 5);
    const QDir basis(datenordner);
    // The path is joined on after arg(), so a "%1" in a file name stays as it is. The third file
    // could read "[3] ./a/b.qdf".
    for (int i = 0; i < dateien.size(); ++i)
        eintraege << QStringLiteral("[%1] .").arg(i + 1) + QLatin1Char('/') + basis.relativeFilePath(dateien.at(i));
    return eintraege;
}

QString LeereListeHinweis(const QString& datenordner, const QStringList& eintraege) {
    if (!eintraege.isEmpty())
        return {};
    if (!QFileInfo(datenordner).isDir())
        return QStringLiteral("Den Datenordner %1 gibt es nicht.").arg(QDir::toNativeSeparators(datenordner));
    return QStringLiteral("Im Datenordner %1 liegen keine Fragebögen.").arg(QDir::toNativeSeparators(datenordner));
}

QString FragebogenAusEintrag(const QString& datenordner, const QString& eintrag) {
    // In "[3] ./a/b.qdf" the mark "] ./" stands at 2, so the relative path starts at 6. The first
    // match counts; the same characters later in the path do no harm.
    const qsizetype p = eintrag.indexOf(QLatin1String("] ./"));
    if (!eintrag.startsWith(QLatin1Char('[')) || p < 0)
        return {};
    return QDir(datenordner).filePath(eintrag.mid(p + 4));
}

bool TVorbelegSaetze::Laden(const QString& name, QString* fehler) {
    befragungsname = name;
    // Emptied before the database is opened, so after a failure no questions of the previous
    // questionnaire remain.
    fragenliste.clear();
    {
        SqlDatabase db;
        if (!db.open(name, SqlDatabase::OpenMode::ReadOnly)) {
            if (fehler)
                *fehler = QStringLiteral("Der Fragebogen \"%1\" kann nicht geöffnet werden.\r\n%2")
                              .arg(QDir::toNativeSeparators(name), db.lastError());
            return false;
        }
        SqlQuery q(db, QStringLiteral("SELECT Nr, Typ, Frage FROM questions"));
        if (!q.exec()) {
            if (fehler)
                *fehler = QStringLiteral("Der Fragebogen \"%1\" kann nicht gelesen werden.\r\n%2")
                              .arg(QDir::toNativeSeparators(name), q.lastError());
            return false;
        }
        QList<TVorbelegFrage> alle;
        while (q.next())
            alle.append({int(q.intValue(0)), q.stringValue(1).trimmed(), q.stringValue(2)});
        // The query has no ORDER BY, and the loop below depends on number order. Questions with
        // equal numbers keep the order in which they were read.
        std::stable_sort(alle.begin(), alle.end(), [](const TVorbelegFrage& a, const TVorbelegFrage& b) { return a.nr < b.nr; });
        // Stops at the first other type: with the types f, f, m, f only the first two questions
        // are kept.
        for (const TVorbelegFrage& f : alle) {
            if (f.typ != QLatin1String("f"))
                break;
            fragenliste << f;
        }
    }
    const QString vblg = ChangeExtension(name, QStringLiteral(".vblg"));
    vorbelegungsliste.clear();
    QString vorbelegung;
    if (QFileInfo::exists(vblg) && ReadTextLines(vblg, vorbelegungsliste)) {
        vorbelegungsfile = vblg;
        aufbaumodus = false;
        // value(0) gives an empty string for an empty file, which then yields no rows. From
        // "aktuell;1:Nord;2:Ost" the part "1:Nord;2:Ost" is passed on.
        const QString erste = vorbelegungsliste.value(0);
        const qsizetype s = erste.indexOf(QLatin1Char(';'));
        vorbelegung = s < 0 ? QString() : erste.mid(s + 1);
    } else {
        vorbelegungsfile.clear();
        aufbaumodus = true;
    }
    // Must follow the filling of fragenliste, where each row's question text is looked up.
    LoadAssignmentSet(vorbelegung);
    return true;
}

QString TVorbelegSaetze::FrageText(int nr) const {
    for (const TVorbelegFrage& f : fragenliste)
        if (f.nr == nr)
            return f.text;
    return {};
}

void TVorbelegSaetze::LoadAssignmentSet(const QString& vorbelegung) {
    zeilen.clear();
    // Only the first colon divides a pair: "2:10:30" becomes number 2 with the text "10:30". "2:"
    // keeps its row with an empty text, while an empty part, as after a trailing ";", makes no
    // row.
    for (const QString& paar : vorbelegung.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype d = paar.indexOf(QLatin1Char(':'));
        TVorbelegZeile z;
        z.nr = (d < 0 ? paar : paar.left(d)).trimmed().toInt();
        z.frage = FrageText(z.nr);
        z.text = d < 0 ? QString() : paar.mid(d + 1);
        zeilen << z;
    }
}

bool TVorbelegSaetze::Vollstaendig() const {
    // True for an empty list as well, since all_of finds no row without a text.
    return std::all_of(zeilen.cbegin(), zeilen.cend(), [](const TVorbelegZeile& z) { return !z.text.isEmpty(); });
}

bool TVorbelegSaetze::TextErlaubt(const QString& text, QString* meldung) {
    // ";" separates the pairs and a line break ends the set, so either would split the text on the
    // next load. A colon is allowed, because loading divides at the first one only.
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Ein Vorbelegungstext darf weder \";\" noch einen Zeilenumbruch enthalten:\r\n%1")
                       .arg(text);
    return false;
}

QString TVorbelegSaetze::Paare() const {
    QStringList p;
    for (const TVorbelegZeile& z : zeilen)
        p << QString::number(z.nr) + QLatin1Char(':') + z.text;
    return p.join(QLatin1Char(';'));
}

bool TVorbelegSaetze::SaveAssignments(QString* fehler) {
    for (const TVorbelegZeile& z : zeilen)
        if (!TextErlaubt(z.text, fehler))
            return false;
    const QString paare = Paare();
    const QString aktuell = QStringLiteral("aktuell;") + paare;
    // Works on a copy; the members take it over only after the file is written, so a failed write
    // leaves them unchanged.
    QStringList neu = vorbelegungsliste;
    if (neu.isEmpty()) {
        neu << aktuell;
    } else {
        neu[0] = aktuell;
        // A stored set is the same when its pairs after the name are the same, whole.
        bool vorhanden = false;
        for (int i = 1; i < neu.size() && !vorhanden; ++i) {
            const qsizetype s = neu.at(i).indexOf(QLatin1Char(';'));
            vorhanden = s >= 0 && neu.at(i).mid(s + 1) == paare;
        }
        // The number is the line count before appending: with only the "aktuell" line present the
        // new set becomes "vbl001", with two lines "vbl002".
        if (!vorhanden)
            neu << QStringLiteral("vbl%1;").arg(neu.size(), 3, 10, QLatin1Char('0')) + paare;
    }
    const QString datei = ChangeExtension(befragungsname, QStringLiteral(".vblg"));
    if (!WriteTextLines(datei, neu, {}, fehler))
        return false;
    vorbelegungsliste = neu;
    vorbelegungsfile = datei;
    return true;
}

bool TVorbelegSaetze::HatZeile(int nr) const {
    return std::any_of(zeilen.cbegin(), zeilen.cend(), [nr](const TVorbelegZeile& z) { return z.nr == nr; });
}

bool TVorbelegSaetze::ZeileEinfuegen(int nr) {
    if (HatZeile(nr))
        return false;
    TVorbelegZeile z;
    z.nr = nr;
    z.frage = FrageText(nr);
    // The bound keeps the index inside the list: number 5 with two rows present goes in at 2, the
    // end.
    zeilen.insert(qBound(0, nr - 1, int(zeilen.size())), z);
    return true;
}

bool TVorbelegSaetze::MarkierteLoeschen() {
    const auto n = zeilen.size();
    zeilen.removeIf([](const TVorbelegZeile& z) { return z.markiert; });
    return zeilen.size() != n;
}

QList<QStringList> TVorbelegSaetze::Uebersicht() const {
    QList<QStringList> tabelle;
    QStringList kopf{QStringLiteral("Belegung")};
    for (const TVorbelegZeile& z : zeilen)
        kopf << z.frage;
    tabelle << kopf;
    for (const QString& zeile : vorbelegungsliste) {
        const QStringList teile = zeile.split(QLatin1Char(';'));
        QStringList r{teile.value(0)};
        for (int i = 1; i < teile.size(); ++i) {
            // A part without a colon still adds an empty cell, so the later texts stay in their
            // columns.
            const qsizetype d = teile.at(i).indexOf(QLatin1Char(':'));
            r << (d < 0 ? QString() : teile.at(i).mid(d + 1)).left(100);
        }
        tabelle << r;
    }
    return tabelle;
}

void TVorbelegSaetze::SatzUebernehmen(const QStringList& uebersichtsZeile) {
    // Cell 0 is the set's name, so row i takes cell i + 1. Texts are matched by position, not by
    // question number, and a missing cell empties the text.
    for (int i = 0; i < zeilen.size(); ++i)
        zeilen[i].text = uebersichtsZeile.value(i + 1);
}
