// Writer and reader of the hand-over file.
#include "common/launch/handoverfile.h"
#include "common/base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
// Passes a survey path between two programs through a small text file that is only good for a few
// seconds. Writer and reader build the file name with the same function, so folder, prefix and
// computer name must match on both sides. The reader gives an empty path for whatever it rejects,
// without saying why. This limit is compared with the distance between the written time and the
// reader's clock.
constexpr qint64 GueltigkeitMs = 4000;
}

QString ParameterDateiName(const QString& folder, const QString& prefix, const QString& computerName) {
    QString f = folder;
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f + prefix + QLatin1Char('_') + computerName + QStringLiteral(".txt");
}

bool ParameterDateiSchreiben(const QString& folder, const QString& prefix, const QString& computerName,
                             const QString& surveyPath, bool schreiben, const QString& tempFolder,
                             const QDateTime& now, QString* error) {
    // The marker goes even when `schreiben` is false, so the call has an effect without a
    // hand-over file.
    const QString marker = QDir(tempFolder).filePath(QString::fromLatin1(BrowserStartMarker));
    if (QFileInfo::exists(marker))
        QFile::remove(marker);
    if (!schreiben)
        return true;

    // A local time would be written without its offset; the fixed-offset form adds it, so the
    // reader can compare moments across time zones.
    const QDateTime stamp = now.toOffsetFromUtc(now.offsetFromUtc());
    const QString text =
        stamp.toString(Qt::ISODateWithMs) + QStringLiteral("\r\n") + surveyPath + QStringLiteral("\r\n");
    return WriteFileAtomically(ParameterDateiName(folder, prefix, computerName), text.toUtf8(), error);
}

QString ParamDateiLesen(const QString& folder, const QString& prefix, const QString& computerName,
                        const QDateTime& now) {
    const QString name = ParameterDateiName(folder, prefix, computerName);
    const QFileInfo fi(name);
    if (!fi.isFile() || fi.ownerId() != ::getuid())
        return {};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(64 * 1024);
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return {};
    auto clean = [](QString s) {
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        return s;
    };
    // Only the time is trimmed. The path loses just its line end, as blanks may belong to it.
    const QString stampText = clean(lines.at(0)).trimmed();
    QDateTime stamp = QDateTime::fromString(stampText, Qt::ISODateWithMs);
    if (!stamp.isValid())
        stamp = QDateTime::fromString(stampText, Qt::ISODate);
    if (!stamp.isValid())
        return {};
    // The distance counts in both directions: 3999 ms passes, 4000 ms does not.
    if (qAbs(stamp.msecsTo(now)) >= GueltigkeitMs)
        return {};
    return clean(lines.at(1));
}
