/*
 * Moves a retired option key to its current name inside the JSON options of stored form templates.
 * The work runs in two passes: the first walks the readable records and collects a migrated copy
 * of each template that needs one, the second writes those copies back. Helpers report "nothing to
 * do" separately from a result, so untouched templates are never written. Errors end in a log line
 * and do not reach the caller.
 */
#include "data/migrations/form_template_option_migration.h"

#include "core/logging/log.h"
#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "domain/common/json.h"

#include <optional>
#include <utility>
#include <vector>

namespace sk {
namespace {

const QString kFormTemplateOptionMigrationLog = QStringLiteral("BorvFormTemplateRepository");
constexpr const char* kRetiredKey = "wholeNumbersOnly";
constexpr const char* kCurrentKey = "noDecimals";

// The options text with the retired key moved, or none when the field keeps its text.
std::optional<std::optional<QString>> migratedOptions(const std::optional<QString>& options) {
    // The outer optional tells whether anything changed, the inner one is the new options value. A
    // plain nullopt therefore means "leave the field alone", not "clear its options".
    if (!options || options->isEmpty()) return std::nullopt;
    std::optional<Json> parsed = parseJson(*options);
    if (!parsed || !parsed->is_object() || !parsed->contains(kRetiredKey)) return std::nullopt;
    Json& object = *parsed;
    // The value is copied before the old key is erased, and it replaces one already under the new
    // key. For example, {"wholeNumbersOnly": true, "min": 1} becomes {"noDecimals": true, "min":
    // 1}.
    object[kCurrentKey] = object[kRetiredKey];
    object.erase(kRetiredKey);
    if (object.empty()) return std::optional<QString>();
    return std::optional<QString>(dumpJson(object));
}

// A copy of the record with its fields migrated, or null when no field changed.
std::shared_ptr<FormTemplateModel> migratedTemplate(const FormTemplateModel& stored) {
    bool changed = false;
    std::vector<std::shared_ptr<FormFieldModel>> fields;
    fields.reserve(stored.fields.size());
    for (const auto& field : stored.fields) {
        // A null field yields no options and is passed through below, so the list keeps its length
        // and order.
        auto options = field ? migratedOptions(field->options) : std::nullopt;
        if (!options) {
            fields.push_back(field);
            continue;
        }
        // The field is shared with the stored record, so the change goes into a copy and the
        // original keeps its old options.
        auto copy = std::make_shared<FormFieldModel>(*field);
        copy->options = *options;
        fields.push_back(std::move(copy));
        changed = true;
    }
    if (!changed) return nullptr;
    // This copy shares its unchanged fields with the stored record; only the migrated ones are new
    // objects.
    auto copy = std::make_shared<FormTemplateModel>(stored);
    copy->fields = std::move(fields);
    return copy;
}

}  // namespace

void migrateWholeNumbersOnlyOption(borv::Box<FormTemplateModel>& box) {
    try {
        // Pairs of stored record and migrated copy, gathered first so that the box is not written
        // to while it is being walked.
        std::vector<std::pair<std::shared_ptr<FormTemplateModel>, std::shared_ptr<FormTemplateModel>>> migrations;
        const RepositoryOperation where{kFormTemplateOptionMigrationLog, QStringLiteral("migrateWholeNumbersOnlyOption")};
        forEachReadableRecord(box, where, [&](const std::shared_ptr<FormTemplateModel>& stored) {
            if (auto migrated = migratedTemplate(*stored)) migrations.emplace_back(stored, std::move(migrated));
        });
        for (const auto& [stored, migrated] : migrations) {
            // A failed put throws here, so the log line below appears only for a template that was
            // written.
            requireOk(box.put(boxKey(stored->id), migrated));
            log("Migrated template " + stored->id + ": wholeNumbersOnly -> noDecimals", kFormTemplateOptionMigrationLog);
        }
    } catch (...) {
        log("Template migration failed: " + currentExceptionText(), kFormTemplateOptionMigrationLog, LogLevel::warning);
    }
}

}  // namespace sk
