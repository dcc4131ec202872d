// The list of network folders the network wizards work through: one folder a line, kept in a
// list file (extension "npa"), edited in a list box drawn on alternating colours with the
// selected line in bold. Opening a list replaces the lines and leaves the list unchanged; adding
// a folder changes it.
#pragma once
#include <QListWidget>

class QHBoxLayout;
class QPushButton;

class TNetzListe : public QListWidget {
    Q_OBJECT
public:
    explicit TNetzListe(QWidget* parent = nullptr);

    // The folders (each with a trailing "/").
    QStringList Ordner() const;
    bool Geaendert() const { return geaendert_; }

    // "&Hinzufügen ...": the folder of a file the user picks becomes a new line.
    void Hinzufuegen(const QString& startOrdner);
    // "Löschen": removes the selected lines.
    void Loeschen();
    // Opens a list through the open dialog that starts in `ordner`; false when cancelled or unreadable.
    bool Oeffnen(const QString& ordner);
    // Saves the list through the save dialog that starts in `ordner`.
    bool Speichern(const QString& ordner);
    // Reads and writes a list file directly.
    bool Laden(const QString& datei);
    bool Schreiben(const QString& datei);
    // On closing a wizard: asks whether a changed list is to be kept, and keeps it as "ovwin.npa".
    void BeimSchliessen(const QString& ordner);

    // The buttons under the list: "&Hinzufügen ...", "Liste öffnen..." (with `mitOeffnen`), "Liste
    // &speichern...", "Löschen" (enabled while a line is selected). Folders are picked from
    // `StartOrdner`, lists opened and saved in `ListenOrdner`.
    QHBoxLayout* Knoepfe(QWidget* parent, bool mitOeffnen);
    QString StartOrdner;
    QString ListenOrdner;
    QPushButton* HinzuBtn = nullptr;
    QPushButton* OeffnenBtn = nullptr;
    QPushButton* SpeichernBtn = nullptr;
    QPushButton* LoeschenBtn = nullptr;

private:
    bool geaendert_ = false;
};
