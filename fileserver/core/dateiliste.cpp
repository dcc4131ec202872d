// The file server's listing.
#include "fileserver/core/dateiliste.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>

namespace {

// Turns a root folder and a mask into listing rows. The constructor translates the mask into
// patterns and companion endings; bauen() then reads the root and starts the recursive walk in
// gehen(), which has dateienAufnehmen() write the rows. Companions are looked up in the folder
// contents already read, not on the disk again. Rows, refused names and visited folders collect in
// the object, so one object serves one listing.
struct TOrdnerInhalt {
    QList<QFileInfo> ordner;
    QList<QFileInfo> dateien;
    QSet<QString> dateiNamen;
};

class TListenBau {
public:
    TListenBau(const QString& wurzel, const QString& maske) {
        // Empty when the root does not exist, which bauen() answers with an empty list. Being free
        // of links, it can be compared with the resolved targets in drinnen().
        basis_ = QFileInfo(wurzel).canonicalFilePath();
        basisMitStrich_ = basis_.endsWith(QLatin1Char('/')) ? basis_ : basis_ + QLatin1Char('/');
        // Six endings in each case, padded with empty ones, so that a row comes to seven cells.
        // The comparison is exact: "*.QDF" falls through to the last case.
        if (maske == QLatin1String("*.qdf"))
            endungen_ = {QStringLiteral(".qdf"),
                         QStringLiteral(".qda"),
                         QStringLiteral(".stv"),
                         QStringLiteral(".stw"),
                         QString(),
                         QString()};
        else if (maske == QLatin1String("*.dbt"))
            endungen_ = {QStringLiteral(".dbt"), QStringLiteral("a.dbf"), QStringLiteral(".dbf"),
                         QStringLiteral(".stv"), QStringLiteral(".fre"),  QStringLiteral(".stw")};
        else
            endungen_ = {QStringLiteral(".dti"), QString(), QString(), QString(), QString(), QString()};
        // A refused mask leaves muster_ empty, and bauen() then stops before reading the disk.
        if (!maske.contains(QLatin1Char('\\')) && !maske.contains(QLatin1Char('/')) &&
            !maske.contains(QLatin1Char(':')))
            for (const QString& teil : maske.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                muster_.append(platzhalter(teil));
    }

    TDateiListe bauen() {
        if (basis_.isEmpty() || muster_.isEmpty())
            return liste_;
        besucht_.insert(basis_);
        TOrdnerInhalt wurzel = lesen(basis_);
        gehen(wurzel, QString());
        return liste_;
    }

private:
    // "*" any characters, "?" one character, everything else as it stands.
    static QRegularExpression platzhalter(const QString& muster) {
        QString re;
        for (QChar c : muster) {
            if (c == QLatin1Char('*'))
                re += QStringLiteral(".*");
            else if (c == QLatin1Char('?'))
                re += QLatin1Char('.');
            else
                re += QRegularExpression::escape(QString(c));
        }
        // Anchored, so "*.qdf", translated to ".*\.qdf", does not match "a.qdf.bak". Matching is
        // case-sensitive.
        return QRegularExpression(QRegularExpression::anchoredPattern(re),
                                  QRegularExpression::DotMatchesEverythingOption);
    }

    static bool nameTragbar(const QString& name) {
        return !name.contains(QLatin1Char(';')) && !name.contains(QLatin1Char(',')) &&
               !name.contains(QLatin1Char('\\'));
    }

    // A link is followed only when it leads to a place inside the root.
    bool drinnen(const QFileInfo& fi, QString* kanonisch = nullptr) const {
        // An entry that is no link lies inside because the folder it was read from was admitted
        // before.
        if (!fi.isSymLink()) {
            if (kanonisch)
                *kanonisch = fi.absoluteFilePath();
            return true;
        }
        const QString ziel = fi.canonicalFilePath();
        if (kanonisch)
            *kanonisch = ziel;
        // Compared with the slash at the end: for the root "/data", a target "/data2/x" fails. A
        // dangling link resolves to an empty path and fails too.
        return !ziel.isEmpty() && ziel.startsWith(basisMitStrich_);
    }

    TOrdnerInhalt lesen(const QString& pfad) {
        TOrdnerInhalt inhalt;
        const QFileInfoList eintraege =
            QDir(pfad).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& fi : eintraege) {
            // Also true for a link to a folder; gehen() checks where it leads.
            if (fi.isDir())
                inhalt.ordner.append(fi);
            else if (fi.isFile() && drinnen(fi)) {
                inhalt.dateien.append(fi);
                inhalt.dateiNamen.insert(fi.fileName());
            }
        }
        return inhalt;
    }

    bool passt(const QString& name) const {
        for (const QRegularExpression& m : muster_)
            if (m.match(name).hasMatch())
                return true;
        return false;
    }

    // Walks the subfolders of a folder, deepest first, then lists the files of each subfolder.
    void gehen(const TOrdnerInhalt& inhalt, const QString& relativ) {
        struct TUnter {
            QString relativ;
            TOrdnerInhalt inhalt;
        };
        // A whole level is read and marked as visited before the descent, so a link further down
        // cannot claim a sibling folder first.
        QList<TUnter> unter;
        for (const QFileInfo& fi : inhalt.ordner) {
            const QString rel =
                relativ.isEmpty() ? fi.fileName() : relativ + QLatin1Char('\\') + fi.fileName();
            // A refused folder is reported as one entry, and its contents are not walked from
            // here.
            if (!nameTragbar(fi.fileName())) {
                liste_.ausgelassen << rel;
                continue;
            }
            QString kanonisch;
            if (!drinnen(fi, &kanonisch) || besucht_.contains(kanonisch))
                continue;
            besucht_.insert(kanonisch);
            unter.append({rel, lesen(fi.absoluteFilePath())});
        }
        for (const TUnter& u : std::as_const(unter))
            gehen(u.inhalt, u.relativ);
        // A loop of its own keeps the order: with a\x and b\y the rows come as a\x, b\y, a, b; a
        // single loop would give a\x, a, b\y, b.
        for (const TUnter& u : std::as_const(unter))
            dateienAufnehmen(u.inhalt, u.relativ);
    }

    void dateienAufnehmen(const TOrdnerInhalt& inhalt, const QString& relativ) {
        for (const QFileInfo& fi : inhalt.dateien) {
            const QString name = fi.fileName();
            // Tested before the name check, so only files the mask asks for are reported as left
            // out.
            if (!passt(name))
                continue;
            if (!nameTragbar(name)) {
                liste_.ausgelassen << relativ + QLatin1Char('\\') + name;
                continue;
            }
            const qsizetype punkt = name.indexOf(QLatin1Char('.'));
            const QString stamm = punkt < 0 ? name : name.left(punkt);
            QStringList zellen{name};
            for (const QString& e : std::as_const(endungen_)) {
                const QString begleiter = stamm + e;
                // "k7.dbt" in "nord" beside "k7a.dbf" and "k7.stv", under "*.dbt", gives
                // "k7.dbt;nord\k7.dbt;nord\k7a.dbf;;nord\k7.stv;;". Without the test for an empty
                // ending, a file named just "k7" would fill the padding cells.
                zellen << (!e.isEmpty() && inhalt.dateiNamen.contains(begleiter)
                               ? relativ + QLatin1Char('\\') + begleiter
                               : QString());
            }
            liste_.zeilen << zellen.join(QLatin1Char(';'));
        }
    }

    QString basis_;
    QString basisMitStrich_;
    QStringList endungen_;
    QList<QRegularExpression> muster_;
    QSet<QString> besucht_;
    TDateiListe liste_;
};

} // namespace

TDateiListe DateiListeErstellen(const QString& wurzel, const QString& maske) {
    return TListenBau(wurzel, maske).bauen();
}

QString ListenAntwort(const TDateiListe& liste) {
    // Six separators make the seven empty cells.
    return liste.zeilen.isEmpty() ? QStringLiteral(";;;;;;") : liste.zeilen.join(QLatin1Char(','));
}
