#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A transit table's definition as stored in the box "transitTables" under its id; its topic pages,
// subtopics, star-choice settings and header overrides are JSON texts. The fields are listed in
// index order, which is not the order the adapter writes them in.
struct TransitTableModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        classGroupId = 1,
        subjectName = 2,
        subtopicsJson = 3,
        tableType = 4,
        createdAt = 5,
        updatedAt = 6,
        schemaVersion = 7,
        deletedAt = 8,
        exportTeacherName = 9,
        exportSubjectName = 10,
        exportClassName = 11,
        isPinned = 12,
        archived = 13,
        formDetailsExpanded = 14,
        topicName = 15,
        topicPagesJson = 16,
        tableLanguage = 17,
        subtopicStarChoiceSettingsJson = 18,
        tpStarChoiceSettingsJson = 19,
        headerOverridesJson = 20,
        description = 21,
        codeColorValue = 22,
        templateName = 23,
        tableCode = 24,
        count = 25,
    };

    QString id;
    QString classGroupId;
    QString subjectName;
    QString subtopicsJson = QStringLiteral("[]");
    QString tableType = QStringLiteral("studentGrowth");
    Timestamp createdAt;
    Timestamp updatedAt;
    std::int64_t schemaVersion = 1;
    std::optional<Timestamp> deletedAt;
    std::optional<QString> exportTeacherName;
    std::optional<QString> exportSubjectName;
    std::optional<QString> exportClassName;
    bool isPinned = false;
    bool archived = false;
    bool formDetailsExpanded = true;
    QString topicName;
    QString topicPagesJson = QStringLiteral("[]");
    QString tableLanguage = QStringLiteral("bahasaMelayu");
    QString subtopicStarChoiceSettingsJson = QStringLiteral("{}");
    QString tpStarChoiceSettingsJson = QStringLiteral("{}");
    QString headerOverridesJson = QStringLiteral("{}");
    std::optional<QString> description;
    std::optional<std::int64_t> codeColorValue;  // ARGB32
    QString templateName;
    QString tableCode;  // absent reads as the topic name
};

// Declared type id 30 (stored as 62); these numbers are part of the box file format.
class TransitTableModelAdapter final : public borv::TypeAdapter<TransitTableModel> {
public:
    static constexpr int kTypeId = 30;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TransitTableModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TransitTableModel& model) const override;
};

}  // namespace sk
