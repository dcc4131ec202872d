// Rows of web submissions with packed cells.
#include "webfetch/core/webtabelle.h"

// Stores the cells of a row end to end in one text with a list of end positions, and answers
// questions about types, term lists and answered cells. A cell starts where the one before it
// ends: "a", "" and "xy" give the ends 1, 1, 3, so question 3 is the two characters from position
// 1. The returned view points into the row's text and is void once the cells are set again.
QStringView TWebZeile::zelle(int frage) const {
    if (frage < 1 || frage > zellenZahl())
        return {};
    const quint32 start = frage == 1 ? 0 : ende_[static_cast<size_t>(frage - 2)];
    return QStringView(text_).mid(start, ende_[static_cast<size_t>(frage - 1)] - start);
}

// anzahl must not exceed zellen.size(). The lengths are summed first so that the packed text is
// allocated once.
void TWebZeile::setzeZellen(const std::vector<QString>& zellen, int anzahl) {
    qsizetype laenge = 0;
    for (int i = 0; i < anzahl; ++i)
        laenge += zellen[static_cast<size_t>(i)].size();
    text_.clear();
    text_.reserve(laenge);
    ende_.resize(static_cast<size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        text_ += zellen[static_cast<size_t>(i)];
        ende_[static_cast<size_t>(i)] = static_cast<quint32>(text_.size());
    }
}

void TWebZeile::setzeZelle(int frage, const QString& text) {
    if (frage < 1)
        return;
    // The cells are copied out before repacking, because setzeZellen clears the text they lie in.
    // A question beyond the last cell widens the row, with empty cells in between.
    std::vector<QString> zellen(static_cast<size_t>(qMax(frage, zellenZahl())));
    for (int i = 1; i <= static_cast<int>(zellen.size()); ++i)
        zellen[static_cast<size_t>(i - 1)] = i == frage ? text : zelleText(i);
    setzeZellen(zellen, static_cast<int>(zellen.size()));
}

QChar TWebTabelle::typ(int frage) const {
    return frage >= 1 && frage <= frageAnzahl() ? typListe.at(frage - 1) : QLatin1Char(' ');
}

int TWebTabelle::itemZahl(int frage) const {
    return frage >= 1 && frage <= static_cast<int>(items.size()) ? items[static_cast<size_t>(frage - 1)] : 0;
}

QString TWebTabelle::spaltenKopf(int frage) const {
    return QString::number(frage) + QStringLiteral("   ") + typ(frage);
}

TBegriffsliste TBegriffsliste::Aus(const QStringList& dropDownText) {
    TBegriffsliste l;
    if (dropDownText.isEmpty())
        return l;
    l.aufforderung_ << QStringLiteral("-1") << QStringLiteral("--");
    const QString& kopf = dropDownText.first();
    const qsizetype kopfSemi = kopf.indexOf(u';');
    if (kopfSemi >= 0)
        l.aufforderung_ << kopf.left(kopfSemi);
    for (qsizetype i = 1; i < dropDownText.size(); ++i) {
        const QString& z = dropDownText.at(i);
        const qsizetype semi = z.indexOf(u';');
        if (semi >= 0) // a line without ";" has no value to send
            l.werte_.insert(z.left(semi));
    }
    return l;
}

bool TBegriffsliste::istAufforderung(QStringView wert) const {
    const QString w = wert.toString();
    // Entries take precedence: where a list has the entry "-1;keine", the value "-1" is an answer.
    return !werte_.contains(w) && aufforderung_.contains(w);
}

const TBegriffsliste* TWebTabelle::begriffsliste(int frage) const {
    if (frage < 1 || frage > static_cast<int>(begriffe.size()))
        return nullptr;
    const TBegriffsliste& l = begriffe[static_cast<size_t>(frage - 1)];
    return l.leer() ? nullptr : &l;
}

int AntwortenZaehlen(const TWebTabelle& tabelle, const TWebZeile& zeile) {
    int n = 0;
    const int fragen = qMin(tabelle.frageAnzahl(), zeile.zellenZahl());
    for (int f = 1; f <= fragen; ++f) {
        const QStringView z = zeile.zelle(f);
        if (z.isEmpty() || z == u" ")
            continue;
        // Only type 's' treats 1000 as no answer; elsewhere it counts.
        if (tabelle.typ(f) == u's' && z == u"1000")
            continue;
        // Deliberate: a term list's prompt is no answer, so it is no answered question either.
        if (const TBegriffsliste* l = tabelle.begriffsliste(f); l && l->istAufforderung(z))
            continue;
        ++n;
    }
    return n;
}
