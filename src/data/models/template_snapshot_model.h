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

// One field as a saved record froze it; lives only inside a template snapshot record.
struct FieldSnapshotModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        label = 1,
        type = 2,
        optionsJson = 3,
        description = 4,
        count = 5,
    };

    QString id;
    QString label;
    QString type;                                // the type word as frozen or imported
    QString optionsJson = QStringLiteral("{}");  // JSON text of the options map
    std::optional<QString> description;
};

// Declared type id 22 (stored as 54); these numbers are part of the box file format.
class FieldSnapshotModelAdapter final : public borv::TypeAdapter<FieldSnapshotModel> {
public:
    static constexpr int kTypeId = 22;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FieldSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FieldSnapshotModel& model) const override;
};

// The template as a saved record froze it; lives only inside a saved record. The note and the
// custom header and footer are JSON texts.
struct TemplateSnapshotModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        title = 0,
        fields = 1,
        headerEnabled = 2,
        headerImage = 3,
        footerEnabled = 4,
        footerImage = 5,
        pageNumbersEnabled = 6,
        headerHeightPt = 7,
        footerHeightPt = 8,
        description = 9,
        authorName = 10,
        createdAt = 11,
        headerFirstPageOnly = 12,
        footerFirstPageOnly = 13,
        headerDividerEnabled = 14,
        footerDividerEnabled = 15,
        backgroundStartColorValue = 16,
        backgroundEndColorValue = 17,
        version = 18,
        headerPaddingEnabled = 19,
        footerPaddingEnabled = 20,
        showFormTitleInPdf = 21,
        headerPaddingPx = 22,
        footerPaddingPx = 23,
        headerDividerLengthPercent = 24,
        footerDividerLengthPercent = 25,
        headerDividerColorValue = 26,
        footerDividerColorValue = 27,
        customFooterEnabled = 28,
        customFooterSettingsJson = 29,
        code = 30,
        colorValue = 31,
        oneLineExportHeightPt = 32,
        customHeaderEnabled = 33,
        customHeaderSettingsJson = 34,
        formNoteJson = 35,
        headerImagePickEnabled = 36,
        footerImagePickEnabled = 37,
        count = 38,
    };

    QString title;
    std::vector<std::shared_ptr<FieldSnapshotModel>> fields;
    // The page layout defaults are a new template's, as in FormTemplateModel, not the zero values
    // of TemplateSnapshot: a record stored before a layout field existed reads it as a new
    // template has it.
    bool headerEnabled = false;
    std::optional<QByteArray> headerImage;
    bool footerEnabled = false;
    std::optional<QByteArray> footerImage;
    bool pageNumbersEnabled = false;
    std::optional<double> headerHeightPt;
    std::optional<double> footerHeightPt;
    std::optional<QString> description;
    std::optional<QString> authorName;
    std::optional<Timestamp> createdAt;
    bool headerFirstPageOnly = true;
    bool footerFirstPageOnly = true;
    bool headerDividerEnabled = false;
    bool footerDividerEnabled = false;
    std::optional<std::int64_t> backgroundStartColorValue;  // ARGB32
    std::optional<std::int64_t> backgroundEndColorValue;
    std::optional<std::int64_t> version;
    bool headerPaddingEnabled = false;
    bool footerPaddingEnabled = false;
    bool showFormTitleInPdf = false;
    std::int64_t headerPaddingPx = 35;
    std::int64_t footerPaddingPx = 35;
    std::int64_t headerDividerLengthPercent = 100;
    std::int64_t footerDividerLengthPercent = 100;
    std::optional<std::int64_t> headerDividerColorValue;
    std::optional<std::int64_t> footerDividerColorValue;
    bool customFooterEnabled = false;
    QString customFooterSettingsJson = QStringLiteral("{}");  // JSON text
    std::optional<QString> code;
    std::optional<std::int64_t> colorValue;
    std::optional<double> oneLineExportHeightPt;
    bool customHeaderEnabled = false;
    QString customHeaderSettingsJson = QStringLiteral("{}");         // JSON text
    QString formNoteJson = QString::fromLatin1(kEmptyFormNoteJson);  // JSON text
    std::optional<bool> headerImagePickEnabled;
    std::optional<bool> footerImagePickEnabled;
};

// Declared type id 21 (stored as 53); these numbers are part of the box file format.
class TemplateSnapshotModelAdapter final : public borv::TypeAdapter<TemplateSnapshotModel> {
public:
    static constexpr int kTypeId = 21;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<TemplateSnapshotModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const TemplateSnapshotModel& model) const override;
};

}  // namespace sk
