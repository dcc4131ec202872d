// Tile state machine of the main window.
#include "main/hub/kachelzustand.h"

namespace {

// Works out which tiles can be used, in two stages. KachelSchaltfolge writes the rules down as an
// ordered list of on and off switches, and KachelnBerechnen plays that list over a map in which
// every code starts as off. A later switch overrides an earlier one, so the order of the rules
// matters: the base set comes first, and the rules after it can only take tiles away.
void schalten(QList<QPair<QChar, bool>>& folge, const QString& codes, bool enabled) {
    for (const QChar c : codes)
        folge.append({c, enabled});
}

} // namespace

QString AlleKachelCodes() {
    return QStringLiteral("123456789abcdefghijk");
}

int KachelIndex(QChar code) {
    const ushort u = code.unicode();
    if (u >= '1' && u <= '9')
        return u - '1';
    // 'a' is 97 and gives 9, directly after '9' with 8; 'k' is 107 and gives 19.
    if (u >= 'a' && u <= 'k')
        return u - 88;
    return -1;
}

QString TKachelZustand::enabledCodes() const {
    QString s;
    for (const QChar c : AlleKachelCodes())
        if (enabled(c))
            s += c;
    return s;
}

QList<QPair<QChar, bool>> KachelSchaltfolge(const TKachelEingabe& in, bool* designPanel) {
    QList<QPair<QChar, bool>> folge;
    QString an;
    QString aus;
    // In each branch the two strings together name all 20 codes exactly once, so a new code has to
    // be added to every branch. Code h needs an open survey and scan positions.
    if (!in.surveyOpen) {
        an = QStringLiteral("12adi");
        aus = QStringLiteral("3456789bcefghjk");
    } else if (!in.hasAnswers) {
        an = in.scanPositions ? QStringLiteral("1234568abdfhik") : QStringLiteral("1234568abdfik");
        aus = in.scanPositions ? QStringLiteral("79cegj") : QStringLiteral("79cegjh");
    } else {
        an =
            in.scanPositions ? QStringLiteral("123456789abcdefgijhk") : QStringLiteral("123456789abcdefgijk");
        aus = in.scanPositions ? QString() : QStringLiteral("h");
    }
    // Setting the tiles, then the rights rule.
    schalten(folge, an, true);
    schalten(folge, aus, false);
    bool panel = true;
    // The rights are a bit mask. With 5 (4 + 1) code 3 goes off and the design panel is withheld,
    // while 5 and 6 stay as they were.
    if (!(in.userRights & 2)) {
        schalten(folge, QStringLiteral("3"), false);
        panel = false;
    }
    if (!(in.userRights & 4))
        schalten(folge, QStringLiteral("56"), false);
    if (designPanel)
        *designPanel = panel;

    // The form status of the open survey.
    if (in.surveyOpen && in.formStatus != 0) {
        // Status 2 keeps code 3 and switches off 5 and 6. Unlike the rights, the status leaves the
        // design panel alone.
        if (!(in.formStatus & 2))
            schalten(folge, QStringLiteral("3"), false);
        if (!(in.formStatus & 4))
            schalten(folge, QStringLiteral("56"), false);
    }
    // The master does not merge.
    if (in.netRole == 4)
        schalten(folge, QStringLiteral("b"), false);
    // Switched-off codes.
    for (const QString& entry : in.offCodes.split(QLatin1Char(';'))) {
        // " b ;7x" switches off b and 7. An empty setting yields one empty entry, which is
        // skipped.
        const QString code = entry.trimmed();
        if (!code.isEmpty())
            folge.append({code.at(0), false});
    }
    return folge;
}

TKachelZustand KachelnBerechnen(const TKachelEingabe& in) {
    TKachelZustand z;
    for (const QChar c : AlleKachelCodes())
        z.codes.insert(c, false);
    for (const auto& [code, enabled] : KachelSchaltfolge(in, &z.designPanel)) {
        // The switched-off codes may hold any character; without this check a "z" would become a
        // new key in the map.
        if (KachelIndex(code) < 0)
            continue;
        z.codes[code] = enabled;
        // Both 7 and g drive the report menu. With answers present and "7" switched off, the final
        // switch for 7 turns both menu items off although tile g stays on.
        if (code == QLatin1Char('7')) {
            z.orvReportMenu = enabled;
            z.komplettMenu = enabled;
        } else if (code == QLatin1Char('g')) {
            z.orvReportMenu = enabled;
        }
    }
    // The answers count only together with an open survey.
    const bool withAnswers = in.surveyOpen && in.hasAnswers;
    z.sections[0] = true;
    z.sections[1] = z.sections[2] = in.surveyOpen;
    z.sections[3] = withAnswers;
    z.levelFrame = withAnswers;
    z.surveyMenus = in.surveyOpen;
    return z;
}
