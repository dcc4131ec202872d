// Writes the guides that ship with the document viewer: two short German PDF guides and the
// program's document list doc/doclist.lst naming them. Run at build time with the target folder.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

// Prints two HTML guides to PDF with Qt's text layout and writes a pipe-separated list naming
// them. The target folder comes from the command line and is created if absent. The steps run in
// order and stop at the first failure, so the list is only written once both PDF files are found
// on disk. The exit code tells the build step the outcome: 0 for success, 2 for a missing
// argument, 1 for the other failures.
bool pdf(const QString& datei, const QString& titel, const QString& html) {
    QPdfWriter w(datei);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(300);
    w.setTitle(titel);
    w.setCreator(QStringLiteral("Orvanto"));
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<h1>%1</h1>%2").arg(titel, html));
    doc.print(&w);
    return QFileInfo::exists(datei);
}

} // namespace

int main(int argc, char** argv) {
    // Laying out a QTextDocument needs fonts, which exist only with a QGuiApplication. It also
    // takes its own options such as -platform out of argc, so the check below counts only what is
    // left.
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString ordner = QFile::decodeName(argv[1]);
    if (!QDir().mkpath(ordner))
        return 1;
    // The && skips the second guide when the first fails.
    const bool ok =
        pdf(ordner + QStringLiteral("/erste-schritte.pdf"), QStringLiteral("Erste Schritte"),
            QStringLiteral("<p>Diese Anleitung zeigt, wie eine neue Befragung entsteht.</p>"
                           "<ol><li>Im Hauptprogramm eine neue Befragung anlegen und ihr einen Namen geben.</li>"
                           "<li>Die Fragen im Fragebogen-Editor eintragen: Einfachwahl, Mehrfachwahl, Skala, "
                           "Maßzahl oder freier Text.</li>"
                           "<li>Den Papierfragebogen gestalten und drucken oder als Web-Formular bereitstellen.</li>"
                           "<li>Die Antworten eingeben, einlesen oder vom Datensammelpunkt abholen.</li>"
                           "<li>In der Auswertung Häufigkeiten, Mittelwerte und Grafiken ansehen.</li></ol>")) &&
        pdf(ordner + QStringLiteral("/web-befragung.pdf"), QStringLiteral("Web-Befragung"),
            QStringLiteral("<p>So wird eine Befragung im Internet durchgeführt.</p>"
                           "<ol><li>Das Web-Formular im Formular-Designer erzeugen.</li>"
                           "<li>Die Befragung beim Datensammelpunkt anmelden und das Formular hochladen.</li>"
                           "<li>Bei Bedarf eine TAN-Liste erzeugen und die TANs verteilen.</li>"
                           "<li>Die Web-Antworten mit dem Web-Daten-Assistenten abholen und übernehmen.</li></ol>"));
    if (!ok)
        return 1;
    QFile liste(ordner + QStringLiteral("/doclist.lst"));
    if (!liste.open(QIODevice::WriteOnly))
        return 1;
    // Row 0 describes the list itself and carries its date in the seventh field; the documents
    // follow from the third line on. The last part of each address must equal the name of the PDF
    // written above.
    const QByteArray text =
        QStringLiteral("Nr|Name|Beschreibung|Adresse|Art|Sprache|Datum\r\n"
                       "0|Dokumentenliste|Anleitungen des Programms|-|-|de|20241030\r\n"
                       "1|Erste Schritte|Eine neue Befragung anlegen, Fragen eintragen, drucken und auswerten."
                       "|https://docs.orvanto.invalid/anleitungen/erste-schritte.pdf|pdf|de|20241030\r\n"
                       "2|Web-Befragung|Web-Formular erzeugen, beim Datensammelpunkt anmelden und Antworten abholen."
                       "|https://docs.orvanto.invalid/anleitungen/web-befragung.pdf|pdf|de|20241030\r\n")
            .toUtf8();
    // The byte count and the flush turn a short or failed write, for example on a full disk, into
    // exit code 1.
    return liste.write(text) == text.size() && liste.flush() ? 0 : 1;
}
