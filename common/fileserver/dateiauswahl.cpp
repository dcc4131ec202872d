// Fetching the files of a listing row.
#include "common/fileserver/dateiauswahl.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/fileserver/dateiserverclient.h"

#include <QDir>
#include <QFileInfo>

// Fetches the files of a row in two passes: the first maps the paths to local ones, the second
// downloads them in order. Cell 0 is skipped. Each early return leaves ok false and sets either
// fehler or verzichtet.
TAuswahlErgebnis AuswahlHolen(TDateiserverClient& client, const QStringList& zellen,
                              const QString& zielOrdner, bool ueberschreibenFragen) {
    TAuswahlErgebnis r;
    if (!OrdnerAnlegen(zielOrdner)) {
        r.fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden!")
                       .arg(QDir::toNativeSeparators(zielOrdner));
        return r;
    }
    // Every path is checked before the first byte is fetched.
    QList<QPair<QString, QString>> dateien; // remote, local
    for (int i = 1; i < zellen.size(); ++i) {
        const QString entfernt = zellen.at(i);
        // Empty cells are dropped, so index 0 in the second pass is the first path present, not
        // necessarily cell 1.
        if (entfernt.isEmpty())
            continue;
        QString grund;
        const QString lokal = Dateiserver::PfadUnterWurzel(zielOrdner, entfernt, &grund);
        if (lokal.isEmpty()) {
            r.fehler =
                QStringLiteral("Der Dateiserver nennt einen ungültigen Pfad (%1):\r\n%2\r\nEs wurde nichts "
                               "heruntergeladen.")
                    .arg(grund, entfernt);
            return r;
        }
        dateien.append({entfernt, lokal});
    }
    for (int i = 0; i < dateien.size(); ++i) {
        const QString& lokal = dateien.at(i).second;
        // Asked for the first file only; later files are fetched without a question.
        if (i == 0 && ueberschreibenFragen && QFileInfo::exists(lokal) &&
            AskUser(QStringLiteral("Die Datei\r\n%1\r\nist bereits vorhanden!\r\nÜberschreiben?")
                        .arg(QDir::toNativeSeparators(lokal)),
                    mtConfirmation, mbYesNo) != mrYes) {
            r.verzichtet = true;
            return r;
        }
        if (!client.DateiHolenNach(dateien.at(i).first, lokal)) {
            r.fehler = client.Fehler();
            // Files fetched before the failure stay on disk, and letzterPfad still names the last
            // one.
            r.ersteDatei.clear();
            return r;
        }
        if (i == 0)
            r.ersteDatei = lokal;
        r.letzterPfad = dateien.at(i).first;
    }
    // Also reached when the row names no paths; ersteDatei is then empty.
    r.ok = true;
    return r;
}
