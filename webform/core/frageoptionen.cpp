// Per-question options of the web form: dialog inputs from the survey and the stores of what the
// dialogs returned, each in one transaction; the re-alignment of sections.
#include "webform/core/frageoptionen.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/settings/inifile.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>

#include <cmath>
#include <functional>

namespace Webform {

namespace {

// Makes sure the question list holds the open survey's questions.
void liste(TTableForm& tf) {
    // The list is indexed by question number and has an extra place at 0, so a survey of 12
    // questions needs 13 entries. With 12 or fewer it is incomplete and is read again.
    if (tf.Fragenliste().count() <= tf.FrageAnzahl())
        tf.FragenEinlesen(false);
}

TFrage* frage(TTableForm& tf, int nr) {
    // The question number is used directly as the index. The result can be null for a number
    // without an entry, which is why the callers test it before use.
    return tf.Fragenliste().value(nr);
}

// The lines of the field Items as stored (the question list shows a descending scale reversed), one
// per step of a scale of `anzahl` steps.
QStringList itemZeilen(TTableForm& tf, int nr, int anzahl) {
    return SkalenZeilen(
        SplitLines(
            tf.FragenDB().scalar(QStringLiteral("SELECT Items FROM questions WHERE Nr = ? LIMIT 1"), {nr}).toString()),
        anzahl);
}

// Runs `schreiben` for questions 1 .. question count in one transaction; false with the database's
// error when one write fails (nothing is then changed).
bool inTransaktion(TTableForm& tf, const std::function<bool(SqlDatabase&)>& schreiben, QString* fehler) {
    // On failure the message is taken from the connection's last error. `schreiben` should
    // therefore return false only right after a failed write; any other reason would be reported
    // with an unrelated text.
    SqlDatabase& db = tf.FragenDB();
    SqlTransaction tr(db);
    if (!schreiben(db) || !tr.commit()) {
        if (fehler)
            *fehler = db.lastError();
        return false;
    }
    return true;
}

bool setze(SqlDatabase& db, int nr, const char* feld, const QVariant& wert) {
    // The column name is put into the statement as text, while value and number are bound. `feld`
    // must therefore be a fixed name from the code and not come from a survey or a dialog.
    return db.exec(QStringLiteral("UPDATE questions SET %1 = ? WHERE Nr = ?").arg(QLatin1String(feld)), {wert, nr});
}

QString flag(bool b) {
    return b ? QStringLiteral("x;") : QStringLiteral("-;");
}

QString zahlText(double v, int stellen) {
    QString s = QString::number(v, 'f', stellen);
    // Trailing zeros are cut only behind a decimal point: 2.50 becomes "2,5" and 3.00 becomes "3".
    // Without the test a value formatted with no places, such as "100", would shrink to "1". The
    // comma is put in at the end, since the steps before look for the point.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', u',');
    return s;
}

} // namespace

bool ListenFlag(const QString& liste, int i) {
    // Counts from 0, so question n is asked for with n - 1. In "x;-;x;" the positions 0 and 2 are
    // set; a position past the end gives an empty field and thus false.
    return liste.section(u';', i, i).trimmed() == QLatin1String("x");
}

QStringList TypListe(TTableForm& tf) {
    liste(tf);
    QStringList l;
    // A question without an entry still adds an empty string, so that position n - 1 belongs to
    // question n. A single choice with 5 items appears as "a5".
    for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
        const TFrage* f = frage(tf, n);
        l << (f ? QString(f->Typ) + QString::number(f->items) : QString());
    }
    return l;
}

QStringList FrageTexte(TTableForm& tf) {
    liste(tf);
    QStringList l;
    for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
        const TFrage* f = frage(tf, n);
        l << (f ? f->FrageText : QString());
    }
    return l;
}

bool DropDownsSpeichern(TTableForm& tf, const QString& dropdownstr, QString* fehler) {
    liste(tf);
    const bool ok = inTransaktion(
        tf,
        [&](SqlDatabase& db) {
            for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
                TFrage* f = frage(tf, n);
                // Types A and F keep their stored flag: frageAufbauen shows a list answer as a
                // drop-down in any case and lets type F follow its own flag, so the general
                // selection does not apply to them.
                if (!f || f->Typ == u'A' || f->Typ == u'F')
                    continue;
                if (!setze(db, n, "dropdown", ListenFlag(dropdownstr, n - 1)))
                    return false;
            }
            return true;
        },
        fehler);
    // The list is read again after a failure too, so that it matches what the database holds. It
    // must not happen inside the transaction step, which works with pointers into the list.
    tf.FragenEinlesen(false);
    return ok;
}

bool SchreibschutzSpeichern(TTableForm& tf, const QString& nurlesenstr, const QString& hiddenstr, QString* fehler) {
    liste(tf);
    const bool ok = inTransaktion(
        tf,
        [&](SqlDatabase& db) {
            for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
                const TFrage* f = frage(tf, n);
                // Both flags are written for all questions, but can be true only for free text. A
                // mark left on a question of another type is cleared this way.
                const bool frei = f && (f->Typ == u'f' || f->Typ == u'F');
                if (!setze(db, n, "nurlesen", frei && ListenFlag(nurlesenstr, n - 1)) ||
                    !setze(db, n, "hidden", frei && ListenFlag(hiddenstr, n - 1)))
                    return false;
            }
            return true;
        },
        fehler);
    tf.FragenEinlesen(false);
    return ok;
}

TPruefListen PruefListen(TTableForm& tf) {
    liste(tf);
    TPruefListen p;
    for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
        const TFrage* f = frage(tf, n);
        const QChar t = f ? f->Typ : QChar();
        // Type F gets its bounds rounded to whole numbers, the other known types up to two decimal
        // places. A missing question or another type adds empty texts, which keeps the positions
        // in Min, Max and Zwang in step with the question numbers.
        if (QStringLiteral("Aafmsw").contains(t) && !t.isNull()) {
            p.Min << zahlText(f->MinMass, 2);
            p.Max << zahlText(f->MaxMass, 2);
        } else if (t == u'F') {
            p.Min << zahlText(std::round(f->MinMass), 0);
            p.Max << zahlText(std::round(f->MaxMass), 0);
        } else {
            p.Min << QString();
            p.Max << QString();
        }
        p.Zwang += flag(f && f->Mandatory);
    }
    return p;
}

bool PruefungenSpeichern(TTableForm& tf, const TPruefListen& alt, const TPruefListen& neu, bool* geaendert,
                         QString* fehler) {
    liste(tf);
    bool etwas = false;
    const bool ok = inTransaktion(
        tf,
        [&](SqlDatabase& db) {
            for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
                const int i = n - 1;
                const bool zwang = ListenFlag(neu.Zwang, i);
                // The old and new bounds are compared as the texts the dialog showed, not as
                // numbers. A stored 1.234 appears as "1,23"; if the user leaves the question
                // alone, nothing is written and the full value stays. A change in one of the three
                // settings writes all three.
                if (alt.Min.value(i) == neu.Min.value(i) && alt.Max.value(i) == neu.Max.value(i) &&
                    ListenFlag(alt.Zwang, i) == zwang)
                    continue;
                double minW = 0, maxW = 0;
                LiesZahl(neu.Min.value(i), minW);
                LiesZahl(neu.Max.value(i), maxW);
                if (!setze(db, n, "Minwert", minW) || !setze(db, n, "MaxWert", maxW) ||
                    !setze(db, n, "Mandatory", zwang))
                    return false;
                etwas = true;
            }
            return true;
        },
        fehler);
    // `etwas` is set while the transaction is still open, so it counts as a change only when the
    // commit has succeeded.
    if (geaendert)
        *geaendert = ok && etwas;
    tf.FragenEinlesen(false);
    return ok;
}

QVector<TSchieberKandidat> SchieberKandidaten(TTableForm& tf) {
    liste(tf);
    QVector<TSchieberKandidat> k;
    for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
        const TFrage* f = frage(tf, n);
        // Sliders are offered for scales and for numbers without decimal places; the other
        // questions do not appear among the candidates. Positions in the result are therefore not
        // question numbers, and SchieberSpeichern has to map them back through Nr.
        if (!f || !((f->Typ == u'm' && f->Stellen == 0) || f->Typ == u's'))
            continue;
        TSchieberKandidat c;
        c.Nr = n;
        c.Typ = f->Typ;
        c.Absteigend = f->absteigend;
        c.Text = f->FrageText;
        c.TypZeile = QString(f->Typ) + QString::number(f->items);
        if (f->Typ == u's') {
            // The upper case comes before the block number is added. A descending scale of 5 steps
            // in block 3 reads "S5-3", an ascending one "s5-3", and without a block the suffix is
            // missing.
            if (f->absteigend)
                c.TypZeile = c.TypZeile.toUpper();
            if (f->GruppenNr > 0)
                c.TypZeile += QLatin1Char('-') + QString::number(f->GruppenNr);
            const QStringList items = itemZeilen(tf, n, f->items);
            c.Links = items.value(0);
            c.Rechts = items.isEmpty() ? QString() : items.last();
        } else {
            c.Links = f->sliderLeftText;
            c.Rechts = f->sliderRightText;
            if (c.Rechts.isEmpty() || c.Rechts == QLatin1String("--"))
                c.Rechts = f->itemText.value(0);
        }
        c.Slider = f->slider;
        c.Wert = f->sliderShowValue;
        c.Label = f->sliderShowLabel;
        k << c;
    }
    return k;
}

bool SchieberSpeichern(TTableForm& tf, const QVector<TSchieberKandidat>& kandidaten, const TSchieberErgebnis& e,
                       QString* fehler) {
    liste(tf);
    // The answers in `e` are ordered like the candidates. With candidates 3 and 8, question 8 has
    // position 1 and reads e.Slider, e.Wert and e.Label there. Questions that are not candidates
    // get -1, and all three flags are cleared.
    QHash<int, int> stelle;
    for (int i = 0; i < kandidaten.size(); ++i)
        stelle.insert(kandidaten.at(i).Nr, i);
    const bool ok = inTransaktion(
        tf,
        [&](SqlDatabase& db) {
            for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
                const int i = stelle.value(n, -1);
                const bool s = i >= 0 && e.Slider.value(i), w = i >= 0 && e.Wert.value(i), l = i >= 0 && e.Label.value(i);
                if (!setze(db, n, "slider", s) || !setze(db, n, "sliderwertanzeige", w) ||
                    !setze(db, n, "sliderlabelanzeige", l))
                    return false;
            }
            // Each entry has the form "5;links>rechts", and the character 0x00B4 separates the
            // entries. Everything after the first semicolon belongs to the texts, so these may
            // contain semicolons themselves, but no ">".
            for (const QString& eintrag : e.Beschriftungen.split(QChar(0x00B4), Qt::SkipEmptyParts)) {
                const int n = eintrag.section(u';', 0, 0).trimmed().toInt();
                const QStringList texte = eintrag.section(u';', 1).split(u'>');
                const TFrage* f = frage(tf, n);
                if (!f || n < 1 || n > tf.FrageAnzahl() || texte.isEmpty())
                    continue;
                // A number question stores the end texts in fields of its own, and the right one
                // stays unchanged when the entry has no ">". A scale needs both, because they
                // replace the first and last line of its items; the lines between are written back
                // as they were read.
                if (f->Typ == u'm') {
                    if (!setze(db, n, "SliderLeftText", texte.at(0)) ||
                        (texte.size() > 1 && !setze(db, n, "SliderRightText", texte.at(1))))
                        return false;
                } else if (f->Typ == u's' && texte.size() > 1) {
                    QStringList items = itemZeilen(tf, n, f->items);
                    if (items.isEmpty())
                        continue;
                    items.first() = f->absteigend ? texte.at(1) : texte.at(0);
                    items.last() = f->absteigend ? texte.at(0) : texte.at(1);
                    if (!setze(db, n, "Items", items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
                        return false;
                }
            }
            return true;
        },
        fehler);
    tf.FragenEinlesen(false);
    return ok;
}

TBlockListen KoppelListen(TTableForm& tf, const QString& cfgPfad, int frageSpaltenbreite, bool frageSpalte,
                           int textBreite) {
    liste(tf);
    TBlockListen k;
    QHash<int, int> minSkala;
    // The stored widths of number and free text questions are in Minskala, which is fetched here
    // by a query of its own. If the query fails the map stays empty, and these widths become 1 for
    // numbers and 0 for free text.
    SqlQuery q(tf.FragenDB(), QStringLiteral("SELECT Nr, Minskala FROM questions WHERE Nr BETWEEN 1 AND ?"));
    if (q.exec({tf.FrageAnzahl()}))
        while (q.next())
            minSkala.insert(static_cast<int>(q.intValue(0)), static_cast<int>(q.intValue(1)));
    QStringList texte, typen, gruppen, breiten;
    for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
        const TFrage* f = frage(tf, n);
        const QChar t = f ? f->Typ : u'f';
        // A bar in a text would split it into two items of the "|"-joined list.
        texte << (f ? QString(f->FrageText).replace(u'|', u'/') : QString());
        typen << (t == u'm' ? QStringLiteral("m1") : QString(t) + QString::number(f ? f->items : 0));
        gruppen << QString::number(f ? f->GruppenNr : 0);
        if (t == u'm')
            breiten << QString::number(minSkala.value(n) > 0 ? minSkala.value(n) : 1);
        else if (t == u'f' || t == u'F')
            breiten << QString::number(minSkala.value(n));
        else
            breiten << QString::number(static_cast<int>(f ? f->MinMass : 0));
    }
    const QString spalten = TIniFile(cfgPfad).readString(QStringLiteral("Formoptions"), QStringLiteral("itemcols"));
    k.Texte = texte.join(u'|');
    k.Typen = typen.join(u'|');
    k.Gruppen = gruppen.join(u'|');
    // Widths from the configuration file take precedence over all those gathered from the
    // questions; the two are not mixed. The file separates them by semicolons, so they are turned
    // into the bars used by the other lists.
    k.Breiten = spalten.isEmpty() ? breiten.join(u'|') : QString(spalten).replace(u';', u'|');
    k.FrageSpaltenbreite = frageSpaltenbreite;
    k.FrageSpalte = frageSpalte;
    k.MaxFrageSpaltenbreite = textBreite - 120;
    return k;
}

bool KoppelnSpeichern(TTableForm& tf, const QString& gruppen, const QString& breiten, int frageSpaltenbreite,
                      QString* fehler) {
    liste(tf);
    const QStringList g = gruppen.split(u'|');
    const QStringList b = breiten.split(u'|');
    // Lists the types whose width is stored; the default is used when the survey names none. Types
    // outside it still get their block number, but Minskala and Minwert are left alone.
    const QString koppel = tf.KoppelTypen().isEmpty() ? QStringLiteral("awsfmAF") : tf.KoppelTypen();
    const bool ok = inTransaktion(
        tf,
        [&](SqlDatabase& db) {
            int vorige = 0;
            const TFrage* anfang = nullptr;
            for (int n = 1; n <= tf.FrageAnzahl(); ++n) {
                const TFrage* f = frage(tf, n);
                const int gruppe = g.value(n - 1).trimmed().toInt();
                if (!setze(db, n, "Gruppe", gruppe))
                    return false;
                if (!f)
                    continue;
                if (koppel.contains(f->Typ)) {
                    const int breite = b.value(n - 1).trimmed().toInt();
                    // The width goes to the field that frageAufbauen reads for this kind of
                    // question: Minskala for numbers and free text, Minwert for the others.
                    const bool skala = f->Typ == u'm' || f->Typ == u'f' || f->Typ == u'F';
                    if (!setze(db, n, skala ? "Minskala" : "Minwert", breite))
                        return false;
                }
                // `anfang` is the first question of a run with the same block number. With the
                // blocks 0, 2, 2, 0 question 2 starts the run and question 3 takes over its slider
                // settings; the 0 ends the run. The settings come from the list as it was before
                // this save, so the list must not be reloaded inside the loop.
                if (gruppe == 0)
                    anfang = nullptr;
                else if (gruppe != vorige)
                    anfang = f;
                vorige = gruppe;
                if (anfang && anfang != f && (f->Typ == u'm' || f->Typ == u's' || f->Typ == u'S')) {
                    if (!setze(db, n, "slider", anfang->slider) ||
                        !setze(db, n, "sliderwertanzeige", anfang->sliderShowValue) ||
                        !setze(db, n, "sliderlabelanzeige", anfang->sliderShowLabel) ||
                        !setze(db, n, "SliderLeftText", anfang->sliderLeftText) ||
                        !setze(db, n, "SliderRightText", anfang->sliderRightText))
                        return false;
                }
            }
            return true;
        },
        fehler);
    // The width of the question column is stored with the survey's settings, outside the
    // transaction, and so only once the blocks have been committed.
    if (ok)
        tf.SetInfoInt(QStringLiteral("colwidth"), frageSpaltenbreite);
    tf.FragenEinlesen(false);
    return ok;
}

QStringList AbschnittAnfaenge(TTableForm& tf) {
    QStringList zeilen, anfaenge;
    tf.Ueberschriftenauslesen(zeilen, false);
    for (const QString& z : zeilen)
        anfaenge << z.section(u';', -1).trimmed();
    return anfaenge;
}

QString FragePositionen(const QStringList& anfaenge, int frageAnzahl) {
    return FrageInAbschnittStr(anfaenge, frageAnzahl);
}

TAbschnittStrings AbschnittStrings(const QStringList& ueberschriften, const QString& gespeichert, const QString& anrede) {
    return AbschnittStringsBilden(AnredeModus(gespeichert, anrede), ueberschriften);
}

TAbgleich AbschnitteAbgleichen(TTableForm& tf, TFormularOptionen& o) {
    TAbgleich a;
    const int n = tf.AbschnittAnzahl();
    if (!o.Abschnitte.isEmpty()) {
        const QStringList anfaenge = AbschnittAnfaenge(tf);
        const QString starts = (QStringList{QStringLiteral("0")} + anfaenge).join(u';');
        // With starts at questions 1 and 5 the string is "0;1;5", where the 0 stands for the
        // salutation. If it differs from the stored one, the jump conditions are dropped, as they
        // were made for the old sections. The mode letter is kept and the section numbers are
        // written anew, so "s;1" with two sections becomes "s;1;2".
        if (starts != o.AbschnittStarts) {
            o.Jumpcondis.clear();
            o.AbschnittStarts = starts;
            QStringList teile{o.Abschnitte.section(u';', 0, 0)};
            for (int k = 1; k <= n; ++k)
                teile << QString::number(k);
            o.Abschnitte = teile.join(u';');
            o.Fragepositionen = FragePositionen(anfaenge, tf.FrageAnzahl());
            a.geaendert = true;
        }
    }
    // Checked on each call, even when no section has moved: with fewer than three sections the
    // control by jumps is switched off, and the result tells the caller. Without any section the
    // forming of sections is switched off as well.
    if (n < 3) {
        o.AbschnittSteuerung = false;
        a.sprungsteuerungAus = true;
    }
    if (n == 0)
        o.AbschnitteBilden = false;
    if (tf.GetInfo(QStringLiteral("response")).size() < 3 && !o.Abschnitte.isEmpty())
        o.Abschnitte = QStringLiteral("p") + o.Abschnitte.mid(o.Abschnitte.indexOf(u';') < 0 ? o.Abschnitte.size()
                                                                                             : o.Abschnitte.indexOf(u';'));
    return a;
}

QString AusEintraegen(TTableForm& tf, TFormularOptionen& o) {
    QStringList wahl;
    tf.MakeFragenliste(wahl, QStringLiteral("awsF"));
    // Proposals need at least two questions of the types a, w, s or F. Otherwise the result is
    // empty and the jump conditions already in `o` stay as they are; with enough questions they
    // are replaced.
    if (wahl.size() <= 1)
        return QString();
    o.Jumpcondis = tf.getSprungvorschlaege();
    return o.Jumpcondis;
}

} // namespace Webform
