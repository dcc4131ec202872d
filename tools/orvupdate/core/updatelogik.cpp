// The updater's decisions without a window.
#include "tools/orvupdate/core/updatelogik.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/streamcopy.h"
#include "common/base/zipextract.h"
#include "common/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

// Holds the updater's decisions: reading the server's answers and the settings, comparing
// versions, checking signatures and putting the update in place. UpdateInfoLesen and
// UpdateDateiLesen turn reply text into values, and CompareVersions tells whether an update is
// newer. SignaturPruefen checks a file against a detached Ed25519 signature;
// InstallerBereitstellen uses it again on the installer unpacked from an archive. UpdateSichern
// and InstallerBereitstellen share archivEntpacken, so an archive with refused entries is turned
// down in both.
TUpdateInfo UpdateInfoLesen(const QString& antwort) {
    TUpdateInfo info;
    QString text = antwort;
    text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // Drops one blank line in front, which would otherwise hide the version line from the test
    // below.
    if (!text.isEmpty() && !zeilen.isEmpty() && zeilen.first().trimmed().isEmpty())
        zeilen.removeFirst();
    if (!zeilen.isEmpty() && zeilen.first().startsWith(QLatin1String("u:"))) {
        // takeFirst also removes the version line from the text shown to the user.
        // "u:a;b;c;4.1;d;4.2" splits into six fields, of which number 3 gives "4.1" and number 5
        // "4.2"; missing fields become empty strings.
        const QStringList felder = zeilen.takeFirst().mid(1, 100).split(QLatin1Char(';'));
        info.versionszeile = true;
        info.updateVersion = felder.value(3).trimmed();
        info.neueVersion = felder.value(5).trimmed();
    }
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    info.text = UrlCodesToText(zeilen.join(QStringLiteral("\r\n")));
    return info;
}

namespace {

// Reads the leading digits of one version part: "12b" gives 12, an empty or non-numeric part 0. It
// stops once the value exceeds 100000000, so a long run of digits cannot overflow.
qint64 teilWert(const QString& teil) {
    qint64 wert = 0;
    for (const QChar c : teil.trimmed()) {
        if (!c.isDigit() || wert > 100000000)
            break;
        wert = wert * 10 + c.digitValue();
    }
    return wert;
}

} // namespace

bool CompareVersions(const QString& installiert, const QString& update) {
    const QStringList a = installiert.split(QLatin1Char('.'));
    const QStringList b = update.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = teilWert(a.value(i));
        const qint64 y = teilWert(b.value(i));
        if (x != y)
            return y > x;
    }
    return false;
}

TUpdateDatei UpdateDateiLesen(const QString& antwort) {
    TUpdateDatei d;
    QString name = antwort.section(QLatin1Char(';'), 0, 0);
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    name = name.trimmed();
    const QString groesse = antwort.section(QLatin1Char(';'), 1, 1).trimmed();
    // At most 15 digits always fit into a qint64, so the conversion below cannot overflow.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,15}$"));
    // The name becomes part of a local path in the download step, so anything but a plain file
    // name is refused. Name and size are set together or not at all.
    if (!IstEinfacherDateiname(name) || !ziffern.match(groesse).hasMatch())
        return d;
    d.name = name;
    d.groesse = groesse.toLongLong();
    return d;
}

TUpdateEinstellungen TUpdateEinstellungen::Lesen(const QString& iniFile, const QString& programFolder) {
    TUpdateEinstellungen e;
    const TIniFile ini(iniFile);
    const QString section = QStringLiteral("update");
    // Takes a value up to the first "*" and trims it: "abc * note" gives "abc". When nothing
    // remains, the default already in the target stays.
    auto wert = [&](const QString& key, QString& ziel) {
        QString v = ini.readString(section, key);
        const qsizetype star = v.indexOf(QLatin1Char('*'));
        if (star >= 0)
            v.truncate(star);
        v = v.trimmed();
        if (!v.isEmpty())
            ziel = v;
    };
    wert(QStringLiteral("server"), e.ServerAdresse);
    wert(QStringLiteral("password"), e.Passwort);
    wert(QStringLiteral("token"), e.Token);
    wert(QStringLiteral("publickey"), e.Schluessel);
    // Script names are appended directly to the address, so it has to end in a slash.
    if (!e.ServerAdresse.endsWith(QLatin1Char('/')))
        e.ServerAdresse += QLatin1Char('/');
    // A relative key path is taken from the program folder, not from whatever the current
    // directory is.
    if (QFileInfo(e.Schluessel).isRelative())
        e.Schluessel = QDir(programFolder).filePath(e.Schluessel);
    return e;
}

namespace {

struct PKeyFrei {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFrei {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFrei {
    void operator()(BIO* b) const { BIO_free(b); }
};

bool lesen(const QString& path, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // readAll returns what it got even after a read error, so the error state decides whether the
    // bytes are complete.
    return f.error() == QFileDevice::NoError;
}

} // namespace

// True only when the whole file matches the signature under the given public key. Each other
// outcome, an unreadable file included, returns false with a German reason in fehler if the caller
// passed one.
bool SignaturPruefen(const QString& datei, const QString& signaturDatei, const QString& schluesselDatei,
                     QString* fehler) {
    auto nein = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    QByteArray pem, signatur;
    if (!lesen(schluesselDatei, pem))
        return nein(QStringLiteral("Der Schlüssel zur Prüfung der Updates (%1) fehlt.")
                        .arg(QDir::toNativeSeparators(schluesselDatei)));
    if (!lesen(signaturDatei, signatur))
        return nein(QStringLiteral("Zur Update-Datei gibt es keine Signatur."));
    // An Ed25519 signature has 64 bytes. A file of that size is taken as raw, any other is decoded
    // as Base64, where 64 bytes take 88 characters, and must then give 64.
    if (signatur.size() != 64)
        signatur = QByteArray::fromBase64(signatur.trimmed());
    if (signatur.size() != 64)
        return nein(QStringLiteral("Die Signatur der Update-Datei ist unbrauchbar."));
    // The BIO reads from pem without copying it, so pem has to live longer; being declared
    // earlier, it is destroyed later.
    std::unique_ptr<BIO, BioFrei> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    std::unique_ptr<EVP_PKEY, PKeyFrei> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // Other key types are refused here, since the length check above and the call without a digest
    // below fit Ed25519 only.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return nein(QStringLiteral("Der Schlüssel zur Prüfung der Updates (%1) ist unbrauchbar.")
                        .arg(QDir::toNativeSeparators(schluesselDatei)));
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return nein(QStringLiteral("Die Update-Datei kann nicht gelesen werden."));
    const qint64 groesse = f.size();
    // Ed25519 is verified in one call over the whole content, so the file is mapped instead of
    // read into memory. The mapping needs f, which lives to the end of the function. An empty file
    // cannot be mapped and is passed as a valid pointer with length 0.
    const uchar* daten = groesse > 0 ? f.map(0, groesse) : nullptr;
    static const uchar leer = 0;
    if (groesse > 0 && !daten)
        return nein(QStringLiteral("Die Update-Datei kann nicht gelesen werden."));
    std::unique_ptr<EVP_MD_CTX, CtxFrei> ctx(EVP_MD_CTX_new());
    // OpenSSL reports a mismatch as 0 and some errors as negative numbers, so only a comparison
    // with 1 may count as success.
    const bool echt = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                      EVP_DigestVerify(ctx.get(), reinterpret_cast<const uchar*>(signatur.constData()),
                                       size_t(signatur.size()), daten ? daten : &leer, size_t(groesse)) == 1;
    if (!echt)
        return nein(QStringLiteral("Die Signatur der Update-Datei stimmt nicht."));
    return true;
}

namespace {

// Unpacks the archive into `ordner`, refused whole when one entry would leave it: the archive is
// tried in a private folder first.
bool archivEntpacken(const QString& datei, const QString& ordner, const QString& arbeitsOrdner, QString* fehler) {
    const QString probe = QDir(arbeitsOrdner).filePath(QStringLiteral("pruefung"));
    // Leftovers of an interrupted trial run are cleared first; the folder is removed again after
    // the trial whether it worked or not.
    QDir(probe).removeRecursively();
    QStringList abgelehnt;
    const bool ok = UnzipToFolder(datei, probe, fehler, &abgelehnt);
    QDir(probe).removeRecursively();
    if (!ok)
        return false;
    // Unpacking can succeed and still list refused entries, so this is tested apart from ok. The
    // target folder has not been touched yet.
    if (!abgelehnt.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Archiv enthält Einträge außerhalb des Zielordners und wurde nicht entpackt:\r\n") +
                      abgelehnt.join(QStringLiteral("\r\n"));
        return false;
    }
    return UnzipToFolder(datei, ordner, fehler);
}

bool istArchiv(const QString& datei) {
    return QFileInfo(datei).fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

} // namespace

// A single file is copied to exactly the chosen path. For an archive only the folder of that path
// counts, and the contents are unpacked there under their own names.
bool UpdateSichern(const QString& datei, const QString& gewaehlt, const QString& arbeitsOrdner, QString* fehler) {
    if (!istArchiv(datei))
        return StreamCopyFile(datei, gewaehlt, {}, fehler);
    return archivEntpacken(datei, QFileInfo(gewaehlt).absolutePath(), arbeitsOrdner, fehler);
}

// Returns the path of an installer ready to start, or an empty string on failure. An archive is
// unpacked into the subfolder "installation" first; any other file is used where it lies.
QString InstallerBereitstellen(const QString& datei, const QString& ordner, const QString& schluesselDatei,
                               QString* fehler) {
    auto nein = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return QString();
    };
    QString installer = datei;
    if (istArchiv(datei)) {
        const QString ziel = QDir(ordner).filePath(QStringLiteral("installation"));
        // Emptied first, so that an installer or signature from an earlier update cannot be taken
        // for part of this one.
        QDir(ziel).removeRecursively();
        if (!QDir().mkpath(ziel) || !archivEntpacken(datei, ziel, ordner, fehler))
            return {};
        // The script must carry the archive's name: "setup-4.2.zip" has to contain "setup-4.2.sh"
        // at its top level, as completeBaseName cuts only the last suffix.
        installer = QDir(ziel).filePath(QFileInfo(datei).completeBaseName() + QStringLiteral(".sh"));
        if (!QFileInfo(installer).isFile())
            return nein(QStringLiteral("Das Update enthält kein Installationsprogramm %1.").arg(QFileInfo(installer).fileName()));
        QString grund;
        // The unpacked script is checked against its own signature, which the archive has to bring
        // along beside it as "<name>.sh.sig".
        if (!SignaturPruefen(installer, installer + QStringLiteral(".sig"), schluesselDatei, &grund))
            return nein(QStringLiteral("Das Installationsprogramm konnte nicht als echt bestätigt werden.\r\n") + grund);
    } else if (!QFileInfo(installer).isFile()) {
        return nein(QStringLiteral("Die Update-Datei kann nicht gelesen werden."));
    }
    // Unpacked or downloaded files need not be executable. This sets the full permissions, so
    // group and others lose theirs.
    if (!QFile::setPermissions(installer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return nein(QStringLiteral("Das Installationsprogramm kann nicht gestartet werden."));
    return installer;
}
