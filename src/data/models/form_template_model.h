#pragma once

#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "core/time/timestamp.h"
#include "data/models/form_field_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// The JSON text of a note without blocks, stored when a record has no note.
inline constexpr const char* kEmptyFormNoteJson = R"({"schemaVersion":1,"blocks":[]})";

// A form template as stored in the box "formTemplates" under its id. The note, the custom header
// and footer and the revision history are JSON texts.
struct FormTemplateModel final : borv::BorvObject {
    // Each field's index in the stored layout, used by the adapter's reader and writer;
    // the numbers are part of the box file format and never change.
    enum class Field {
        id = 0,
        title = 1,
        description = 2,
        scopeIndex = 3,
        classGroupId = 4,
        fields = 5,
        tags = 6,
        version = 7,
        isPinned = 8,
        authorDeviceId = 9,
        createdAt = 10,
        updatedAt = 11,
        deletedAt = 12,
        authorName = 13,
        headerEnabled = 14,
        headerImage = 15,
        footerEnabled = 16,
        footerImage = 17,
        pageNumbersEnabled = 18,
        headerHeightPt = 19,
        footerHeightPt = 20,
        headerFirstPageOnly = 21,
        footerFirstPageOnly = 22,
        headerDividerEnabled = 23,
        footerDividerEnabled = 24,
        backgroundStartColorValue = 25,
        backgroundEndColorValue = 26,
        showFormTitleInPdf = 27,
        headerPaddingEnabled = 28,
        footerPaddingEnabled = 29,
        headerPaddingPx = 30,
        footerPaddingPx = 31,
        headerDividerLengthPercent = 32,
        footerDividerLengthPercent = 33,
        headerDividerColorValue = 34,
        footerDividerColorValue = 35,
        customFooterEnabled = 36,
        customFooterSettings = 37,
        archived = 38,
        code = 39,
        colorValue = 40,
        formNote = 41,
        oneLineExportHeightPt = 42,
        revisionHistory = 43,
        customHeaderEnabled = 44,
        customHeaderSettings = 45,
        headerImagePickEnabled = 46,
        footerImagePickEnabled = 47,
        count = 48,
    };

    QString id;
    QString title;
    std::optional<QString> description;
    std::int64_t scopeIndex = 0;          // retired, always 0
    std::optional<QString> classGroupId;  // retired, always null
    std::vector<std::shared_ptr<FormFieldModel>> fields;
    QStringList tags;
    std::int64_t version = 1;
    bool isPinned = false;
    std::optional<QString> authorDeviceId;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
    std::optional<QString> authorName;
    // The page layout defaults are a new template's (FormTemplate); the reader gives them for a
    // missing or null value too.
    bool headerEnabled = false;
    std::optional<QByteArray> headerImage;
    bool footerEnabled = false;
    std::optional<QByteArray> footerImage;
    bool pageNumbersEnabled = false;
    std::optional<double> headerHeightPt;
    std::optional<double> footerHeightPt;
    bool headerFirstPageOnly = true;
    bool footerFirstPageOnly = true;
    bool headerDividerEnabled = false;
    bool footerDividerEnabled = false;
    std::optional<std::int64_t> backgroundStartColorValue;  // ARGB32
    std::optional<std::int64_t> backgroundEndColorValue;
    bool showFormTitleInPdf = false;
    bool headerPaddingEnabled = false;
    bool footerPaddingEnabled = false;
    std::int64_t headerPaddingPx = 35;
    std::int64_t footerPaddingPx = 35;
    std::int64_t headerDividerLengthPercent = 100;
    std::int64_t footerDividerLengthPercent = 100;
    std::optional<std::int64_t> headerDividerColorValue;
    std::optional<std::int64_t> footerDividerColorValue;
    bool customFooterEnabled = false;
    QString customFooterSettings = QStringLiteral("{}");  // JSON text
    bool archived = false;
    std::optional<QString> code;
    std::optional<std::int64_t> colorValue;
    QString formNote = QString::fromLatin1(kEmptyFormNoteJson);  // JSON text
    std::optional<double> oneLineExportHeightPt;
    QString revisionHistory = QStringLiteral("[]");  // JSON text
    bool customHeaderEnabled = false;
    QString customHeaderSettings = QStringLiteral("{}");  // JSON text
    std::optional<bool> headerImagePickEnabled;
    std::optional<bool> footerImagePickEnabled;
};

// Declared type id 2 (stored as 34); these numbers are part of the box file format.
class FormTemplateModelAdapter final : public borv::TypeAdapter<FormTemplateModel> {
public:
    static constexpr int kTypeId = 2;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormTemplateModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormTemplateModel& model) const override;
};

}  // namespace sk
