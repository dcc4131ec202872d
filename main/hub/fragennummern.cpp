// Question numbers and jump conditions.
#include "main/hub/fragennummern.h"

#include <QSet>
#include <QStringList>

// Restores a gapless numbering of questions and tells whether a change touches the jump
// conditions. The repair goes over the rows twice, first to settle which numbers stay, then to
// fill the others, because a free number is known only once every row has been seen. The jump test
// turns the conditions into one text with ";" around each number and searches it with the same
// frame, so 2 is not found inside 12.
TNummernPruefung FrageNummernReparieren(const QList<int>& nummern) {
    TNummernPruefung p;
    p.nummern = nummern;
    const int n = int(nummern.size());
    QSet<int> vergeben;
    QList<int> ohneNummer; // rows that get a missing number
    for (int r = 0; r < n; ++r) {
        const int k = nummern.at(r);
        if (k >= 1 && k <= n && !vergeben.contains(k)) {
            vergeben.insert(k);
            continue;
        }
        // With 3, 3, 0, 7 the first 3 stays; the others become 1, 2 and 4. The second 3 and the 7
        // (above 5) set the error flag, the 0 does not.
        ohneNummer << r;
        if (vergeben.contains(k) || k < -1 || k > n + 1)
            p.fehler = true;
    }
    int frei = 1;
    for (int r : ohneNummer) {
        while (vergeben.contains(frei))
            ++frei;
        p.nummern[r] = frei;
        vergeben.insert(frei);
    }
    p.geaendert = p.nummern != nummern;
    return p;
}

namespace {

bool nurZiffern(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString SprungbedingungsNummern(const QString& bedingungen) {
    QStringList nummern;
    auto dazu = [&](const QString& s) {
        const QString t = s.trimmed();
        // Empty pieces and other text drop out here, so a field such as "2-5/x" adds only 2 and 5.
        if (nurZiffern(t) && !nummern.contains(t))
            nummern << t;
    };
    for (const QString& bedingung : bedingungen.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList felder = bedingung.split(QLatin1Char(';'));
        dazu(felder.value(0));
        for (int i = 1; i < felder.size(); ++i)
            for (const QString& teil : felder.at(i).split(QLatin1Char('/')))
                for (const QString& stueck : teil.split(QLatin1Char('-')))
                    dazu(stueck);
    }
    return QLatin1Char(';') + nummern.join(QLatin1Char(';')) + (nummern.isEmpty() ? QString() : QStringLiteral(";"));
}

bool SprungbedingungenBetroffen(const QString& strukturVorher, const QString& strukturNachher,
                                const QString& gespeichert, const QString& bedingungen) {
    if (strukturVorher != strukturNachher)
        return true;
    const QString nummern = SprungbedingungsNummern(bedingungen);
    for (const QString& nr : gespeichert.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (nummern.contains(QLatin1Char(';') + nr.trimmed() + QLatin1Char(';')))
            return true;
    return false;
}
