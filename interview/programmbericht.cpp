// Reports of the interview programs for tests.
#include "interview/programmbericht.h"

#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

// Gives a test that runs the whole program something to read: both functions take their target
// path from an environment variable and return at once when it is empty.
void ProgrammBericht(const char* variable, const QString& zeile) {
    const QString datei = qEnvironmentVariable(variable);
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (f.open(QIODevice::Append))
        f.write((zeile + QLatin1Char('\n')).toUtf8());
}

void FensterBild(const char* variable, QWidget* fenster) {
    const QString bild = qEnvironmentVariable(variable);
    if (bild.isEmpty() || !fenster)
        return;
    QScreen* screen = fenster->screen();
    const QRect rahmen = fenster->frameGeometry();
    QPixmap p = screen ? screen->grabWindow(0, rahmen.x(), rahmen.y(), rahmen.width(), rahmen.height()) : QPixmap();
    // A null grab or one under 10 pixels wide counts as no picture; the widget then draws itself,
    // without its frame.
    if (p.isNull() || p.width() < 10)
        p = fenster->grab();
    p.save(bild);
}
