// The TAN list files of a survey (.tan working list, .ta0 issued list).
#include "common/base/tanliste.h"

#include "platform/file/atomicfile.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Keeps a survey's two TAN lists as text files beside it, one TAN per line. Reading decodes and
// splits the bytes; writing goes through TanListeBytes, which refuses entries that would not
// survive the trip, and then through atomic replacement. TanListenSchreiben writes both lists
// together, and TanListeZuruecksetzen rebuilds the working list from the issued one.
QString TanDateiName(const QString& surveyPath) {
    return ChangeExtension(surveyPath, QStringLiteral("tan"));
}

QString Ta0DateiName(const QString& surveyPath) {
    return ChangeExtension(surveyPath, QStringLiteral("ta0"));
}

// Blanks around an entry are trimmed here, so " A1 " becomes "A1" and a line of blanks vanishes.
// TanListeLesen drops only empty lines and keeps blanks. Order and duplicates stay in both.
QStringList TanListeAusText(const QString& text) {
    QStringList tans;
    for (const QString& z : SplitLines(text))
        if (const QString t = z.trimmed(); !t.isEmpty())
            tans << t;
    return tans;
}

bool TanListeLesen(const QString& file, QStringList& tans, QString* fehler) {
    // Cleared before the file is opened, so after a failure the caller holds an empty list and not
    // the previous one.
    tans.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die TAN-Liste %1 kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(file), in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    // readAll() also returns what it got before an error; without this test a shortened list would
    // pass as complete.
    if (in.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die TAN-Liste %1 kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(file), in.errorString());
        return false;
    }
    for (const QString& line : SplitLines(DecodeText(bytes)))
        if (!line.isEmpty())
            tans.append(line);
    return true;
}

// On false, `bytes` still holds the entries before the refused one, so it may be used only after
// true.
bool TanListeBytes(const QStringList& tans, QByteArray& bytes, QString* ungueltig) {
    bytes.clear();
    qsizetype size = 0;
    // One byte per character in the code page plus 2 for CR LF: two TANs of 6 characters reserve
    // 16 bytes.
    for (const QString& t : tans)
        size += t.size() + 2;
    bytes.reserve(size);
    for (const QString& t : tans) {
        bool lossless = true;
        const QByteArray b = ToCp1252(t, &lossless);
        // A line break inside a TAN would come back as two entries when the file is read.
        if (!lossless || t.contains(u'\r') || t.contains(u'\n')) {
            if (ungueltig)
                *ungueltig = t;
            return false;
        }
        bytes += b;
        bytes += "\r\n";
    }
    return true;
}

namespace {

bool bytesFuer(const QStringList& tans, QByteArray& bytes, QString* fehler) {
    QString ungueltig;
    if (TanListeBytes(tans, bytes, &ungueltig))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die TAN \"%1\" enthält Zeichen, die in einer TAN-Liste nicht stehen können.")
                      .arg(ungueltig);
    return false;
}

} // namespace

bool TanListeSchreiben(const QString& file, const QStringList& tans, QString* fehler) {
    QByteArray bytes;
    // The conversion runs first, so an entry that cannot be stored leaves the existing file
    // untouched.
    return bytesFuer(tans, bytes, fehler) && WriteFileAtomically(file, bytes, fehler);
}

bool TanListenSchreiben(const QString& surveyPath, const QStringList& tans, QString* fehler) {
    return TanListenSchreiben(surveyPath, tans, tans, fehler);
}

bool TanListenSchreiben(const QString& surveyPath, const QStringList& freie, const QStringList& ausgegebene,
                        QString* fehler) {
    QByteArray tanBytes, ta0Bytes;
    // Both lists are converted before any file is opened; one bad TAN in either stops the whole
    // operation.
    if (!bytesFuer(freie, tanBytes, fehler) || !bytesFuer(ausgegebene, ta0Bytes, fehler))
        return false;
    TAtomicFile tan(TanDateiName(surveyPath));
    TAtomicFile ta0(Ta0DateiName(surveyPath));
    // The entries refer to the files and byte arrays above without copying them; the order here is
    // also the order of replacement, .tan first.
    const struct {
        TAtomicFile* datei;
        const QByteArray& bytes;
    } paar[] = {{&tan, tanBytes}, {&ta0, ta0Bytes}};
    // Both files are complete on the disk before either replaces its old file.
    for (const auto& p : paar) {
        if (!p.datei->open() || !p.datei->write(p.bytes) || !p.datei->finish()) {
            if (fehler)
                *fehler = p.datei->errorString();
            return false;
        }
    }
    for (const auto& p : paar) {
        if (!p.datei->commit()) {
            if (fehler)
                *fehler = p.datei->errorString();
            return false;
        }
    }
    return true;
}

bool TanListeZuruecksetzen(const QString& surveyPath, QString* fehler) {
    const QString ta0 = Ta0DateiName(surveyPath);
    // Without an issued list there is nothing to restore: the working list stays as it is and the
    // call succeeds.
    if (!QFileInfo::exists(ta0))
        return true;
    QFile in(ta0);
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly))
        bytes = in.readAll();
    // Covers both a failed open and a read that broke off, so the working list is never replaced
    // by partial content.
    if (!in.isOpen() || in.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die TAN-Liste %1 kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(ta0), in.errorString());
        return false;
    }
    // The bytes are passed on undecoded, so the working list becomes an exact copy, whatever its
    // encoding or line ends.
    return WriteFileAtomically(TanDateiName(surveyPath), bytes, fehler);
}
