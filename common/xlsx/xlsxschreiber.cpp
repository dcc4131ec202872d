// Workbooks written row by row.
#include "common/xlsx/xlsxschreiber.h"

#include "common/base/streamcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>

// Writes a workbook of one sheet, row by row, into a temporary folder and copies it to its target
// at the end. Oeffnen creates the folder, workbook and formats held here; both forms of Zeile
// check the state, prepare the cell texts and hand them to libxlsxwriter; Schliessen finishes the
// file and copies it. The row counter gives the position in the sheet and also selects the header
// format. Errors gather in one text that keeps the first cause until the next Oeffnen.
struct TXlsxSchreiber::Daten {
    QTemporaryDir ordner;
    QByteArray datei;  // the workbook in the temporary folder
    QByteArray tmpdir; // libxlsxwriter's own temporary files
    lxw_workbook* buch = nullptr;
    lxw_worksheet* blatt = nullptr;
    lxw_format* kopf = nullptr;
    lxw_format* zelle = nullptr;

    // This body runs before the members are destroyed, so an unfinished workbook is closed while
    // its temporary folder still exists. Schliessen sets the pointer to null, which prevents a
    // second close.
    ~Daten() {
        if (buch)
            workbook_close(buch);
    }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Daten to
// delete it, and the header only declares that type.
TXlsxSchreiber::TXlsxSchreiber() = default;
TXlsxSchreiber::~TXlsxSchreiber() = default;

// Returns false so that callers can record an error and leave in one statement. Later errors do
// not replace the first.
bool TXlsxSchreiber::fehler(const QString& text) {
    if (fehler_.isEmpty())
        fehler_ = text;
    return false;
}

bool TXlsxSchreiber::Oeffnen(const QString& pfad) {
    // Replacing the old Daten also closes a workbook left unfinished by an earlier Oeffnen.
    d_ = std::make_unique<Daten>();
    pfad_ = pfad;
    zeile_ = 0;
    fehler_.clear();
    if (!d_->ordner.isValid())
        return fehler(QStringLiteral("Für die Tabelle kann kein temporärer Ordner angelegt werden."));
    d_->datei = QFile::encodeName(d_->ordner.filePath(QStringLiteral("tabelle.xlsx")));
    d_->tmpdir = QFile::encodeName(d_->ordner.path());
    lxw_workbook_options optionen{};
    // In this mode libxlsxwriter flushes a row once a later one begins, so rows must be written in
    // ascending order. zeile_ only counts upward and ensures that.
    optionen.constant_memory = LXW_TRUE;
    optionen.tmpdir = d_->tmpdir.data();
    optionen.use_zip64 = LXW_TRUE;
    d_->buch = workbook_new_opt(d_->datei.constData(), &optionen);
    if (!d_->buch)
        return fehler(QStringLiteral("Die Tabelle %1 kann nicht angelegt werden.").arg(pfad));
    d_->blatt = workbook_add_worksheet(d_->buch, "Tabelle1");
    d_->zelle = workbook_add_format(d_->buch);
    format_set_font_name(d_->zelle, "Arial");
    format_set_font_size(d_->zelle, 10);
    d_->kopf = workbook_add_format(d_->buch);
    format_set_font_name(d_->kopf, "Arial");
    format_set_font_size(d_->kopf, 10);
    format_set_bold(d_->kopf);
    if (!d_->blatt || !d_->zelle || !d_->kopf)
        return fehler(QStringLiteral("Die Tabelle %1 kann nicht angelegt werden.").arg(pfad));
    return true;
}

void TXlsxSchreiber::SpaltenBreite(int spalte, double zeichen) {
    if (!d_ || !d_->blatt || spalte < 0 || spalte >= MaxSpalten)
        return;
    // The cell format becomes the column's default, so empty cells, which Zeile skips, get the
    // same font.
    worksheet_set_column(d_->blatt, lxw_col_t(spalte), lxw_col_t(spalte), zeichen, d_->zelle);
}

namespace {

// Replaces every `muster` (of four or two bytes) in t[0, n) by one LF, in place; the new length.
qsizetype ersetzen(char* t, qsizetype n, const char* muster, qsizetype m) {
    // A text without the pattern's first byte is returned untouched, which spares most cells the
    // copying loop.
    const char* erstes = static_cast<const char*>(std::memchr(t, muster[0], size_t(n)));
    if (!erstes)
        return n;
    qsizetype w = erstes - t;
    qsizetype r = w;
    while (r < n) {
        // The length test keeps memcmp within the text. Since w never overtakes r, writing in
        // place is possible: "a<br>b" shrinks from 6 bytes to 3.
        if (t[r] == muster[0] && r + m <= n && std::memcmp(t + r, muster, size_t(m)) == 0) {
            t[w++] = '\n';
            r += m;
        } else {
            t[w++] = t[r++];
        }
    }
    return w;
}

} // namespace

qsizetype ZellBytesVorbereiten(char* text, qsizetype laenge) {
    // Deliberate: the <br> of the exports' free texts becomes a line break in the cell again.
    qsizetype n = ersetzen(text, laenge, "<br>", 4);
    n = ersetzen(text, n, "\r\n", 2);
    // No more UTF-16 units than bytes: only a long text can be too long.
    if (n <= TXlsxSchreiber::MaxZellText)
        return n;
    qsizetype einheiten = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Continuation bytes (10xxxxxx) belong to a character already counted and add no unit.
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        // A character beyond the BMP takes two units (a surrogate pair, never cut in half).
        einheiten += c >= 0xF0 ? 2 : 1;
        // i is the first byte of the character that no longer fits. After 32766 ASCII letters, a
        // four-byte character would bring the count to 32768, so the cut falls at 32766.
        if (einheiten > TXlsxSchreiber::MaxZellText)
            return i;
    }
    return n;
}

QString ZellTextFuerTabelle(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return QString::fromUtf8(utf8.constData(), ZellBytesVorbereiten(utf8.data(), utf8.size()));
}

bool TXlsxSchreiber::zeileBeginnen() {
    if (!d_ || !d_->blatt)
        return fehler(QStringLiteral("Die Tabelle ist nicht geöffnet."));
    if (zeile_ >= MaxZeilen)
        return fehler(QStringLiteral("Die Tabelle fasst höchstens %1 Zeilen; die übrigen wurden nicht "
                                     "übertragen.")
                          .arg(MaxZeilen));
    return true;
}

bool TXlsxSchreiber::zelle(int spalte, const char* utf8) {
    const lxw_error e = worksheet_write_string(d_->blatt, lxw_row_t(zeile_), lxw_col_t(spalte), utf8,
                                               zeile_ == 0 ? d_->kopf : d_->zelle);
    if (e == LXW_NO_ERROR)
        return true;
    return fehler(QStringLiteral("Die Zelle %1/%2 kann nicht geschrieben werden: %3")
                      .arg(zeile_ + 1)
                      .arg(spalte + 1)
                      .arg(QString::fromUtf8(lxw_strerror(e))));
}

bool TXlsxSchreiber::Zeile(const QStringList& zellen) {
    if (!zeileBeginnen())
        return false;
    const int n = std::min<int>(int(zellen.size()), MaxSpalten);
    for (int c = 0; c < n; ++c) {
        const QString& z = zellen.at(c);
        // An empty cell is not written, yet the cells after it keep their column because c goes on
        // counting.
        if (z.isEmpty())
            continue;
        QByteArray utf8 = z.toUtf8();
        utf8.truncate(ZellBytesVorbereiten(utf8.data(), utf8.size()));
        if (!zelle(c, utf8.constData()))
            return false;
    }
    ++zeile_;
    return true;
}

bool TXlsxSchreiber::Zeile(const TCsvFeld* zellen, int anzahl) {
    if (!zeileBeginnen())
        return false;
    const int n = std::min(anzahl, MaxSpalten);
    for (int c = 0; c < n; ++c) {
        const TCsvFeld& z = zellen[c];
        if (z.laenge == 0)
            continue;
        // The new length is at most laenge, so the zero lands no further than daten[laenge], the
        // byte that TCsvFeld leaves free for it.
        z.daten[ZellBytesVorbereiten(z.daten, z.laenge)] = 0;
        if (!zelle(c, z.daten))
            return false;
    }
    ++zeile_;
    return true;
}

bool TXlsxSchreiber::Schliessen() {
    if (!d_ || !d_->buch)
        return fehler(QStringLiteral("Die Tabelle ist nicht geöffnet."));
    const lxw_error e = workbook_close(d_->buch);
    // workbook_close has released the workbook even when it reports an error, so the pointer must
    // not be used again.
    d_->buch = nullptr;
    if (e != LXW_NO_ERROR) {
        d_.reset();
        return fehler(QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden: %2")
                          .arg(pfad_, QString::fromUtf8(lxw_strerror(e))));
    }
    QString err;
    // The copy must come before the reset, which deletes the temporary folder together with the
    // source file.
    const bool ok = StreamCopyFile(QFile::decodeName(d_->datei), pfad_, {}, &err);
    d_.reset();
    return ok || fehler(err);
}
