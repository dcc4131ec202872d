// What the printer system of the computer says about its printers: names, the default printer,
// each printer's papers, its default page, resolution, copies, duplex and colour. The program asks
// through this one object (QPrinterInfo underneath); tests put in a system of their own.
#pragma once
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

#include <memory>

class QPrinter;

class TDruckerSystem {
public:
    virtual ~TDruckerSystem();

    virtual QStringList Drucker() const;
    // The default printer's name, empty without printers.
    virtual QString Standarddrucker() const;
    virtual bool Vorhanden(const QString& drucker) const { return Drucker().contains(drucker); }
    virtual QList<QPageSize> Papiere(const QString& drucker) const;
    // The printer's page as it prints now: paper, orientation and the printable area.
    virtual QPageLayout Seite(const QString& drucker) const;
    // Dots per inch across and down.
    virtual QPoint Aufloesung(const QString& drucker) const;
    virtual QList<int> Aufloesungen(const QString& drucker) const;
    virtual int MaxKopien(const QString& drucker) const;
    virtual bool Duplex(const QString& drucker) const;
    virtual bool Farbe(const QString& drucker) const;
    // A printer object for a job on that printer.
    virtual std::unique_ptr<QPrinter> NeuerDrucker(const QString& drucker) const;
};

// The system the program asks; SetDruckerSystem replaces it (nullptr: the computer's own again).
TDruckerSystem& DruckerSystem();
void SetDruckerSystem(std::unique_ptr<TDruckerSystem> system);
