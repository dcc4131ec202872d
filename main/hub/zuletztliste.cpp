// Recent-surveys list.
#include "main/hub/zuletztliste.h"
#include "platform/file/gruppenordner.h"

#include "common/base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Index of the ";" between display text and path: the first one whose rest gives back the
// display text in front of it; else the first ";".
qsizetype feldgrenze(const QString& line) {
    // A path may hold ";" itself, so each ";" is tried in turn. For C:/a;b/x.qdf the line is "x
    // ->C:/a;b/x.qdf;C:/a;b/x.qdf": the rest after the first ";" gives another label, the rest
    // after the second gives back the text in front of it.
    qsizetype pos = line.indexOf(QLatin1Char(';'));
    const qsizetype first = pos;
    while (pos >= 0) {
        const QString path = line.mid(pos + 1);
        // A prefix test, not equality, because a tag may stand between the label and the ";".
        if (line.left(pos).startsWith(TZuletztListe::Beschriftung(path)))
            return pos;
        pos = line.indexOf(QLatin1Char(';'), pos + 1);
    }
    return first;
}

} // namespace

TZuletztListe::TZuletztListe(QString fileName) : fileName_(std::move(fileName)) {}

// C:/Daten/2024/Kunden/Umfrage/x.qdf becomes "x   ->C:/Daten/../Umfrage/x.qdf". Stored lines are
// recognised by building this text again, so a change here also changes how existing files are
// read.
QString TZuletztListe::Beschriftung(const QString& path) {
    const QString base = QFileInfo(path).completeBaseName();
    QStringList items = path.split(QLatin1Char('/'));
    QString folder;
    if (items.size() < 3) {
        folder = path;
    } else {
        folder = items.at(0) + QLatin1Char('/') + items.at(1) + QLatin1Char('/');
        items = items.mid(2);
        if (items.size() > 2) {
            folder += QStringLiteral("../");
            items = items.mid(items.size() - 2);
        }
        folder += items.join(QLatin1Char('/'));
    }
    return base + QStringLiteral("   ->") + folder;
}

QString TZuletztListe::PfadVonZeile(const QString& line) {
    const qsizetype pos = feldgrenze(line);
    return pos < 0 ? QString() : line.mid(pos + 1);
}

QString TZuletztListe::TagVonZeile(const QString& line) {
    const qsizetype pos = feldgrenze(line);
    if (pos < 0)
        return {};
    const QString display = line.left(pos);
    const QString plain = Beschriftung(line.mid(pos + 1));
    // The tag is taken right behind the rebuilt label, so a "&" inside the path is not mistaken
    // for its start.
    if (display.startsWith(plain)) {
        const QString tag = display.mid(plain.size());
        return tag.startsWith(QLatin1Char('&')) ? tag.mid(1) : QString();
    }
    const qsizetype amp = display.indexOf(QLatin1Char('&'));
    return amp < 0 ? QString() : display.mid(amp + 1);
}

bool TZuletztListe::laden() {
    // Emptied before the file is opened, so a failed read leaves an empty list and not the
    // previous one.
    lines_.clear();
    QFile f(fileName_);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeText(f.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines_.append(line);
    }
    return true;
}

bool TZuletztListe::speichern() {
    OrdnerAnlegen(QFileInfo(fileName_).absolutePath());
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileAtomically(fileName_, bytes);
}

QList<TZuletztEintrag> TZuletztListe::Laden() {
    QList<TZuletztEintrag> entries;
    if (!laden())
        return entries;
    QStringList kept;
    for (const QString& line : std::as_const(lines_)) {
        const QString path = PfadVonZeile(line);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        TZuletztEintrag e;
        e.path = path;
        // Both numbers count the entries kept so far, so a skipped line leaves no gap: the first
        // survey found gets tag 0 and caption number 1.
        e.tag = int(entries.size());
        e.caption = QString::number(entries.size() + 1) + QLatin1Char(' ') + Beschriftung(path);
        entries.append(e);
        kept.append(line);
    }
    if (kept.size() < lines_.size()) {
        lines_ = kept;
        speichern();
    }
    return entries;
}

bool TZuletztListe::Eintragen(const QString& path, const QString& tag) {
    laden();
    const QString line = Beschriftung(path) + tag + QLatin1Char(';') + path;
    // Runs from the end, so removing a line does not shift the ones still to be checked.
    for (qsizetype i = lines_.size() - 1; i >= 0; --i)
        if (PfadVonZeile(lines_.at(i)) == path)
            lines_.removeAt(i);
    lines_.prepend(line);
    while (lines_.size() > MaxEintraege)
        lines_.removeLast();
    return speichern();
}

// Searches the lines in memory and does not read the file.
QString TZuletztListe::TagVon(const QString& path) const {
    QString tag;
    for (const QString& line : lines_)
        if (PfadVonZeile(line) == path)
            tag = TagVonZeile(line);
    return tag;
}
