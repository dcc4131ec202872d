// Zip archives for tests. ZipPacken packs entries (name, bytes) as deflated files; ZipBombeSchreiben
// makes a zip bomb in a moment: `eintraege` entries of `megabytes` MB of zeros each,
// whose deflate stream is one compressed megabyte block repeated (each block ends with a full
// flush, so that it does not depend on the ones before), stored raw with the true size and
// checksum. 1100 MB come out of an archive of about 1.1 MB, as a hostile questionnaire or update
// would send them.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>
#include <zlib.h>

#include <QList>
#include <QPair>

inline bool ZipPacken(const QString& pfad, const QList<QPair<QByteArray, QByteArray>>& eintraege,
                      int stufe = Z_BEST_COMPRESSION) {
    zipFile zf = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    for (const auto& [name, daten] : eintraege) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip64(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  stufe, 1) != ZIP_OK ||
            zipWriteInFileInZip(zf, daten.constData(), unsigned(daten.size())) != ZIP_OK) {
            zipClose(zf, nullptr);
            return false;
        }
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

inline bool ZipBombeSchreiben(const QString& pfad, int megabytes, int eintraege = 1) {
    const QByteArray nullen(1 << 20, '\0');
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const auto packen = [&z](const QByteArray& ein, int flush) {
        QByteArray aus(int(deflateBound(&z, uLong(ein.size()))) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ein.constData()));
        z.avail_in = uInt(ein.size());
        z.next_out = reinterpret_cast<Bytef*>(aus.data());
        z.avail_out = uInt(aus.size());
        deflate(&z, flush);
        aus.truncate(aus.size() - qsizetype(z.avail_out));
        return aus;
    };
    const QByteArray block = packen(nullen, Z_FULL_FLUSH);
    const QByteArray ende = packen(QByteArray(), Z_FINISH);
    deflateEnd(&z);

    uLong crc = crc32(0L, nullptr, 0);
    const uLong crcBlock =
        crc32(crc, reinterpret_cast<const Bytef*>(nullen.constData()), uInt(nullen.size()));
    for (int i = 0; i < megabytes; ++i)
        crc = crc32_combine(crc, crcBlock, z_off_t(nullen.size()));

    zipFile zf = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (int e = 0; ok && e < eintraege; ++e) {
        zip_fileinfo info{};
        const QByteArray name = "nullen" + QByteArray::number(e) + ".bin";
        ok = zipOpenNewFileInZip2_64(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_BEST_COMPRESSION, 1, 1) == ZIP_OK;
        for (int i = 0; ok && i < megabytes; ++i)
            ok = zipWriteInFileInZip(zf, block.constData(), unsigned(block.size())) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, ende.constData(), unsigned(ende.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZipRaw64(zf, ZPOS64_T(megabytes) << 20, crc) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}
