// Workbooks written row by row.
#include "common/xlsx/xlsxschreiber.h"

#include "common/base/streamcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

struct TXlsxSchreiber::Daten {
    QTemporaryDir ordner;
    QByteArray datei;  // the workbook in the temporary folder
    QByteArray tmpdir; // libxlsxwriter's own temporary files
    lxw_workbook* buch = nullptr;
    lxw_worksheet* blatt = nullptr;
    lxw_format* kopf = nullptr;
    lxw_format* zelle = nullptr;

    ~Daten() {
        if (buch)
            workbook_close(buch);
    }
};

TXlsxSchreiber::TXlsxSchreiber() = default;
TXlsxSchreiber::~TXlsxSchreiber() = default;

bool TXlsxSchreiber::fehler(const QString& text) {
    if (fehler_.isEmpty())
        fehler_ = text;
    return false;
}

bool TXlsxSchreiber::Oeffnen(const QString& pfad) {
    d_ = std::make_unique<Daten>();
    pfad_ = pfad;
    zeile_ = 0;
    fehler_.clear();
    if (!d_->ordner.isValid())
        return fehler(QStringLiteral("Für die Tabelle kann kein temporärer Ordner angelegt werden."));
    d_->datei = QFile::encodeName(d_->ordner.filePath(QStringLiteral("tabelle.xlsx")));
    d_->tmpdir = QFile::encodeName(d_->ordner.path());
    lxw_workbook_options optionen{};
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
    worksheet_set_column(d_->blatt, lxw_col_t(spalte), lxw_col_t(spalte), zeichen, d_->zelle);
}

QString ZellTextFuerTabelle(const QString& text) {
    QString t = text;
    // Deliberate: the <br> of the exports' free texts becomes a line break in the cell again.
    t.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.size() > TXlsxSchreiber::MaxZellText) {
        t.truncate(TXlsxSchreiber::MaxZellText);
        // A surrogate pair is not cut in half.
        if (t.back().isHighSurrogate())
            t.chop(1);
    }
    return t;
}

bool TXlsxSchreiber::Zeile(const QStringList& zellen) {
    if (!d_ || !d_->blatt)
        return fehler(QStringLiteral("Die Tabelle ist nicht geöffnet."));
    if (zeile_ >= MaxZeilen)
        return fehler(QStringLiteral("Die Tabelle fasst höchstens %1 Zeilen; die übrigen wurden nicht "
                                     "übertragen.")
                          .arg(MaxZeilen));
    lxw_format* format = zeile_ == 0 ? d_->kopf : d_->zelle;
    const int n = std::min<int>(int(zellen.size()), MaxSpalten);
    for (int c = 0; c < n; ++c) {
        const QString& z = zellen.at(c);
        if (z.isEmpty())
            continue;
        const QByteArray utf8 = ZellTextFuerTabelle(z).toUtf8();
        const lxw_error e = worksheet_write_string(d_->blatt, lxw_row_t(zeile_), lxw_col_t(c), utf8.constData(), format);
        if (e != LXW_NO_ERROR)
            return fehler(QStringLiteral("Die Zelle %1/%2 kann nicht geschrieben werden: %3")
                              .arg(zeile_ + 1)
                              .arg(c + 1)
                              .arg(QString::fromUtf8(lxw_strerror(e))));
    }
    ++zeile_;
    return true;
}

bool TXlsxSchreiber::Schliessen() {
    if (!d_ || !d_->buch)
        return fehler(QStringLiteral("Die Tabelle ist nicht geöffnet."));
    const lxw_error e = workbook_close(d_->buch);
    d_->buch = nullptr;
    if (e != LXW_NO_ERROR) {
        d_.reset();
        return fehler(QStringLiteral("Die Tabelle %1 kann nicht geschrieben werden: %2")
                          .arg(pfad_, QString::fromUtf8(lxw_strerror(e))));
    }
    QString err;
    const bool ok = StreamCopyFile(QFile::decodeName(d_->datei), pfad_, {}, &err);
    d_.reset();
    return ok || fehler(err);
}
