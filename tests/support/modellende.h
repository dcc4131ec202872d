// Whether a window's model over the window's own members goes while the window is still whole: a
// model left to QWidget's destructor goes with the child widgets, after the members it reads, and
// the views asked while the window hides and deletes them read what is gone (the sanitized run sees
// that only where the read reaches freed memory). Make the watch before the window goes:
//
//     TModellEnde<TWichtWizard> ende(wiz.get(), wiz->Modell);
//     wiz.reset();
//     EXPECT_TRUE(ende.vorDenGliedern());
#pragma once
#include <QObject>

#include <memory>

template <class Fenster>
class TModellEnde {
public:
    TModellEnde(QObject* fenster, QObject* modell) {
        QObject::connect(modell, &QObject::destroyed, [fenster, stand = stand_] {
            // Within the window's own destructor the object is still of its class; from QWidget's
            // destructor on (where the children go) it no longer is.
            *stand = qobject_cast<Fenster*>(fenster) != nullptr ? Stand::Ganz : Stand::Zerlegt;
        });
    }
    // True when the model went while the window was still of its own class.
    bool vorDenGliedern() const { return *stand_ == Stand::Ganz; }

private:
    enum class Stand { Offen, Ganz, Zerlegt };
    std::shared_ptr<Stand> stand_ = std::make_shared<Stand>(Stand::Offen);
};
