// Reading an enhanced metafile's records as a test needs them: each record's type and place, and
// the strings of its text records.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

struct TEmfSatz {
    quint32 typ;
    qsizetype ort;
    quint32 laenge;
};

inline QList<TEmfSatz> EmfSaetze(const QByteArray& emf) {
    QList<TEmfSatz> s;
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 typ = qFromLittleEndian<quint32>(emf.constData() + at);
        const quint32 laenge = qFromLittleEndian<quint32>(emf.constData() + at + 4);
        if (laenge < 8 || at + laenge > emf.size())
            break;
        s.append({typ, at, laenge});
        at += laenge;
    }
    return s;
}

// The strings of the EMR_EXTTEXTOUTW records, in order.
inline QStringList EmfTexte(const QByteArray& emf) {
    QStringList t;
    for (const TEmfSatz& s : EmfSaetze(emf)) {
        if (s.typ != 84 || s.laenge < 76)
            continue;
        const char* r = emf.constData() + s.ort;
        // Type, size, bounds, graphics mode, x and y scale: the text object from byte 36, its
        // character count at 44 and the offset of the characters (from the record's start) at 48.
        const quint32 anzahl = qFromLittleEndian<quint32>(r + 44);
        const quint32 versatz = qFromLittleEndian<quint32>(r + 48);
        if (versatz + 2 * qsizetype(anzahl) <= s.laenge)
            t << QString::fromUtf16(reinterpret_cast<const char16_t*>(r + versatz), anzahl);
    }
    return t;
}
