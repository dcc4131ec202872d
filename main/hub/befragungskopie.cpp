// Copying a survey's files: candidates, groups, offer, checks and the copy.
#include "main/hub/befragungskopie.h"
#include "platform/file/gruppenordner.h"

#include "common/base/fileutils.h"
#include "common/base/pathutils.h"
#include "common/base/progress.h"
#include "common/base/surveylock.h"
#include "common/base/trash.h"
#include "common/surveydb/befragungsdateikopie.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Plans and runs the copying of a survey's files. Free functions hold the list of candidates, sort
// it into groups and find out which of them a folder offers; TBefragungsKopie turns chosen
// candidates into steps of source, target and size. Pruefen is meant to run first and only
// reports, while Kopieren takes the locks, plans every entry and hands the whole plan to
// SchritteKopieren, the one place that writes files. A single TKopierErgebnis is passed through
// and added to, so counts, errors and a cancellation carry over from call to call.
QString musterEndung(const QString& muster) {
    return muster.mid(1); // "*.qdf" -> ".qdf"
}

// The files (not subfolders, not hidden) of the folder whose names end with the extension, compared
// without regard to case, in name order. Links to nothing are listed, so that they are reported.
QFileInfoList passendeDateien(const QString& ordner, const QString& muster) {
    QFileInfoList result;
    // The match is on the end of the name, not on a wildcard: "*.qdf" becomes ".qdf" and finds
    // "a.qdf", "A.QDF" and also "a.b.qdf".
    const QString endung = musterEndung(muster);
    const QFileInfoList entries = QDir(ordner).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries)
        if (fi.fileName().endsWith(endung, Qt::CaseInsensitive))
            result << fi;
    return result;
}

// Takes off both brackets: "[scan]" has 6 characters, so mid(1, 4) gives "scan". The entry must
// have passed IstOrdnerEintrag.
QString ordnerName(const QString& eintrag) {
    return eintrag.mid(1, eintrag.size() - 2);
}

// The canonical form of a path that may not exist yet: its nearest existing folder resolved
// (links included), the rest appended.
QString kanonisch(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Moves one level up per pass and collects the names left behind. If only /a/b exists,
    // /a/b/c/d gives rest "/d", then "/c/d", and stops at /a/b. The test for the root ends the
    // loop when nothing of the path exists.
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
        rest = QLatin1Char('/') + QFileInfo(existing).fileName() + rest;
        existing = QFileInfo(existing).absolutePath();
    }
    // canonicalFilePath is empty for a path that does not exist, so the unresolved folder then
    // stands in. The cleaning also folds the doubled slash that arises when the existing part is
    // the root itself.
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// The appended slash keeps siblings apart: /s/scan/x lies inside /s/scan, /s/scan2 does not. Both
// paths must already be canonical.
bool innerhalb(const QString& pfad, const QString& ordner) {
    return pfad == ordner || pfad.startsWith(ordner + QLatin1Char('/'));
}

} // namespace

// The order here is the order of KopierAngebot. Each entry also belongs to exactly one group of
// KopierGruppe, so a new candidate has to be added in both places.
QStringList KopierKandidaten() {
    return QStringLiteral("*.qdf;*.bmp;*.jpg;*.png;*.qda;*.txt;*.edq;*.css;*.tan;*.ta0;*.adt;*.tzw;*.mv2;*.ad2;"
                          "*.abs;[scan];[positions]")
        .split(QLatin1Char(';'));
}

QStringList KopierGruppe(int gruppe) {
    switch (gruppe) {
    case 1:
        return {QStringLiteral("*.qdf"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.png")};
    case 2:
        return {QStringLiteral("*.qda"), QStringLiteral("*.txt")};
    case 3:
        return {QStringLiteral("*.edq"), QStringLiteral("*.css")};
    case 4:
        return {QStringLiteral("*.tan"), QStringLiteral("*.ta0")};
    case 5:
        return {QStringLiteral("*.adt"), QStringLiteral("*.tzw"), QStringLiteral("*.mv2"), QStringLiteral("*.ad2")};
    case 6:
        return {QStringLiteral("*.abs"), QStringLiteral("[scan]"), QStringLiteral("[positions]")};
    default:
        return {};
    }
}

bool IstOrdnerEintrag(const QString& eintrag) {
    return eintrag.startsWith(QLatin1Char('[')) && eintrag.endsWith(QLatin1Char(']'));
}

QStringList KopierAngebot(const QString& ordner) {
    QStringList muster;
    QStringList ordnerEintraege;
    // Patterns and folders are collected apart, so that folders come last whatever their place in
    // the candidate list.
    for (const QString& eintrag : KopierKandidaten()) {
        if (IstOrdnerEintrag(eintrag)) {
            if (QFileInfo(AddBackslash(ordner) + ordnerName(eintrag)).isDir())
                ordnerEintraege << eintrag;
        } else if (!passendeDateien(ordner, eintrag).isEmpty()) {
            muster << eintrag;
        }
    }
    return muster + ordnerEintraege;
}

bool BefragungsnameGueltig(const QString& name) {
    if (name.isEmpty())
        return false;
    // The ranges are spelled out because QChar::isLetter would also accept umlauts and other
    // scripts. Dots and slashes fail too, so a valid name is always a single path component.
    for (const QChar c : name) {
        const bool erlaubt = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                             c == QLatin1Char('_');
        if (!erlaubt)
            return false;
    }
    return true;
}

QString KopierHinweis(const QString& text, int nummer) {
    // For number 1 the marker is "_1_". In the text "_1_", "Antworten", "_2_", "Mehr", each on its
    // own line, the search finds the marker at 0, the next "_" starts the second marker, and the
    // trimmed result is "Antworten".
    const QString marker = QStringLiteral("_%1_").arg(nummer);
    qsizetype pos = 0;
    while ((pos = text.indexOf(marker, pos)) >= 0) {
        // A marker stands on a line of its own.
        const bool zeilenAnfang = pos == 0 || text.at(pos - 1) == QLatin1Char('\n') || text.at(pos - 1) == QLatin1Char('\r');
        const qsizetype ende = pos + marker.size();
        const bool zeilenEnde = ende == text.size() || text.at(ende) == QLatin1Char('\n') || text.at(ende) == QLatin1Char('\r');
        if (zeilenAnfang && zeilenEnde) {
            // Without a further "_" the length -1 makes mid() take everything up to the end of the
            // text.
            const qsizetype naechstes = text.indexOf(QLatin1Char('_'), ende);
            return text.mid(ende, naechstes < 0 ? -1 : naechstes - ende).trimmed();
        }
        // The marker was found in the middle of a line; the search goes on behind it, which also
        // guarantees that the loop advances.
        pos = ende;
    }
    return {};
}

void ZielVorschlagen(const QString& datei, QString& zielOrdner, QString& name) {
    const QFileInfo fi(datei);
    // The inner absolutePath gives the survey's folder, the outer one its parent:
    // /data/alt/alt.qdf proposes "/data/" and "alt_neu".
    zielOrdner = AddBackslash(QFileInfo(fi.absolutePath()).absolutePath());
    name = fi.completeBaseName() + QStringLiteral("_neu");
}

// ------------------------------------------------------------------------------ TBefragungsKopie

TBefragungsKopie::TBefragungsKopie(const QString& quelle, const QString& zielOrdner, const QString& name)
    : quelle_(quelle),
      quellOrdner_(AddBackslash(QFileInfo(quelle).absolutePath())),
      quellName_(QFileInfo(quelle).completeBaseName()),
      zielOrdner_(zielOrdner.trimmed().isEmpty() ? QString() : AddBackslash(zielOrdner.trimmed())),
      name_(name) {}

QString TBefragungsKopie::Ziel() const {
    // With an empty zielOrdner_ this would be a relative path, which is why Pruefen rejects the
    // empty folder before it uses Ziel().
    return zielOrdner_ + name_ + QLatin1Char('/');
}

QString TBefragungsKopie::ZielDatei() const {
    return Ziel() + name_ + QStringLiteral(".qdf");
}

// The checks run from cheap to costly and the first one that fails decides the text. The later
// ones rely on the earlier: the target path is only meaningful once folder and name have been
// accepted.
QString TBefragungsKopie::Pruefen(const QStringList& eintraege) const {
    if (eintraege.isEmpty())
        return QStringLiteral("Zuerst festlegen was kopiert werden soll!");
    if (!QFileInfo(quelle_).isFile())
        return QStringLiteral("Die Befragung %1 gibt es nicht.").arg(QDir::toNativeSeparators(quelle_));
    if (zielOrdner_.isEmpty())
        return QStringLiteral("Bitte einen Zielort für die Kopie angeben!");
    if (!BefragungsnameGueltig(name_))
        return QStringLiteral("Der Befragungsname \"%1\" ist nicht zulässig.\r\n\r\nErlaubt sind Buchstaben "
                              "ohne Umlaute, Ziffern, - und _ (keine Leerzeichen).")
            .arg(name_);
    // Both sides are compared in canonical form, so a target reached through a link or through
    // ".." is still recognised as the source folder. The target usually does not exist yet, which
    // kanonisch allows for.
    const QString ziel = kanonisch(Ziel());
    if (ziel == kanonisch(quellOrdner_))
        return QStringLiteral("Der Zielordner ist der Ordner der Befragung selbst.\r\n\r\nBitte einen anderen "
                              "Zielort oder Namen wählen!");
    // Only chosen folder entries matter here. With the source /s/ and "[scan]" chosen, the target
    // /s/scan/neu/ is refused, while /s/neu/ is allowed.
    for (const QString& eintrag : eintraege)
        if (IstOrdnerEintrag(eintrag) && innerhalb(ziel, kanonisch(quellOrdner_ + ordnerName(eintrag))))
            return QStringLiteral("Der Zielordner liegt im Ordner %1, der mitkopiert wird.\r\n\r\nBitte einen "
                                  "anderen Zielort wählen!")
                .arg(QDir::toNativeSeparators(quellOrdner_ + ordnerName(eintrag)));
    // This is only an early answer for the user. The state can change before the copy starts, so
    // Kopieren takes its own locks.
    if (QFileInfo::exists(ZielDatei()) && SurveyHeldByOther(ZielDatei()))
        return QStringLiteral("Die Befragung %1 ist in einem Programm geöffnet.\r\nSchließen Sie sie dort und "
                              "versuchen Sie es noch einmal.")
            .arg(QDir::toNativeSeparators(ZielDatei()));
    return {};
}

QList<TKopierSchritt> TBefragungsKopie::Planen(const QString& eintrag) const {
    return IstOrdnerEintrag(eintrag) ? OrdnerPlanen(eintrag) : MusterPlanen(eintrag);
}

QList<TKopierSchritt> TBefragungsKopie::MusterPlanen(const QString& muster) const {
    QList<TKopierSchritt> schritte;
    for (const QFileInfo& fi : passendeDateien(quellOrdner_, muster)) {
        // The survey's own files take the new name; the extension keeps its letters.
        const bool eigene = fi.completeBaseName().compare(quellName_, Qt::CaseInsensitive) == 0;
        // With the source alt.qdf and the new name "neu", "ALT.QDA" becomes "neu.QDA" and
        // "logo.png" stays. "alt.bak.txt" stays as well, because its complete base name is
        // "alt.bak".
        const QString name = eigene ? name_ + QLatin1Char('.') + fi.suffix() : fi.fileName();
        schritte.append({fi.absoluteFilePath(), Ziel() + name, fi.size()});
    }
    return schritte;
}

QList<TKopierSchritt> TBefragungsKopie::OrdnerPlanen(const QString& eintrag) const {
    QList<TKopierSchritt> schritte;
    const QString sub = ordnerName(eintrag);
    const QString quelle = quellOrdner_ + sub;
    // A folder that is missing gives an empty plan, not an error.
    if (!QFileInfo(quelle).isDir())
        return schritte;
    QStringList files;
    FindFiles(quelle, QStringLiteral("*.*"), files, 5);
    const QDir dir(quelle);
    // The path relative to the subfolder is kept, so scan/2/a.png lands in scan/2/a.png below the
    // target. The subfolder itself is never renamed.
    for (const QString& file : std::as_const(files))
        schritte.append({file, Ziel() + sub + QLatin1Char('/') + dir.relativeFilePath(file), FileSizeOf(file)});
    return schritte;
}

int TBefragungsKopie::SchritteKopieren(const QList<TKopierSchritt>& schritte, TKopierErgebnis& ergebnis) const {
    qint64 gesamt = 0;
    // A negative size counts as 0 here and again when a file is finished, so the running sum ends
    // at the same total.
    for (const TKopierSchritt& s : schritte)
        gesamt += qMax<qint64>(s.groesse, 0);
    TProgressScope scope(QStringLiteral("Befragung kopieren"), gesamt);
    qint64 fertig = 0;
    int kopiert = 0;
    const QString zielDatei = ZielDatei();
    for (const TKopierSchritt& s : schritte) {
        // A result that is already marked as cancelled stops the work before the first file, so
        // several calls can share one result and a cancellation holds for all of them.
        if (ergebnis.abgebrochen || !scope.step(fertig, FileNameOnly(s.quelle))) {
            ergebnis.abgebrochen = true;
            break;
        }
        const QString shown = QDir::toNativeSeparators(s.ziel);
        if (!OrdnerAnlegen(QFileInfo(s.ziel).absolutePath())) {
            ergebnis.fehler << QStringLiteral("%1: Der Ordner kann nicht angelegt werden.").arg(shown);
            continue;
        }
        // A file that the copy replaces goes to the trash first and comes back when the copy fails.
        QString imPapierkorb;
        // exists() follows links and is false for a link to nothing, so isSymLink() is asked as
        // well; otherwise such a link would be missed and stay in the way.
        if (QFileInfo::exists(s.ziel) || QFileInfo(s.ziel).isSymLink()) {
            QString why;
            if (!MoveFileToTrash(s.ziel, &imPapierkorb, &why)) {
                ergebnis.fehler << QStringLiteral("%1: %2").arg(shown, why);
                continue;
            }
        }
        QString why;
        // The callback reports bytes of the current file only, and the progress needs the sum.
        // After files of 100 and 50 bytes basis is 150, so n = 20 reports 170.
        const qint64 basis = fertig;
        // A database is copied as one committed state of it, never as bytes that may be changing.
        const bool ok = BefragungsdateiKopieren(s.quelle, s.ziel, [&](qint64 n) { return scope.step(basis + n); }, &why);
        // The planned size is added even when the file failed, so that the progress goes on from
        // the right place for the next file.
        fertig = basis + qMax<qint64>(s.groesse, 0);
        if (!ok) {
            if (!imPapierkorb.isEmpty())
                RestoreFileFromTrash(imPapierkorb, s.ziel);
            // A cancellation makes the copy function fail too. It is told apart here, after the
            // replaced file has been brought back, so that it ends the loop without adding an
            // error line.
            if (scope.cancelled()) {
                ergebnis.abgebrochen = true;
                break;
            }
            ergebnis.fehler << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(s.quelle), why);
            continue;
        }
        ++kopiert;
        // Both paths are built from the same Ziel(), so comparing the strings is enough to
        // recognise the questions database.
        if (s.ziel == zielDatei)
            ergebnis.fragebogenKopiert = true;
    }
    // Added, not assigned: the result may already hold the count of earlier calls, while the
    // return value covers this call alone.
    ergebnis.kopiert += kopiert;
    return kopiert;
}

int TBefragungsKopie::MusterKopieren(const QString& muster, TKopierErgebnis& ergebnis) const {
    return SchritteKopieren(MusterPlanen(muster), ergebnis);
}

int TBefragungsKopie::OrdnerKopieren(const QString& eintrag, TKopierErgebnis& ergebnis) const {
    return SchritteKopieren(OrdnerPlanen(eintrag), ergebnis);
}

TKopierErgebnis TBefragungsKopie::Kopieren(const QStringList& eintraege) const {
    TKopierErgebnis ergebnis;
    // No other program writes into the source while it is copied, nor holds the target the copy
    // replaces; both locks are kept until the last file is in place.
    const TKopierSperre quellSperre(quelle_);
    if (quellSperre.belegt()) {
        ergebnis.verweigert = quellSperre.Meldung();
        return ergebnis;
    }
    // The folder is created before the target lock is requested, so it may exist afterwards even
    // though the copy was refused.
    if (!OrdnerAnlegen(Ziel())) {
        ergebnis.fehler << QStringLiteral("%1: Der Ordner kann nicht angelegt werden.")
                               .arg(QDir::toNativeSeparators(Ziel()));
        return ergebnis;
    }
    const TKopierSperre zielSperre(ZielDatei());
    if (zielSperre.belegt()) {
        ergebnis.verweigert = zielSperre.Meldung();
        return ergebnis;
    }
    // One plan for every chosen entry, so the progress covers the whole copy.
    QList<TKopierSchritt> schritte;
    // The plan is complete before the first file is written, so files the copy itself creates are
    // never picked up as sources.
    for (const QString& eintrag : eintraege)
        schritte += Planen(eintrag);
    SchritteKopieren(schritte, ergebnis);
    return ergebnis;
}
