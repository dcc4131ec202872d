// Page thumbnails of the paper layout: TMiniaturBild shows one recorded page (and, in booklet
// layout, its facing page over it) reduced with its page number; TMiniBildList holds the
// thumbnails of a build in page order.
#pragma once
#include <QList>
#include <QPicture>
#include <QWidget>

#include <memory>

class TMiniaturBild : public QWidget {
    Q_OBJECT
public:
    enum class Ausrichtung { Hoch, Quer };
    explicit TMiniaturBild(QWidget* parent = nullptr);

    // The page picture and its size in page units; shared, never copied.
    void SetMetafile(std::shared_ptr<const QPicture> bild, int breite, int hoehe);
    void SetMetafile2(std::shared_ptr<const QPicture> bild) { fMetafile2 = std::move(bild); }
    std::shared_ptr<const QPicture> Metafile() const { return fMetafile; }
    std::shared_ptr<const QPicture> Metafile2() const { return fMetafile2; }
    QSize SeitenGroesse() const { return QSize(fBreite, fHoehe); }
    Ausrichtung orientation() const { return fOrientation; }
    // A changed orientation swaps the control's and the page's width and height.
    void Setorientation(Ausrichtung o);
    int layout() const { return fLayout; }
    void Setlayout(int l) { fLayout = l; }
    int Tag() const { return fTag; }
    void SetTag(int t) { fTag = t; }

signals:
    void geklickt(int seite);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    std::shared_ptr<const QPicture> fMetafile, fMetafile2;
    int fBreite = 2100, fHoehe = 2970;
    Ausrichtung fOrientation = Ausrichtung::Hoch;
    int fLayout = 1;
    int fTag = 0;
};

// The thumbnails in page order. The list does not own them: ItemsFree deletes them.
class TMiniBildList {
public:
    ~TMiniBildList() { ItemsFree(); }
    TMiniaturBild* newBild(QWidget* parent);
    TMiniaturBild* GetPicItem(int i) const { return fBilder.value(i); }
    void SetPicItem(int i, TMiniaturBild* b) { fBilder[i] = b; }
    int Count() const { return static_cast<int>(fBilder.size()); }
    void Clear() { fBilder.clear(); }
    void ItemsFree();
    void Setorientation(TMiniaturBild::Ausrichtung o);
    void Setlayout(int l);
    void AlleNeuZeichnen();

private:
    QList<TMiniaturBild*> fBilder;
    TMiniaturBild::Ausrichtung fOrientation = TMiniaturBild::Ausrichtung::Hoch;
    int fLayout = 1;
};
