// The category pages of the composer: each page a name and a question grid of its own, in tab
// order. A fresh catalogue holds the one empty page "leer"; there is always at least one page.
// Loading a category replaces a page of the same name; "leer" is dropped after opening only while
// it holds no rows.
#pragma once
#include "catalogue/core/fragegitter.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TKatalog : public QObject {
    Q_OBJECT
public:
    static QString LeerName() { return QStringLiteral("leer"); }

    explicit TKatalog(QObject* parent = nullptr);

    int Anzahl() const { return int(seiten_.size()); }
    QString Name(int n) const { return n >= 0 && n < Anzahl() ? seiten_.at(n).name : QString(); }
    TFrageGitter* Gitter(int n) const { return n >= 0 && n < Anzahl() ? seiten_.at(n).gitter : nullptr; }
    QStringList Namen() const;
    // The last page of that name, -1 when none.
    int SeitenIndex(const QString& name) const;
    // Adds a page with an empty grid (header set); its index.
    int SeiteHinzufuegen(const QString& name);
    // Removes page n and gives the page to show next; the only page is emptied and named "leer".
    int SeiteLoeschen(int n);
    void Umbenennen(int n, const QString& name);

    // Loads one category file as the last page (replacing a page of its name). False with an error
    // text when it cannot be read; the new page then stays empty.
    bool KategorieLaden(const QString& datei, QString* fehler = nullptr);
    // Loads the files in order, stopping at the first that cannot be read, then drops the first page
    // when it is an empty "leer". False with an error text when a file could not be read.
    bool KategorienOeffnen(const QStringList& dateien, QString* fehler = nullptr);

    enum class Speichern { Geschrieben, Abgelehnt, Fehler };
    // Writes page n as <ordner>/<name>.qfk; an existing file is replaced only with `ueberschreiben`
    // or when the user agrees (AskUser).
    Speichern KategorieSpeichern(int n, const QString& ordner, bool ueberschreiben, QString* fehler = nullptr);

signals:
    void seitenGeaendert();

private:
    struct Seite {
        QString name;
        TFrageGitter* gitter;
    };
    QList<Seite> seiten_;
};
