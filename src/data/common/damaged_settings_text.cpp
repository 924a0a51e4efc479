/*
 * Walks the numbered backup keys until one already holds the damaged text, which ends the search
 * without a write, or is unused and takes it.
 */
#include "data/common/damaged_settings_text.h"

#include "core/logging/log.h"
#include "data/common/box_key.h"
#include "data/common/store_failure.h"
#include "domain/entities/app_state/document_read.h"

#include <optional>
#include <string>

namespace sk {
namespace {

// Empty both for a missing key and for a value that is not text.
std::optional<QString> textUnder(const borv::Box<borv::Value>& settings, const QString& key) {
    const auto value = settings.get(boxKey(key));
    const auto* text = value ? value->getIf<std::string>() : nullptr;
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

}  // namespace

void keepDamagedSettingsText(borv::Box<borv::Value>& settings, const QString& documentKey,
                             const QString& originalText, const QString& problem, const QString& logComponent) {
    const QString first = backupKeyFor(documentKey);
    for (int number = 1;; ++number) {
        const QString key = number == 1 ? first : first + "." + QString::number(number);
        const auto kept = textUnder(settings, key);
        if (kept == originalText) return;
        // A backup key holding a non-text value gives an empty `kept`, so containsKey is asked
        // too, or that value would be overwritten.
        if (kept || settings.containsKey(boxKey(key))) continue;
        requireOk(settings.put(boxKey(key), borv::Value(originalText.toStdString())));
        log("The stored " + documentKey + " could not be read in full (" + problem + "); its text is kept under " +
                key,
            logComponent, LogLevel::warning);
        return;
    }
}

}  // namespace sk
