// One run of the web data wizard: survey, options, rows, checks, fetch and take-over.
#include "webfetch/core/webabholung.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/dsp/dspconnect.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/tableform.h"
#include "webfetch/core/webdatei.h"
#include "webfetch/core/webwerte.h"

#include <QDir>
#include <QFileInfo>

// Holds only a reference, so the table form must outlive this object. The steps build on each
// other: BefragungBenennen() sets file names and status, BefragungOeffnen() the type data that
// DatenNeuLesen() hands to the table, and DatenUebernehmen() stores what the checks left.
TWebAbholung::TWebAbholung(TTableForm& tf) : tf_(tf) {}

// Overwrites an earlier choice of alleNeu with the survey's editable flag. The compulsion through
// the features stays apart from it in alleNeuErzwungen(), so callers test both.
void TWebAbholung::BefragungBenennen(const QString& qdfPath) {
    qdf_ = qdfPath;
    fWebDateiName = ChangeExtension(qdfPath, QStringLiteral("dta"));
    status = DspStatusLesen(qdfPath);
    alleNeu = status.editierbar;
}

QString TWebAbholung::edqDatei() const { return ChangeExtension(qdf_, QStringLiteral("edq")); }
QString TWebAbholung::tanDatei() const { return TanDateiName(qdf_); }
QString TWebAbholung::ta0Datei() const { return Ta0DateiName(qdf_); }
QString TWebAbholung::vblgDatei() const { return ChangeExtension(qdf_, QStringLiteral("vblg")); }

// Builds typListe_, items_ and begriffe_ in parallel: index i in each belongs to question i + 1.
// They must keep equal length, as the table receives them together.
bool TWebAbholung::BefragungOeffnen(QString* fehler) {
    if (!tf_.BefragungZurArbeitOeffnen(qdf_)) {
        if (fehler)
            *fehler = tf_.LastError();
        return false;
    }
    tf_.UpdateFrageanzahl();
    tf_.MakeAntFeldListe();
    tf_.FragenEinlesen(false);
    typListe_ = tf_.MacheTypString(false);
    const QString maxWerte = tf_.GetMaxWerteString();
    items_.assign(static_cast<size_t>(typListe_.size()), 0);
    // The character's code itself is the limit, not a digit: the character with code 7 means 7,
    // while a printed "7" would mean 55. Questions beyond the end of the string keep 0.
    for (qsizetype i = 0; i < typListe_.size() && i < maxWerte.size(); ++i)
        items_[static_cast<size_t>(i)] = maxWerte.at(i).unicode();
    // A list answer is checked against the entries its web form offers; a free text offered as a
    // list knows its prompt's values, which answer nothing.
    begriffe_.assign(static_cast<size_t>(typListe_.size()), {});
    for (qsizetype i = 0; i < typListe_.size(); ++i) {
        // The question list counts from 1. A number without a question yields null and keeps the
        // values set above.
        const TFrage* f = tf_.Fragenliste().value(static_cast<int>(i) + 1);
        if (!f)
            continue;
        if (typListe_.at(i) == u'A')
            items_[static_cast<size_t>(i)] = static_cast<int>(ListenAuswahl(*f).size());
        else if (typListe_.at(i) == u'F')
            begriffe_[static_cast<size_t>(i)] = TBegriffsliste::Aus(f->DropDownText);
    }
    const int n = frageAnzahl();
    // Half the questions, rounded down but at least 1: 7 questions give 3, and 1 or 0 give 1. This
    // replaces the default and any limit set before opening.
    ausschussGrenze = qMax(1, n / 2);
    return true;
}

void TWebAbholung::BefragungSchliessen() {
    tf_.BefragungSchliessen();
}

bool TWebAbholung::offen() const {
    return tf_.BefragungGeoeffnet();
}

int TWebAbholung::GespeicherteAntworten() {
    return tf_.GetAntwortAnzahl();
}

QString TWebAbholung::FrageText(int nr) const {
    const TFrage* f = tf_.Fragenliste().value(nr);
    if (!f)
        return QString();
    return f->Kurztext.trimmed().isEmpty() ? f->FrageText : f->Kurztext;
}

// The first rule that applies wins: a valid start set by the user, then the fixed early date when
// all rows are taken anew, then the last fetch. A start time therefore narrows the window even
// with alleNeu; an invalid one is passed over.
qint64 TWebAbholung::FensterStart() const {
    if (startZeitAn && startZeit.isValid())
        return startZeit.toSecsSinceEpoch();
    if (alleNeu || alleNeuErzwungen())
        return QDateTime(QDate(2016, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    return status.letzterAbruf();
}

// Without a set end the window closes at the present moment, so two calls can return different
// values; pruefStand() allows for that.
qint64 TWebAbholung::FensterEnde() const {
    if (endZeitAn && endZeit.isValid())
        return endZeit.toSecsSinceEpoch();
    return QDateTime::currentSecsSinceEpoch();
}

// A readable file without rows is still a success, but its message is red, which DatenNeuLesen()
// uses to keep it. False is returned only when loading fails.
bool TWebAbholung::webDateiOeffnen(TMeldung& meldung) {
    QString fehler;
    if (!WebDateiLaden(fWebDateiName, zeilen_, &fehler)) {
        meldung = {fehler, TMeldung::Rot};
        return false;
    }
    if (zeilen_.isEmpty()) {
        meldung = {QStringLiteral("Webdaten enthalten keine neuen Datensätze!"), TMeldung::Rot};
    } else {
        meldung = {QStringLiteral("Webdaten erfolgreich geöffnet!"), TMeldung::Gruen};
        ZeilenOrdnen(zeilen_, status.klassisch && !status.alleNeuPflicht());
    }
    tabelle.tanSpalte = HatTanSpalte(zeilen_);
    return true;
}

// Replaces the table's content. Types, limits and terms must be in place before WebDateiEinlesen()
// receives the table, and the checks come last because they judge the finished rows.
bool TWebAbholung::DatenNeuLesen(TMeldung& meldung) {
    if (!webDateiOeffnen(meldung))
        return false;
    tabelle.typListe = typListe_;
    tabelle.items = items_;
    tabelle.begriffe = begriffe_;
    WebDateiEinlesen(zeilen_, tabelle, zeilenLimit);
    // A new count makes pruefStand() differ, so results for the former rows no longer pass as
    // current.
    ++tabellenStand_;
    zeilen_.clear();
    VorbelegungEintragen(tabelle, vblgDatei());
    geloescht = false;
    // The former search result belongs to the rows just replaced; kept, it could make
    // DublettenLoeschen() act on the wrong ones.
    dubletten = {};
    ZeilenfensterBerechnen();
    const TMeldung bericht = DatenPruefen();
    // A red message from opening (no rows) outlasts the check report; the green one gives way to
    // it.
    if (meldung.farbe != TMeldung::Rot)
        meldung = bericht;
    return true;
}

void TWebAbholung::ZeilenfensterBerechnen() {
    // The leading "::" is needed: the member of the same name hides the free function.
    pruefung.fenster = ::ZeilenfensterBerechnen(tabelle, FensterStart(), FensterEnde());
}

// When all rows are taken anew but no issued list exists, the working list serves instead. False
// means that there is no list to check against, or that reading it failed.
bool TWebAbholung::tanListeLaden(QStringList& tans) const {
    if ((alleNeu || alleNeuErzwungen()) && QFileInfo(ta0Datei()).isFile())
        return TanListeLesen(ta0Datei(), tans);
    if (!QFileInfo(tanDatei()).isFile())
        return false;
    return TanListeLesen(tanDatei(), tans);
}

// Joins the inputs of the checks into one text for comparison. The file times are included so that
// a TAN list saved between check and take-over leads to a new check.
QString TWebAbholung::pruefStand() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(tabellenStand_)
        .arg(alleNeu || alleNeuErzwungen())
        .arg(tanLetzten)
        .arg(ausschussGrenze)
        .arg(FensterStart())
        .arg(endZeitAn ? FensterEnde() : -1)
        .arg(QFileInfo(tanDatei()).lastModified().toMSecsSinceEpoch())
        .arg(QFileInfo(ta0Datei()).lastModified().toMSecsSinceEpoch());
}

// The order matters: ZeilenAuswerten() counts the answers that both the least-answers check and
// the TAN check use. Every call sets the window afresh, so a changed option needs no other
// preparation.
TMeldung TWebAbholung::DatenPruefen() {
    ZeilenfensterBerechnen();
    const TZeilenBild bild = ZeilenAuswerten(tabelle, SystemDezimalzeichen());
    AusschussBestimmen(tabelle, bild, ausschussGrenze, pruefung);
    // rows whose values cannot all be stored are shown marked
    for (size_t i = 0; i < bild.gueltig.size(); ++i)
        if (!bild.gueltig[i])
            tabelle.zeilen[i].fehlerhaft = true;
    TMeldung m;
    if (mitTan()) {
        QStringList tans;
        // Without a list no TAN can be judged. Marks from an earlier check are then wiped, as they
        // would show a verdict that no longer holds.
        pruefung.tanDateiFehlt = !tanListeLaden(tans);
        if (!pruefung.tanDateiFehlt)
            TansPruefen(tabelle, tans, bild.antworten, ausschussGrenze, tanLetzten, pruefung);
        else
            for (TWebZeile& z : tabelle.zeilen)
                z.tanMarke = QChar();
        m = {TanBericht(pruefung, tanDatei()), TMeldung::Rot};
    } else if (alleNeuErzwungen()) {
        m = {QStringLiteral("%1 Datensätze (davon %2 ungültig)").arg(tabelle.zeilenZahl()).arg(pruefung.ausschussZahl),
             TMeldung::Navy};
    } else {
        m = {QStringLiteral("%1 Datensätze (%2 neu, davon %3 ungültig)")
                 .arg(tabelle.zeilenZahl())
                 .arg(pruefung.fenster.anzahl())
                 .arg(pruefung.ausschussZahl),
             TMeldung::Navy};
    }
    if (pruefung.fehlerhaftZahl > 0)
        m.text += QStringLiteral(" - %1 mit Werten, die nicht gelesen werden können").arg(pruefung.fehlerhaftZahl);
    letzterBericht_ = m;
    // Taken after the checks, so that it describes the state they saw; DatenUebernehmen() compares
    // against it.
    geprueft_ = pruefStand();
    return m;
}

// Asks the same question for each row, numbered from 1, and passes on a missing TAN list only when
// the survey uses TANs.
int TWebAbholung::UebernahmeZahl() const {
    int n = 0;
    for (int nr = 1; nr <= tabelle.zeilenZahl(); ++nr)
        if (ZeileWirdUebernommen(tabelle, pruefung, nr, mitTan(), mitTan() && pruefung.tanDateiFehlt))
            ++n;
    return n;
}

void TWebAbholung::DublettenSuchen(const QList<int>& fragen, int modus) {
    dubletten = ::DublettenSuchen(tabelle, fragen, modus, pruefung.fenster.startRow, mitTan());
}

// The marks are reset before any row goes, so a failure there leaves table and search result
// untouched. After a removal the remaining rows are checked again, since window and TAN results
// referred to the old row positions.
int TWebAbholung::DublettenLoeschen(QString* fehler) {
    if (!tf_.ResetMarkierung()) {
        if (fehler)
            *fehler = tf_.LastError();
        return -1;
    }
    const int weg = ::DublettenLoeschen(tabelle, dubletten);
    dubletten = {};
    if (weg > 0) {
        ++tabellenStand_;
        geloescht = true;
        DatenPruefen();
    }
    return weg;
}

// Each source only has to leave a file under fWebDateiName; reading and checking are then the same
// for all. A source that fails sets its own message.
bool TWebAbholung::DatenAbholen(TWebQuelle quelle, TDSPConnect* dsp, const TDspZugang& zugang, TMeldung& meldung) {
    bool ergebnis = false;
    switch (quelle) {
    case TWebQuelle::Datei:
        ergebnis = QFileInfo(fWebDateiName).isFile();
        if (!ergebnis)
            meldung = {QStringLiteral("Fehler: Datei  %1 nicht gefunden!").arg(QFileInfo(fWebDateiName).fileName()),
                       TMeldung::Rot};
        break;
    case TWebQuelle::Email: {
        const QString dte = QFileInfo(fWebDateiName).absolutePath() + QLatin1Char('/') +
                            QFileInfo(ChangeExtension(qdf_, QStringLiteral("dte"))).fileName();
        QString fehler;
        ergebnis = EmailOrdnerEinlesen(QFileInfo(fWebDateiName).absolutePath(), dte, &fehler);
        // The name moves to the .dte file only after success, so a failed collection leaves the
        // earlier choice in place.
        if (ergebnis)
            fWebDateiName = dte;
        else
            meldung = {fehler, TMeldung::Rot};
        break;
    }
    case TWebQuelle::Direkt:
    case TWebQuelle::Auszug: {
        // After one successful fetch a repeated call sends nothing and only reads the file again,
        // which also brings back rows removed as duplicates. A failed fetch leaves the flag unset
        // and may be repeated.
        if (direktGeholt_) {
            ergebnis = true;
            break;
        }
        // Cleared before the request, so that a list from an earlier attempt cannot be taken for
        // this one's.
        serverTans.clear();
        serverTansGeholt = false;
        if (!dsp) {
            meldung = {QStringLiteral("Fehler: Keine Verbindung zum Server"), TMeldung::Rot};
            break;
        }
        const TDspAntwort a = DatenVomDSPHolen(*dsp, zugang, fWebDateiName);
        if (!a.ok) {
            meldung = {a.meldung, TMeldung::Rot};
            break;
        }
        // Stored only after a successful fetch, so a mistyped survey name does not replace the
        // known one.
        DspNameSchreiben(qdf_, zugang.befragung, zugang.klasse);
        const QChar k = zugang.klasse;
        // The TAN list is requested only for classes v, z and e. The flag records that it was
        // asked for; the text itself may be "-error-".
        if (mitTan() && (k == u'v' || k == u'z' || k == u'e')) {
            serverTans = ServerTANsHolen(*dsp, zugang);
            serverTansGeholt = true;
        }
        direktGeholt_ = true;
        ergebnis = true;
        break;
    }
    case TWebQuelle::DirektEmail:
        AskUser(QStringLiteral("Diese Funktion wird nicht mehr unterstützt!"), mtInformation, mbOK);
        // Deliberate: the status line keeps the reason, so that the source page does not report
        // "Fehler: Keine Verbindung zum Server" for a fetch that was never tried.
        meldung = {QStringLiteral("Diese Funktion wird nicht mehr unterstützt!"), TMeldung::Rot};
        break;
    }
    if (!ergebnis)
        return false;
    TMeldung gelesen;
    if (!DatenNeuLesen(gelesen)) {
        meldung = gelesen;
        return false;
    }
    abgeholt = true;
    meldung = gelesen;
    return true;
}

TUebernahmeErgebnis TWebAbholung::DatenUebernehmen(TMeldung& meldung) {
    // Options or TAN files may have changed since the last check, and the take-over relies on
    // pruefung matching them.
    if (geprueft_ != pruefStand())
        DatenPruefen();
    TUebernahmeAuftrag a;
    a.qdfPath = qdf_;
    a.alleNeu = alleNeu || alleNeuErzwungen();
    a.zeitUebernehmen = zeitUebernehmen;
    a.mitTan = mitTan();
    if (a.mitTan)
        a.tanListeFehlt = !tanListeLaden(a.tanListe);
    a.serverTansGeholt = serverTansGeholt;
    a.serverTans = serverTans;
    a.altesLastdata = status.lastdata;
    // No rows counts as ok, yet uebernommen stays false and lastdata unchanged, because nothing
    // was run.
    if (tabelle.zeilenZahl() == 0) {
        uebernahme = {};
        uebernahme.ok = true;
        meldung = {QStringLiteral("Webdaten enthalten keine neuen Datensätze!"), TMeldung::Rot};
        return uebernahme;
    }
    uebernahme = ::DatenUebernehmen(tf_, tabelle, pruefung, a);
    if (!uebernahme.ok) {
        // A refusal without a reason is reported as having no new rows; otherwise the error text
        // is shown.
        meldung = {uebernahme.abgelehnt && uebernahme.fehler.isEmpty()
                       ? QStringLiteral("Webdaten enthalten keine neuen Datensätze!")
                       : uebernahme.fehler,
                   TMeldung::Rot};
        return uebernahme;
    }
    uebernommen = true;
    // Keeps the settings in memory in step, so that FensterStart() goes on from the new time
    // without reading the .edq again.
    status.lastdata = uebernahme.lastdata;
    if (uebernahme.angehaengt < 1)
        meldung = {QStringLiteral("Webdaten enthalten keine neuen Datensätze!"), TMeldung::Rot};
    else if (a.alleNeu)
        meldung = {QStringLiteral("%1 Datensätze insgesamt übernommen!").arg(uebernahme.angehaengt), TMeldung::Blau};
    else
        meldung = {QStringLiteral("%1 Datensätze hinzugefügt!").arg(uebernahme.angehaengt), TMeldung::Blau};
    // A warning is added to the count rather than replacing it, and turns the line red although
    // the rows were stored.
    if (!uebernahme.warnung.isEmpty())
        meldung = {meldung.text + QStringLiteral(" - ") + uebernahme.warnung, TMeldung::Rot};
    return uebernahme;
}
