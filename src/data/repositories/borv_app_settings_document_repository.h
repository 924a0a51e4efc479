#pragma once

#include "borvstore/box/box.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/damaged_settings_text.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/mappers/json_text.h"
#include "data/repositories/app_settings_documents.h"
#include "data/repositories/settings_document_repository.h"

#include <memory>
#include <optional>
#include <string>

namespace sk {

// A settings document stored as its compact JSON text under its key of the shared
// "app_settings" box. Reads decode afresh every time. A stored text that cannot be read in full
// is kept, unchanged, under the document's backup key (with a log line) before anything is
// answered, so neither the default served in its place nor a later save loses the teacher's
// data; a backup already holding other text is never overwritten, the next free one
// ("….damaged_backup.2", …) is used.
template <class Document>
class AppSettingsDocumentRepository final : public SettingsDocumentRepository<typename Document::State> {
public:
    using State = typename Document::State;

    AppSettingsDocumentRepository(std::shared_ptr<borv::Box<borv::Value>> settings, const Clock& clock)
        : settings_(std::move(settings)), clock_(clock) {}

    Result<State, RepositoryError> get() override {
        return guardRepository<State>(operation("get"), [&] { return current(settings_, clock_); });
    }

    Result<State, RepositoryError> save(const State& document) override {
        return guardRepository<State>(operation("save"), [&] {
            State normalized = document.normalized();
            requireOk(
                settings_->put(boxKey(Document::key()),
                               borv::Value(encodeJsonText(Document::toJson(normalized)).toStdString())));
            return normalized;
        });
    }

    Result<Unit, RepositoryError> clear() override {
        return guardRepository<Unit>(operation("clear"), [&] {
            requireOk(settings_->deleteKey(boxKey(Document::key())));
            return Unit{};
        });
    }

    SharedWatch<State> watch() override {
        return SharedWatch<State>(
            boxKeyChanges(settings_, boxKey(Document::key())),
            [settings = settings_, &clock = clock_] { return current(settings, clock); });
    }

private:
    static RepositoryOperation operation(const char* name) {
        return RepositoryOperation{QString::fromLatin1(Document::kRepositoryName), QString::fromLatin1(name),
                                   false};
    }

    static std::optional<QString> storedText(const borv::Box<borv::Value>& settings, const QString& key) {
        const auto value = settings.get(boxKey(key));
        const auto* text = value ? value->getIf<std::string>() : nullptr;
        if (!text) return std::nullopt;
        return QString::fromStdString(*text);
    }

    static State current(const std::shared_ptr<borv::Box<borv::Value>>& settings, const Clock& clock) {
        auto read = Document::read(storedText(*settings, Document::key()), clock.now().toUtc());
        if (read.damaged) {
            keepDamagedSettingsText(*settings, Document::key(), read.originalText,
                                    read.problems.empty() ? QString() : toText(read.problems.front()),
                                    QString::fromLatin1(Document::kRepositoryName));
        }
        return std::move(read.value);
    }

    std::shared_ptr<borv::Box<borv::Value>> settings_;
    const Clock& clock_;
};

using AppSettingsHomeDashboardRepository = AppSettingsDocumentRepository<HomeDashboardDocument>;

}  // namespace sk
