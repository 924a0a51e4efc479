#pragma once

#include "domain/common/json.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// Where a header block stands. The centre block is the one shown when only one is visible.
enum class HeaderContentBlockPosition { left, center, right };

// "left", "center" or "right": the form written in JSON.
QString headerContentBlockPositionStorageValue(HeaderContentBlockPosition position);
// "header-<position>-block" and "header-<position>-field".
QString defaultHeaderBlockId(HeaderContentBlockPosition position);
QString defaultHeaderFieldId(HeaderContentBlockPosition position);
QString toText(HeaderContentBlockPosition position);

enum class HeaderContentFieldType { none, label, textInput, image };

QString headerContentFieldTypeName(HeaderContentFieldType type);
// Exact names: "text" and "label" give label, "textInput" and "image" their types, anything
// else none.
HeaderContentFieldType parseHeaderContentFieldType(const QString& name);
QString toText(HeaderContentFieldType type);

// The picture of a left or right image block, stored under the options key "asset". The hashes
// name files in the header image store, so they are only ever 64 lower-case hex characters.
struct HeaderImageAsset {
    QString sha256;
    std::optional<QString> thumbnailSha256;
    QString mimeType;
    std::int64_t byteLength = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const HeaderImageAsset&) const = default;
};

struct HeaderContentField {
    QString id;  // the key of the filled value in a record
    HeaderContentFieldType type = HeaderContentFieldType::none;
    bool required = false;
    Json options = Json::object();

    // "cameraCapture" is the boolean true.
    bool cameraCaptureEnabled() const;
    // "allowDefaultEdits" is anything but the boolean false.
    bool allowDefaultEdits() const;

    // Options compare by content.
    bool operator==(const HeaderContentField& other) const;
};

struct HeaderContentBlock {
    QString id;
    HeaderContentBlockPosition position = HeaderContentBlockPosition::center;
    QString label;  // the caption, also the label of the block's runtime field
    HeaderContentField field;

    bool operator==(const HeaderContentBlock&) const = default;
};

// A page header of up to three blocks side by side. Sanitised settings hold exactly three
// blocks, left, centre and right; the default value (no blocks) behaves as three default
// blocks of which the centre one is visible.
struct CustomHeaderSettings {
    int contentCount = 1;  // visible blocks, 1..3 once sanitised
    QList<HeaderContentBlock> blocks;

    // The sanitised blocks by count: [centre], [left, centre] or [left, centre, right].
    QList<HeaderContentBlock> visibleBlocks() const;
    // The first block at the position, else that position's default block.
    HeaderContentBlock blockFor(HeaderContentBlockPosition position) const;
    // The assets of the sanitised blocks' image fields, visible or not: at most two.
    QList<HeaderImageAsset> imageAssets() const;

    bool operator==(const CustomHeaderSettings&) const = default;
};

HeaderContentField defaultHeaderContentField(HeaderContentBlockPosition position);
HeaderContentBlock defaultHeaderContentBlock(HeaderContentBlockPosition position);
// Always empty.
Json defaultHeaderFieldOptions(HeaderContentBlockPosition position);

// Three blocks left, centre, right (the last input block at a position wins), the count held
// to 1..3.
CustomHeaderSettings sanitizeCustomHeaderSettings(const CustomHeaderSettings& settings);
// The default settings sanitised, made once (every new value starts from them).
const CustomHeaderSettings& sanitizedDefaultCustomHeaderSettings();
// The block's id unless blank, the given position, and its field sanitised for the position.
HeaderContentBlock sanitizeHeaderContentBlock(const std::optional<HeaderContentBlock>& block,
                                              HeaderContentBlockPosition position);
// A type outside the allowed ones becomes none; required only for text inputs and images.
HeaderContentField sanitizeHeaderContentField(const std::optional<HeaderContentField>& field,
                                              HeaderContentBlockPosition position,
                                              const QList<HeaderContentFieldType>& allowed);
// A new map of only the keys the type and position keep, in their fixed order.
Json sanitizeHeaderFieldOptions(HeaderContentFieldType type, const Json& options,
                                HeaderContentBlockPosition position);
// The centre never holds an image.
QList<HeaderContentFieldType> allowedHeaderContentFieldTypes(HeaderContentBlockPosition position);

}  // namespace sk
