// Reading the source tree for the house rules.
#include "hausregeln.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// The comparison is case-sensitive and looks at the end of the name only, so "x.cpp.in" is no
// source.
bool istQuelle(const QString& name) {
    for (const char* endung : {".cpp", ".h", ".hpp", ".c", ".cc"})
        if (name.endsWith(QLatin1String(endung)))
            return true;
    return false;
}

// Every file below `wurzel` whose name `nehmen` takes (relative paths), build folders and hidden
// folders (git's) left out.
QStringList dateien(const QString& wurzel, const std::function<bool(const QString&)>& nehmen) {
    QStringList funde;
    const QDir basis(wurzel);
    std::function<void(const QString&)> gehen = [&](const QString& ordner) {
        const QDir d(ordner);
        // A CMakeCache.txt marks a build folder; the folder and everything below it is skipped,
        // and this applies to `wurzel` itself as well.
        if (d.exists(QStringLiteral("CMakeCache.txt")))
            return;
        // Leaving out symbolic links keeps the recursion from running in circles, and sorting by
        // name gives the findings a stable order.
        for (const QFileInfo& fi : d.entryInfoList(
                 QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            if (fi.isDir()) {
                if (!fi.fileName().startsWith(QLatin1Char('.')))
                    gehen(fi.filePath());
            } else if (nehmen(fi.fileName())) {
                funde << basis.relativeFilePath(fi.filePath());
            }
        }
    };
    gehen(wurzel);
    return funde;
}

QStringList quellen(const QString& wurzel) {
    return dateien(wurzel, istQuelle);
}

// A file that cannot be opened reads as empty text.
QString lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int zeileVon(const QString& text, qsizetype pos) {
    return int(QStringView(text).left(pos).count(QLatin1Char('\n'))) + 1;
}

// The added slash makes "tests" match "tests/a.cpp" but not "testsupport/a.cpp". Paths must be
// relative to the root, as `dateien` returns them.
bool unter(const QString& pfad, const char* ordner) {
    return pfad.startsWith(QLatin1String(ordner) + QLatin1Char('/'));
}

// The string literals of a source text, adjacent ones joined as the compiler joins them; each with
// the line it starts on.
QList<QPair<int, QString>> literale(const QString& text) {
    // A single pass in which `i` is the next unread character. Comments and character literals are
    // stepped over first, so a quote inside them opens no string; strings are consumed whole, so a
    // "//" inside them starts no comment.
    QList<QPair<int, QString>> aus;
    qsizetype i = 0;
    qsizetype endeDesLetzten = -1;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('/')) {
            i = text.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype e = text.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A character literal ('"' among them).
            ++i;
            // A backslash skips two characters, so an escaped apostrophe does not end the literal.
            // Stopping at the line's end keeps a lone apostrophe, as in 1'000, from swallowing the
            // lines below.
            while (i < n && text.at(i) != QLatin1Char('\'') && text.at(i) != QLatin1Char('\n'))
                i += text.at(i) == QLatin1Char('\\') ? 2 : 1;
            ++i;
            continue;
        }
        if (c != QLatin1Char('"')) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        QString inhalt;
        // A raw string ends only at its own delimiter: for R"sql(SELECT 1)sql" the end mark is
        // )sql" and the content SELECT 1. Backslashes and line breaks inside are kept as they
        // stand.
        if (i > 0 && text.at(i - 1) == QLatin1Char('R')) {
            const qsizetype klammer = text.indexOf(QLatin1Char('('), i);
            const QString schluss = QLatin1Char(')') + text.mid(i + 1, klammer - i - 1) + QLatin1Char('"');
            const qsizetype e = text.indexOf(schluss, klammer);
            inhalt = text.mid(klammer + 1, (e < 0 ? n : e) - klammer - 1);
            i = e < 0 ? n : e + schluss.size();
        } else {
            ++i;
            while (i < n && text.at(i) != QLatin1Char('"') && text.at(i) != QLatin1Char('\n')) {
                // Only the character after the backslash is kept, so an escaped quote joins the
                // content instead of ending it.
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    inhalt += text.at(++i);
                else
                    inhalt += text.at(i);
                ++i;
            }
            ++i;
        }
        // Only white space may lie between two pieces. "SELECT a " followed on the next line by
        // "FROM t" becomes one text under the first piece's line, which the SQL pattern needs to
        // see both words; a comma, a comment or an R prefix between them keeps them apart.
        const bool angrenzend =
            endeDesLetzten >= 0 &&
            QStringView(text).mid(endeDesLetzten, start - endeDesLetzten).trimmed().isEmpty();
        if (angrenzend && !aus.isEmpty())
            aus.last().second += inhalt;
        else
            aus.append({zeileVon(text, start), inhalt});
        endeDesLetzten = i;
    }
    return aus;
}

const QRegularExpression& sqlAnweisung() {
    // A verb counts only with its companion word: "UPDATE t SET a=1" matches, a label such as
    // "Update starten" does not. The dot also takes line breaks, so FROM may stand on a later line
    // than SELECT.
    static const QRegularExpression re(
        QStringLiteral(
            "\\b(SELECT\\b.*\\bFROM\\b|SELECT\\s+(EXISTS|COUNT)\\b|INSERT\\s+(OR\\s+\\w+\\s+)?INTO\\b|"
            "UPDATE\\s+\\w+\\s+SET\\b|DELETE\\s+FROM\\b|CREATE\\s+(TEMP\\s+|UNIQUE\\s+)?(TABLE|INDEX|VIEW|"
            "TRIGGER)\\b|ALTER\\s+TABLE\\b|DROP\\s+(TABLE|INDEX|VIEW)\\b|PRAGMA\\s+\\w+|ATTACH\\s+"
            "DATABASE\\b|BEGIN\\s+(IMMEDIATE|EXCLUSIVE|TRANSACTION)\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

} // namespace

QStringList SqliteAusserhalbDerSqlSchicht(const QString& wurzel) {
    // Spelled in two pieces, so this file does not name the call itself.
    const QString api = QStringLiteral("sqlite3") + QLatin1Char('_');
    QStringList funde;
    for (const QString& pfad : quellen(wurzel)) {
        if (unter(pfad, "platform/sql") || unter(pfad, "bench"))
            continue;
        const QString text = lesen(wurzel + QLatin1Char('/') + pfad);
        // This searches the plain text, so mentions in comments and strings count too, and two on
        // one line give two entries.
        for (qsizetype p = text.indexOf(api); p >= 0; p = text.indexOf(api, p + 1))
            funde << QStringLiteral("%1:%2").arg(pfad).arg(zeileVon(text, p));
    }
    return funde;
}

// A file is reported only if it holds an SQL literal and also reaches a widget header. All texts
// are read up front because following the includes looks up the same headers again and again.
QStringList SqlInFensterDateien(const QString& wurzel, const QStringList& widgetKoepfe) {
    const QSet<QString> widgets(widgetKoepfe.cbegin(), widgetKoepfe.cend());
    const QStringList alle = quellen(wurzel);
    const QSet<QString> bekannt(alle.cbegin(), alle.cend());
    QHash<QString, QString> texte;
    for (const QString& pfad : alle)
        texte.insert(pfad, lesen(wurzel + QLatin1Char('/') + pfad));

    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    // Whether a file reaches a widget header: by name (<QWidget>, <QtWidgets/...>) or through a
    // header of the tree, named from the root or from the including file's folder.
    QHash<QString, bool> zeigtFenster;
    std::function<bool(const QString&)> fenster = [&](const QString& pfad) -> bool {
        const auto hit = zeigtFenster.constFind(pfad);
        if (hit != zeigtFenster.cend())
            return hit.value();
        // The provisional answer ends the recursion when headers include each other: asked again
        // on the way, the file answers false at once.
        zeigtFenster.insert(pfad, false);
        bool ja = false;
        auto it = include.globalMatch(texte.value(pfad));
        while (!ja && it.hasNext()) {
            const QString kopf = it.next().captured(1);
            if (kopf.startsWith(QLatin1String("QtWidgets")) || widgets.contains(kopf)) {
                ja = true;
                break;
            }
            // Cleaning the path makes it comparable with the tree's relative paths: "../sql/b.h"
            // included from "ui/a.cpp" becomes "sql/b.h".
            const QString nebenan = QDir::cleanPath(QFileInfo(pfad).path() + QLatin1Char('/') + kopf);
            for (const QString& k : {kopf, nebenan})
                if (bekannt.contains(k) && fenster(k)) {
                    ja = true;
                    break;
                }
        }
        zeigtFenster.insert(pfad, ja);
        return ja;
    };

    QStringList funde;
    for (const QString& pfad : alle) {
        if (unter(pfad, "tests") || unter(pfad, "bench"))
            continue;
        QStringList hier;
        for (const auto& [zeile, literal] : literale(texte.value(pfad))) {
            const QRegularExpressionMatch m = sqlAnweisung().match(literal);
            // The literal goes in last, so a "%1" inside the SQL is not taken for a placeholder of
            // this format.
            if (m.hasMatch())
                hier << QStringLiteral("%1:%2: %3").arg(pfad).arg(zeile).arg(literal.simplified().left(80));
        }
        // The includes are followed only for files where SQL was found.
        if (!hier.isEmpty() && fenster(pfad))
            funde << hier;
    }
    return funde;
}

// Lists the headers of the installed Qt by file name, the form in which an include names them. If
// the folder is absent the list is empty, and only includes beginning with "QtWidgets" are then
// recognised.
QStringList QtWidgetKoepfe() {
    const QDir d(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    return d.entryList(QDir::Files);
}

QStringList BibliothekenMitFesterArt(const QString& wurzel) {
    // The kind must directly follow a literal name, so add_library(sql STATIC a.cpp) is found,
    // while a library without a kind, an INTERFACE one or a name given as a variable is not. White
    // space may include line breaks.
    static const QRegularExpression feste(
        QStringLiteral(R"(add_library\s*\(\s*([A-Za-z0-9_.+-]+)\s+(STATIC|SHARED|MODULE)\b)"));
    QStringList funde;
    const auto cmakeDatei = [](const QString& name) {
        return name == QLatin1String("CMakeLists.txt") || name.endsWith(QLatin1String(".cmake"));
    };
    for (const QString& pfad : dateien(wurzel, cmakeDatei)) {
        const QString text = lesen(wurzel + QLatin1Char('/') + pfad);
        for (auto it = feste.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The line is that of the word add_library, even if the kind stands further down, as
            // in "platform/CMakeLists.txt:3: sql STATIC".
            funde << QStringLiteral("%1:%2: %3 %4")
                         .arg(pfad)
                         .arg(zeileVon(text, m.capturedStart()))
                         .arg(m.captured(1), m.captured(2));
        }
    }
    return funde;
}
