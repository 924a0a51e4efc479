#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QLocale>

namespace sk {

// The language the tutorial guides are read in, chosen in the drawer itself.
enum class TutorialDrawerLanguage { english, bahasaMelayu };

// Holds the guides' language for the whole run; nothing is stored. It starts in English; the
// first drawer of the run takes the language of the locale then in use (`followLocaleOnce`), and
// from then on only the drawer's own switch changes it, so a later change of the program's
// language leaves it alone. `changed` only on a real change. Main thread only.
class TutorialDrawerLanguageNotifier final : public ProviderState {
public:
    struct State {
        TutorialDrawerLanguage language = TutorialDrawerLanguage::english;
        // Whether a drawer has taken the locale's language in this run.
        bool followedLocale = false;

        bool operator==(const State&) const = default;
    };

    const State& state() const { return state_; }
    TutorialDrawerLanguage language() const { return state_.language; }

    // The first call of the run sets Malay when the locale's language is Malay ("ms"), else
    // English; every later call does nothing.
    void followLocaleOnce(const QLocale& locale);
    void select(TutorialDrawerLanguage language);

private:
    void setState(State next);

    State state_;
};

// The guides' language of the run.
extern const NotifierProvider<TutorialDrawerLanguageNotifier> tutorialDrawerLanguageProvider;

}  // namespace sk
