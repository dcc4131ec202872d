// Counting settings of one counted question, and the paper layout's progress text.
#include "common/counting/tmm.h"

#include <QCoreApplication>
#include <QLocale>

// Keeps the counting settings of a question and derives the class bounds and labels of a number
// question from them. The setters for minimum, maximum and class count recompute the classes as
// soon as the range is marked as known. Type letter and evaluable state are posted as events to
// the owner. The functions at the end write page and question into the installed progress display.
TAnzeige* Anzeige = nullptr;
QString SortierAuswahlListe;

QEvent::Type TMMNoticeEvent::eventType() {
    // Registered once, on the first call. Qt hands out another free number if the wanted one is
    // taken, so receivers must compare with eventType() and not with the number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + MessageNumber));
    return type;
}

QEvent::Type TMMTypeEvent::eventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + MessageNumber));
    return type;
}

void TMM::postType() {
    // Without a living owner nothing is posted. Otherwise the index plus 1 is sent: 'm' stands at
    // index 3 and goes out as 4, an absent letter gives -1 and goes out as 0.
    if (fOwner)
        QCoreApplication::postEvent(fOwner.data(),
                                    new TMMTypeEvent(int(TMMTypeEvent::TypLetters.indexOf(ftyp)) + 1, Tag));
}

void TMM::postNotice() {
    if (fOwner)
        QCoreApplication::postEvent(fOwner.data(), new TMMNoticeEvent(fauswertbar ? 1 : 0, Tag));
}

void TMM::SetNr(int n) {
    if (n == fNr)
        return;
    fNr = n;
    fausgezaehlt = false;
    fvorgezaehlt = false;
}

void TMM::SetTyp(QChar typ) {
    ftyp = FrageTyp::ZaehlTyp(typ);
    // Deliberate: a free text with a term list ("F") is as little evaluable as a plain one ("f"):
    // its answers are texts, and counting it as a choice gave nameless rows at 0 %.
    SetAuswertbar(!FrageTyp::IstFrei(typ));
    postType();
}

void TMM::SetAusgezaehlt(bool b) { fausgezaehlt = b; }

void TMM::SetVorgezaehlt(bool b) {
    if (b == fvorgezaehlt)
        return;
    fvorgezaehlt = b;
    if (ftyp == QLatin1Char('m'))
        KlassenBerechnen();
}

void TMM::SetAuswertbar(bool b) {
    // A true value that is already stored is not announced again; false is announced every time.
    if (b && fauswertbar)
        return;
    fauswertbar = b;
    postNotice();
}

void TMM::SetItemCount(int n) { fItemCount = n; }

void TMM::SetKlassenZahl(int n) {
    if (n == fKlassenZahl)
        return;
    fKlassenZahl = n;
    if (n > 0)
        KlassenBerechnen();
}

void TMM::SetUserKlassen(bool b) { fUserKlassen = b; }
void TMM::SetKlUntergrenze(double x) { fKlUntergrenze = x; }
void TMM::SetUserMax(double x) { fUserMax = x; }
void TMM::SetAbstand(double x) { fAbstand = x; }
void TMM::SetSkalenMin(int n) { fSkalenMin = n; }
void TMM::SetSkalenMax(int n) { fSkalenMax = n; }
void TMM::SetAbsteigend(bool b) { fAbsteigend = b; }
void TMM::SetInclNos(bool b) { fInclNos = b; }
void TMM::SetOhneAntwort(int n) { fOhneAntwort = n; }

void TMM::SetMin(double x) {
    if (x == fMin)
        return;
    fMin = x;
    // Values from 1.6e308 up are placeholders for an unknown minimum: the span becomes 1 and no
    // classes are formed.
    if (x < 1.6e308) {
        fSpannweite = fMax - x;
        KlassenBerechnen();
    } else {
        fSpannweite = 1;
    }
}

void TMM::SetMax(double x) {
    if (x == fMax)
        return;
    fMax = x;
    if (x <= -1.6e308) {
        fSpannweite = 1;
    } else {
        fSpannweite = x - fMin;
        KlassenBerechnen();
    }
}

void TMM::KlassenBerechnen() {
    if (!fvorgezaehlt)
        return;
    fKlassenGrenzen.clear();
    fKlassenTexte.clear();
    if (fKlassenZahl <= 0)
        return;
    double shift = 0;
    // Range 0 to 10 with 4 classes: width 2.5, bounds -0.00001, 2.49999, 4.99999, 7.49999 and
    // 10.00001, labels 0 to 10 without the shift. The shift keeps a value on a bound in the upper
    // class despite rounding. Range 1 to 5 with 5 classes meets 4 + 1 and gets unit classes.
    if (fKlassenZahl != fSpannweite + 1) {
        fAbstand = fSpannweite / fKlassenZahl;
        fEinerKlassen = false;
        shift = 0.00001;
    } else {
        fAbstand = 1;
        fEinerKlassen = true;
    }
    // Labels in the local number format (decimal comma in German), without group separators.
    QLocale zahlen;
    zahlen.setNumberOptions(zahlen.numberOptions() | QLocale::OmitGroupSeparator);
    for (int i = 0; i <= fKlassenZahl; ++i) {
        const double v = fMin + i * fAbstand;
        fKlassenGrenzen.append(TDouble{v - shift});
        fKlassenTexte.append(zahlen.toString(v, 'g', QLocale::FloatingPointShortest));
    }
    fKlassenGrenzen.last().Wert = fMax + 0.00001;
}

bool AnzeigeAktualisieren() {
    if (!Anzeige)
        return false;
    Anzeige->StatusText = QStringLiteral("Seite :%1  Frage: %2").arg(Anzeige->Seite).arg(Anzeige->Frage);
    if (Anzeige->Zeigen)
        Anzeige->Zeigen(Anzeige->StatusText);
    return true;
}

bool SetAnzeigeFrage(int frage) {
    if (!Anzeige)
        return false;
    if (Anzeige->Frage == frage)
        return true;
    Anzeige->Frage = frage;
    return AnzeigeAktualisieren();
}
