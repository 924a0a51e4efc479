/*
 * Answers whether a pattern compiles and whether it occurs in a text, using PCRE2 on UTF-16 code
 * units. Both public functions get the compiled pattern through cachedCode, which compiles under a
 * lock on first use. The match runs outside that lock with its own context and match data, so
 * concurrent searches share only the compiled code, which matching does not modify.
 */
#include "domain/common/text_pattern.h"

// Must stand before pcre2.h is included: it maps the generic names to the 16-bit functions, which
// can read a QString's UTF-16 in place.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <QHash>

#include <memory>
#include <mutex>
#include <pcre2.h>

namespace sk {
namespace {

// A search that needs more steps than this is treated as a runaway pattern.
constexpr uint32_t kMatchStepLimit = 1'000'000;
constexpr uint32_t kHeapLimitKib = 20'000;
constexpr qsizetype kMaxCachedPatterns = 256;

using Code = std::shared_ptr<pcre2_code>;

Code compile(const QString& pattern) {
    if (pattern.size() > kMaxPatternLength) return nullptr;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    constexpr uint32_t options =
        PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C;
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), static_cast<PCRE2_SIZE>(pattern.size()),
                      options, &errorCode, &errorOffset, nullptr);
    if (!code) return nullptr;
    return Code(code, pcre2_code_free);
}

// The compiled form of a pattern (null when it does not compile), compiled once.
Code cachedCode(const QString& pattern) {
    static std::mutex mutex;
    static QHash<QString, Code> cache;
    const std::lock_guard lock(mutex);
    const auto found = cache.constFind(pattern);
    if (found != cache.constEnd()) return *found;
    // The whole cache is dropped at 256 patterns; a search still running keeps its code alive
    // through its own shared pointer.
    if (cache.size() >= kMaxCachedPatterns) cache.clear();
    Code code = compile(pattern);
    // A null result is stored too, so a broken pattern is not compiled again on the next call.
    cache.insert(pattern, code);
    return code;
}

}  // namespace

bool isValidPattern(const QString& pattern) { return cachedCode(pattern) != nullptr; }

PatternSearch searchPattern(const QString& pattern, const QString& text) {
    const Code code = cachedCode(pattern);
    if (!code || text.size() > kMaxPatternTextLength) return PatternSearch::invalid;

    const std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(
        pcre2_match_context_create(nullptr), pcre2_match_context_free);
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> matchData(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    if (!context || !matchData) return PatternSearch::invalid;
    pcre2_set_match_limit(context.get(), kMatchStepLimit);
    pcre2_set_heap_limit(context.get(), kHeapLimitKib);

    const int result =
        pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.utf16()),
                    static_cast<PCRE2_SIZE>(text.size()), 0, 0, matchData.get(), context.get());
    if (result >= 0) return PatternSearch::found;
    if (result == PCRE2_ERROR_NOMATCH) return PatternSearch::notFound;
    // Other negative results, such as a limit reached, say nothing about the text and so must not
    // pass as notFound.
    return PatternSearch::invalid;
}

}  // namespace sk
