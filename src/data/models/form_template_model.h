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

// A form template as stored in the box "formTemplates" under its id. The note, the custom
// header and footer and the revision history are JSON texts. Comments give each field's index
// in the stored layout; the indexes never change.
struct FormTemplateModel final : borv::BorvObject {
    QString id;                                                  // 0
    QString title;                                               // 1
    std::optional<QString> description;                          // 2
    std::int64_t scopeIndex = 0;                                 // 3: retired, always 0
    std::optional<QString> classGroupId;                         // 4: retired, always null
    std::vector<std::shared_ptr<FormFieldModel>> fields;         // 5
    QStringList tags;                                            // 6
    std::int64_t version = 1;                                    // 7
    bool isPinned = false;                                       // 8
    std::optional<QString> authorDeviceId;                       // 9
    Timestamp createdAt;                                         // 10
    Timestamp updatedAt;                                         // 11
    std::optional<Timestamp> deletedAt;                          // 12
    std::optional<QString> authorName;                           // 13
    bool headerEnabled = false;                                  // 14
    std::optional<QByteArray> headerImage;                       // 15
    bool footerEnabled = false;                                  // 16
    std::optional<QByteArray> footerImage;                       // 17
    bool pageNumbersEnabled = false;                             // 18
    std::optional<double> headerHeightPt;                        // 19
    std::optional<double> footerHeightPt;                        // 20
    bool headerFirstPageOnly = true;                             // 21
    bool footerFirstPageOnly = true;                             // 22
    bool headerDividerEnabled = false;                           // 23
    bool footerDividerEnabled = false;                           // 24
    std::optional<std::int64_t> backgroundStartColorValue;       // 25: ARGB32
    std::optional<std::int64_t> backgroundEndColorValue;         // 26
    bool showFormTitleInPdf = false;                             // 27
    bool headerPaddingEnabled = false;                           // 28
    bool footerPaddingEnabled = false;                           // 29
    std::int64_t headerPaddingPx = 35;                           // 30
    std::int64_t footerPaddingPx = 35;                           // 31
    std::int64_t headerDividerLengthPercent = 100;               // 32
    std::int64_t footerDividerLengthPercent = 100;               // 33
    std::optional<std::int64_t> headerDividerColorValue;         // 34
    std::optional<std::int64_t> footerDividerColorValue;         // 35
    bool customFooterEnabled = false;                            // 36
    QString customFooterSettings = QStringLiteral("{}");         // 37: JSON text
    bool archived = false;                                       // 38
    std::optional<QString> code;                                 // 39
    std::optional<std::int64_t> colorValue;                      // 40
    QString formNote = QString::fromLatin1(kEmptyFormNoteJson);  // 41: JSON text
    std::optional<double> oneLineExportHeightPt;                 // 42
    QString revisionHistory = QStringLiteral("[]");              // 43: JSON text
    bool customHeaderEnabled = false;                            // 44
    QString customHeaderSettings = QStringLiteral("{}");         // 45: JSON text
    std::optional<bool> headerImagePickEnabled;                  // 46
    std::optional<bool> footerImagePickEnabled;                  // 47
};

// Declared type id 2 (stored as 34); these numbers are part of the box file format.
class FormTemplateModelAdapter final : public borv::TypeAdapter<FormTemplateModel> {
public:
    static constexpr int kTypeId = 2;
    static constexpr int kFieldCount = 48;

    int typeId() const override { return kTypeId; }
    std::shared_ptr<FormTemplateModel> read(borv::BinaryReader& reader) const override;
    void write(borv::BinaryWriter& writer, const FormTemplateModel& model) const override;
};

}  // namespace sk
