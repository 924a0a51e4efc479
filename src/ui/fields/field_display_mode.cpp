/*
 * Turns the values of two enums into text through tables that pair each value with its name;
 * toText() puts the enum's own name in front.
 */
#include "ui/fields/field_display_mode.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// The number is the count of rows, so a new mode needs both a row here and a higher count. Control
// keys contain these names, so renaming one changes the keys.
constexpr EnumNames<FieldDisplayMode, 5> kFieldDisplayModeNames{{
    {FieldDisplayMode::builder, "builder"},
    {FieldDisplayMode::builderPreview, "builderPreview"},
    {FieldDisplayMode::fill, "fill"},
    {FieldDisplayMode::locked, "locked"},
    {FieldDisplayMode::readOnly, "readOnly"},
}};

constexpr EnumNames<RecordTileDisplayMode, 3> kRecordTileDisplayModeNames{{
    {RecordTileDisplayMode::byClass, "byClass"},
    {RecordTileDisplayMode::byTemplate, "byTemplate"},
    {RecordTileDisplayMode::byDate, "byDate"},
}};

}  // namespace

QString modeName(FieldDisplayMode mode) { return nameIn(kFieldDisplayModeNames, mode); }

QString toText(FieldDisplayMode mode) { return QStringLiteral("FieldDisplayMode.") + modeName(mode); }

QString toText(RecordTileDisplayMode mode) {
    return QStringLiteral("RecordTileDisplayMode.") + nameIn(kRecordTileDisplayModeNames, mode);
}

}  // namespace sk
