// The collection point's reply page.
#include "webform/core/rueckmeldung.h"
#include "platform/file/gruppenordner.h"

#include "common/base/htmlurl.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "webform/core/skripttext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Webform {

namespace {

// Removes any mix of CR and LF at the end, however many there are; a text made only of line ends
// becomes empty.
QString ohneZeilenendeAmSchluss(QString t) {
    while (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t;
}

// The img tags' src attributes: the value and where it starts.
const QRegularExpression& srcMuster() {
    // Group 3 is the value between the quotes, and \2 demands the same quote at its end as at its
    // start. Values without quotes are not found. The expression is static, so it is compiled
    // once.
    static const QRegularExpression re(QStringLiteral("(<img\\b[^>]*?\\bsrc\\s*=\\s*)([\"'])([^\"']*)\\2"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

// The folder lies beside the questionnaire file. Only the path is built here, with a trailing "/";
// nothing is created.
QString RueckmeldeOrdner(const QString& qdfPfad) {
    return QFileInfo(qdfPfad).absolutePath() + QStringLiteral("/reply/");
}

// "\r\n" has to be replaced before the single characters, otherwise one line end would give two
// breaks. "a\r\nb\n" becomes "a<br>b", since the final line end is cut off first.
QString RueckmeldeTextZeile(const QString& memo) {
    QString t = ohneZeilenendeAmSchluss(memo);
    t.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    t.replace(u'\n', QLatin1String("<br>"));
    t.replace(u'\r', QLatin1String("<br>"));
    return t;
}

// The way back from RueckmeldeTextZeile(): every break becomes "\r\n" whatever it was before,
// "<BR>" counts too, and breaks at the end are lost.
QString RueckmeldeTextMemo(const QString& zeile) {
    QString t = zeile;
    t.replace(QLatin1String("<br>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return ohneZeilenendeAmSchluss(t);
}

QString RueckmeldeTextHochladen(const QString& zeile) {
    const QString t = ohneZeilenendeAmSchluss(zeile);
    // With the two added characters the size is below 3 only for an empty text, so "-" stands for
    // empty; a single blank is converted normally.
    if ((t + QStringLiteral("\r\n")).size() < 3)
        return QStringLiteral("-");
    // The collection point shows the text as HTML: its marks as tags, everything else as typed.
    ResetTextToHtmlToggles();
    // The toggles live outside this function, so they are reset on both sides: a mark left open
    // elsewhere must not affect this text, nor one left open here the next.
    const QString html = FormularText(t);
    ResetTextToHtmlToggles();
    return html;
}

QString BildpfadeMarkieren(const QString& html) {
    QString out;
    qsizetype pos = 0;
    auto it = srcMuster().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!RelativerBildpfad(m.captured(3)))
            continue;
        // The value itself is not copied yet: `pos` stays at its start, so it goes out with the
        // next piece. In <img src="a.png"> the value starts at 10, giving <img
        // src="[--formfolder--]a.png">. A skipped image leaves `pos` alone and is carried along
        // unchanged.
        const qsizetype wert = m.capturedStart(3);
        out += html.mid(pos, wert - pos) + QStringLiteral("[--formfolder--]");
        pos = wert;
    }
    return out + html.mid(pos);
}

bool RueckmeldeSeiteKopieren(const QString& quelle, const QString& ziel, QStringList* bilder, QString* fehler) {
    QFile q(quelle);
    if (!q.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Seite %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(quelle));
        return false;
    }
    const QByteArray seite = q.readAll();
    const QString nachOrdner = QFileInfo(ziel).absolutePath();
    OrdnerAnlegen(nachOrdner);
    const QStringList quellen = VorlagenBilderKopieren(quelle, nachOrdner);
    if (bilder)
        *bilder = quellen;
    // A page that is already in place is not written again, though its images were still handled
    // above. A target that does not exist yet has an empty canonical path, so it never counts as
    // the same file.
    if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(ziel).canonicalFilePath())
        return true;
    return WriteFileAtomically(ziel, seite, fehler);
}

bool RueckmeldungHochladen(TDSPConnect& dsp, const TDspInfo& info, const TRueckmeldeUpload& u,
                           QStringList* fehlendeBilder) {
    dsp.SetDSPInfo4(info);
    // Must come before PHPUrl() is read below, because the script address is built from it.
    dsp.SetPHPUrl(dsp.getConnectUrl(info.ServerAdresse));
    const QString script = dsp.PHPUrl() + QStringLiteral("ovupload-reply.php");
    const TDspFields felder = {{QStringLiteral("TBefragung"), info.DspFbgName},
                               {QStringLiteral("TPasswortb"), u.Pw},
                               {QStringLiteral("TPassworts"), u.ServerPw},
                               {QStringLiteral("THtmlname"), QDir::toNativeSeparators(u.Datei)},
                               {QStringLiteral("TSource"), QStringLiteral("u")}};
    if (!u.Html)
        return dsp.uploadOneFile(u.Datei, script, felder, QStringLiteral("Text hochladen"));
    QFile f(u.Datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString html = DecodeText(f.readAll());
    const QString ordner = QFileInfo(u.Datei).absolutePath() + u'/';
    for (const QString& b : BildQuellen(html)) {
        // Images with other paths and files not found on disk are passed over without an entry in
        // `fehlendeBilder`; that list holds only failed uploads, which do not stop the page.
        if (!RelativerBildpfad(b) || !QFileInfo(ordner + b).isFile())
            continue;
        const QFileInfo bi(ordner + b);
        // The upload has to stand first in the condition, so that it also runs when no list was
        // passed.
        if (!dsp.Bildhochladen(bi.absolutePath() + u'/', bi.fileName(), info.DspFbgName, u.Pw, u.ServerPw,
                               QStringLiteral("web")) &&
            fehlendeBilder)
            *fehlendeBilder << b;
    }
    // The markers go into a separate file, leaving the local page with its own paths. THtmlname
    // still carries the name of the original page.
    const QString temp = ordner + QStringLiteral("temp.htm");
    if (!WriteFileAtomically(temp, BildpfadeMarkieren(html).toUtf8()))
        return false;
    return dsp.uploadOneFile(temp, script, felder, QStringLiteral("HTML-Seite hochladen"));
}

} // namespace Webform
