#pragma once

#include "core/logging/log.h"
#include "domain/common/result.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_source.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk::provider_logs {

// The log lines of the data providers, all under "DataProviders": "<who> fetching...",
// "<who>: emitted <n> <noun>", "<who>: found", and "<who>: error <error>" at level 1000 for a
// failed fetch, which then gives its fallback as data; and the shapes of provider that write them.

inline void logLine(const QString& line) { log(line, kDataProvidersLog); }

inline QString count(std::size_t n) { return QString::number(n); }

// A failed fetch is logged as "<who>: error <error>" and gives `fallback`; a success is told to
// `onSuccess` (for its log line) and given as it is.
template <class T, class Error, class OnSuccess>
T answerOr(const QString& who, Result<T, Error> result, T fallback, OnSuccess onSuccess) {
    if (result.isFailure()) {
        log(who + ": error " + toText(result.error()), kDataProvidersLog, LogLevel::severe);
        return fallback;
    }
    onSuccess(result.value());
    return std::move(result.value());
}

template <class T, class Error>
std::optional<T> itemOrNone(const QString& who, Result<T, Error> result, bool logFound) {
    if (result.isFailure()) {
        log(who + ": error " + toText(result.error()), kDataProvidersLog, LogLevel::severe);
        return std::nullopt;
    }
    if (logFound) logLine(who + ": found");
    return std::move(result.value());
}

// The stream with "<who>: emitted <n> <noun>" logged for each list it delivers; the lists pass
// through as they are.
template <class List>
StreamSource<List> countedEach(StreamSource<List> source, QString who, QString noun) {
    return mapEach(std::move(source), [who = std::move(who), noun = std::move(noun)](List list) {
        logLine(who + ": emitted " + count(list.size()) + " " + noun);
        return list;
    });
}

// A family that fetches one item by id from a repository or a service: "<name>(<id>) fetching...",
// then "<name>(<id>): found" where `logFound` asks for it, or none with the error logged.
template <class T, class Source, class Error>
ProviderFamily<QString, FutureProvider<std::optional<T>>> fetchedById(
    const char* name, const Provider<Source>& source, Result<T, Error> (Source::*getById)(const QString&),
    bool logFound) {
    return {QString::fromLatin1(name), [name, &source, getById, logFound](Ref& ref, const QString& id) {
                const QString who = QString::fromLatin1(name) + "(" + id + ")";
                logLine(who + " fetching...");
                return itemOrNone(who, (ref.watch(source).*getById)(id), logFound);
            }};
}

}  // namespace sk::provider_logs
