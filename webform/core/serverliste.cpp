// Server lists, provision modes and the mode layout of the answer destination dialog.
#include "webform/core/serverliste.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"

#include <QFileInfo>

namespace Webform {

// Inserting at a fixed index plus i keeps the new lines in order, while a later call lands ahead
// of an earlier one: lists A then B give B, A, old lines.
void ServerListeEinfuegen(QStringList& liste, const QStringList& neu) {
    // A prompt line such as "- bitte Datensammelpunkt wählen -" has to stay on top, so insertion
    // then starts at 1. The match is case-sensitive, and an empty list starts at 0.
    const int an = !liste.isEmpty() && liste.first().contains(QLatin1String("bitte")) ? 1 : 0;
    for (int i = 0; i < neu.size(); ++i)
        liste.insert(an + i, neu.at(i));
}

QStringList ServerListeFiltern(const QStringList& liste, const QString& erlaubt) {
    QStringList aus;
    // The heading still waiting for its first kept server; null means none is pending. A newer
    // heading overwrites it, which is how headings without servers disappear.
    QString kopf;
    for (const QString& zeile : liste) {
        const QStringList teile = zeile.split(QLatin1Char(';'));
        // value() yields an empty string for a missing item, so a line without any semicolon
        // counts as a heading.
        if (!teile.value(1).contains(QLatin1String("http"))) {
            kopf = zeile;
            continue;
        }
        const QString klasse = teile.value(3).trimmed();
        // The length test is needed because contains() looks for a substring: "uv" would otherwise
        // pass against "puvze".
        if (klasse.isEmpty() || klasse.size() != 1 || !erlaubt.contains(klasse))
            continue;
        if (!kopf.isNull()) {
            aus << kopf;
            kopf = QString();
        }
        aus << zeile;
    }
    return aus;
}

QVector<TServerEintrag> ServerEintraege(const QStringList& zeilen) {
    QVector<TServerEintrag> eintraege;
    for (const QString& zeile : zeilen) {
        const QStringList t = zeile.split(QLatin1Char(';'));
        TServerEintrag e;
        e.Name = t.value(0);
        e.Adresse = t.value(1);
        e.Typ = t.value(2);
        // After ServerListeFiltern only headings can still have an empty class here, since it
        // drops such server lines.
        e.Klasse = t.value(3).trimmed().isEmpty() ? QStringLiteral("p") : t.value(3).trimmed();
        e.SslAdresse = t.value(4);
        e.Features = e.Klasse == QLatin1String("e") ? QStringLiteral("extended") : t.value(5);
        eintraege << e;
    }
    return eintraege;
}

QVector<TServerEintrag> ServerListenLaden(const QString& programmOrdner, const QString& datenOrdner,
                                          bool* hauptliste) {
    const QString prg = AddBackslash(programmOrdner);
    const QString daten = AddBackslash(datenOrdner);
    QStringList liste;
    const bool haupt = ReadTextLines(prg + QStringLiteral("ovwinwww2.txt"), liste);
    if (hauptliste)
        *hauptliste = haupt;
    // Whatever a failed read left behind is discarded; the additional lists can still supply
    // servers.
    if (!haupt)
        liste.clear();
    QStringList weitere;
    if (!datenOrdner.isEmpty())
        for (const char* name : {"ovwinwww-c.txt", "ovwinwww-d.txt", "ovwinwww-e.txt", "ovwinwww-x.txt"})
            weitere << daten + QString::fromLatin1(name);
    weitere << prg + QStringLiteral("ovwinwww-u.txt");
    for (const QString& datei : weitere) {
        QStringList zeilen;
        if (ReadTextLines(datei, zeilen))
            ServerListeEinfuegen(liste, zeilen);
    }
    // An empty line would pass for a heading in ServerListeFiltern and displace the real one
    // waiting there.
    liste.removeAll(QString());
    if (liste.isEmpty())
        return {};
    return ServerEintraege(ServerListeFiltern(liste, QStringLiteral("puvze")));
}

QVector<TServerEintrag> EingebauteServer() {
    TServerEintrag kopf;
    kopf.Name = QStringLiteral("- bitte Datensammelpunkt wählen -");
    kopf.Adresse = QStringLiteral("-");
    TServerEintrag lokal;
    lokal.Name = QStringLiteral("Lokaler Datensammelpunkt");
    lokal.Adresse = QStringLiteral("http://localhost/dsp/");
    return {kopf, lokal};
}

// The order of the items matters: ModusBuchstabeLesen turns the position in this list into the
// mode letter.
TModi ModiFuerServerKlasse(QChar klasse) {
    const QString extern_ = QStringLiteral("extern"), hoch = QStringLiteral("hochladen"),
                  direkt = QStringLiteral("direkt"), korr = QStringLiteral("korrigierbar"),
                  beschr = QStringLiteral("beschränkbar"), strich = QStringLiteral("------");
    switch (klasse.unicode()) {
    case 'p': return {{extern_}, 0};
    case 'u': return {{extern_, hoch}, 1};
    case 'v': return {{extern_, hoch, direkt}, 2};
    case 'z': return {{extern_, hoch, direkt, korr}, 2};
    case 'e': return {{extern_, hoch, direkt, korr, beschr}, 2};
    case 'k':
    // The two dashes are placeholders that keep "direkt" at position 2, which reads back as "v".
    case 'o': return {{strich, strich, direkt}, 2};
    case 'i':
    case 'l':
    case 'w':
    case 'x': return {{extern_}, -1};
    case '0': return {{strich}, -1};
    default: return {};
    }
}

QString ModusBuchstabeLesen(int position, const QString& serverKlasse) {
    static const QString buchstaben = QStringLiteral("puvze");
    // Position 2 gives "v"; -1, or anything past 4, falls through to the server class.
    if (position >= 0 && position < buchstaben.size())
        return buchstaben.mid(position, 1);
    return serverKlasse;
}

TModusLayout ModusLayout(QChar modus, bool beschraenkungen) {
    // Starts from the defaults in TModusLayout, so a letter without its own case, such as "p" or
    // "u", keeps height 478 and the classic setting.
    TModusLayout l;
    switch (modus.unicode()) {
    case 'e':
        l.Features = QStringLiteral("extended");
        l.ClassicDsp = false;
        l.Hoehe = beschraenkungen ? 676 : 576;
        l.Erweitert = 88;
        l.Beschraenkung = beschraenkungen ? 138 : 30;
        break;
    case 'v':
        l.Hoehe = 540;
        break;
    case 'z':
        l.ClassicDsp = false;
        l.Hoehe = 558;
        l.Erweitert = 76;
        break;
    default:
        break;
    }
    l.ZugangscodePanel = modus == u'v' || modus == u'z' || modus == u'e';
    // "k" and "s" get the longer name field too, although they have no case above. The null test
    // keeps a missing mode letter at 24.
    l.NamenLaenge = QStringLiteral("kspuvze").contains(modus) && !modus.isNull() ? 32 : 24;
    return l;
}

} // namespace Webform
