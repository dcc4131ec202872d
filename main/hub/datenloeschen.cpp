// Deleting a survey's data: parts, sources, the confirmation and the deletion.
#include "main/hub/datenloeschen.h"

#include "common/base/pathutils.h"
#include "common/base/streamcopy.h"
#include "common/base/trash.h"
#include "common/surveydb/tableform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Reports which parts of a survey can be deleted, turns the ticked sources into a bit mask, words
// the confirmation and carries out the deletion. Parts and sources travel as separate bit masks.
// DatenLoeschen works in the order answers, evaluations, computed variables; the answers are
// touched only after AntwortenSichern has put a copy into the trash.
int VorhandeneBereiche(TTableForm& tf) {
    int bereiche = 0;
    if (QFileInfo::exists(tf.GetAntDateiName()))
        bereiche |= lbAntworten;
    if (bereiche & lbAntworten && tf.AuswertungenDa())
        bereiche |= lbAuswertungen;
    if (tf.HoleVariablenAnzahl() > 0)
        bereiche |= lbVariablen;
    return bereiche;
}

bool AntwortenOhneQuelle(TTableForm& tf) {
    if (!QFileInfo::exists(tf.GetAntDateiName()) || !tf.Files().ensureAntwortenDB())
        return false;
    SqlDatabase& db = tf.AntwortenDB();
    if (!db.tableExists(QStringLiteral("answers")))
        return false;
    // Without the column no record can name a source, so a single record is enough for true.
    if (!db.hasField(QStringLiteral("answers"), QStringLiteral("quelle")))
        return db.scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM answers)")).toBool();
    // NULL needs its own test, since NULL & 15 is NULL again and never equals 0. The mask also
    // catches values with foreign bits only: 16 & 15 = 0 counts as no source.
    return db.scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM answers WHERE quelle IS NULL OR (quelle & ?) = 0)"),
                     {int(aqAlle)})
        .toBool();
}

int QuellenAuswahl(int angekreuzt, bool alle, int vorhanden, bool ohneQuelle) {
    if (alle)
        return aqAlle;
    // Internet and interview ticked give 5; if 5 is also all that is present and each record has a
    // source, the result is 15. With a sourceless record it stays 5, so that record is not swept
    // along unasked. The test for 0 keeps "nothing ticked" from matching "nothing present".
    if (angekreuzt != 0 && angekreuzt == (vorhanden & aqAlle) && !ohneQuelle)
        return aqAlle;
    return angekreuzt;
}

QString LoeschFrage(int bereiche, int quellen, const QString& dateiName) {
    if (quellen == 0)
        quellen = aqAlle;
    const QString x = QStringLiteral("\r\n\r\n") + dateiName + QStringLiteral("\r\n\r\n");
    // Equality, not a bit test: the short question fits only when answers are the sole chosen
    // part.
    if (bereiche == lbAntworten)
        return quellen == aqAlle
                   ? QStringLiteral("Sollen alle Antwortdaten der Befragung %1wirklich gelöscht werden?").arg(x)
                   : QStringLiteral("Sollen ausgewählte Antworten aus %1gelöscht werden?").arg(x);
    QStringList teile;
    if (bereiche & lbAntworten) {
        if (quellen == aqAlle) {
            teile << QStringLiteral("- alle Antwortdaten");
        } else {
            QStringList namen;
            const std::pair<int, const char*> quellNamen[] = {
                {aqInternet, "Internet"}, {aqScanner, "Scanner"}, {aqInterview, "Bildschirm-Interview"},
                {aqListe, "Listeneingabe"}};
            for (const auto& [bit, name] : quellNamen)
                if (quellen & bit)
                    namen << QString::fromUtf8(name);
            teile << QStringLiteral("- die Antworten aus: ") + namen.join(QStringLiteral(", "));
        }
    }
    if (bereiche & lbAuswertungen)
        teile << QStringLiteral("- alle gespeicherten Auswertungen");
    if (bereiche & lbVariablen)
        teile << QStringLiteral("- alle berechneten Variablen");
    // Both texts go into one arg call, so a "%2" within a file name is not taken for the
    // placeholder of the list.
    return QStringLiteral("Sollen aus der Befragung%1diese Daten wirklich gelöscht werden?\r\n\r\n%2")
        .arg(x, teile.join(QStringLiteral("\r\n")));
}

bool AntwortenSichern(TTableForm& tf, QString* error) {
    const QString qda = tf.GetAntDateiName();
    const QFileInfo fi(qda);
    // The copy lies beside the answers file, so it goes into the trash of the same device.
    const QString kopie = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
                          QStringLiteral(" (vor dem Löschen).") + fi.suffix();
    QString why;
    if (StreamCopyFile(qda, kopie, {}, &why) && MoveFileToTrash(kopie, nullptr, &why))
        return true;
    // Removes what a broken copy left, or a finished copy that could not be moved to the trash.
    QFile::remove(kopie);
    if (error)
        *error = QStringLiteral("Die Antwortdaten konnten nicht in den Papierkorb gesichert werden.\r\n%1\r\n\r\nEs "
                                "wurde nichts gelöscht.")
                     .arg(why);
    return false;
}

bool DatenLoeschen(TTableForm& tf, int bereiche, int quellen, QString* error) {
    if (quellen == 0)
        quellen = aqAlle;
    if (bereiche & lbAntworten) {
        // A consistent file: no table of the answers database is in the middle of a change.
        if (!AntwortenSichern(tf, error))
            return false;
        if (!tf.SelektivAntwortenLoeschen(true, quellen)) {
            if (error)
                *error = QStringLiteral("Die Antworten konnten nicht gelöscht werden.\r\n") + tf.LastError();
            return false;
        }
    }
    if (bereiche & lbAuswertungen)
        tf.AuswertungenLoeschen();
    // A failure here returns false although answers and evaluations chosen along with the
    // variables have already been dealt with; false does not mean that the survey is unchanged.
    if (bereiche & lbVariablen && !tf.VariablenLoeschen()) {
        if (error)
            *error = QStringLiteral("Die berechneten Variablen konnten nicht gelöscht werden.\r\n") + tf.LastError();
        return false;
    }
    return true;
}
