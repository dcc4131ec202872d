// Category and questionnaire text files.
#include "catalogue/core/kategoriedatei.h"

#include "common/base/textfile.h"

#include <QFileInfo>

// Reads and writes category files as plain lines and ties page names to file names.
bool KategorieLesen(const QString& datei, QStringList& zeilen, QString* fehler) {
    return ReadTextLines(datei, zeilen, fehler);
}

bool KategorieSchreiben(const QString& datei, const QStringList& zeilen, QString* fehler) {
    TextFileOptions o;
    o.bom = true;
    o.ending = LineEnding::CrLf;
    return WriteTextLines(datei, zeilen, o, fehler);
}

QString KategorieNameAusDatei(const QString& datei) {
    const QString name = QFileInfo(datei).fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    // "umfrage.alt.qfk" gives "umfrage", and ".qfk" gives an empty name.
    return punkt < 0 ? name : name.left(punkt);
}

bool KategorieNameGueltig(const QString& name) {
    // A name of blanks only counts as empty.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return false;
    // Besides the separators, control characters below the blank are refused, such as a tab or a
    // line break.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|') || c < QLatin1Char(' '))
            return false;
    return true;
}
