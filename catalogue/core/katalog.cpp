// The composer's category pages.
#include "catalogue/core/katalog.h"
#include "platform/file/gruppenordner.h"

#include "catalogue/core/kategoriedatei.h"
#include "common/base/prompt.h"

#include <QDir>
#include <QFileInfo>

// Keeps the pages as a list of name and grid, where every grid is a QObject child of the catalogue
// and is deleted by hand when its page goes. Pages are addressed by index, and adding, loading or
// deleting shifts these, so callers go on with the index a method returns. The constructor adds
// the first page, and the later methods rely on the list not being empty between calls. Changes to
// the list or a name are announced with seitenGeaendert, while file contents pass through the
// functions of kategoriedatei.
TKatalog::TKatalog(QObject* parent) : QObject(parent) {
    SeiteHinzufuegen(LeerName());
}

QStringList TKatalog::Namen() const {
    QStringList l;
    for (const Seite& s : seiten_)
        l << s.name;
    return l;
}

int TKatalog::SeitenIndex(const QString& name) const {
    for (int i = Anzahl() - 1; i >= 0; --i)
        if (seiten_.at(i).name == name)
            return i;
    return -1;
}

int TKatalog::SeiteHinzufuegen(const QString& name) {
    // The name is not compared with the other pages here; only loading replaces a page of equal
    // name.
    auto* g = new TFrageGitter(this);
    g->KopfzeileSetzen();
    seiten_.append({name, g});
    emit seitenGeaendert();
    return Anzahl() - 1;
}

int TKatalog::SeiteLoeschen(int n) {
    if (n < 0 || n >= Anzahl())
        return 0;
    // The last remaining page keeps its grid object, so a view showing it still has a valid model.
    if (Anzahl() == 1) {
        seiten_[0].gitter->ListToGrid({});
        seiten_[0].gitter->KopfzeileSetzen();
        seiten_[0].name = LeerName();
        emit seitenGeaendert();
        return 0;
    }
    delete seiten_.at(n).gitter;
    seiten_.removeAt(n);
    emit seitenGeaendert();
    if (Anzahl() == 1)
        return 0;
    // At least two pages remain here, so both results are valid: with four pages, deleting page 3
    // gives 2 and deleting page 0 gives 1.
    return n == 0 ? 1 : n - 1;
}

void TKatalog::Umbenennen(int n, const QString& name) {
    if (n < 0 || n >= Anzahl())
        return;
    seiten_[n].name = name;
    emit seitenGeaendert();
}

bool TKatalog::KategorieLaden(const QString& datei, QString* fehler) {
    const QString name = KategorieNameAusDatei(datei);
    const int alt = SeitenIndex(name);
    // The old page goes before the file is read, and the new one is appended: with pages A, B, C,
    // loading B.qfk gives A, C, B.
    if (alt >= 0 && Anzahl() > 1) {
        delete seiten_.at(alt).gitter;
        seiten_.removeAt(alt);
    } else if (alt >= 0) {
        // The only page is replaced by the new one below.
        delete seiten_.at(0).gitter;
        seiten_.clear();
    }
    const int n = SeiteHinzufuegen(name);
    QStringList zeilen;
    if (!KategorieLesen(datei, zeilen, fehler))
        return false;
    seiten_.at(n).gitter->ListToGrid(zeilen);
    return true;
}

bool TKatalog::KategorienOeffnen(const QStringList& dateien, QString* fehler) {
    bool ok = true;
    for (const QString& d : dateien) {
        if (!KategorieLaden(d, fehler)) {
            ok = false;
            break;
        }
    }
    if (Anzahl() > 1 && seiten_.at(0).name == LeerName() && seiten_.at(0).gitter->rowCount() == 0)
        SeiteLoeschen(0);
    return ok;
}

TKatalog::Speichern TKatalog::KategorieSpeichern(int n, const QString& ordner, bool ueberschreiben, QString* fehler) {
    if (n < 0 || n >= Anzahl())
        return Speichern::Fehler;
    const QString name = seiten_.at(n).name;
    // The name becomes part of the path below, so a "/" in it would lead to another folder.
    if (!KategorieNameGueltig(name)) {
        if (fehler)
            *fehler = QStringLiteral("Der Name \"%1\" taugt nicht als Dateiname einer Kategorie!").arg(name);
        return Speichern::Fehler;
    }
    const QString datei = QDir(ordner).filePath(name + QStringLiteral(".qfk"));
    if (!ueberschreiben && QFileInfo::exists(datei) &&
        AskUser(QStringLiteral("Die Kategorie \"%1\" ist bereits vorhanden!\r\nÜberschreiben?").arg(name), mtConfirmation,
                mbYesNo) != mrYes)
        return Speichern::Abgelehnt;
    if (!OrdnerAnlegen(ordner) || !KategorieSchreiben(datei, seiten_.at(n).gitter->GridToList(), fehler))
        return Speichern::Fehler;
    return Speichern::Geschrieben;
}
