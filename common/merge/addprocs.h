// TAddProcsForm, "Prozeduren zum Zusammenfügen": the answer merge engine. It appends the answer
// records of another copy of a survey (an answers database <name>.qda with its questions database
// <name>.qdf beside it, from a disk, a folder or another computer) to a target survey, after
// checking that the copy is whole (a damaged copy is refused with the words opening shows for it)
// and asks the same questions. Questions are matched by their reference (RefNrQ), not by their
// number, and free texts go with their own record; each copy is added in one transaction through
// the one record copy (recordcopy.h), whole or not at all. Never shown; the wizards drive it,
// keeping the survey database module's own connections to these files closed meanwhile.
//
// Calling order: SetFragenOrdner, ZielOeffnen, any number of DateiHinzufuegen (reading the counts
// and MeldungsText after each), AllesSchliessen.
#pragma once
#include "platform/sql/sqldatabase.h"

#include <QString>

#include <memory>

class TSurveyLockHolder;

class TAddProcsForm {
public:
    TAddProcsForm();
    ~TAddProcsForm();
    TAddProcsForm(const TAddProcsForm&) = delete;
    TAddProcsForm& operator=(const TAddProcsForm&) = delete;

    // Folder (with trailing "/") in which the target's questions database is looked for.
    void SetFragenOrdner(const QString& ordner);
    // A folder the caller keeps here for building the paths of its sources.
    void SetQuellOrdner(const QString& ordner) { quellOrdner_ = ordner; }
    QString GetQuellOrdner() const { return quellOrdner_; }

    // Opens the target: the answers database beside `path` (its last extension replaced by
    // "qda"); its questions database is the questions folder, the same name and "qdf". Returns
    // the target's record count, or -1 when it cannot be opened (MeldungsText says why).
    int ZielOeffnen(const QString& path);
    // Adds the answers of the copy named by `path` (any file of the copy; its last extension is
    // replaced). Returns the number of records added (0 for an empty copy) or -1 when the copy
    // was refused or failed; MeldungsText then says why and the target is unchanged.
    int DateiHinzufuegen(const QString& path);
    // Closes the target and gives up its lock.
    void AllesSchliessen();

    // The messages of the last operation; empty when it succeeded without remark.
    QString MeldungsText() const { return meldung_; }
    int ZielAnzahl() const { return zielAnzahl_; }     // records of the target now
    int VorherAnzahl() const { return vorherAnzahl_; } // before the last successful add
    int DateienHinzu() const { return dateienHinzu_; } // copies added since the target was opened
    QString ZielName() const { return zielName_; }     // "---" while no target is open
    QString ZielOrdner() const { return zielOrdner_; }
    QString LetzterQuellOrdner() const { return letzterQuellOrdner_; }
    bool ZielOffen() const { return ziel_.isOpen(); }

private:
    bool StrukturPruefen(const QString& quellFragen, QString& detail, struct TFeldZuordnung& zuordnung);

    SqlDatabase ziel_;
    std::unique_ptr<TSurveyLockHolder> zielSperre_;
    QString fragenOrdner_;
    QString quellOrdner_;
    QString zielOrdner_;
    QString zielName_ = QStringLiteral("---");
    QString zielFragen_;
    QString letzterQuellOrdner_;
    QString meldung_;
    int zielAnzahl_ = 0;
    int vorherAnzahl_ = 0;
    int dateienHinzu_ = 0;
};
