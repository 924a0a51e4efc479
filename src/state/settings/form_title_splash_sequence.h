#pragma once

#include "data/repositories/app_settings_store.h"
#include "state/settings/ordered_loop_index.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The number of form title splashes shown so far, across restarts: a non-negative integer.
inline const QString kFormTitleSplashSequenceKey = QStringLiteral("form_title_splash.display_sequence_v1");

// Which quote and which loading indicator one splash shows, by their places in the catalog.
struct FormTitleSplashPick {
    int quoteIndex = 0;
    int loaderIndex = 0;

    bool operator==(const FormTitleSplashPick&) const = default;
};

// Hands each new form title splash the next quote and loading indicator, so that a teacher sees
// the catalog in order across restarts. One per program (it holds the run's own counters). Main
// thread only; `settings` must outlive it.
class FormTitleSplashSequence {
public:
    explicit FormTitleSplashSequence(AppSettingsStore& settings) : settings_(settings) {}

    // The pick of the splash about to show, among `quoteCount` quotes and `loaderCount` loaders
    // (both above 0; std::invalid_argument otherwise). Reads the stored count v (an integer; a
    // negative one, a text or anything else counts as 0), stores v + 1 and picks quote v mod
    // `quoteCount` and loader v mod `loaderCount`. When the count cannot be read or the new count
    // cannot be stored (logged), the run's own counters pick instead, each going round its list
    // from the first.
    FormTitleSplashPick next(int quoteCount, int loaderCount);

private:
    // The stored count before this splash, after storing the advanced count; none on a failure.
    std::optional<std::int64_t> readAndAdvance();

    AppSettingsStore& settings_;
    OrderedLoopIndex quoteLoop_;
    OrderedLoopIndex loaderLoop_;
};

}  // namespace sk
