// dBase tables built byte for byte for the reader's tests: the header with its field descriptors,
// the records as raw bytes and the end marker.
#pragma once
#include <QByteArray>
#include <QList>
#include <QtEndian>

struct DbfFeldBau {
    QByteArray name;
    char typ;
    int laenge;
};

// A table of level III/IV (32-byte descriptors) or 7 (48-byte descriptors, driver name), with the
// records given as raw bytes (deleted flag included) and, for level 7, the field properties.
inline QByteArray DbfTabelle(quint8 version, quint8 sprache, const QList<DbfFeldBau>& felder, const QList<QByteArray>& saetze,
                              const QByteArray& eigenschaften = {}, int angegebeneSaetze = -1) {
    const bool sieben = (version & 0x07) == 4;
    const int desc = sieben ? 48 : 32;
    const int start = sieben ? 68 : 32;
    int satz = 1;
    for (const DbfFeldBau& f : felder)
        satz += f.laenge;
    QByteArray k(start, '\0');
    k[0] = char(version);
    qToLittleEndian<quint32>(quint32(angegebeneSaetze < 0 ? saetze.size() : angegebeneSaetze), k.data() + 4);
    qToLittleEndian<quint16>(quint16(start + desc * felder.size() + 1 + eigenschaften.size()), k.data() + 8);
    qToLittleEndian<quint16>(quint16(satz), k.data() + 10);
    k[29] = char(sprache);
    for (const DbfFeldBau& f : felder) {
        QByteArray d(desc, '\0');
        d.replace(0, f.name.size(), f.name);
        d[sieben ? 32 : 11] = f.typ;
        d[sieben ? 33 : 16] = char(f.laenge);
        k += d;
    }
    k += char(0x0D);
    k += eigenschaften;
    for (const QByteArray& s : saetze)
        k += s;
    k += char(0x1A);
    return k;
}

inline QByteArray le32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}
