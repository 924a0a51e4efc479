#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"
#include "data/models/form_template_model.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// One field as a saved record froze it; lives only inside a template snapshot record. Comments
// give each field's index in the stored layout; the indexes never change.
struct FieldSnapshotModel final : borv::BorvObject {
    QString id;                                  // 0
    QString label;                               // 1
    QString type;                                // 2: the type word as frozen or imported
    QString optionsJson = QStringLiteral("{}");  // 3: JSON text of the options map
    std::optional<QString> description;          // 4
};

// Declared type id 22 (stored as 54); these numbers are part of the box file format.
class FieldSnapshotModelAdapter final : public borv::TypeAdapter<FieldSnapshotModel> {
public:
    static constexpr int kTypeId = 22;
    static constexpr int kFieldCount = 5;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FieldSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FieldSnapshotModel& model) const override;
};

// The template as a saved record froze it; lives only inside a saved record. The note and the
// custom header and footer are JSON texts.
struct TemplateSnapshotModel final : borv::BorvObject {
    QString title;                                                   // 0
    std::vector<std::shared_ptr<FieldSnapshotModel>> fields;         // 1
    bool headerEnabled = false;                                      // 2
    std::optional<QByteArray> headerImage;                           // 3
    bool footerEnabled = false;                                      // 4
    std::optional<QByteArray> footerImage;                           // 5
    bool pageNumbersEnabled = false;                                 // 6
    std::optional<double> headerHeightPt;                            // 7
    std::optional<double> footerHeightPt;                            // 8
    std::optional<QString> description;                              // 9
    std::optional<QString> authorName;                               // 10
    std::optional<Timestamp> createdAt;                              // 11
    bool headerFirstPageOnly = true;                                 // 12
    bool footerFirstPageOnly = true;                                 // 13
    bool headerDividerEnabled = false;                               // 14
    bool footerDividerEnabled = false;                               // 15
    std::optional<std::int64_t> backgroundStartColorValue;           // 16: ARGB32
    std::optional<std::int64_t> backgroundEndColorValue;             // 17
    std::optional<std::int64_t> version;                             // 18
    bool headerPaddingEnabled = false;                               // 19
    bool footerPaddingEnabled = false;                               // 20
    bool showFormTitleInPdf = false;                                 // 21
    std::int64_t headerPaddingPx = 35;                               // 22
    std::int64_t footerPaddingPx = 35;                               // 23
    std::int64_t headerDividerLengthPercent = 100;                   // 24
    std::int64_t footerDividerLengthPercent = 100;                   // 25
    std::optional<std::int64_t> headerDividerColorValue;             // 26
    std::optional<std::int64_t> footerDividerColorValue;             // 27
    bool customFooterEnabled = false;                                // 28
    QString customFooterSettingsJson = QStringLiteral("{}");         // 29: JSON text
    std::optional<QString> code;                                     // 30
    std::optional<std::int64_t> colorValue;                          // 31
    std::optional<double> oneLineExportHeightPt;                     // 32
    bool customHeaderEnabled = false;                                // 33
    QString customHeaderSettingsJson = QStringLiteral("{}");         // 34: JSON text
    QString formNoteJson = QString::fromLatin1(kEmptyFormNoteJson);  // 35: JSON text
    std::optional<bool> headerImagePickEnabled;                      // 36
    std::optional<bool> footerImagePickEnabled;                      // 37
};

// Declared type id 21 (stored as 53); these numbers are part of the box file format.
class TemplateSnapshotModelAdapter final : public borv::TypeAdapter<TemplateSnapshotModel> {
public:
    static constexpr int kTypeId = 21;
    static constexpr int kFieldCount = 38;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TemplateSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TemplateSnapshotModel& model) const override;
};

}  // namespace sk
