#pragma once

#include "borvstore/box/box.h"
#include "data/models/saved_record_model.h"
#include "domain/entities/saved_record.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sk {

// The saved records of the box as the repository hands them out, each decoded and mapped at most
// once while the box holds it unchanged, so that lists, streams and lookups over the same records
// share one read. The list of every readable record, newest first, is worked out again only after
// the box changed. A record that cannot be read (or mapped) is left out of the list with a
// warning, each time the list is worked out, and stays in the box untouched. Held by the
// repository and by its streams; main thread only.
class SavedRecordReads {
public:
    struct Listed {
        std::shared_ptr<const SavedRecordModel> stored;
        std::shared_ptr<const SavedRecord> record;
    };
    using List = std::vector<Listed>;

    SavedRecordReads(std::shared_ptr<borv::Box<SavedRecordModel>> box, QString repositoryName);

    // Every readable record, newest first by `savedAt` (records saved at the same instant in box
    // order). `operationName` names the operation in the warnings about unreadable records.
    std::shared_ptr<const List> all(const QString& operationName);
    // The record under the id, or none when nothing is stored there; throws when it cannot be read
    // or mapped.
    std::optional<Listed> find(const QString& id);

private:
    // The record mapped before when the box still holds that very stored record, else mapped now.
    Listed listedOf(const QString& id, const std::shared_ptr<SavedRecordModel>& stored) const;

    std::shared_ptr<borv::Box<SavedRecordModel>> box_;
    QString repositoryName_;
    std::unordered_map<QString, Listed> mapped_;  // by id, while the box holds that very record
    std::shared_ptr<const List> all_;
    std::optional<std::uint64_t> allRevision_;
};

}  // namespace sk
