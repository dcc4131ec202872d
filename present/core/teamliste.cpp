/*
 * Keeps the saved evaluations in memory with their origin in front, merges received lines and
 * writes the list back without origins. Laden comes first: it fills zeilen_, where index 0 is the
 * header, so entry i sits at i + 1. vorhanden_ holds the entry texts for the duplicate test and
 * has to change together with zeilen_. Adding or removing lines clears gesichert; the write
 * methods leave that flag alone.
 */
#include "present/core/teamliste.h"

#include "common/base/textfile.h"
#include "main/eval/core/auswertzeile.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Without a ";" the result is empty, so an index past the end also gives an empty name.
QString OhneHerkunft(const QString& zeile) {
    const qsizetype at = zeile.indexOf(QLatin1Char(';'));
    return at < 0 ? QString() : zeile.mid(at + 1);
}
} // namespace

bool TTeamListe::Laden(const QString& listenPfad, const QString& strukturString, const QString& eigeneAdresse,
                       QString* fehler) {
    Leeren();
    QStringList zeilen;
    QString grund;
    if (!ReadTextLines(listenPfad, zeilen, &grund) || zeilen.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Auswertungsliste %1 kann nicht gelesen werden.").arg(listenPfad);
        return false;
    }
    if (!AuswertSignaturPasst(AuswertKopfSignatur(zeilen.first()), strukturString)) {
        if (fehler)
            *fehler = QStringLiteral("Die Auswertung passt nicht zum Fragebogen");
        return false;
    }
    // KopiePfad derives from listenPfad_, so the path is set before the copy is written and
    // cleared again when that fails.
    listenPfad_ = listenPfad;
    if (!WriteTextLines(KopiePfad(), zeilen, {}, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Sicherungskopie %1 kann nicht geschrieben werden: %2").arg(KopiePfad(), grund);
        listenPfad_.clear();
        return false;
    }
    zeilen_ << zeilen.first();
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QString z = eigeneAdresse + QLatin1Char(';') + zeilen[i];
        zeilen_ << z;
        vorhanden_.insert(z);
    }
    gesichert = true;
    return true;
}

void TTeamListe::Leeren() {
    zeilen_.clear();
    vorhanden_.clear();
    listenPfad_.clear();
    gesichert = true;
}

QString TTeamListe::ZeileOhneHerkunft(int i) const { return OhneHerkunft(Zeile(i)); }

QString TTeamListe::Name(int i) const { return ZeileOhneHerkunft(i).section(QLatin1Char(';'), 0, 0); }

QString TTeamListe::Eintrag(int i) const {
    const QString z = Zeile(i);
    const QString herkunft = z.section(QLatin1Char(';'), 0, 0);
    const qsizetype bar = herkunft.indexOf(QLatin1Char('|'));
    return (bar < 0 ? QString() : herkunft.left(bar + 1)) + Name(i);
}

QStringList TTeamListe::Eintraege() const {
    QStringList e;
    for (int i = 0; i < Anzahl(); ++i)
        e << Eintrag(i);
    return e;
}

// The text is compared with its origin, so the same evaluation from two senders makes two entries.
// Without a loaded header nothing is added.
int TTeamListe::Zusammenfuegen(const QStringList& empfangen) {
    if (zeilen_.isEmpty())
        return 0;
    int neu = 0;
    for (const QString& z : empfangen) {
        if (vorhanden_.contains(z))
            continue;
        vorhanden_.insert(z);
        zeilen_ << z;
        ++neu;
    }
    if (neu > 0)
        gesichert = false;
    return neu;
}

void TTeamListe::Loeschen(QList<int> eintraege) {
    // Highest index first, so a removal never shifts an entry still to go. Sorting also puts equal
    // indices side by side for the test against vorher: {1, 3, 3} removes 3, then 1.
    std::sort(eintraege.begin(), eintraege.end(), std::greater<int>());
    bool geloescht = false;
    int vorher = -1;
    for (int i : eintraege) {
        if (i == vorher || i < 0 || i >= Anzahl())
            continue;
        vorher = i;
        vorhanden_.remove(zeilen_[i + 1]);
        zeilen_.removeAt(i + 1);
        geloescht = true;
    }
    if (geloescht)
        gesichert = false;
}

bool TTeamListe::ListeSchreiben(const QString& pfad, QString* fehler) const {
    if (zeilen_.isEmpty())
        return false;
    QStringList aus{zeilen_.first()};
    for (int i = 0; i < Anzahl(); ++i)
        aus << ZeileOhneHerkunft(i);
    return WriteTextLines(pfad, aus, {}, fehler);
}

QString TTeamListe::KopiePfad() const {
    const QFileInfo fi(listenPfad_);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".qa1");
}

// Replaces the file only; the lines in memory are not reloaded.
bool TTeamListe::KopieZurueck(QString* fehler) const {
    QFile kopie(KopiePfad());
    if (!kopie.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = kopie.errorString();
        return false;
    }
    return WriteFileAtomically(listenPfad_, kopie.readAll(), fehler);
}
