#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A transit table's definition as stored in the box "transitTables" under its id; its topic
// pages, subtopics, star-choice settings and header overrides are JSON texts. Comments give
// each field's index in the stored layout (the indexes never change); the fields are listed in
// index order, which is not the order the adapter writes them in.
struct TransitTableModel final : borv::BorvObject {
    QString id;                                                     // 0
    QString classGroupId;                                           // 1
    QString subjectName;                                            // 2
    QString subtopicsJson = QStringLiteral("[]");                   // 3
    QString tableType = QStringLiteral("studentGrowth");            // 4
    Timestamp createdAt;                                            // 5
    Timestamp updatedAt;                                            // 6
    std::int64_t schemaVersion = 1;                                 // 7
    std::optional<Timestamp> deletedAt;                             // 8
    std::optional<QString> exportTeacherName;                       // 9
    std::optional<QString> exportSubjectName;                       // 10
    std::optional<QString> exportClassName;                         // 11
    bool isPinned = false;                                          // 12
    bool archived = false;                                          // 13
    bool formDetailsExpanded = true;                                // 14
    QString topicName;                                              // 15
    QString topicPagesJson = QStringLiteral("[]");                  // 16
    QString tableLanguage = QStringLiteral("bahasaMelayu");         // 17
    QString subtopicStarChoiceSettingsJson = QStringLiteral("{}");  // 18
    QString tpStarChoiceSettingsJson = QStringLiteral("{}");        // 19
    QString headerOverridesJson = QStringLiteral("{}");             // 20
    std::optional<QString> description;                             // 21
    std::optional<std::int64_t> codeColorValue;                     // 22: ARGB32
    QString templateName;                                           // 23
    QString tableCode;                                              // 24: absent reads as the topic name
};

// Declared type id 30 (stored as 62); these numbers are part of the box file format.
class TransitTableModelAdapter final : public borv::TypeAdapter<TransitTableModel> {
public:
    static constexpr int kTypeId = 30;
    static constexpr int kFieldCount = 25;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TransitTableModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TransitTableModel& model) const override;
};

}  // namespace sk
