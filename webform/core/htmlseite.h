// The classic page writer: one web form page as a list of text lines. The page builder sets the
// style values, then calls the blocks in page order (head, form start, title, salutation, access
// fields, one AddFrage per question, closing text, buttons, form end, imprint). The page is built
// from tables of the text width; colours and fonts come from three style-sheet templates in the
// program's folder "scripte" that the writer fills and puts into the page.
// Not to be confused with the evaluation's documentation page of the same name: this one lives in
// the namespace Webform.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace Webform {

// Question kinds of the writer.
enum TFrageArt : int { Einfachwahl = 0, Auswahl = 1, Skala = 2, Masszahl = 3, Frei = 4, Ungueltig = 5 };

// The em size of a font size step (-4 .. 16; steps outside take the nearest end of the table).
double EmGroesse(int stufe);
// A CSS font value: style, " normal ", weight, size in em with 3 decimals, name, ", sans serif".
QString FontWert(const QString& name, int stufe, bool fett, bool kursiv);

class THTMLSeite {
public:
    explicit THTMLSeite(const QString& aName);

    // One answer item as the page shows it: its position in the question's stored item list (the
    // value the form sends) and its text converted to HTML.
    struct TItem {
        int Index = 0;
        QString Text;
    };

    QString filename;
    QStringList htmltext;

    // --- Style values (set by the page builder) ---
    int Tabellenbreite() const { return fTabellenBreite; }
    void SetTabellenbreite(int breite);
    int spalten = 1;
    bool HeadBG = false, AnredeBG = false, UeberschriftBg = false, AnleitBG = false, HinweisBG = false,
         FrageBG = false;
    QString HeadColor = QStringLiteral("FFFFFF"), AnredeColor = QStringLiteral("FFFFFF"),
            UeberschriftColor = QStringLiteral("FFFFFF"), AnleitColor = QStringLiteral("FFFFFF"),
            HinweisColor = QStringLiteral("FFFFFF"), FrageColor = QStringLiteral("FFFFFF");
    bool SkalenBg = false, AuswahlBg = false, EinfachBg = false;
    QString SkalenColor = QStringLiteral("FFFFFF"), AuswahlColor = QStringLiteral("FFFFFF"),
            EinfachColor = QStringLiteral("FFFFFF");
    QString HTMLBgColor = QStringLiteral("FFFFFF");
    bool Trennlinie = false, Leerzeile = false;
    int HeadFontSize = 0, FrageFontSize = 0, ItemFontSize = 0, AnredeFontSize = 0, UeberschriftFontSize = 0,
        HinweisFontSize = 0, AnleitungsFontSize = 0;
    bool ItemFontFett = false, ItemFontKursiv = false;
    bool AnleitFontFett = false, AnleitFontKursiv = false; // salutation and closing text
    bool UeberschriftFontFett = false, UeberschriftFontKursiv = false;
    bool FrageFontFett = false, FrageFontKursiv = false;
    bool HinweisFontFett = false, HinweisFontKursiv = false;
    bool AnleitungsFontFett = false, AnleitungsFontKursiv = false;
    QString HeadFontName = QStringLiteral("Arial"), TextFontName = QStringLiteral("Arial"),
            UeberschriftFontName = QStringLiteral("Arial"), FrageFontName = QStringLiteral("Arial"),
            HinweisFontName = QStringLiteral("Arial"), ItemsFontName = QStringLiteral("Arial"),
            AnleitungsFontName = QStringLiteral("Arial"), AnredeFontName = QStringLiteral("Arial");
    bool optKa = false;
    QString optKaText = QStringLiteral("k.A.");
    bool EnglishForm = false, FranzForm = false;
    bool Segmentierung = false, ServerForms = false, FormFiller = false;
    QString prgpfad, Befragungspfad, UserTemplate;
    bool UseTemplate = false, mitTANwdh = false;
    QString TanInfoText;
    bool UTF8 = false, OrvantoInfo = false, PrintButton = false, WeichenSteuerung = false, noReplay = false;
    bool ZeigBearbeitenBtn = false, AbschnittBildung = false;
    QString FrageInAbschnitt;
    bool RoemischeZeigen = false, Sprunghinweisezeigen = false;
    QString BootStrapCSS, FormName = QStringLiteral("Orvanto_Form");
    QString FBGName, ServerFBGName, OvVerNr;
    QChar ServerKlasse = QLatin1Char('x');
    bool hiddenTAN = false, hiddenPIN = false;

    // --- The current question ---
    int Nr = 0;
    TFrageArt FrageTyp = Ungueltig;
    int Startwert = 1;
    double MinWert = 0, MaxWert = 0;
    int MinSkala = 0, MaxSkala = 0;
    bool Sonstiges = false;
    int Zeilen = 0;
    int Gruppe = 0;
    int ItemSpBr = 0;   // item width of a group
    int FrageSpBr = 0;  // question column width
    bool FrageSp = false;
    bool asDropDown = false, asSlider = false, SliderWertanzeige = false, SliderLabelanzeige = false;
    QString SliderLeftText, SliderRightText;
    bool nurlesen = false, versteckt = false;
    int Datumsfeld = 0;
    bool ShowKurzText = false;
    QString Anker;      // the lines written in front of a question that starts a row of its own

    // Texts of the current question; each setter converts to HTML (and adds the edit link).
    void SetZwischenUeberschrift(const QString& text);
    void SetKurzText(const QString& text);
    void SetFragetext(const QString& text);
    void SetAnleitung(const QString& text);
    void SetKommentar(const QString& text);
    // The items joined by the character code 1; `indizes` gives each item's position in the
    // question's stored list (empty: 0, 1, 2, ...).
    void SetItems(const QString& items, const QVector<int>& indizes = {});
    // Drop-down lines "value;text", one per line.
    void SetDropdowntext(const QString& text);
    // Starts the next question: empty item list, no texts.
    void neueFrage();
    QString ZwischenUeberschrift() const { return fZwischenUeberschrift; }
    QString Fragetext() const { return fFrageText; }
    const QVector<TItem>& ItemListe() const { return fItems; }

    // The size attribute of a step (` size="+N"`, ` size="-N"`, nothing for 0).
    static QString SizeAttribut(int stufe);
    QString FrageSize() const { return SizeAttribut(FrageFontSize); }

    // --- Page blocks in page order ---
    void SeitenKopf();
    void FormAnfang(const QString& adresse, bool noFormCheck);
    void Ueberschrift(const QString& titel);
    void AddAbschnittwechsel(int nummer);
    void AddAbschnittSchluss();
    void AddSegmentwechsel(int nummer);
    void AddSegmentSchluss();
    bool SegmentOffen() const { return fSegmentOffen; }
    void Anrede(const QString& text);
    void SetTanFeld(bool an);
    void SetOKFeld(bool an);
    void AddFrage(bool ohneNull, bool absteigend, bool differentiell, int stellen, int minimum, int maximum,
                  bool noformcheck);
    bool GruppeOffen() const { return fGruppierung; }
    void addEndTable();
    void AddLeerzeile();
    // With `eigeneSeite` (a paged form) the text stands between the markers of its own page.
    void Abschlusstext(const QString& text, bool eigeneSeite = false);
    void AddStepindicators(int anzahl, int breite, bool anredeSeparat);
    void AddProgressbar(int anzahl, int breite, bool anredeSeparat);
    void AddButtons(bool first, bool back, bool last, bool next);
    void FormEnde();
    void Abschluss(const QString& impressum);
    void bottommark(const QString& text);

    // The PHP block in front of a PHP copy of the page.
    static QString ReloadSperre();
    // The sliders of the page: entries "'F<n>', <MinSkala>, <direction>" joined by "|".
    QString SliderWerte() const { return fSliderList.join(QLatin1Char('|')); }

private:
    void add(const QString& line);
    void addLines(const QString& text);
    QString konvertiert(const QString& text, const QString& code, int nummer, bool strichumbruch) const;
    QString bearbeitenLink(const QString& code) const;
    QString stilBlock(const QString& datei, const QList<QPair<QString, QString>>& marken, bool dunkelPruefen,
                      const QStringList& eigeneFarben) const;
    QString vorlagenTeil(bool kopf, bool* gefunden) const;
    void trennerZeilen();

    // Question markup (AddFrage and the kinds).
    QString bg(bool an, const QString& farbe) const;
    QString bgKlein(bool an, const QString& farbe) const;
    QString radio(int i, int wert) const;
    QString checkbox(int i) const;
    QString itemLabel(const TItem& item, const QString& klasse) const;
    QString kaLabel() const;
    QString sonstigesFeld(int breite) const;
    QStringList dropDown(const QVector<QPair<QString, QString>>& eintraege) const;
    QString frageZelle() const;
    // The content as the answer cell of a block row, or in a table of its own.
    void zeileOderTabelle(const QStringList& inhalt, bool gruppe);
    void dropDownZeile(const QVector<QPair<QString, QString>>& eintraege, bool gruppe);
    QString itemZellenAnfang() const;
    void textBlock(const QString& inhalt, const QString& klasse, bool an, const QString& farbe, bool immer);
    QVector<TItem> gezeigteSkalenItems(bool ohneNull, bool absteigend) const;
    bool istZiffernSkala() const;
    QString skalenWert(int index) const;
    void gruppenKopf(bool ohneNull, bool absteigend, bool differentiell);
    void einfachwahl(bool gruppe);
    void auswahl(bool gruppe);
    void wahlSpalten(bool mehrfach);
    void skala(bool gruppe, bool ohneNull, bool absteigend, bool differentiell);
    void skalaAllein(bool ohneNull, bool absteigend);
    void schieber(bool gruppe, bool absteigend);
    void masszahl(bool gruppe, int stellen, int minimum, int maximum, bool noformcheck, bool dezimal);
    void freitext(bool gruppe);
    QVector<QPair<QString, QString>> wahlDropDownEintraege() const;

    int fTabellenBreite = 560;
    int fTabIndent = 20;
    int fspbr = 560;
    QString fZwischenUeberschrift, fKurzText, fFrageText, fAnleitung, fKommentar;
    QVector<TItem> fItems;
    QVector<QPair<QString, QString>> fDropdownList; // value, text (converted)
    QStringList fSliderList;
    bool fGruppierung = false;
    int LastGruppe = 0;
    bool ZiffernSkala = false;
    int ButtonSpBr = 0, ItmSpBr = 0;
    bool fSegmentOffen = false;
};

} // namespace Webform
