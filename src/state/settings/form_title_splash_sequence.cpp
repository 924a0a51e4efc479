/*
 * Picks from one stored count, taken modulo each list's length, and turns to two in-memory loops
 * when the store fails. Both lengths are checked before the count is touched, so a bad call uses
 * up no place.
 */
#include "state/settings/form_title_splash_sequence.h"

#include "core/logging/log.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace sk {
namespace {

const QString kFormTitleSplashLog = QStringLiteral("FormTitleSplash");

}  // namespace

FormTitleSplashPick FormTitleSplashSequence::next(int quoteCount, int loaderCount) {
    if (quoteCount <= 0 || loaderCount <= 0) throw std::invalid_argument("Must be greater than zero.");
    if (const std::optional<std::int64_t> shown = readAndAdvance()) {
        // The two lists go round independently: a count of 7 with 5 quotes and 3 loaders gives
        // quote 2 and loader 1.
        return {static_cast<int>(*shown % quoteCount), static_cast<int>(*shown % loaderCount)};
    }
    return {quoteLoop_.next(quoteCount), loaderLoop_.next(loaderCount)};
}

std::optional<std::int64_t> FormTitleSplashSequence::readAndAdvance() {
    const auto stored = settings_.read(kFormTitleSplashSequenceKey);
    if (stored.isFailure()) {
        log("Failed to read the splash sequence: " + toText(stored.error()), kFormTitleSplashLog, LogLevel::warning);
        return std::nullopt;
    }
    const std::int64_t shown = std::max<std::int64_t>(0, stored.value().integer().value_or(0));
    // A count at the very top of the range starts again rather than overflowing.
    const std::int64_t advanced = shown == std::numeric_limits<std::int64_t>::max() ? 0 : shown + 1;
    const auto written = settings_.write(kFormTitleSplashSequenceKey, SettingValue::ofInteger(advanced));
    if (written.isFailure()) {
        log("Failed to store the splash sequence: " + toText(written.error()), kFormTitleSplashLog, LogLevel::warning);
        // The count just read is dropped, because an unsaved count would be read again next time
        // and repeat the same pick.
        return std::nullopt;
    }
    return shown;
}

}  // namespace sk
