// The document viewer's main window: at start it lets the document service fetch new documents,
// builds the page of the shipped and the shared document lists and shows it in the HTML dialog;
// when the dialog closes the program ends. Started without an argument it waits for "Alle".
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class TDocService;

class TDokTestForm_CR : public QWidget {
    Q_OBJECT
public:
    // `argumente`: the program's arguments after its name: the argument of fields, and
    // kNurAktualisieren when the documents are only to be brought up to date (no page is shown).
    TDokTestForm_CR(TDocService& dienst, const QStringList& argumente, QWidget* parent = nullptr);
    static inline const QString kNurAktualisieren = QStringLiteral("--aktualisieren");

    QString DocPfad;    // shared document folder
    QString DocExePfad; // program folder + "doc/"
    QString LogPfad;    // where the log and the page lines go
    bool onlinesuche = true;
    QPushButton* SpeedButton1;

    // Builds and shows the page; afterwards the window closes.
    void DokSeiteaufbereiten();
    // What the start does with an argument (service, question, page); run once after showing.
    void StartMitArgument();
    // Only the document service: asks for new documents, fetches them on "Ja" and says what came
    // of it; afterwards the window closes.
    void AnleitungenAktualisieren();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void verabschieden();

    TDocService& dienst_;
    QString argument_;
    bool nurAktualisieren_ = false;
    bool gestartet_ = false;
};

// The shared document folder and the log folder by the settings (section data, keys docpath and
// temppath), created when missing.
QString DokumentOrdnerEinstellung();
QString DokLogOrdnerEinstellung();
// The document service's address (section data, key docservice; empty by default: no query).
QString DokumentDienstEinstellung();
