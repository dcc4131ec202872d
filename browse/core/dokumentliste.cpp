// Document lists and the page of the document viewer.
#include "browse/core/dokumentliste.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kLinie = QStringLiteral("==============================");

// toHtmlEscaped leaves the apostrophe alone, so it is replaced here. Doing this second keeps the
// "&" of "&#39;" from being escaped again.
QString escaped(const QString& text) {
    QString t = text.toHtmlEscaped();
    t.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return t;
}

} // namespace

// At each step the nearest placeholder is replaced; at the same place the earlier pair wins. The
// search goes on in the template behind the placeholder, not in the inserted text: with "{a}"
// replaced by "{b}" and "{b}" by "x", "{a}{b}" becomes "{b}x". A placeholder must not be empty,
// since pos would then not advance.
QString PlatzhalterErsetzen(const QString& vorlage, const QList<QPair<QString, QString>>& ersatz) {
    QString raus;
    qsizetype pos = 0;
    while (pos < vorlage.size()) {
        qsizetype best = -1;
        int welcher = -1;
        for (int i = 0; i < ersatz.size(); ++i) {
            const qsizetype at = vorlage.indexOf(ersatz[i].first, pos);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                welcher = i;
            }
        }
        if (best < 0) {
            raus += vorlage.mid(pos);
            break;
        }
        raus += vorlage.mid(pos, best - pos) + ersatz[welcher].second;
        pos = best + ersatz[welcher].first.size();
    }
    return raus;
}

namespace {

// Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole text comes back. An
// address ending in "/" gives an empty name.
QString letzterTeil(const QString& adresse) {
    return adresse.mid(adresse.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder is compared with its closing "/", so "/a/doc2/x.pdf" does not count as inside
// "/a/doc". A further "/" in the rest means a subfolder, which is refused.
bool liegtIn(const QString& pfad, const QString& ordner) {
    if (ordner.isEmpty())
        return false;
    const QString p = QFileInfo(pfad).absoluteFilePath();
    const QString o = AddBackslash(QFileInfo(ordner).absoluteFilePath());
    return p.startsWith(o) && !p.mid(o.size()).contains(QLatin1Char('/'));
}

} // namespace

// An empty field and one that does not exist look the same to the caller: in "a|b||d" both field 3
// and field 5 are empty.
QString DokFeld(const QString& zeile, int n) {
    const QStringList f = zeile.split(QLatin1Char('|'));
    return n >= 1 && n <= f.size() ? f[n - 1] : QString();
}

// Only the length is tested here; IstDokListe tests that the characters are digits.
QString DokListenDatum(const QStringList& liste) {
    if (liste.size() < 2)
        return {};
    const QString datum = DokFeld(liste[1], 7);
    return datum.size() == 8 ? datum : QString();
}

bool IstDokListe(const QStringList& liste) {
    const QString datum = DokListenDatum(liste);
    if (datum.isEmpty())
        return false;
    // isDigit also accepts the digits of other scripts, so the code limit keeps the date to "0" to
    // "9".
    for (const QChar c : datum)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // Seven fields need six separators. The check starts at the list line (index 1); the content
    // of the first line is not looked at.
    for (qsizetype i = 1; i < liste.size(); ++i)
        if (!liste[i].trimmed().isEmpty() && liste[i].count(QLatin1Char('|')) < 6)
            return false;
    return true;
}

// The merge uses this to tell an address that is linked as it is from a document that needs a
// local file. Only the ending counts, so "seite.html?x=1" is no page address.
bool IstSeitenAdresse(const QString& adresse) {
    const QString a = adresse.toLower();
    return a.endsWith(QLatin1String(".htm")) || a.endsWith(QLatin1String(".html")) || a.endsWith(QLatin1Char('/'));
}

QString StandardZeilenVorlage() {
    return QStringLiteral("<tr><td><a href=\"{--URL--}\">{--Titel--}</a></td><td>{--Text--}</td></tr>");
}

QString TDokSeite::dateiAdresse(const QString& pfad) const {
    return QUrl::fromLocalFile(pfad).toString(QUrl::FullyEncoded);
}

QString TDokSeite::linkAdresse(const QString& adresse) const {
    const QString a = adresse.trimmed();
    if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return QStringLiteral("https://") + a.mid(7);
    if (a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(a).isValid() ? a : QString();
    // A file link must name a local file directly in one of the two document folders. This also
    // applies to file addresses that stand in a list, not just to those built by dateiAdresse.
    if (a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(a);
        const QString pfad = url.toLocalFile();
        if (url.isLocalFile() && (liegtIn(pfad, docPfad) || liegtIn(pfad, docExePfad)))
            return a;
    }
    // What is left, such as a bare file name or another scheme, gives an empty text, and
    // AddPageRow then logs the address and adds no row.
    return {};
}

QString TDokSeite::DecideDocAddress(const QString& name, const QString& adresse, const QString& datum) {
    if (programmListe.size() <= 2)
        return adresse;
    const QString f = letzterTeil(adresse);
    log << QString() << QStringLiteral("---  ") + name + QStringLiteral("  [") + adresse + QStringLiteral("]  ---");
    QString ergebnis = adresse;
    bool gefunden = false;
    // The loop does not stop at the first hit: when a name stands in the program list twice, a
    // later line that finds a file replaces the earlier choice.
    for (qsizetype i = 2; i < programmListe.size(); ++i) {
        const QString& zeile = programmListe[i];
        if (DokFeld(zeile, 2) != name)
            continue;
        gefunden = true;
        const QString lokal = DokFeld(zeile, 4);
        // Eight-digit dates with the year first can be compared as text: "20240101" is less than
        // "20240315", so the program's copy is the newer one and is taken if its file exists. On
        // equal dates the shared folder is looked at first.
        if (datum < DokFeld(zeile, 7)) {
            log << QStringLiteral("- Prüfe ob lokale Datei -");
            if (IstEinfacherDateiname(lokal) && QFileInfo(docExePfad + lokal).isFile())
                ergebnis = dateiAdresse(docExePfad + lokal);
        } else {
            log << QStringLiteral("- neuere Datei in gemeinsamer Liste?? -")
                << QStringLiteral("- Prüfe ob in gemeinsamen Dateien abgelegt: > ") + docPfad + f;
            if (IstEinfacherDateiname(f) && QFileInfo(docPfad + f).isFile()) {
                ergebnis = dateiAdresse(docPfad + f);
            } else {
                log << QStringLiteral("-- nicht gefunden, also - Online ist die neueste -");
                if (IstEinfacherDateiname(f) && IstEinfacherDateiname(lokal) && QFileInfo(docExePfad + f).isFile())
                    ergebnis = dateiAdresse(docExePfad + lokal);
            }
        }
    }
    // For a name the program list does not hold, only the shared folder is searched; without a
    // file there the given address stays.
    if (!gefunden) {
        log << QStringLiteral("- nur in gemeinsamer Liste -");
        if (IstEinfacherDateiname(f) && QFileInfo(docPfad + f).isFile())
            ergebnis = dateiAdresse(docPfad + f);
    }
    log << QStringLiteral("-> verwenden: ") + ergebnis;
    return ergebnis;
}

void TDokSeite::AddPageRow(const QString& name, const QString& beschreibung, const QString& adresse) {
    if (adresse.isEmpty())
        return;
    const QString link = linkAdresse(adresse);
    if (link.isEmpty()) {
        log << QStringLiteral("- ausgelassen (keine erlaubte Adresse) -> ") + adresse;
        return;
    }
    QString titel = name;
    if (!link.contains(QLatin1String("file:"), Qt::CaseInsensitive))
        titel += onlinesuche ? QStringLiteral(" .. [online]") : QStringLiteral(" .. [ nur online! ]");
    log << QStringLiteral("- hinzu -> ") + link;
    // The three values are escaped but the template is not, as it holds the row's markup. Inserted
    // text is not searched again, so a title containing "{--Text--}" is shown as written.
    seite << PlatzhalterErsetzen(zeilenVorlage, {{QStringLiteral("{--URL--}"), escaped(link)},
                                            {QStringLiteral("{--Titel--}"), escaped(titel)},
                                            {QStringLiteral("{--Text--}"), escaped(beschreibung)}});
    // Noted only once the row stands, so a document whose shared line was left out can still come
    // in from the program list.
    hinzugefuegt_ << name;
}

// The shared list goes first; the program list then adds only names that have no row yet.
void TDokSeite::MergeDocLists() {
    log << QString() << QStringLiteral("=== Listen abgleichen ===");
    if (gemeinsameListe.size() > 2) {
        log << QStringLiteral("Liste im gemeinsamen Ordner durchgehen und prüfen") << kLinie;
        for (qsizetype i = 2; i < gemeinsameListe.size(); ++i) {
            const QString& zeile = gemeinsameListe[i];
            if (zeile.trimmed().isEmpty())
                continue;
            const QString name = DokFeld(zeile, 2);
            const QString adresse = DecideDocAddress(name, DokFeld(zeile, 4), DokFeld(zeile, 7));
            AddPageRow(name, DokFeld(zeile, 3), adresse);
        }
    }
    if (programmListe.size() > 2) {
        log << QStringLiteral("=== Rest aus lokaler Datei hinzu ===");
        for (qsizetype i = 2; i < programmListe.size(); ++i) {
            const QString& zeile = programmListe[i];
            const QString name = DokFeld(zeile, 2);
            if (zeile.trimmed().isEmpty() || hinzugefuegt_.contains(name))
                continue;
            QString adresse = DokFeld(zeile, 4);
            if (!adresse.isEmpty())
                log << QStringLiteral("- Prüfe lokale Datei -> ") + adresse;
            // A page address goes on unchanged. Anything else must be a file in the program's
            // document folder; otherwise the address becomes empty and AddPageRow adds no row.
            if (!IstSeitenAdresse(adresse))
                adresse = IstEinfacherDateiname(adresse) && QFileInfo(docExePfad + adresse).isFile()
                              ? dateiAdresse(docExePfad + adresse)
                              : QString();
            AddPageRow(name, DokFeld(zeile, 3), adresse);
        }
    }
}

// The results are cleared first so that a build can be repeated on the same object; names left in
// hinzugefuegt_ would keep program documents off the page.
void TDokSeite::Aufbauen() {
    log.clear();
    seite.clear();
    hinzugefuegt_.clear();
    // The folder lookups need the bare file name, so this must run before MergeDocLists:
    // "x/y/a.pdf" becomes "a.pdf". Page addresses keep their path because they are linked as they
    // are. A repeated run changes nothing more.
    for (qsizetype i = 2; i < programmListe.size(); ++i) {
        QStringList f = programmListe[i].split(QLatin1Char('|'));
        if (f.size() >= 4 && !f[3].isEmpty() && !IstSeitenAdresse(f[3])) {
            f[3] = letzterTeil(f[3]);
            programmListe[i] = f.join(QLatin1Char('|'));
        }
    }
    log << QStringLiteral("--- Lokale Liste ---") << programmListe;
    zeitstrloc = DokListenDatum(programmListe);
    if (gemeinsameListeDa) {
        log << QStringLiteral("--- Gemeinsame Liste ---") << gemeinsameListe;
        zeitstrgem = DokListenDatum(gemeinsameListe);
    } else {
        log << QStringLiteral("--- keine Gemeinsame Liste gefunden ---");
    }
    seite << QStringLiteral("<b>Aktuelle Dokumente für Orvanto und für alle Zusatzprogramme.</b><br><br>");
    MergeDocLists();
}

// A missing file and an unreadable one both give an empty list, which is why DokSeiteErstellen
// tests separately whether the shared list exists.
QStringList DokListeLesen(const QString& datei) {
    QStringList zeilen;
    if (!QFileInfo(datei).isFile() || !ReadTextLines(datei, zeilen))
        return {};
    return zeilen;
}

TDokSeite DokSeiteErstellen(const TDokSeitenLauf& lauf, QString* fehler) {
    TDokSeite s;
    s.docPfad = AddBackslash(lauf.docPfad);
    s.docExePfad = AddBackslash(lauf.programmOrdner) + QStringLiteral("doc/");
    s.onlinesuche = lauf.onlinesuche;
    const QStringList vorlage = DokListeLesen(AddBackslash(lauf.programmOrdner) + QStringLiteral("dataline.txt"));
    // Only the first line of dataline.txt is used; if it is blank or missing, the built-in
    // template stays.
    if (!vorlage.isEmpty() && !vorlage.first().trimmed().isEmpty())
        s.zeilenVorlage = vorlage.first();
    s.programmListe = DokListeLesen(s.docExePfad + QStringLiteral("doclist.lst"));
    s.gemeinsameListeDa = QFileInfo(s.docPfad + QStringLiteral("doclist.lst")).isFile();
    s.gemeinsameListe = DokListeLesen(s.docPfad + QStringLiteral("doclist.lst"));
    s.Aufbauen();
    const QString ordner = AddBackslash(lauf.logOrdner);
    OrdnerAnlegen(ordner);
    QString f1;
    QString f2;
    // The second file is written only if the first succeeded, so at most one of f1 and f2 holds a
    // reason. The page is returned in either case, and `fehler` is left untouched on success.
    const bool ok = WriteTextLines(ordner + QStringLiteral("orvdocs-logfile.txt"), s.log, {}, &f1) &&
                    WriteTextLines(ordner + QStringLiteral("verwendete-doclist.txt"), s.seite, {}, &f2);
    if (!ok && fehler)
        *fehler = f1.isEmpty() ? f2 : f1;
    return s;
}
