// The question-block grid and its caller's side.
#include "common/layoutdialogs/koppelraster.h"

#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

namespace {

const QString HinweisErste = QStringLiteral("Erste Frage des Blocks auswählen!");
const QString HinweisNaechste = QStringLiteral("Nächste Frage zum Block hinzufügen!");

// Splitting an empty string yields one empty item, so even an empty list makes the grid one row
// long.
QStringList items(const QString& liste) {
    return liste.split(QLatin1Char('|'));
}

} // namespace

// Writes one column from the top and adds rows as needed. Rows beyond the end of a shorter list
// keep their old cell.
void TKoppelRaster::spalteFuellen(int spalte, const QString& liste) {
    const QStringList it = items(liste);
    while (zeilen_.size() < it.size())
        zeilen_.append(Zeile{});
    for (int i = 0; i < it.size(); ++i)
        zeilen_[i].zellen[spalte] = it.at(i);
}

void TKoppelRaster::SetFragStr(const QString& liste) {
    fragStr_ = liste;
    spalteFuellen(Frage, liste);
    // Row numbers are given here and nowhere else, so rows that a longer list adds later have an
    // empty number cell until this runs again.
    for (int i = 0; i < zeilen_.size(); ++i)
        zeilen_[i].zellen[Nr] = QString::number(i + 1);
}

void TKoppelRaster::SetTypStr(const QString& liste) {
    typStr_ = liste;
    spalteFuellen(Typ, liste);
    baenderSetzen();
}

// Alternates "1" and "2" whenever the type code changes from one row to the next: s5, s5, w3, s5
// gives 1, 1, 2, 1. The whole code is compared, so s5 and s7 are different bands.
void TKoppelRaster::baenderSetzen() {
    for (int i = 0; i < zeilen_.size(); ++i) {
        QString& band = zeilen_[i].zellen[Band];
        if (i == 0)
            band = QStringLiteral("1");
        else if (zeilen_[i].zellen[Typ] == zeilen_[i - 1].zellen[Typ])
            band = zeilen_[i - 1].zellen[Band];
        else
            band = zeilen_[i - 1].zellen[Band] == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    }
}

void TKoppelRaster::SetKoppelStr(const QString& liste) {
    // The list is kept as it came, because the "-" written below hides a stored block number that
    // KoppelStr has to hand back.
    entryKoppelStr_ = liste;
    spalteFuellen(Block, liste);
    // Reads the type cells and the allowed letters, so SetKoppelTypen and SetTypStr have to run
    // before; without types every row would end up locked.
    for (Zeile& z : zeilen_) {
        QString& b = z.zellen[Block];
        if (b == QLatin1String("0"))
            b.clear();
        // An empty type code counts as not blockable.
        const QString typ = z.zellen[Typ];
        if (typ.isEmpty() || !koppelTypen_.contains(typ.at(0)))
            b = QStringLiteral("-");
    }
}

QString TKoppelRaster::KoppelStr() const {
    const QStringList eingang = items(entryKoppelStr_);
    QStringList out;
    for (int i = 0; i < zeilen_.size(); ++i) {
        const QString b = zeilen_.at(i).zellen[Block];
        if (b == QLatin1String("-") || b == QLatin1String("/")) {
            // A locked row returns its entry item: a stored "3" shown as "-" goes out as "3"
            // again. An empty item becomes " ".
            const QString e = eingang.value(i);
            out << (e.isEmpty() ? QStringLiteral(" ") : e);
        } else {
            // A free row without a block goes out as "0", the value SetKoppelStr turns back into
            // an empty cell.
            out << (b.trimmed().isEmpty() ? QStringLiteral("0") : b);
        }
    }
    return out.join(QLatin1Char('|'));
}

void TKoppelRaster::SetSpbrstr(const QString& liste) {
    spalteFuellen(Breite, liste);
}

QString TKoppelRaster::spbrstr() const {
    QStringList out;
    for (const Zeile& z : zeilen_)
        out << (z.zellen[Breite].trimmed().isEmpty() ? QStringLiteral("0") : z.zellen[Breite].trimmed());
    return out.join(QLatin1Char('|'));
}

// A row or column outside the grid reads as empty. The block code relies on this when it looks at
// the row above the first or below the last.
QString TKoppelRaster::Zelle(int row, int spalte) const {
    if (row < 1 || row > zeilen_.size() || spalte < 0 || spalte > Band)
        return {};
    return zeilen_.at(row - 1).zellen[spalte];
}

bool TKoppelRaster::Gesperrt(int row) const {
    const QString b = Zelle(row, Block);
    return b == QLatin1String("-") || b == QLatin1String("/");
}

// A block is numbered after the row of its first question: with "3" in rows 3 to 5, only row 3 is
// a start.
bool TKoppelRaster::BlockAnfang(int row) const {
    return BlockNummer(Zelle(row, Block)) == row;
}

void TKoppelRaster::SetNeuerBlock(bool gedrueckt) {
    neuerBlock_ = gedrueckt;
    hinweis_ = gedrueckt ? HinweisErste : QString();
}

int TKoppelRaster::BlockNummer(const QString& zelle) {
    if (zelle.isEmpty() || zelle == QLatin1String(" ") || zelle == QLatin1String(">"))
        return 0;
    if (!zelle.at(0).isDigit())
        return -1;
    int n = 0;
    for (QChar c : zelle) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        // Stops the sum long before an int could overflow: "1234567" gives 123456. Text after the
        // leading digits is ignored, so "12a" gives 12.
        if (n > 99999)
            break;
    }
    return n;
}

// Searches upwards through rows of the same type code. Returns the number of the nearest block and
// its row in `gefunden`, 0 when the top is reached without one, or -1 when another type or a
// locked row comes first. `gefunden` is written only on a find, so the caller presets it with 0.
int TKoppelRaster::blockDarueber(int row, int* gefunden) const {
    const QString typ = Zelle(row, Typ);
    for (int r = row - 1; r >= 1; --r) {
        if (Zelle(r, Typ) != typ)
            return -1;
        const int b = BlockNummer(Zelle(r, Block));
        // A cell that is no number ("-", "/", a stored negative number) ends the search.
        if (b < 0)
            return -1;
        if (b > 0) {
            *gefunden = r;
            return b;
        }
    }
    return 0;
}

// Clears the run of equal block cells from this row down; rows above keep their block. With "2" in
// rows 2 to 5, row 3 clears 3 to 5. The end is found before clearing, since the comparison needs
// the old values.
void TKoppelRaster::abHierLoeschen(int row) {
    int ende = row;
    while (ende < zeilen_.size() && Zelle(ende + 1, Block) == Zelle(ende, Block))
        ++ende;
    for (int r = ende; r >= row; --r)
        zeilen_[r - 1].zellen[Block] = QStringLiteral(" ");
}

void TKoppelRaster::anBlockHaengen(int row) {
    // The block number is also the row of its first question, so that row supplies the type the
    // new member must match.
    if (Zelle(row, Typ) != Zelle(neuKoppelNr_, Typ))
        return;
    // The first row of a new block gets a starting width. Otherwise the row joins only when the
    // one directly above is in the block; BlockKlick fills a gap itself.
    if (neuerBlock_)
        zeilen_[row - 1].zellen[Breite] = QStringLiteral("80");
    else if (BlockNummer(Zelle(row - 1, Block)) != neuKoppelNr_)
        return;
    zeilen_[row - 1].zellen[Block] = QString::number(neuKoppelNr_);
}

void TKoppelRaster::BlockKlick(int row, bool rechts) {
    if (rechts)
        SetNeuerBlock(true);
    // Returns before the button is released, so after a click on a locked row "Neuer Frageblock"
    // stays pressed for the next one.
    if (row < 1 || row > zeilen_.size() || Gesperrt(row))
        return;
    int gefunden = 0;
    if (neuerBlock_) {
        neuKoppelNr_ = row;
        hinweis_ = HinweisNaechste;
    } else {
        // The row above decides first: its number is taken over, a locked cell gives -1, and just
        // an unblocked one (0) starts the search further up.
        neuKoppelNr_ = row > 1 ? BlockNummer(Zelle(row - 1, Block)) : 0;
        if (neuKoppelNr_ == 0)
            neuKoppelNr_ = blockDarueber(row, &gefunden);
    }
    if (neuKoppelNr_ < 0) {
        abHierLoeschen(row);
    } else {
        // A row already in a block is cut off with the rows below it; a free one joins the block
        // found.
        const int v = BlockNummer(Zelle(row, Block));
        if (v > 0)
            abHierLoeschen(row);
        else if (v == 0 && neuKoppelNr_ > 0)
            anBlockHaengen(row);
        // Closes the gap to a block further up: with "1" in rows 1 and 2 and rows 3 and 4 free,
        // all of one type, a click on row 4 finds row 2 and writes "1" into rows 2 to 4.
        if (gefunden > 0)
            for (int r = gefunden; r <= row; ++r)
                zeilen_[r - 1].zellen[Block] = QString::number(neuKoppelNr_);
    }
    // The button is released; the hint stays until the button is used again.
    neuerBlock_ = false;
}

bool TKoppelRaster::BreiteGueltig(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Four digits at most keep toInt below from overflowing; "0080" passes and counts as 80.
    if (t.size() > 4)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return t.toInt() <= 2000;
}

bool TKoppelRaster::BreiteSetzen(int row, const QString& text) {
    if (row < 1 || row > zeilen_.size() || !BreiteGueltig(text))
        return false;
    zeilen_[row - 1].zellen[Breite] = text.trimmed();
    return true;
}

TKoppelListen FragenBlockenListen(TTableForm& tf, const TBlockVariante& variante) {
    TKoppelListen l;
    if (!tf.FragenDB().isOpen())
        return l;
    tf.FragenEinlesen(false);
    QStringList fragen, typen, bloecke, breiten;
    const TFragenliste& liste = tf.Fragenliste();
    // The questions are counted from 1; the second condition keeps the index inside the list if
    // the two counts differ.
    for (int i = 1; i <= tf.FrageAnzahl() && i < liste.count(); ++i) {
        const TFrage* f = liste[i];
        // A "|" would split the list; the grid only shows the text.
        QString text = f->FrageText;
        text.replace(QLatin1Char('|'), QLatin1Char('/'));
        fragen << text;
        // A copy, so that the change to "x" reaches the type code and not the question. Neither
        // predefined variant allows "x", which makes the grid lock such a row.
        QChar typ = f->Typ;
        if (variante.langeWahlAusnehmen && (typ == QLatin1Char('s') || typ == QLatin1Char('a')) && f->items > 7 &&
            !f->itemlangtexte.value(1).trimmed().isEmpty())
            typ = QLatin1Char('x');
        typen << QString(typ) + QString::number(f->items);
        bloecke << QString::number(f->GruppenNr);
        // The width column shows min for type "m" and the rounded MinMass otherwise, because
        // BreiteGueltig accepts no decimals.
        breiten << QString::number(f->Typ == QLatin1Char('m') ? f->min : qRound(f->MinMass));
    }
    l.fragen = fragen.join(QLatin1Char('|'));
    l.typen = typen.join(QLatin1Char('|'));
    l.bloecke = bloecke.join(QLatin1Char('|'));
    l.breiten = breiten.join(QLatin1Char('|'));
    return l;
}

bool FragenBlockenSpeichern(TTableForm& tf, const QString& bloecke, const QString& breiten, const QString& koppelTypen,
                            QString* fehler, const QString& minSkalaTypen) {
    SqlDatabase& db = tf.FragenDB();
    // Stores the message if the caller wants one and returns false, so each failure below is a
    // single return.
    auto fehlschlag = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (!db.isOpen())
        return fehlschlag(QStringLiteral("Keine Befragung geöffnet!"));
    const QStringList b = items(bloecke);
    const QStringList w = items(breiten);
    // An edit still open on the table is dropped before SQL changes the rows directly; its
    // unposted values are lost.
    if (tf.TableF.state() == SqlTable::State::Edit)
        tf.TableF.cancel();
    // Begun before the first UPDATE and committed after the last question, so a bad item halfway
    // down the list returns without a commit.
    SqlTransaction tr(db);
    SqlQuery typen(db, QStringLiteral("SELECT Nr, Typ FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr"));
    typen.exec({int(b.size())});
    while (typen.next()) {
        const int nr = int(typen.intValue(0));
        const QString typ = typen.stringValue(1);
        const QString block = b.value(nr - 1).trimmed();
        bool zahl = true;
        // An empty item, or the " " from KoppelStr after trimming, means no block and is stored as
        // 0; `zahl` stays true for it.
        const int gruppe = block.isEmpty() ? 0 : block.toInt(&zahl);
        if (!zahl)
            return fehlschlag(QStringLiteral("Ungültige Blocknummer \"%1\" bei Frage %2").arg(block).arg(nr));
        if (!db.exec(QStringLiteral("UPDATE questions SET Gruppe = ? WHERE Nr = ?"), {gruppe, nr}))
            return fehlschlag(db.lastError());
        // Widths of other types are neither checked nor stored, so an odd text there does not stop
        // the save.
        if (!typ.isEmpty() && koppelTypen.contains(typ.at(0))) {
            const QString breite = w.value(nr - 1).trimmed();
            if (!TKoppelRaster::BreiteGueltig(breite))
                return fehlschlag(QStringLiteral("Ungültige Breite \"%1\" bei Frage %2: erlaubt sind ganze Zahlen "
                                                 "von 0 bis 2000.")
                                      .arg(breite)
                                      .arg(nr));
            const QString sql = minSkalaTypen.contains(typ.at(0))
                                    ? QStringLiteral("UPDATE questions SET Minskala = ? WHERE Nr = ?")
                                    : QStringLiteral("UPDATE questions SET MinWert = ? WHERE Nr = ?");
            if (!db.exec(sql, {breite.toInt(), nr}))
                return fehlschlag(db.lastError());
        }
    }
    if (!tr.commit())
        return fehlschlag(db.lastError());
    return true;
}
