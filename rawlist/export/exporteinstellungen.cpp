// The export settings in ini files.
#include "rawlist/export/exporteinstellungen.h"

#include "common/settings/inifile.h"

namespace {
// Moves the export settings between a TExportEinstellungen and the section "export" of an ini
// file. Both directions run over the same key list, Schluessel, so a key added there is read and
// written without further code, and Vorgabe supplies the text of a key that was never set.
const QString Sektion = QStringLiteral("export");
}

const QStringList TExportEinstellungen::Schluessel{
    QStringLiteral("colonbtn"),    QStringLiteral("tabbtn"),   QStringLiteral("other"),
    QStringLiteral("otherchar"),   QStringLiteral("freecbx"),  QStringLiteral("filtercbx"),
    QStringLiteral("singlecbx"),   QStringLiteral("noheader"), QStringLiteral("numbers"),
    QStringLiteral("chars"),       QStringLiteral("items"),    QStringLiteral("csv"),
    QStringLiteral("csv2"),        QStringLiteral("spss"),     QStringLiteral("excel"),
    QStringLiteral("exceldirekt"), QStringLiteral("access"),   QStringLiteral("textseparator"),
    QStringLiteral("selection")};

// Differs from the written order in that "csv2" comes after the other format keys, and "selection"
// is left out.
const QStringList TExportEinstellungen::LeseReihenfolge{
    QStringLiteral("colonbtn"),  QStringLiteral("tabbtn"),   QStringLiteral("other"),         QStringLiteral("otherchar"),
    QStringLiteral("freecbx"),   QStringLiteral("filtercbx"), QStringLiteral("singlecbx"),    QStringLiteral("noheader"),
    QStringLiteral("numbers"),   QStringLiteral("chars"),    QStringLiteral("items"),         QStringLiteral("csv"),
    QStringLiteral("spss"),      QStringLiteral("excel"),    QStringLiteral("exceldirekt"),   QStringLiteral("access"),
    QStringLiteral("csv2"),      QStringLiteral("textseparator")};

// Upper and lower case do not matter. A key not named here, even an unknown one, gives "0".
QString TExportEinstellungen::Vorgabe(const QString& key) {
    const QString k = key.toLower();
    if (k == QLatin1String("colonbtn") || k == QLatin1String("chars") || k == QLatin1String("csv"))
        return QStringLiteral("1");
    if (k == QLatin1String("otherchar"))
        return QStringLiteral("|");
    if (k == QLatin1String("textseparator"))
        return QStringLiteral("\"");
    if (k == QLatin1String("selection"))
        return {};
    return QStringLiteral("0");
}

TExportEinstellungen ExportEinstellungenLesen(const QString& datei) {
    TExportEinstellungen e;
    const TIniFile ini(datei);
    // Only keys found in the file are set, so hat() tells a stored value from a default. A key
    // stored with an empty text counts as set.
    for (const QString& k : TExportEinstellungen::Schluessel)
        if (ini.valueExists(Sektion, k))
            e.setzen(k, ini.readString(Sektion, k));
    return e;
}

bool ExportEinstellungenSchreiben(const QString& datei, const TExportEinstellungen& e, QString* fehler) {
    TIniFile ini(datei);
    // wert() fills in the defaults, so after a save the section holds each key, and a later load
    // finds them all set.
    for (const QString& k : TExportEinstellungen::Schluessel)
        ini.writeString(Sektion, k, e.wert(k));
    return ini.updateFile(fehler);
}
