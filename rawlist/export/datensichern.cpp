// The answer data file writer.
#include "rawlist/export/datensichern.h"

#include "common/base/atomicfile.h"
#include "common/base/progress.h"
#include "common/surveydb/tableform.h"
#include "rawlist/export/fragebogentext.h"
#include "rawlist/urlistdaten.h"
#include "rawlist/zelltext.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace {

bool istFreitext(QChar art) {
    return art == QLatin1Char('f') || art == QLatin1Char('z');
}

bool istTextSpalte(QChar art) {
    return art == QLatin1Char('f') || art == QLatin1Char('F') || art == QLatin1Char('z');
}

// The field bytes of the cells of one column, made once per stored value: most columns hold a few
// distinct values, so a million records cost a few calls of ZellText per column.
class FeldCache {
public:
    static constexpr int Tief = -1024;
    static constexpr int Hoch = 65535;

    const QByteArray* suchen(double v) const {
        const int i = index(v);
        if (i >= 0)
            return std::size_t(i) >= klein_.size() || klein_[std::size_t(i)].isNull() ? nullptr
                                                                                    : &klein_[std::size_t(i)];
        const auto it = gross_.constFind(v);
        return it == gross_.cend() ? nullptr : &*it;
    }
    const QByteArray& ablegen(double v, QByteArray bytes) {
        const int i = index(v);
        if (i >= 0) {
            if (std::size_t(i) >= klein_.size())
                klein_.resize(std::size_t(i) + 1);
            klein_[std::size_t(i)] = std::move(bytes);
            if (klein_[std::size_t(i)].isNull())
                klein_[std::size_t(i)] = QByteArray("");
            return klein_[std::size_t(i)];
        }
        // Values of a wide range (numbers with decimals) are not all kept.
        if (gross_.size() > 100000)
            gross_.clear();
        return *gross_.insert(v, bytes);
    }

private:
    static int index(double v) {
        if (!(v >= Tief && v <= Hoch) || v != std::floor(v))
            return -1;
        return int(v) - Tief;
    }
    std::vector<QByteArray> klein_;
    QHash<double, QByteArray> gross_;
};

// A written column: where its cell comes from and how it becomes a field.
struct Spalte {
    int daten = -1;      // index into the column list; -1 for the data set number / time column
    bool frei = false;   // free-text preparation and always enclosed
    bool text = false;   // the cell depends on the record's free text
    FeldCache cache;
};

class Puffer {
public:
    explicit Puffer(TAtomicFile* datei) : datei_(datei) { daten_.reserve(Groesse + 4096); }
    void anfuegen(const QByteArray& b) { daten_.append(b); }
    void anfuegen(char c) { daten_.append(c); }
    void zeileEnde() { daten_.append("\r\n", 2); }
    void chop(qsizetype n) { daten_.chop(n); }
    bool leerenWennVoll() { return daten_.size() < Groesse || leeren(); }
    bool leeren() {
        const bool ok = !datei_ || daten_.isEmpty() || datei_->write(daten_);
        daten_.clear();
        return ok;
    }

private:
    static constexpr qsizetype Groesse = 4 << 20;
    TAtomicFile* datei_;
    QByteArray daten_;
};

} // namespace

QString ZeilenumbruecheMarkieren(const QString& text) {
    if (text.isEmpty())
        return text;
    QString t = text;
    if (t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
        if (t.endsWith(QLatin1Char('\r')))
            t.chop(1);
    }
    if (!t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString r;
    r.reserve(t.size() + 16);
    for (const QChar c : std::as_const(t)) {
        if (c == QLatin1Char('\r'))
            r += QStringLiteral("[CR]");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("[LF]");
        else
            r += c;
    }
    return r;
}

QString TrennerErsatz(QChar trenner) {
    if (trenner == QLatin1Char('|'))
        return QStringLiteral("/");
    if (trenner == QLatin1Char('\t'))
        return QStringLiteral(" ");
    if (trenner == QLatin1Char(',') || trenner == QLatin1Char('.'))
        return QStringLiteral(" ");
    return QStringLiteral(",.");
}

QString ExportFeld(const QString& text, bool freitext, QChar trenner, const QString& textSeparator) {
    QString t = text;
    if (freitext)
        t.replace(QChar(0x0002), QLatin1Char('"'));
    if (textSeparator.isEmpty()) {
        if (t.contains(trenner))
            t.replace(trenner, TrennerErsatz(trenner));
        return t;
    }
    if (!freitext && !t.contains(trenner) && !t.contains(textSeparator) && !t.contains(QLatin1Char('\r')) &&
        !t.contains(QLatin1Char('\n')))
        return t;
    t.replace(textSeparator, textSeparator + textSeparator);
    return textSeparator + t + textSeparator;
}

QStringList SatzFelder(const QString& zelle, const TUrlistAnzeige& anzeige) {
    if (!(anzeige.DatensatzNr && anzeige.Zeit))
        return {zelle};
    // Number and time are joined by the first "/"; a date written with "/" stays whole.
    const qsizetype p = zelle.indexOf(QLatin1Char('/'));
    if (p < 0)
        return {zelle, QString()};
    return {zelle.left(p), zelle.mid(p + 1)};
}

TDatenSichernErgebnis DatenSichern(const TUrlistDaten& daten, const QString& fragenAuswahl,
                                   const TDatenSichernOptionen& opt, TTableForm* tf, int zeilenGrenze) {
    TDatenSichernErgebnis e;
    const TUrlistAnzeige& anz = daten.Anzeige();
    const QList<TUrlistSpalte>& spalten = daten.Spalten();
    const bool satz = anz.MitSatzSpalte();

    // Types and the written columns, in grid order from column 1.
    QList<Spalte> geschrieben;
    int gridSpalte = 1;
    if (satz) {
        e.typen += QLatin1Char('d');
        if (fragenAuswahl.size() >= gridSpalte && fragenAuswahl.at(gridSpalte - 1) != QLatin1Char('-'))
            geschrieben << Spalte{};
        ++gridSpalte;
    }
    for (int s = 0; s < spalten.size(); ++s, ++gridSpalte) {
        const QChar art = spalten.at(s).Art;
        e.typen += art;
        if (fragenAuswahl.size() < gridSpalte || fragenAuswahl.at(gridSpalte - 1) == QLatin1Char('-'))
            continue;
        Spalte sp;
        sp.daten = s;
        sp.frei = istFreitext(art);
        sp.text = istTextSpalte(art);
        geschrieben << sp;
    }

    if (opt.fname.isEmpty()) {
        e.ok = true;
        return e;
    }
    if (opt.mitFragebogen && tf) {
        QString fehler;
        e.fragebogenDatei = FragebogenTextName(opt.fname);
        if (!FragebogenTextSchreiben(tf->Fragenliste(), opt.fname, opt.mitTypInfo, opt.FrageTrenner, &fehler)) {
            e.fehler = fehler;
            return e;
        }
    }

    TAtomicFile datei(opt.fname);
    if (!datei.open()) {
        e.fehler = datei.errorString();
        return e;
    }
    Puffer puffer(&datei);
    if (opt.bom)
        puffer.anfuegen(QByteArray("\xEF\xBB\xBF"));
    const QChar trenner = opt.Zieltrenner;
    const QByteArray trennerBytes = QString(trenner).toUtf8();
    auto feld = [&](const QString& zelle, bool frei) {
        return ExportFeld(ZeilenumbruecheMarkieren(zelle), frei, trenner, opt.TextSeparator).toUtf8();
    };

    // Field widths in file order.
    int felderZahl = 0;
    for (const Spalte& sp : geschrieben)
        felderZahl += sp.daten < 0 && anz.DatensatzNr && anz.Zeit ? 2 : 1;
    e.feldBreiten = QList<int>(felderZahl, 0);

    if (!opt.ohneUeberschrift) {
        bool erstes = true;
        for (const Spalte& sp : geschrieben) {
            const QStringList teile =
                sp.daten < 0 ? SatzFelder(daten.SatzKopf(), anz) : QStringList{spalten.at(sp.daten).Kopf};
            for (const QString& t : teile) {
                if (!erstes)
                    puffer.anfuegen(trennerBytes);
                erstes = false;
                puffer.anfuegen(feld(t, sp.frei));
            }
        }
        puffer.zeileEnde();
        ++e.zeilen;
    }

    const qint64 gesamt = zeilenGrenze >= 0 ? std::min<qint64>(zeilenGrenze, daten.ZeilenAnzahl()) : daten.ZeilenAnzahl();
    TProgressScope fortschritt(QStringLiteral("Daten sichern"), gesamt);
    const int fz = int(daten.Felder().size());
    const int tz = int(daten.TextFelder().size());
    bool schreibfehler = false;
    QString lesefehler;
    const bool gelesen = daten.AlleLesen(
        [&](const TUrlistBlock& b) {
            for (int i = 0; i < b.anzahl; ++i) {
                const qint64 zeile = qint64(b.ersteZeile) + i;
                if (zeile >= gesamt)
                    return false;
                if (opt.mitFilter && b.mx[std::size_t(i)] != 0)
                    continue;
                int f = 0;
                bool erstes = true;
                for (Spalte& sp : geschrieben) {
                    if (sp.daten < 0) {
                        for (const QString& t : SatzFelder(b.satzText.value(i), anz)) {
                            if (!erstes)
                                puffer.anfuegen(trennerBytes);
                            erstes = false;
                            const QByteArray bytes = feld(t, false);
                            e.feldBreiten[f] = std::max<int>(e.feldBreiten[f], int(bytes.size()));
                            ++f;
                            puffer.anfuegen(bytes);
                        }
                        continue;
                    }
                    if (!erstes)
                        puffer.anfuegen(trennerBytes);
                    erstes = false;
                    const int fi = daten.FeldIndex(sp.daten);
                    const double wert = fi < 0 ? KeinWert : b.werte[std::size_t(i) * std::size_t(fz) + std::size_t(fi)];
                    const QByteArray* bytes = nullptr;
                    QByteArray eigen;
                    if (sp.text) {
                        const int ti = daten.TextIndex(sp.daten);
                        static const QString leer;
                        const QString& text =
                            ti < 0 ? leer : b.texte[std::size_t(i) * std::size_t(tz) + std::size_t(ti)];
                        eigen = feld(::ZellText(spalten.at(sp.daten), wert, text, daten.Frage(sp.daten), anz),
                                     sp.frei);
                        bytes = &eigen;
                    } else {
                        const double schluessel = IstKeinWert(wert) ? KeinWert : wert;
                        bytes = sp.cache.suchen(schluessel);
                        if (!bytes)
                            bytes = &sp.cache.ablegen(
                                schluessel,
                                feld(::ZellText(spalten.at(sp.daten), wert, QString(), daten.Frage(sp.daten), anz),
                                     sp.frei));
                    }
                    e.feldBreiten[f] = std::max<int>(e.feldBreiten[f], int(bytes->size()));
                    ++f;
                    puffer.anfuegen(*bytes);
                }
                puffer.zeileEnde();
                ++e.zeilen;
            }
            if (!puffer.leerenWennVoll()) {
                schreibfehler = true;
                return false;
            }
            if (!fortschritt.step(qint64(b.ersteZeile) + b.anzahl)) {
                e.abgebrochen = true;
                return false;
            }
            return true;
        },
        2048, &lesefehler);

    if (!gelesen) {
        e.fehler = QStringLiteral("Die Antworten konnten nicht gelesen werden: ") + lesefehler;
        return e;
    }
    if (e.abgebrochen)
        return e;
    if (schreibfehler || !puffer.leeren() || !datei.commit()) {
        e.fehler = datei.errorString();
        return e;
    }
    e.ok = true;
    return e;
}

TDatenSichernErgebnis KomplettExportieren(TTableForm& tf, const QString& fName, bool kurztexte) {
    TDatenSichernErgebnis e;
    tf.FragenEinlesen(false);
    TUrlistAnzeige anz;
    anz.Darstellung = TAntwortDarstellung::Zahl;
    anz.Buchstaben = false;
    anz.FreiEinbetten = true;
    anz.NurDatenexport = true;
    anz.Kurztexte = kurztexte;
    TUrlistDaten daten(&tf);
    if (!daten.Fuellen(anz, &e.fehler))
        return e;
    TDatenSichernOptionen opt;
    opt.fname = fName;
    opt.Zieltrenner = QLatin1Char('|');
    opt.FrageTrenner = QLatin1Char('|');
    opt.TextSeparator = QStringLiteral("\"");
    opt.bom = false;
    return DatenSichern(daten, QString(daten.Spalten().size(), QLatin1Char('+')), opt, &tf);
}
