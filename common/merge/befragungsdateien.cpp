// Copying a survey's files.
#include "common/merge/befragungsdateien.h"
#include "platform/file/gruppenordner.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/surveydb/befragungsdateikopie.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Copies the files of a survey that share a base name and adds up their sizes.
// BefragungsdateienKopieren creates the target folder, takes the lock of the source and then that
// of the target, and works through the extensions in their given order; BefragungsdateienGroesse
// supplies the total for the progress. Both locks are local objects and last until the function
// returns, whichever way it does. Files finished before a cancel or a failure stay at the target
// and remain listed in the result.
QString mitEndung(const QString& basis, const QString& endung) {
    return basis + QLatin1Char('.') + endung;
}
} // namespace

// Missing files add nothing: with a qdf of 3000 bytes and no qda the sum is 3000, and an empty
// list gives 0.
qint64 BefragungsdateienGroesse(const QString& basis, const QStringList& endungen) {
    qint64 summe = 0;
    for (const QString& e : endungen) {
        const QFileInfo fi(mitEndung(basis, e));
        if (fi.isFile())
            summe += fi.size();
    }
    return summe;
}

TDateienKopieErgebnis BefragungsdateienKopieren(const QString& quellBasis, const QString& zielBasis,
                                                const QStringList& endungen, TUeberschreiben ueberschreiben) {
    TDateienKopieErgebnis r;
    const QString zielFragen = mitEndung(zielBasis, QStringLiteral("qdf"));
    const QString zielOrdner = QFileInfo(zielBasis).absolutePath();
    if (!OrdnerAnlegen(zielOrdner)) {
        r.ok = false;
        r.fehler = QStringLiteral("Verzeichnis \"%1\" konnte nicht angelegt werden.")
                       .arg(QDir::toNativeSeparators(zielOrdner));
        return r;
    }
    // The source is held while it is read, so that no program writes into it meanwhile; a survey
    // in use is not copied.
    const TKopierSperre quellSperre(mitEndung(quellBasis, QStringLiteral("qdf")));
    if (quellSperre.belegt()) {
        r.ok = false;
        r.quelleBelegt = true;
        r.fehler = quellSperre.Meldung();
        return r;
    }
    // Kept while the files are written, so no program opens the survey half copied.
    const TKopierSperre sperre(zielFragen);
    if (sperre.belegt()) {
        r.ok = false;
        r.zielBelegt = true;
        r.fehler =
            QStringLiteral("Die Befragung %1 ist gerade in einem anderen Programm geöffnet und wurde nicht "
                           "überschrieben!")
                .arg(QDir::toNativeSeparators(zielFragen));
        return r;
    }
    // Measured after the source lock was taken, so programs that respect the lock cannot change
    // the sizes before the copy.
    const qint64 gesamt = BefragungsdateienGroesse(quellBasis, endungen);
    TProgressScope fortschritt(QStringLiteral("Dateien werden kopiert ..."), gesamt);
    qint64 fertig = 0;
    for (const QString& e : endungen) {
        const QString quelle = mitEndung(quellBasis, e);
        const QString ziel = mitEndung(zielBasis, e);
        if (!QFileInfo(quelle).isFile())
            continue;
        if (QFileInfo::exists(ziel) && ueberschreiben == TUeberschreiben::Fragen) {
            const int antwort =
                AskUser(QStringLiteral("Die Datei\r\n%1\r\nist bereits vorhanden!\r\nÜberschreiben?")
                            .arg(QDir::toNativeSeparators(ziel)),
                        mtConfirmation, mbYesNoCancel);
            // No passes over this one file, and the loop goes on with the next extension.
            if (antwort == mrNo)
                continue;
            // Any other answer than yes ends the whole copy. The message stays empty, so callers
            // recognise this case by abgebrochen.
            if (antwort != mrYes) {
                r.ok = false;
                r.abgebrochen = true;
                return r;
            }
        }
        const QString name = QFileInfo(quelle).fileName();
        QString fehler;
        // Start of this file on the common byte scale: with 3000 bytes done before, 500 bytes of
        // this file are reported as 3500. The callback passes on the result of step, which is how
        // the copy learns of a cancel.
        const qint64 vorher = fertig;
        // A database as one committed state of it, never as bytes that may be changing.
        const bool ok = BefragungsdateiKopieren(
            quelle, ziel,
            [&](qint64 kopiert) {
                return fortschritt.step(vorher + kopiert, QStringLiteral("Kopiere: ") + name);
            },
            &fehler);
        if (!ok) {
            r.ok = false;
            // A cancel and a real failure both arrive as false; the state of the progress tells
            // them apart.
            r.abgebrochen = fortschritt.cancelled();
            r.fehler = fehler;
            return r;
        }
        // The written file is measured, not the source, so the sums describe what now lies at the
        // target.
        fertig += QFileInfo(ziel).size();
        ++r.kopiert;
        r.bytes += QFileInfo(ziel).size();
        r.dateien << ziel;
    }
    return r;
}
