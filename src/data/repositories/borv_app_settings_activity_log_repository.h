#pragma once

#include "data/common/settings_document_parts.h"
#include "data/repositories/settings_document_repository.h"

#include <memory>

namespace sk {

// The activity log in the shared "app_settings" box, kept in parts (SettingsDocumentParts under
// "activity_log_state") so that recording an entry writes the entry and the summary, whatever the
// log holds:
// - "activity_log_state#summary": {"schemaVersion", "entries": [first, next]};
// - "activity_log_state/entry/<number>": one entry.
// get and watch put these together into the log it always was (newest first, at most 5,000, the
// same reading rules) and cost in proportion to what it holds. A log stored by earlier versions
// as one text under "activity_log_state" reads as before (a text that cannot be read in full is
// kept under its backup key first), and the first change moves it into parts.
//
// Nothing is written over what cannot be read: a value the box cannot read, or a summary that is
// no JSON object, fails get and recordEntry with `storageError`. The failures are not
// logged here; the caller decides. Main thread only.
class AppSettingsActivityLogRepository final : public ActivityLogRepository {
public:
    explicit AppSettingsActivityLogRepository(std::shared_ptr<borv::Box<borv::Value>> settings);

    Result<ActivityLogState, RepositoryError> get() override;
    Result<ActivityLogState, RepositoryError> save(const ActivityLogState& state) override;
    Result<Unit, RepositoryError> clear() override;
    SharedWatch<ActivityLogState> watch() override;
    Result<Unit, RepositoryError> recordEntry(const ActivityLogEntry& entry) override;

private:
    SettingsDocumentParts parts_;
};

}  // namespace sk
