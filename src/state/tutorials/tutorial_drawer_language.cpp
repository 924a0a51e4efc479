/*
 * Sends both the locale's one-time choice and the drawer's switch through one setter, which emits
 * `changed` only for a different state.
 */
#include "state/tutorials/tutorial_drawer_language.h"

namespace sk {

void TutorialDrawerLanguageNotifier::followLocaleOnce(const QLocale& locale) {
    if (state_.followedLocale) return;
    const bool malay = locale.language() == QLocale::Malay;
    // The flag is compared too, so the first call emits `changed` even for an English locale.
    setState({malay ? TutorialDrawerLanguage::bahasaMelayu : TutorialDrawerLanguage::english, true});
}

void TutorialDrawerLanguageNotifier::select(TutorialDrawerLanguage language) {
    // The copy keeps `followedLocale`: choosing a language does not count as having followed the
    // locale.
    State next = state_;
    next.language = language;
    setState(next);
}

void TutorialDrawerLanguageNotifier::setState(State next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

const NotifierProvider<TutorialDrawerLanguageNotifier> tutorialDrawerLanguageProvider(
    "tutorialDrawerLanguageProvider", [](Ref&) { return std::make_unique<TutorialDrawerLanguageNotifier>(); });

}  // namespace sk
