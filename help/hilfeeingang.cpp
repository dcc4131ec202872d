// Reads the requests of the program that started the viewer from the standard input.
#include "help/hilfeeingang.h"

#include "platform/help/hilfeprotokoll.h"

#include <QSocketNotifier>

#include <unistd.h>

// Turns the byte stream on standard input into one signal for each complete topic line and one
// signal for the end of the input.
THilfeEingang::THilfeEingang(QObject* parent)
    : QObject(parent), melder_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(melder_, &QSocketNotifier::activated, this, &THilfeEingang::lesen);
}

void THilfeEingang::lesen() {
    char block[4096];
    const ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
    // Zero means end of input, a negative value an error; left enabled, the notifier would keep
    // firing.
    if (n <= 0) {
        melder_->setEnabled(false);
        emit EingabeBeendet();
        return;
    }
    puffer_.append(block, static_cast<int>(n));
    // One read may bring several lines or part of one; an unfinished line waits in puffer_.
    for (int ende = puffer_.indexOf('\n'); ende >= 0; ende = puffer_.indexOf('\n')) {
        const int topic = HilfeProtokoll::ThemaLesen(QString::fromUtf8(puffer_.left(ende)));
        puffer_.remove(0, ende + 1);
        if (topic >= 0)
            emit ThemaVerlangt(topic);
    }
}
