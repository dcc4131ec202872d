// Reading and writing the section urlist.
#include "rawlist/urlisteinstellungen.h"

#include "common/settings/inifile.h"

namespace {
// Keeps the list's display choices in an ini file. Loading lays the stored keys over the caller's
// TUrlistAnzeige and saving writes them back, so section and key names must stay alike in both
// functions.
const QString Sektion = QStringLiteral("urlist");
}

void UrlistEinstellungenLaden(const QString& cfgDatei, TUrlistAnzeige& anz, bool& ohneNummern) {
    const TIniFile ini(cfgDatei);
    auto wert = [&](const char* key, bool def) {
        return ini.readBool(Sektion, QString::fromLatin1(key), def);
    };
    if (wert("items", false))
        anz.Darstellung = TAntwortDarstellung::Items;
    if (wert("xitems", false))
        anz.Darstellung = TAntwortDarstellung::xItems;
    anz.Skalentexte = wert("scaletext", false);
    anz.FreiEinbetten = wert("freetext", false);
    anz.Listentexte = wert("listentext", false);
    if (wert("numbers", false))
        anz.Darstellung = TAntwortDarstellung::Zahl;
    ohneNummern = wert("nonums", false);
    if (wert("chars", true))
        anz.Darstellung = TAntwortDarstellung::Buchstaben;
    // Derived from the final Darstellung, so it must stay after the last radio key. It is true for
    // Items and xItems as well: items=1 with numbers=0 and chars=0 gives Items and Buchstaben
    // true.
    anz.Buchstaben = anz.Darstellung != TAntwortDarstellung::Zahl;
}

bool UrlistEinstellungenSpeichern(const QString& cfgDatei, const TUrlistAnzeige& anz, bool ohneNummern,
                                  QString* error) {
    TIniFile ini(cfgDatei);
    auto schreib = [&](const char* key, bool v) {
        ini.writeString(Sektion, QString::fromLatin1(key), v ? "1" : "0");
    };
    schreib("numbers", anz.Darstellung == TAntwortDarstellung::Zahl);
    // The explicit 0 matters here: a missing chars key reads as 1 and would replace the stored
    // choice at the next load.
    schreib("chars", anz.Darstellung == TAntwortDarstellung::Buchstaben);
    schreib("items", anz.Darstellung == TAntwortDarstellung::Items);
    schreib("xitems", anz.Darstellung == TAntwortDarstellung::xItems);
    schreib("scaletext", anz.Skalentexte);
    schreib("listentext", anz.Listentexte);
    schreib("nonums", ohneNummern);
    schreib("freetext", anz.FreiEinbetten);
    return ini.updateFile(error);
}
