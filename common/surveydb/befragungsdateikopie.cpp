// Copying a survey's files whole.
#include "common/surveydb/befragungsdateikopie.h"

#include "common/base/begleitdateien.h"
#include "common/base/streamcopy.h"
#include "common/base/surveylock.h"
#include "platform/sql/sqlbackup.h"

#include <QDir>
#include <QFileInfo>

bool IstBefragungsDatenbank(const QString& datei) {
    const QString endung = QFileInfo(datei).suffix();
    return (endung.compare(QLatin1String("qdf"), Qt::CaseInsensitive) == 0 ||
            endung.compare(QLatin1String("qda"), Qt::CaseInsensitive) == 0) &&
           IsSqliteFile(datei);
}

namespace {

bool kopieren(const QString& quelle, const QString& ziel, const std::function<bool(qint64)>& fortschritt,
              QString* fehler) {
    if (!IstBefragungsDatenbank(quelle))
        return StreamCopyFile(quelle, ziel, fortschritt, fehler);
    {
        // While the read transaction stands the bytes are one committed state: copied as any file.
        const SqlReadSnapshot stand(quelle);
        if (stand.holds())
            return StreamCopyFile(quelle, ziel, fortschritt, fehler);
    }
    SqlBackupProgress schritt;
    if (fortschritt)
        schritt = [&fortschritt](qint64 fertig, qint64) { return fortschritt(fertig); };
    return SqlBackupFile(quelle, ziel, schritt, fehler);
}

} // namespace

bool BefragungsdateiKopieren(const QString& quelle, const QString& ziel, const std::function<bool(qint64)>& fortschritt,
                             QString* fehler) {
    // The journal of a database the copy replaces would be replayed into the copy: it goes with the
    // old file, and comes back when the copy fails.
    TBegleiterBeiseite alte(ziel);
    if (!alte.ok()) {
        if (fehler)
            *fehler = alte.Fehler();
        return false;
    }
    if (!kopieren(quelle, ziel, fortschritt, fehler))
        return false;
    alte.Verwerfen();
    return true;
}

TKopierSperre::TKopierSperre(const QString& qdf) : sperre_(std::make_unique<TSurveyLock>(qdf + QStringLiteral(".lock"))) {
    if (sperre_->tryLock() != TSurveyLock::Result::HeldByOther)
        return;
    belegt_ = true;
    meldung_ = SurveyHeldMessage(sperre_->Holder()) + QStringLiteral("\r\n") + QDir::toNativeSeparators(qdf);
}

TKopierSperre::~TKopierSperre() = default;
