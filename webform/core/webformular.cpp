// The form generation: build the page, put the script and the step indicator style in, and write
// the form files of the mode (server template or static form), the form to fill in, the preview and
// the browser-start marker.
#include "webform/core/webformular.h"

#include "common/base/pathutils.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/launch/handoverfile.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "webform/core/formulardateien.h"

#include <QDir>
#include <QFileInfo>

namespace Webform {

TWebFormular::TWebFormular(TTableForm& tf, const QString& programmOrdner)
    : TempOrdner(GetTempFolder()), fTf(tf), fProgrammOrdner(AddBackslash(programmOrdner)), fVorlagen(fProgrammOrdner) {
    StandardStil = fProgrammOrdner + QStringLiteral("orvanto4.stw");
}

TWebFormular::~TWebFormular() = default;

bool TWebFormular::IstServerFormular() const {
    return IsServerFormNeeded(Optionen.Dsp);
}

TErzeugung TWebFormular::HtmlSeiteErzeugen() {
    TErzeugung e;
    TProgressScope fortschritt(QStringLiteral("HTML-Formular erzeugen"), 100);
    const QString ordner = AddBackslash(fTf.GetFragebogenOrdner());
    const QString name = FileNameWithoutExt(fTf.GetFragebogenDateiName());
    if (name.isEmpty()) {
        e.fehler = QStringLiteral("Es ist keine Befragung geöffnet.");
        return e;
    }
    e.serverFormular = IstServerFormular();
    const auto schreiben = [&](const QString& datei, const QString& text) {
        const QString pfad = ordner + datei;
        if (!FormularDateiSchreiben(pfad, text, &e.fehler))
            return false;
        e.dateien << pfad;
        if (datei == QLatin1String("tofill.htm") || datei == QLatin1String("temp.htm"))
            fArbeitsdateien.Geschrieben(pfad);
        return true;
    };
    // The page with its script and step indicator style, markers still in.
    const auto seite = [&](const QString& seitenName, QString& text) {
        if (!FormularVorbereiten(seitenName, &e.fehler))
            return false;
        e.hinweis = fHinweis;
        text = fSeite->htmltext.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        text = SkriptEinfuegen(text, fSkript->Text(), fSeite->SliderWerte());
        if (Optionen.AbschnitteBilden)
            text = SchrittanzeigeStilEinfuegen(text, ScripteOrdner(), &e.hinweis);
        fortschritt.step(60);
        return true;
    };

    QString mitMarken, statisch;
    if (e.serverFormular) {
        if (!seite(name + QStringLiteral(".htf"), mitMarken) || !schreiben(name + QStringLiteral(".htf"), mitMarken))
            return e;
        statisch = MarkenEntfernen(mitMarken);
        if (!schreiben(QStringLiteral("tofill.htm"), Ausfuellformular(mitMarken)) ||
            !schreiben(name + QStringLiteral(".htm"), statisch))
            return e;
    } else {
        if (!seite(name + QStringLiteral(".htm"), mitMarken))
            return e;
        statisch = MarkenEntfernen(mitMarken);
        if (!schreiben(name + QStringLiteral(".htm"), statisch) ||
            !schreiben(QStringLiteral("tofill.htm"), Ausfuellformular(mitMarken)) ||
            !schreiben(name + QStringLiteral(".php"), THTMLSeite::ReloadSperre() + statisch))
            return e;
    }
    e.htmPfad = ordner + name + QStringLiteral(".htm");
    fortschritt.step(90);
    // The preview shows the static page.
    if (!schreiben(QStringLiteral("temp.htm"), statisch))
        return e;
    e.vorschauPfad = fVorschau = ordner + QStringLiteral("temp.htm");
    // The launcher waits for this marker before it hands over.
    const QString marke = AddBackslash(TempOrdner) + QString::fromLatin1(BrowserStartMarker);
    QString grund;
    if (!WriteTextFile(marke, QStringLiteral("Der Browser ist nun bereit!"), TextFileOptions{false, LineEnding::CrLf},
                       &grund)) {
        e.fehler = grund; // names the file and the reason
        return e;
    }
    e.dateien << marke;
    fortschritt.step(100);
    e.ok = true;
    return e;
}

void TWebFormular::ArbeitsdateienEntfernen() {
    fArbeitsdateien.Entfernen();
    fVorschau.clear();
}

} // namespace Webform
