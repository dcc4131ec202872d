// German explanations of program start failure codes.
#include "common/base/starterrors.h"

// Turns the number left by a failed program start into a German sentence for the user. The first
// overload is a fixed table, and a number without an entry still yields a text that carries the
// number, so 31 ends in "(31)" and no code gives an empty string. The second overload handles just
// the case where the file name helps, and hands everything else to the table.
QString ShellExecuteErrorText(quint32 code) {
    switch (code) {
    case 0:
        return QStringLiteral(
            "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    case 2:
        return QStringLiteral("Datei wurde nicht gefunden.");
    case 3:
        return QStringLiteral("Verzeichnis wurde nicht gefunden.");
    case 5:
        return QStringLiteral(
            "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff "
            "auf eine gesperrte Datei im Netz.");
    case 6:
        return QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8:
        return QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
    case 10:
        return QStringLiteral("Falsche Windows-Version.");
    case 11:
        return QStringLiteral(
            "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
            "EXE-Datei.");
    case 12:
        return QStringLiteral("Anwendung für ein anderes Betriebssystem.");
    case 13:
        return QStringLiteral("Anwendung für MS-DOS 4.0.");
    case 14:
        return QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    case 15:
        return QStringLiteral(
            "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16:
        return QStringLiteral(
            "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten "
            "die nicht als nur lesbar gekennzeichnet waren, zu laden.");
    case 19:
        return QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden.\r\n"
                              "Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.");
    case 20:
        return QStringLiteral(
            "Ungültige dynamische Linkbibliothek (DLL).\r\n"
            "Eine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt.");
    default:
        return QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (") + QString::number(code) + u')';
    }
}

// Code 2 with a name is the single combination that gets its own text. With code 2 and "a.exe" the
// default style gives "Datei ^fa.exe^f wurde nicht gefunden."; with code 3 the name is ignored and
// the folder text comes back.
QString ShellExecuteErrorText(quint32 code, const QString& datei, TDateiNennung nennung) {
    // An empty name falls back to the general sentence, since the templates below would otherwise
    // show a gap where the file belongs.
    if (code != 2 || datei.isEmpty())
        return ShellExecuteErrorText(code);
    if (nennung == TDateiNennung::EigeneZeile)
        return QStringLiteral("Datei \r\n%1\r\n wurde nicht gefunden.").arg(datei);
    return QStringLiteral("Datei ^f%1^f wurde nicht gefunden.").arg(datei);
}
