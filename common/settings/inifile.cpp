// An ini file held in memory; see inifile.h.
#include "common/settings/inifile.h"
#include "platform/file/gruppenordner.h"

#include "common/base/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) { reload(); }

TIniFile::Line TIniFile::parseLine(const QString& raw) {
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return line;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return line;
    const QString key = t.left(eq).trimmed();
    if (key.isEmpty())
        return line;
    line.kind = Line::Key;
    line.name = key;
    line.value = t.mid(eq + 1).trimmed();
    return line;
}

bool TIniFile::reload(QString* error) {
    lines_.clear();
    modified_ = false;
    bom_ = false;
    crlf_ = false;
    QFile f(fileName_);
    exists_ = f.exists();
    if (!exists_)
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    const QString text = DecodeText(bytes);
    crlf_ = text.contains(QLatin1String("\r\n"));
    bom_ = bytes.startsWith("\xEF\xBB\xBF");
    const QStringList raw = SplitLines(text);
    lines_.reserve(raw.size());
    for (const QString& r : std::as_const(raw))
        lines_.push_back(parseLine(r));
    return true;
}

void TIniFile::setText(const QString& text) {
    lines_.clear();
    modified_ = false;
    bom_ = false;
    crlf_ = text.contains(QLatin1String("\r\n"));
    const QStringList raw = SplitLines(text);
    lines_.reserve(raw.size());
    for (const QString& r : raw)
        lines_.push_back(parseLine(r));
}

int TIniFile::findSection(const QString& section) const {
    for (int i = 0; i < int(lines_.size()); ++i)
        if (lines_[i].kind == Line::Section && sameName(lines_[i].name, section))
            return i;
    return section.isEmpty() ? -1 : -2;
}

int TIniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < int(lines_.size()) && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

int TIniFile::findKey(const QString& section, const QString& key) const {
    const int header = findSection(section);
    if (header == -2)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key && sameName(lines_[i].name, key))
            return i;
    return -1;
}

QString TIniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const int i = findKey(section, key);
    return i < 0 ? def : lines_[i].value;
}

int TIniFile::readInteger(const QString& section, const QString& key, int def) const {
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    bool ok = false;
    const int v = lines_[i].value.toInt(&ok, 10);
    return ok ? v : def;
}

bool TIniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::readFloat(const QString& section, const QString& key, double def) const {
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    QString v = lines_[i].value;
    v.replace(u',', u'.');
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : def;
}

bool TIniFile::sectionExists(const QString& section) const { return findSection(section) >= 0; }

bool TIniFile::valueExists(const QString& section, const QString& key) const {
    return findKey(section, key) >= 0;
}

QStringList TIniFile::sections() const {
    QStringList out;
    for (const Line& l : lines_)
        if (l.kind == Line::Section && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    return out;
}

QStringList TIniFile::keys(const QString& section) const {
    QStringList out;
    const int header = findSection(section);
    if (header == -2)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key)
            out << lines_[i].name;
    return out;
}

void TIniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Line breaks would end the line early: a value is one line.
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    v = v.trimmed();
    modified_ = true;
    const int i = findKey(section, key);
    if (i >= 0) {
        Line& l = lines_[i];
        if (l.value != v) {
            l.value = v;
            l.raw = l.name + u'=' + v;
        }
        return;
    }
    Line line;
    line.kind = Line::Key;
    line.name = key;
    line.value = v;
    line.raw = key + u'=' + v;
    int header = findSection(section);
    if (header == -2) {
        Line h;
        h.kind = Line::Section;
        h.name = section;
        h.raw = u'[' + section + u']';
        lines_.push_back(h);
        lines_.push_back(line);
        return;
    }
    // After the last key line of the section, so blank lines and comments that close it stay last.
    int at = header + 1;
    const int end = sectionEnd(header);
    for (int k = header + 1; k < end; ++k)
        if (lines_[k].kind == Line::Key)
            at = k + 1;
    lines_.insert(lines_.begin() + at, line);
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::writeFloat(const QString& section, const QString& key, double value) {
    writeString(section, key, QString::number(value, 'g', 15));
}

void TIniFile::deleteKey(const QString& section, const QString& key) {
    const int i = findKey(section, key);
    if (i < 0)
        return;
    lines_.erase(lines_.begin() + i);
    modified_ = true;
}

void TIniFile::eraseSection(const QString& section) {
    if (section.isEmpty()) {
        const int end = sectionEnd(-1);
        for (int i = end - 1; i >= 0; --i)
            if (lines_[i].kind == Line::Key) {
                lines_.erase(lines_.begin() + i);
                modified_ = true;
            }
        return;
    }
    int header;
    while ((header = findSection(section)) >= 0) {
        lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
        modified_ = true;
    }
}

QString TIniFile::text() const {
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += eol;
    }
    return out;
}

bool TIniFile::updateFile(QString* error) {
    const QFileInfo info(fileName_);
    if (!OrdnerAnlegen(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(info.absolutePath());
        return false;
    }
    QByteArray bytes;
    if (bom_)
        bytes = "\xEF\xBB\xBF";
    bytes += text().toUtf8();
    if (!(ownerOnly_ ? WriteOwnFileAtomically(fileName_, bytes, error)
                     : WriteFileAtomically(fileName_, bytes, error)))
        return false;
    exists_ = true;
    modified_ = false;
    return true;
}
