// Separated-values records read one by one.
#include "common/xlsx/csvzeilen.h"

#include "common/base/textfile.h"

namespace {

// True when the bytes leave a quoted field open (an odd number of quotes).
bool offen(const QByteArray& bytes) {
    return bytes.count('"') % 2 == 1;
}

void zeilenendeAb(QByteArray& zeile) {
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
}

} // namespace

bool TCsvZeilenLeser::Oeffnen(const QString& pfad) {
    datei_.setFileName(pfad);
    gelesen_ = 0;
    erste_ = true;
    fehler_.clear();
    if (!datei_.open(QIODevice::ReadOnly)) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, datei_.errorString());
        return false;
    }
    groesse_ = datei_.size();
    return true;
}

QStringList TCsvZeilenLeser::Felder(const QByteArray& satz, char trenner) {
    QStringList felder;
    QByteArray feld;
    bool inAnf = false;
    bool warAnf = false;
    for (qsizetype i = 0; i < satz.size(); ++i) {
        const char c = satz.at(i);
        if (inAnf) {
            if (c == '"') {
                if (i + 1 < satz.size() && satz.at(i + 1) == '"') {
                    feld += '"';
                    ++i;
                } else {
                    inAnf = false;
                }
            } else {
                feld += c;
            }
        } else if (c == trenner) {
            felder << DecodeText(feld);
            feld.clear();
            warAnf = false;
        } else if (c == '"' && feld.isEmpty() && !warAnf) {
            inAnf = true;
            warAnf = true;
        } else {
            feld += c;
        }
    }
    felder << DecodeText(feld);
    return felder;
}

bool TCsvZeilenLeser::Naechste(QStringList& felder) {
    felder.clear();
    if (!datei_.isOpen() || datei_.atEnd())
        return false;
    QByteArray satz = datei_.readLine();
    // A quoted field may run over several lines.
    while (offen(satz) && !datei_.atEnd())
        satz += datei_.readLine();
    gelesen_ = datei_.pos();
    if (satz.isEmpty() && datei_.error() != QFileDevice::NoError) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                      .arg(datei_.fileName(), datei_.errorString());
        return false;
    }
    if (erste_ && satz.startsWith("\xEF\xBB\xBF"))
        satz.remove(0, 3);
    erste_ = false;
    zeilenendeAb(satz);
    felder = Felder(satz, trenner_);
    return true;
}
