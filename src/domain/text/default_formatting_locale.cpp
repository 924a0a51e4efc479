/*
 * Keeps one locale text for the whole process; both functions hold the same mutex, and the getter
 * returns a copy, so no caller touches the shared string unlocked.
 */
#include "domain/text/default_formatting_locale.h"

#include <mutex>

namespace sk {
namespace {

std::mutex& localeMutex() {
    static std::mutex mutex;
    return mutex;
}

QString& currentLocale() {
    static QString locale = QStringLiteral("en_US");
    return locale;
}

}  // namespace

QString defaultFormattingLocale() {
    const std::lock_guard lock(localeMutex());
    return currentLocale();
}

void setDefaultFormattingLocale(const QString& locale) {
    const std::lock_guard lock(localeMutex());
    currentLocale() = locale;
}

}  // namespace sk
