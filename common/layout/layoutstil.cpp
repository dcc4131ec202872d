// Defaults of the style record and the two layout profiles.
#include "common/layout/layoutstil.h"

// Supplies the preset values of the layout. Each profile sets only what departs from the
// initialisers in the struct, and Standard copies the chosen profile into a new style and adds the
// fonts.
TLayoutProfil TLayoutProfil::Hauptprogramm() {
    TLayoutProfil p;
    p.blockTypen = QStringLiteral("as");
    return p;
}

TLayoutProfil TLayoutProfil::Rohdatenliste() {
    TLayoutProfil p;
    p.blockTypen = QStringLiteral("s");
    p.kopfMinLinks = 500;
    p.kopfMaxZeilen = 1;
    p.blockZeileMitNummer = false;
    p.vorbelegungMitUmbruch = false;
    p.einzugFolgezeilen = false;
    p.anleitungBeiBlockStart = false;
    p.skalaBlankVorPositiv = true;
    p.eckenArm = 50;
    p.design = 1;
    p.kastenGrau = false;
    return p;
}

static TLayoutFont Schrift(const QString& name, int punkte) {
    TLayoutFont f;
    f.Name = name;
    // Converts points to drawing size: 11 points are 27.94 before RundeGerade.
    f.SetSize(RundeGerade(punkte * 2.54));
    return f;
}

TLayoutStil TLayoutStil::Standard(const TLayoutProfil& profil) {
    TLayoutStil s;
    s.profil = profil;
    // The style has its own design field, so the profile's value must be copied; Rohdatenliste
    // thus gives 1 instead of 99.
    s.design = profil.design;
    s.HeaderFont = Schrift(QStringLiteral("Arial"), 19);
    s.AnredeFont = Schrift(QStringLiteral("Arial"), 11);
    s.UeberschriftenFont = Schrift(QStringLiteral("Arial"), 11);
    s.KommentarFont = Schrift(QStringLiteral("Arial"), 9);
    s.HinweisFont = Schrift(QStringLiteral("Arial"), 9);
    s.FrageFont = Schrift(QStringLiteral("Arial"), 11);
    s.ItemsFont = Schrift(QStringLiteral("Times New Roman"), 10);
    // The line fonts stay in points and bypass Schrift, since their scaling by 2.54 happens when
    // they are drawn.
    s.HeadLineFont.Name = QStringLiteral("Arial");
    s.HeadLineFont.SetSize(9);
    s.FootLineFont.Name = QStringLiteral("Arial");
    s.FootLineFont.SetSize(9);
    return s;
}

QColor TLayoutStil::KreuzFarbeVon(int level) {
    static const int grau[] = {0xFF, 0xF4, 0xF0, 0xE8, 0xE0, 0xD8, 0xD0, 0xC8, 0xC0};
    // Keeps the index within the nine entries; level 5 gives D8D8D8.
    if (level < 0 || level > 8)
        return Qt::black;
    return QColor(grau[level], grau[level], grau[level]);
}
