#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// What one of a footer block's three stacked slots holds. Images and drawings (a signature
// drawn on a pad) exist only in slot 1.
enum class FooterContentFieldType { none, emptySpace, textInput, label, dropdown, image, drawing };

QString footerContentFieldTypeName(FooterContentFieldType type);
// Exact names; "text" is a text input; anything else, absent included, is empty space.
FooterContentFieldType parseFooterContentFieldType(const std::optional<QString>& name);
QString toText(FooterContentFieldType type);
// The field type a slot is filled through; none for none, empty space and labels.
std::optional<FormFieldType> runtimeFormFieldType(FooterContentFieldType type);

struct FooterContentField {
    QString id;  // the key of the filled value in a record
    FooterContentFieldType type = FooterContentFieldType::none;
    bool required = false;
    Json options = Json::object();

    // Options compare by content.
    bool operator==(const FooterContentField& other) const;
};

struct FooterContentBlock {
    QString id;
    QString label;  // the caption, also the label of the block's runtime fields
    bool displayLabelInExport = true;
    FooterContentField field1;
    FooterContentField field2;
    FooterContentField field3;

    bool operator==(const FooterContentBlock&) const = default;
};

// Sanitised settings hold this many blocks.
inline constexpr int kFooterBlockCount = 3;

// A page footer of one to three blocks. The visible blocks are the first `contentCount`;
// sanitised settings hold exactly three. The default value (no blocks) behaves as three default
// blocks of which the first is visible.
struct CustomFooterSettings {
    int contentCount = 1;
    QList<FooterContentBlock> blocks;

    // The first `contentCount` sanitised blocks.
    QList<FooterContentBlock> visibleBlocks() const;

    bool operator==(const CustomFooterSettings&) const = default;
};

// Indexes count from 0, the ids from 1: "footer-block-2" and "footer-block-2-field-3".
QString defaultFooterBlockId(int blockIndex);
QString defaultFooterFieldId(int blockIndex, int slotIndex);
// Slot 1 holds empty space by default, slots 2 and 3 nothing.
FooterContentField defaultFooterContentField(
    int blockIndex, int slotIndex, std::optional<FooterContentFieldType> defaultType = std::nullopt);
FooterContentBlock defaultFooterContentBlock(int blockIndex);
Json defaultFooterFieldOptions(FooterContentFieldType type);
// The types a slot may hold.
QList<FooterContentFieldType> allowedFooterContentFieldTypes(int slotIndex);

// Three blocks, the count held to 1..3, and every slot id distinct: a slot whose id an earlier
// slot already has takes its own default id (suffixed when even that is taken), so two slots
// never share one value key.
CustomFooterSettings sanitizeCustomFooterSettings(const CustomFooterSettings& settings);
// The default settings sanitised, made once (every new value starts from them).
const CustomFooterSettings& sanitizedDefaultCustomFooterSettings();
// The block's id unless blank; the label and the export label flag as given (a default block's
// flag on).
FooterContentBlock sanitizeFooterContentBlock(const std::optional<FooterContentBlock>& block, int blockIndex);
// A type outside the allowed ones becomes the default type; required only for fillable types.
FooterContentField sanitizeFooterContentField(
    const std::optional<FooterContentField>& slot, int blockIndex, int slotIndex,
    const QList<FooterContentFieldType>& allowed,
    std::optional<FooterContentFieldType> defaultType = std::nullopt);
// A new map of only the keys the type keeps, in their fixed order; texts copied as stored.
Json sanitizeFooterFieldOptions(FooterContentFieldType type, const Json& options);

}  // namespace sk
