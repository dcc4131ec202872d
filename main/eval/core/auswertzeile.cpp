// Reading and writing saved-evaluation lines.
#include "main/eval/core/auswertzeile.h"

#include "common/counting/auswertfeld.h"

#include <QLocale>

#include <limits>

namespace {

// Converts one ';'-separated line into a TAuswertZeile and back, and checks the header of the list
// that holds such lines. Leser splits the line, hands out fields by number and remembers the first
// error. AuswertZeileLesen takes the head by fixed numbers, then walks the variable part and the
// tail with a running field number, and hands over its result only when everything was read.
// AuswertZeileSchreiben puts the fields out in the same order, so a change to the order has to be
// made in both. The German locale here serves the decimals in both directions.
const QLocale& deutsch() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// The fields of a line, read one after the other.
class Leser {
public:
    // Splitting keeps empty items, so each field holds its position. "a;b;" splits into three
    // items but counts as two fields.
    explicit Leser(const QString& zeile) : felder_(zeile.split(QLatin1Char(';'))) {
        // A line ends with ";": the empty item behind it is no field.
        anzahl_ = int(felder_.size());
        if (zeile.endsWith(QLatin1Char(';')))
            --anzahl_;
    }
    // Fields of the line.
    int anzahl() const { return anzahl_; }
    // Field numbers start at 1, list positions at 0.
    bool da(int n) const { return n >= 1 && n <= anzahl_; }
    // A missing field reads as empty text. Callers that must tell missing from empty ask da()
    // first.
    QString roh(int n) const { return da(n) ? felder_.at(n - 1) : QString(); }
    QString text(int n) const { return da(n) ? AuswertFeldLesen(felder_.at(n - 1), 1) : QString(); }
    // Only the exact text "w" is true; an empty or missing field is false. The test below takes
    // the same empty or missing field as switched on.
    bool wahr(int n) const { return roh(n) == QLatin1String("w"); }
    // The locator's test of a section switch: anything but "f" switches it on.
    bool nichtF(int n) const { return roh(n) != QLatin1String("f"); }
    bool zahl(int n, int& wert) {
        if (!da(n))
            return fehlt(n);
        bool ok = false;
        const QString t = roh(n).trimmed();
        // Reading in 64 bits lets values outside the int range be recognised and refused instead
        // of being cut off. `wert` stays untouched on failure.
        const qlonglong v = t.toLongLong(&ok);
        if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return falsch(n, QStringLiteral("keine ganze Zahl"));
        wert = int(v);
        return true;
    }
    // A count of entries: a whole number from 0 that keeps within the line.
    bool anzahlFeld(int n, int& wert, int jeEintrag) {
        if (!zahl(n, wert))
            return false;
        // `jeEintrag` is the least number of fields one entry takes. With 100 fields and 2 per
        // entry, a count of 51 is refused before any loop runs on it; 0 switches the upper limit
        // off. The product is formed in 64 bits so that it cannot overflow.
        if (wert < 0 || (jeEintrag > 0 && qint64(wert) * jeEintrag > anzahl_))
            return falsch(n, QStringLiteral("eine unmögliche Anzahl"));
        return true;
    }
    // An integer of a tail group: an empty or missing field keeps `wert`.
    bool zahlOderLeer(int n, int& wert) {
        if (roh(n).trimmed().isEmpty())
            return true;
        return zahl(n, wert);
    }
    double reell(int n) const {
        QString t = roh(n).trimmed();
        bool ok = false;
        // "1,5" is read at once. "1.5" fails, because the point is the German group separator and
        // needs three digits behind it, so the second try reads "1,5". "1.500" passes the first
        // try as 1500.
        double v = deutsch().toDouble(t, &ok);
        if (!ok) {
            // the first "." is taken as the decimal comma
            const qsizetype p = t.indexOf(QLatin1Char('.'));
            if (p >= 0)
                t[p] = QLatin1Char(',');
            v = deutsch().toDouble(t, &ok);
        }
        // Unlike zahl(), an unreadable decimal is no error and counts as 0.
        return ok ? v : 0;
    }
    bool farbe(int n, quint32& wert) {
        const QString t = roh(n).trimmed();
        // An empty colour keeps the value already in `wert`, which is the default of the
        // structure.
        if (t.isEmpty())
            return true;
        bool ok = false;
        const qulonglong v = t.toULongLong(&ok, 16);
        if (!ok)
            return falsch(n, QStringLiteral("keine Farbe"));
        wert = quint32(v);
        return true;
    }
    bool fehlt(int n) { return falsch(n, QStringLiteral("fehlt, die Zeile ist unvollständig")); }
    bool falsch(int n, const QString& was) {
        // The first error wins, as later ones may only follow from it. The result is false in each
        // case, so callers can return it directly.
        if (fehler_.isEmpty())
            fehler_ = QStringLiteral("Feld %1 %2").arg(n).arg(was);
        return false;
    }
    QString fehler() const { return fehler_; }

private:
    QStringList felder_;
    int anzahl_ = 0;
    QString fehler_;
};

// These helpers are the writing side of Leser. AuswertZeileSchreiben joins their results without
// adding separators, so each result has to bring its own ";".
QString text(const QString& t) { return AuswertFeldKodieren(t); }
QString zahl(qint64 v) { return AuswertFeldZahl(v); }
QString wahr(bool b) { return AuswertFeldBool(b); }
QString farbe(quint32 f) { return AuswertFeldFarbe(std::int32_t(f)); }
QString reell(double v) { return AuswertFeldReal(v, deutsch()); }
// An identifier stands as it is (it holds no separator).
QString kennung(const QString& id) { return id + QLatin1Char(';'); }

} // namespace

bool AuswertZeileLesen(const QString& zeile, const TAuswertZeileKontext& kontext, TAuswertZeile& ergebnis,
                       QString* fehler) {
    Leser l(zeile);
    // Everything is collected in this local value, so a failure halfway leaves the caller's
    // structure as it was.
    TAuswertZeile z;
    auto scheitern = [&]() {
        if (fehler)
            *fehler = QStringLiteral("Die gespeicherte Auswertung kann nicht gelesen werden: ") + l.fehler() +
                      QLatin1Char('.');
        return false;
    };
    // The second field decides the layout: an identifier starting with "R" or the text "MX" means
    // the reference layout, anything else the index layout.
    z.referenz = l.roh(2).startsWith(QLatin1Char('R')) || l.roh(2) == QLatin1String("MX");
    const int kopf = z.referenz ? 56 : 51;
    // After this check the head fields exist, and the code up to the variable part needs no test
    // for missing ones. The message names the first field that is not there.
    if (l.anzahl() < kopf) {
        l.fehlt(l.anzahl() + 1);
        return scheitern();
    }
    z.name = l.roh(1);
    z.merkmalA = l.roh(2).trimmed();
    z.merkmalB = l.roh(3).trimmed();
    z.zweiMerkmale = l.wahr(4);
    if (!l.zahl(5, z.art))
        return scheitern();
    z.prozent = l.wahr(6);
    z.grundwertN = l.wahr(7);
    z.ohneAntwort = l.wahr(8);
    z.statistik = l.wahr(9);
    z.gruppenA = l.wahr(10);
    z.gruppenB = l.wahr(12);
    // A group row takes two fields, so its count can be checked against the line. The class counts
    // pass 0, because class bounds are stored only for manual classes and the count alone says
    // nothing about the length.
    if (!l.anzahlFeld(11, z.gruppenZeilenA, 2) || !l.anzahlFeld(13, z.gruppenZeilenB, 2) ||
        !l.anzahlFeld(14, z.klassenA, 0) || !l.anzahlFeld(17, z.klassenB, 0))
        return scheitern();
    z.manuellA = l.wahr(15);
    z.grenzeA = l.text(16);
    z.manuellB = l.wahr(18);
    z.grenzeB = l.text(19);
    z.dreiD = l.wahr(20);
    z.hintereinander = l.wahr(21);
    z.gestapelt = l.wahr(22);
    z.flaechentreu = l.wahr(23);
    z.grau = l.wahr(24);
    z.leer = l.wahr(25);
    z.schraffiert = l.wahr(26);
    z.titel = l.text(27);
    if (!l.zahl(28, z.skalenMaxA) || !l.zahl(29, z.skalenMinA))
        return scheitern();
    z.skalenAbstandA = l.reell(30);
    z.ueberschriftB = l.text(31);
    z.titelSchrift = l.text(32);
    z.linksTitelSchrift = l.text(34);
    z.untenTitelSchrift = l.text(36);
    z.legendeSchrift = l.text(38);
    z.linksTitel = l.text(40);
    z.untenTitel = l.text(42);
    // In the head an empty number field is an error, while an empty colour field keeps its
    // default.
    if (!l.zahl(33, z.titelProzent) || !l.zahl(35, z.werteProzent) || !l.zahl(37, z.kategorienProzent) ||
        !l.zahl(39, z.legendeProzent) || !l.zahl(41, z.untenTitelProzent) || !l.zahl(43, z.linksTitelProzent) ||
        !l.farbe(44, z.hintergrund) || !l.farbe(45, z.rueckwand) || !l.zahl(46, z.legendeOben) ||
        !l.zahl(47, z.legendeAusrichtung) || !l.farbe(48, z.legendeFarbe))
        return scheitern();
    z.blaseA = l.wahr(49);
    z.blaseB = l.wahr(50);
    {
        const QString p = l.roh(51).trimmed();
        // The palette is one field of up to 16 colours with six hexadecimal digits each; colour 2
        // starts at character 12. A shorter field leaves the remaining colours at 0.
        for (int i = 0; i < 16; ++i) {
            bool ok = true;
            const QString teil = p.mid(i * 6, 6);
            if (!teil.isEmpty())
                z.palette[size_t(i)] = teil.toUInt(&ok, 16);
            if (!ok) {
                l.falsch(51, QStringLiteral("keine Farbenreihe"));
                return scheitern();
            }
        }
    }
    // From here on `k` is the number of the next unread field. Each block must move it by exactly
    // the fields it has used, or everything behind it is read shifted.
    int k = 0;
    if (z.referenz) {
        if (!l.anzahlFeld(52, z.eintraege, 4))
            return scheitern();
        // Fields 53 to 56 are skipped; the writer leaves them empty.
        k = 57;
    } else {
        // The index layout holds no entry count, so the number comes from the open survey. A wrong
        // number there would shift the couplings and all that follows.
        z.eintraege = kontext.fragenEintraege;
        k = 52;
    }
    // 1., 2. the groups
    for (auto [zeilen, gruppen] : {std::pair{z.gruppenZeilenA, &z.gruppenTexteA}, std::pair{z.gruppenZeilenB, &z.gruppenTexteB}}) {
        for (int i = 0; i < zeilen; ++i, k += 2) {
            // Testing the second field of the pair is enough, since the fields before it exist
            // too.
            if (!l.da(k + 1)) {
                l.fehlt(k + 1);
                return scheitern();
            }
            gruppen->append({l.text(k), l.text(k + 1)});
        }
    }
    // 3., 4. the manual class bounds (the locator's switch: anything but "f")
    for (auto [an, zahlKlassen, grenzen] : {std::tuple{l.nichtF(15), z.klassenA, &z.grenzenA},
                                            std::tuple{l.nichtF(18), z.klassenB, &z.grenzenB}}) {
        // This switch comes from the raw field and can differ from manuellA: an empty field 15
        // means that bounds follow in the line, yet manuellA is false. The bounds must still be
        // read to keep `k` in step.
        if (!an)
            continue;
        for (int i = 0; i < zahlKlassen; ++i, ++k) {
            if (!l.da(k)) {
                l.fehlt(k);
                return scheitern();
            }
            grenzen->append(l.text(k));
        }
    }
    // 5. the filters: four fields per entry (three in the index layout)
    const int jeFilter = z.referenz ? 4 : 3;
    // The last filter field is k + entries * jeFilter - 1, hence the + 1 on the right. With k = 57
    // and 3 entries of 4 fields the filters end at field 68, and a line of 68 fields just passes.
    // The test also refuses a negative entry count from the context.
    if (z.eintraege < 0 || k + qint64(z.eintraege) * jeFilter > l.anzahl() + 1) {
        l.fehlt(k);
        return scheitern();
    }
    for (int i = 0; i < z.eintraege; ++i) {
        TAuswertFilter f;
        // The index layout has no identifier field, so the identifier is made from the position
        // and `k` does not move for it.
        if (z.referenz)
            f.id = l.roh(k++).trimmed();
        else
            f.id = i == 0 ? QStringLiteral("MX") : QString::number(i);
        f.filter = l.text(k++);
        f.an = l.wahr(k++);
        const QString typ = l.text(k++);
        // Only the first character counts as the type; an empty field becomes a blank.
        f.typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        z.filter << f;
    }
    // 6. the couplings
    if (!l.anzahlFeld(k, z.koppelZeilen, 4))
        return scheitern();
    z.koppelModus = l.wahr(k + 1);
    z.koppelFragen = l.text(k + 2);
    // The number at k + 3 also catches a line that is cut within these four fields, because the
    // switch and the text before it would read as false and empty without an error.
    if (!l.zahl(k + 3, z.koppelAuswahl))
        return scheitern();
    k += 4;
    for (int i = 0; i < z.koppelZeilen; ++i) {
        TAuswertKopplung kp;
        kp.name = l.text(k);
        kp.fragen = l.text(k + 1);
        kp.marke = l.text(k + 2);
        int n = 0;
        // Each coupling carries its own pair count, so `k` can only be moved on after this count
        // is known.
        if (!l.anzahlFeld(k + 3, n, 2))
            return scheitern();
        k += 4;
        for (int j = 0; j < n; ++j, k += 2) {
            if (!l.da(k + 1)) {
                l.fehlt(k + 1);
                return scheitern();
            }
            kp.paare.append({l.roh(k).trimmed(), l.text(k + 1)});
        }
        z.kopplungen << kp;
    }
    // 7., 8. the bubbles
    for (auto [an, blase] : {std::pair{l.nichtF(49), &z.a}, std::pair{l.nichtF(50), &z.b}}) {
        if (!an)
            continue;
        // A bubble takes eleven fields, k to k + 10, so the last one stands for all of them. A
        // bubble that is switched off takes none.
        if (!l.da(k + 10)) {
            l.fehlt(k + 10);
            return scheitern();
        }
        TAuswertBlase& b = *blase;
        if (!l.zahl(k, b.stil) || !l.zahl(k + 1, b.links) || !l.zahl(k + 2, b.oben) || !l.zahl(k + 3, b.breite) ||
            !l.zahl(k + 4, b.hoehe) || !l.farbe(k + 5, b.farbe) || !l.zahl(k + 8, b.prozent) ||
            !l.zahl(k + 10, b.ausrichtung))
            return scheitern();
        b.text = l.text(k + 6);
        b.schrift = l.text(k + 7);
        b.schatten = l.wahr(k + 9);
        k += 11;
    }
    // 9. the tail: each group only when the line holds its first field
    auto gruppe = [&](int nr) {
        // The groups carry no mark and are known by position alone. When one is missing, `k` stays
        // behind the end of the line, so all later groups fail this test too and keep their
        // defaults.
        if (!l.da(k))
            return false;
        z.hat[size_t(nr)] = true;
        return true;
    };
    if (gruppe(1)) {
        z.werteZeigen = l.wahr(k);
        if (!l.zahlOderLeer(k + 1, z.markenProzent))
            return scheitern();
        // A missing field keeps the default, which is true here. wahr() alone would turn it into
        // false, as it does for a switch missing from the later groups.
        z.achsentitel = l.da(k + 2) ? l.wahr(k + 2) : z.achsentitel;
        z.achsenbeschriftung = l.da(k + 3) ? l.wahr(k + 3) : z.achsenbeschriftung;
        k += 4;
    }
    if (gruppe(2)) {
        z.untenSchrift = l.text(k);
        z.linksSchrift = l.text(k + 1);
        k += 2;
    }
    if (gruppe(3)) {
        if (!l.zahlOderLeer(k, z.sortierung))
            return scheitern();
        k += 1;
    }
    if (gruppe(4)) {
        z.zeilenProzent = l.wahr(k);
        z.spaltenProzent = l.wahr(k + 1);
        z.stichprobe = l.wahr(k + 2);
        k += 3;
    }
    if (gruppe(5)) {
        z.alleWerte = l.wahr(k);
        z.sonstige = l.wahr(k + 1);
        k += 2;
    }
    if (gruppe(6)) {
        if (!l.zahlOderLeer(k, z.skalenMaxB) || !l.zahlOderLeer(k + 1, z.skalenMinB))
            return scheitern();
        z.skalenAbstandB = l.reell(k + 2);
        k += 3;
    }
    if (gruppe(7)) {
        for (QStringList* texte : {&z.userTextA, &z.userTextB}) {
            int n = 0;
            // A missing count stands for an empty list, but a count that is present and unreadable
            // still fails the whole line.
            if (l.da(k) && !l.anzahlFeld(k, n, 1))
                return scheitern();
            ++k;
            for (int i = 0; i < n; ++i, ++k)
                texte->append(l.text(k));
        }
    }
    if (gruppe(8)) {
        if (!l.zahlOderLeer(k, z.filterLogik))
            return scheitern();
        k += 1;
    }
    if (gruppe(9)) {
        z.hintergrundBild = l.wahr(k);
        z.bildName = l.text(k + 1);
        k += 2;
    }
    if (gruppe(10)) {
        z.fussSchrift = l.text(k);
        z.untertitelSchrift = l.text(k + 2);
        z.untertitel = l.text(k + 4);
        // Fonts and their percentages alternate in the line, which is why the numbers sit at k + 1
        // and k + 3 between the texts.
        if (!l.zahlOderLeer(k + 1, z.fussProzent) || !l.zahlOderLeer(k + 3, z.untertitelProzent) ||
            !l.farbe(k + 5, z.linkeWand) || !l.farbe(k + 6, z.untereWand))
            return scheitern();
        k += 7;
    }
    if (gruppe(11)) {
        z.untertitelAn = l.wahr(k);
        z.titelAn = l.wahr(k + 1);
        k += 2;
    }
    if (gruppe(12)) {
        z.fuss = l.text(k);
        k += 1;
    }
    if (gruppe(13)) {
        z.rahmen = l.wahr(k);
        z.raster = l.wahr(k + 1);
        z.xAchse = l.wahr(k + 2);
        z.yAchse = l.wahr(k + 3);
        z.werteSkala = l.wahr(k + 4);
        k += 5;
    }
    if (gruppe(14)) {
        if (!l.zahlOderLeer(k, z.tabLinks) || !l.zahlOderLeer(k + 1, z.tabOben) || !l.zahlOderLeer(k + 2, z.tabInnen))
            return scheitern();
        z.zellSchrift = l.text(k + 3);
        z.linksTabSchrift = l.text(k + 4);
        z.obenSchrift = l.text(k + 5);
        z.untenTabSchrift = l.text(k + 6);
        k += 7;
    }
    // This is the only place where the caller's structure changes.
    ergebnis = z;
    return true;
}

// Writes the 56-field head whatever z.referenz says. The reader recognises that layout by
// merkmalA, so merkmalA must already start with "R" or be "MX" when this is called.
QString AuswertZeileSchreiben(const TAuswertZeile& z) {
    QString s;
    s.reserve(1024);
    // The name goes out unencoded and is read back undecoded, so a ";" in it would shift each
    // field behind it.
    s += z.name + QLatin1Char(';');
    s += kennung(z.merkmalA) + kennung(z.merkmalB);
    s += wahr(z.zweiMerkmale) + zahl(z.art);
    s += wahr(z.prozent) + wahr(z.grundwertN) + wahr(z.ohneAntwort) + wahr(z.statistik);
    // The counts come from the lists themselves and not from gruppenZeilenA and gruppenZeilenB, so
    // they match the rows written further down.
    s += wahr(z.gruppenA) + zahl(z.gruppenTexteA.size()) + wahr(z.gruppenB) + zahl(z.gruppenTexteB.size());
    s += zahl(z.klassenA) + wahr(z.manuellA) + text(z.grenzeA);
    s += zahl(z.klassenB) + wahr(z.manuellB) + text(z.grenzeB);
    for (bool b : {z.dreiD, z.hintereinander, z.gestapelt, z.flaechentreu, z.grau, z.leer, z.schraffiert})
        s += wahr(b);
    s += text(z.titel);
    s += zahl(z.skalenMaxA) + zahl(z.skalenMinA) + reell(z.skalenAbstandA);
    s += text(z.ueberschriftB);
    s += text(z.titelSchrift) + zahl(z.titelProzent);
    s += text(z.linksTitelSchrift) + zahl(z.werteProzent);
    s += text(z.untenTitelSchrift) + zahl(z.kategorienProzent);
    s += text(z.legendeSchrift) + zahl(z.legendeProzent);
    s += text(z.linksTitel) + zahl(z.untenTitelProzent) + text(z.untenTitel) + zahl(z.linksTitelProzent);
    s += farbe(z.hintergrund) + farbe(z.rueckwand);
    s += zahl(z.legendeOben) + zahl(z.legendeAusrichtung) + farbe(z.legendeFarbe);
    s += wahr(z.blaseA) + wahr(z.blaseB);
    // Each colour is cut to 24 bits and padded to six digits, 0xFF becoming "0000FF", because the
    // reader cuts the field at fixed steps of six.
    for (quint32 f : z.palette)
        s += QStringLiteral("%1").arg(f & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    s += QLatin1Char(';');
    s += zahl(z.filter.size());
    // These are the four empty fields 53 to 56, which the reader jumps over.
    s += QStringLiteral(";;;;");
    for (const auto& g : z.gruppenTexteA)
        s += text(g.first) + text(g.second);
    for (const auto& g : z.gruppenTexteB)
        s += text(g.first) + text(g.second);
    // The class bounds: as many as the class count says.
    if (z.manuellA)
        for (int i = 0; i < z.klassenA; ++i)
            s += text(z.grenzenA.value(i));
    // value() gives an empty text when the list is shorter than the class count, so the number of
    // fields still agrees with the count in the head.
    if (z.manuellB)
        for (int i = 0; i < z.klassenB; ++i)
            s += text(z.grenzenB.value(i));
    // Four fields per entry, as many as the size written in field 52.
    for (const TAuswertFilter& f : z.filter)
        s += kennung(f.id) + text(f.filter) + wahr(f.an) + text(QString(f.typ));
    s += zahl(z.kopplungen.size()) + wahr(z.koppelModus) + text(z.koppelFragen) + zahl(z.koppelAuswahl);
    for (const TAuswertKopplung& k : z.kopplungen) {
        s += text(k.name) + text(k.fragen) + text(k.marke) + zahl(k.paare.size());
        for (const auto& p : k.paare)
            s += kennung(p.first) + text(p.second);
    }
    // The bubbles stand in the order a, b, and only those whose switch was written as true in the
    // head take up fields.
    for (auto [an, b] : {std::pair{z.blaseA, &z.a}, std::pair{z.blaseB, &z.b}}) {
        if (!an)
            continue;
        s += zahl(b->stil) + zahl(b->links) + zahl(b->oben) + zahl(b->breite) + zahl(b->hoehe) + farbe(b->farbe);
        s += text(b->text) + text(b->schrift) + zahl(b->prozent) + wahr(b->schatten) + zahl(b->ausrichtung);
    }
    // From here on each tail group is written, whatever z.hat says. A line read from a shorter
    // form therefore comes out with the defaults filled in.
    s += wahr(z.werteZeigen) + zahl(z.markenProzent) + wahr(z.achsentitel) + wahr(z.achsenbeschriftung);
    s += text(z.untenSchrift) + text(z.linksSchrift);
    s += zahl(z.sortierung);
    s += wahr(z.zeilenProzent) + wahr(z.spaltenProzent) + wahr(z.stichprobe);
    s += wahr(z.alleWerte) + wahr(z.sonstige);
    s += zahl(z.skalenMaxB) + zahl(z.skalenMinB) + reell(z.skalenAbstandB);
    for (const QStringList* texte : {&z.userTextA, &z.userTextB}) {
        s += zahl(texte->size());
        for (const QString& t : *texte)
            s += text(t);
    }
    s += zahl(z.filterLogik);
    s += wahr(z.hintergrundBild) + text(z.bildName);
    s += text(z.fussSchrift) + zahl(z.fussProzent) + text(z.untertitelSchrift) + zahl(z.untertitelProzent);
    s += text(z.untertitel) + farbe(z.linkeWand) + farbe(z.untereWand);
    s += wahr(z.untertitelAn) + wahr(z.titelAn);
    s += text(z.fuss);
    for (bool b : {z.rahmen, z.raster, z.xAchse, z.yAchse, z.werteSkala})
        s += wahr(b);
    s += zahl(z.tabLinks) + zahl(z.tabOben) + zahl(z.tabInnen);
    s += text(z.zellSchrift) + text(z.linksTabSchrift) + text(z.obenSchrift) + text(z.untenTabSchrift);
    return s;
}

QString AuswertKopfSignatur(const QString& kopf) {
    const qsizetype p = kopf.indexOf(QLatin1Char('~'));
    // For "M5~v2007.11;x" this gives "M5".
    return p < 0 ? kopf : kopf.left(p);
}

QString AuswertKopfVersion(const QString& kopf) {
    const qsizetype p = kopf.indexOf(QLatin1Char('~'));
    // Without "~" the version is empty, and AuswertVersionAkzeptiert refuses an empty version.
    if (p < 0)
        return {};
    QString v = kopf.mid(p + 1);
    const qsizetype ende = v.indexOf(QLatin1Char(';'));
    // The tag is cut at ";" first and limited to 100 characters afterwards, then trimmed, so "~
    // v2007.11 ;x" gives "v2007.11".
    if (ende >= 0)
        v.truncate(ende);
    return v.left(100).trimmed();
}

bool AuswertVersionAkzeptiert(const QString& version) {
    // The comparison is exact, including the case of the "v".
    return version == QLatin1String("v2001.52") || version == QLatin1String("v2004.09") ||
           version == QLatin1String("v2007.11");
}

namespace {

// The signature as tokens: a type letter (lower case) and its item count, per question.
QStringList signaturTeile(const QString& s) {
    QStringList teile;
    QString teil;
    // "M5s12" becomes "m5" and "s12": digits extend the current token, and any other character
    // closes it and starts the next.
    for (QChar c : s.trimmed()) {
        if (c.isDigit()) {
            teil += c;
        } else {
            if (!teil.isEmpty())
                teile << teil;
            teil = c.toLower();
        }
    }
    // No further letter closes the last token, so it is added here.
    if (!teil.isEmpty())
        teile << teil;
    return teile;
}

} // namespace

bool AuswertSignaturPasst(const QString& liste, const QString& umfrage) {
    const QStringList a = signaturTeile(liste);
    const QStringList b = signaturTeile(umfrage);
    // The survey may have more questions than the list, but not fewer. An empty list signature has
    // no tokens and fits every survey.
    if (a.size() > b.size())
        return false;
    // Whole tokens are compared, not characters: "m5s1" does not fit "m5s12", although the text
    // begins the same way.
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}
