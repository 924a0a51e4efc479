#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/schema/text_input_suggestion_source.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

// The decisions of the builder's custom header editor, apart from its widgets: how the block
// count, a block card's edits and a suggestion source chosen in the preview change the header
// settings, and which preview values survive a change. Every result is sanitised.

// The header inputs the preview holds values for: each visible text input or image block's field
// id with its type, and for a centre text input also its subtitle's id (the field id followed
// by "_sub") as a text input. Labels, blocks of type none and hidden blocks give none.
using HeaderPreviewFieldTypes = QMap<QString, HeaderContentFieldType>;
HeaderPreviewFieldTypes headerPreviewFieldTypes(const CustomHeaderSettings& settings);

// The preview values that survive the move from `before` to `after`: those whose id still has
// the same type. So a value outlives label and option edits, and goes with its block's type,
// its id or its visibility.
QMap<QString, Json> reconcileHeaderPreviewValues(const QMap<QString, Json>& values,
                                                 const HeaderPreviewFieldTypes& before,
                                                 const HeaderPreviewFieldTypes& after);

// The settings with the count the slider shows, taken to the nearest whole number and held to
// 1..3; the blocks of hidden positions keep everything set on them.
CustomHeaderSettings withHeaderContentCount(const CustomHeaderSettings& settings, double count);
// The settings with the block at `position` replaced by `block` sanitised for that position.
CustomHeaderSettings withHeaderBlock(const CustomHeaderSettings& settings, HeaderContentBlockPosition position,
                                     const HeaderContentBlock& block);

// A suggestion source chosen on a preview text input with the id `fieldId`: written into the
// block whose field has that id, or, for the id of a centre subtitle, into that block's "sub_"
// keys. None when no block has the id (nothing changes then).
std::optional<CustomHeaderSettings> withHeaderSuggestionSource(const CustomHeaderSettings& settings,
                                                               const QString& fieldId,
                                                               const TextInputSuggestionSourceSelection& selection);

// The one way a block card changes its options: the edit runs on a copy of the options, and the
// block comes back with its field sanitised for its position.
using HeaderOptionsEdit = std::function<void(Json& options)>;
HeaderContentBlock withHeaderOptions(const HeaderContentBlock& block, const HeaderOptionsEdit& edit);
// The block's field of the new type: `required` kept for text inputs and images, else false;
// the options the new type does not carry are dropped.
HeaderContentBlock withHeaderFieldType(const HeaderContentBlock& block, HeaderContentFieldType type);
HeaderContentBlock withHeaderFieldRequired(const HeaderContentBlock& block, bool required);

// The option writers of the block cards.
namespace header_options {
// The text trimmed, or the key removed when that is empty.
void writeTrimmed(Json& options, const char* key, const QString& text);
// A length box: the trimmed text stored as a whole number when it is decimal digits only and
// above 0, and, with the other bound set, not past it (the minimum not above the maximum). Else
// the key is removed; false tells the box its text is not stored.
bool writeLength(Json& options, const char* key, const QString& text);
// Whether a length box's text stores: empty, or what writeLength keeps.
bool lengthTextIsValid(const Json& options, const char* key, const QString& text);
// A flag set true, or removed.
void writeFlag(Json& options, const char* key, bool on);
bool flagOn(const Json& options, const char* key);
// One of two flags that exclude each other: setting it removes the other.
void writeExclusiveFlag(Json& options, const char* key, const char* other, bool on);
// "regexFilterEnabled" off removes "regexPattern" with it.
void writeRegexFilter(Json& options, bool on);
// "allowUseGroup" (with `prefix` "sub_" the subtitle's) off removes the chosen source with it.
void writeUseGroup(Json& options, const QString& prefix, bool on);
// "displayDescriptionInExport": false while off, absent while on.
void writeDisplayDescription(Json& options, bool on);
bool displayDescriptionOn(const Json& options);
// "allowDefaultEdits": always present, true unless turned off.
void writeAllowDefaultEdits(Json& options, bool on);
// The options of an image block's "asset"; none without a valid one.
std::optional<HeaderImageAsset> imageAsset(const Json& options);
void writeImageAsset(Json& options, const std::optional<HeaderImageAsset>& asset);
// An option's text in a box: the stored string or number, else empty.
QString text(const Json& options, const char* key);
}  // namespace header_options

}  // namespace sk
