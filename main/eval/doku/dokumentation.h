// The documentation of a survey's evaluations: a page title, an introduction, any number of
// evaluations (heading, text, picture), a summary and an author block. It is held as a two-level
// tree of sections with a store of section texts, saved as three files sharing one base name (the
// tree .asw, the texts .dok, the page settings .ini) and turned into one HTML page.
#pragma once
#include <QAbstractItemModel>
#include <QSize>
#include <QString>
#include <QStringList>

// One section of the tree: its node text and its items (heading, text key, picture).
struct TDokuAbschnitt {
    QString Name;
    QStringList Eintraege;
    bool operator==(const TDokuAbschnitt&) const = default;
};

// The page settings of a documentation (its .ini file).
struct TDokuEinstellungen {
    int BildGroesse = 2;  // 1..6: 400x300 .. 1280x960 (0 when none is chosen)
    int Qualitaet = 2;    // 1 "niedrig", 2 "mittel", 3 "hoch"
    int SeitenBreite = 2; // 1..6: 560 .. 1600 pixels
    bool Leerzeile = false;
    bool Linien = false;
    QString Hintergrund = QStringLiteral("F0FFF0");
    QString TextFarbe = QStringLiteral("F0FFF0");
    QString GrafikFarbe = QStringLiteral("F0FFF0");
    int TextPosition = 1; // 1 text left, 2 text right, 3 text below
    bool operator==(const TDokuEinstellungen&) const = default;

    // Reads the file; missing keys take the defaults above. False when the file does not exist.
    bool Lesen(const QString& pfad);
    bool Schreiben(const QString& pfad, QString* fehler = nullptr) const;

    // The picture size of an index 1..6 (an invalid size outside).
    static QSize BildMass(int index);
    // The JPEG quality of an index: 40, 70, 100.
    static int JpegQualitaet(int index);
    // The page width of an index 1..6; 560 for any other.
    static int SeitenPixel(int index);
};

// The section texts: one text per key, each opened by a line "[key]". A "[" or "]" inside a text is
// stored as "{*" or "*}", so that only key lines hold brackets.
class TDokuTexte {
public:
    void Neu(); // "[Text E]", "[Text Z]", "[Text A]" without texts
    QString Lesen(const QString& key) const;
    // Replaces the key's text (a missing key is added at the end).
    void Schreiben(const QString& key, const QString& text);
    // Opens the new key's section right behind the previous key's text (at the end when the previous
    // key is missing).
    void Anhaengen(const QString& vorherKey, const QString& neuKey);
    void Loeschen(const QString& key);
    bool Enthaelt(const QString& key) const { return kopf(key) >= 0; }
    // The store as lines (the .dok file) and back.
    QStringList Zeilen() const;
    void SetZeilen(const QStringList& zeilen);

    static QString Maskieren(const QString& text);
    static QString Demaskieren(const QString& text);

private:
    qsizetype kopf(const QString& key) const; // start of "[key]" at a line start, -1 when missing
    qsizetype textEnde(qsizetype start) const;
    QString text_; // lines separated by "\n"
};

class TDokumentation {
public:
    TDokumentation() { Neu(); }

    QList<TDokuAbschnitt> Abschnitte;
    TDokuTexte Texte;
    int AuswertZaehler = 0; // number of the evaluation inserted last
    int EintragZaehler = 0; // number of the items inserted last
    bool Geaendert = false;

    // Four fixed sections with their initial items, the three empty texts, counters 0.
    void Neu();
    static bool IstFest(const QString& name);
    int Index(const QString& name) const;
    // The last evaluation section, else the introduction; -1 when there is neither.
    int LetzteAuswertung() const;
    // Both counters from the tree: the largest evaluation number; the item counter also past every
    // number used by a text key, so a new key never repeats an old one.
    void ZaehlerSetzen();
    // Inserts evaluation section n+1 with items m+1 near the selected section `ausgewaehlt`: before
    // the section that follows it (before the selected one when it is the last), after the
    // introduction when that anchor is the introduction. Its picture item is `bild` (a file name of
    // the documentation folder; "Grafik_m" when empty). Returns the new section's index.
    int AuswertungEinfuegen(int ausgewaehlt, const QString& bild = QString());
    // Deletes an evaluation section and its text; false for a fixed one or an invalid index.
    bool Loeschen(int index);
    // Renames the evaluation sections "Auswertung_1", ... in tree order; items keep their numbers.
    void Nummerieren();
    // Moves evaluation section `von` before section `vor` (an evaluation section); false when either
    // is not one.
    bool Verschieben(int von, int vor);
    // The picture file names of all evaluation sections that have been given a picture.
    QStringList Bilder() const;

    // The tree file's lines (items begin with a tab) and back; section lines of older files are
    // converted (missing "_", English names).
    QStringList BaumZeilen() const;
    void SetBaumZeilen(const QStringList& zeilen);
    static QString AbschnittsZeileUmsetzen(const QString& zeile);

    // Writes the tree file `asw` and the text file (same name, .dok); false with the reason.
    bool Speichern(const QString& asw, QString* fehler = nullptr) const;
    // Reads the tree file and the text file; clears the modified flag, sets the counters.
    bool Laden(const QString& asw, QString* fehler = nullptr);

    // The HTML page. Pictures are referenced as "./" + file name: the page lies in the folder of
    // its pictures.
    QStringList SeiteErzeugen(const TDokuEinstellungen& e, const QString& seitenName) const;
};

// The documentation tree as an item model: sections at the top, their items below. Evaluation
// sections can be dragged onto another evaluation section to move them before it.
class TDokuBaumModell : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TDokuBaumModell(TDokumentation* doku, QObject* parent = nullptr);

    // After any change of the documentation outside the model.
    void Neuladen();
    QModelIndex AbschnittIndex(int abschnitt) const;
    // Section of a node and its position: 0 the section node, 1..3 its items.
    static int Abschnitt(const QModelIndex& i);
    static int Position(const QModelIndex& i);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // A section was moved by dragging; `abschnitt` is its new index.
    void Verschoben(int abschnitt);

private:
    TDokumentation* doku_;
};
