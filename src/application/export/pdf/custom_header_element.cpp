/*
 * Builds the custom header row from sanitized settings, the record's values and the loaded
 * pictures. Each visible block becomes a column of an optional label and content chosen by its
 * field type, and the columns share the row by weight. Text goes through helpers that trim it and
 * treat anything missing as empty, so empty parts add neither text nor spacing. Pictures are only
 * looked up in the given map, never loaded here.
 */
#include "application/export/pdf/custom_header_element.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"
#include "domain/common/option_readers.h"
#include "domain/entities/custom_header_settings_json.h"

namespace sk {
namespace {

// Both values are needed: `text` aligns the lines within a text element, `items` places the
// narrower elements across the block's column.
struct BlockPlacement {
    pdf::HAlign text;
    pdf::ColumnAlign items;
};

BlockPlacement placementOf(HeaderContentBlockPosition position) {
    switch (position) {
    case HeaderContentBlockPosition::left: return {pdf::HAlign::start, pdf::ColumnAlign::start};
    case HeaderContentBlockPosition::center: return {pdf::HAlign::center, pdf::ColumnAlign::center};
    case HeaderContentBlockPosition::right: return {pdf::HAlign::end, pdf::ColumnAlign::end};
    }
    // Reached only by a value outside the enumerators, which is treated as centre.
    return {pdf::HAlign::center, pdf::ColumnAlign::center};
}

// A missing option and one that yields no string both read as empty.
QString trimmedOption(const HeaderContentField& field, const char* key) {
    const auto found = field.options.find(key);
    return found == field.options.end() ? QString() : trimmedString(*found).value_or(QString());
}

QString trimmedValue(const Json& value) { return trimmedString(value).value_or(QString()); }

// The result points into `images` and is valid only while that map lives unchanged. A hash without
// a loaded picture is skipped, so the second entry of the record's list can be shown when the
// first is absent. A value that is not an array, such as null, goes straight to the block's
// default asset.
const QImage* blockImage(const HeaderContentBlock& block, const QHash<QString, QImage>& images, const Json& value) {
    if (value.is_array()) {
        for (const Json& item : value) {
            const QString sha = trimmedValue(item);
            if (sha.isEmpty()) continue;
            if (const auto found = images.constFind(sha); found != images.constEnd()) return &*found;
        }
    }
    const auto asset = block.field.options.find("asset");
    if (asset == block.field.options.end()) return nullptr;
    std::optional<HeaderImageAsset> fallback;
    try {
        fallback = headerImageAssetFromJson(*asset);
    } catch (const std::exception&) {
        return nullptr;  // a damaged asset entry shows no picture
    }
    if (!fallback) return nullptr;
    // The default asset shows only if its picture was put into the map as well.
    const auto found = images.constFind(fallback->sha256);
    return found == images.constEnd() ? nullptr : &*found;
}

pdf::Element headerBlock(const HeaderContentBlock& block, const QHash<QString, QImage>& images,
                         const HeaderValueLookup& valueOf) {
    const BlockPlacement place = placementOf(block.position);
    const bool centre = block.position == HeaderContentBlockPosition::center;
    const HeaderContentField& field = block.field;
    std::vector<pdf::Element> items;
    const QString label = block.label.trimmed();
    if (!label.isEmpty()) items.push_back(pdf::text(label, {.size = 8, .bold = true, .colour = pdf::kSecondaryTextGrey, .align = place.text}));
    // Space is added only below an existing label, so a block without one starts at the top of the
    // row.
    const auto gapAfterLabel = [&](qreal height) {
        if (!label.isEmpty()) items.push_back(pdf::gap(height));
    };
    // The 3 pt gap belongs between the two lines; a subtitle alone gets only the gap after the
    // label.
    const auto titleAndSubtitle = [&](const QString& title, const QString& subtitle) {
        if (title.isEmpty() && subtitle.isEmpty()) return;
        gapAfterLabel(4);
        if (!title.isEmpty()) items.push_back(pdf::text(title, {.size = 14, .bold = true, .align = place.text}));
        if (!subtitle.isEmpty()) {
            if (!title.isEmpty()) items.push_back(pdf::gap(3));
            items.push_back(pdf::text(subtitle, {.size = 9, .colour = pdf::kSecondaryTextGrey, .align = place.text}));
        }
    };
    const auto plainText = [&](const QString& content) {
        if (content.isEmpty()) return;
        gapAfterLabel(4);
        items.push_back(pdf::text(content, {.size = 10, .align = place.text}));
    };
    const auto orPlaceholder = [](const QString& value, const QString& placeholder) {
        return value.isEmpty() ? placeholder : value;
    };

    switch (field.type) {
    // The label was already added above, so a block without a field can still show one.
    case HeaderContentFieldType::none: break;
    case HeaderContentFieldType::label:
        if (centre) {
            const auto display = field.options.find("displayDescriptionInExport");
            // Only a JSON false hides the subtitle; a missing option, null or the string "false"
            // leaves it visible.
            const bool showSubtitle = display == field.options.end() || *display != Json(false);
            titleAndSubtitle(trimmedOption(field, "title"), showSubtitle ? trimmedOption(field, "subtitle") : QString());
        } else {
            plainText(trimmedOption(field, "text"));
        }
        break;
    case HeaderContentFieldType::textInput:
        if (centre) {
            // The subtitle's value is stored under the field's id with a suffix: field "a" reads
            // "a" and "a_sub". Each falls back to its own placeholder when the value is blank
            // after trimming, so a filled title can stand above a placeholder subtitle.
            titleAndSubtitle(orPlaceholder(trimmedValue(valueOf(field.id)), trimmedOption(field, "placeholder")),
                             orPlaceholder(trimmedValue(valueOf(field.id + QStringLiteral("_sub"))),
                                           trimmedOption(field, "sub_placeholder")));
        } else {
            plainText(orPlaceholder(trimmedValue(valueOf(field.id)), trimmedOption(field, "placeholder")));
        }
        break;
    case HeaderContentFieldType::image:
        if (const QImage* image = blockImage(block, images, valueOf(field.id))) {
            // Unlike the text gaps, this one is added with or without a label, but only when a
            // picture was found.
            items.push_back(pdf::gap(6));
            items.push_back(pdf::imageBox(*image, QSizeF(56, 56), {.background = QColor(Qt::white)}));
        }
        break;
    }
    return pdf::column(std::move(items), place.items);
}

}  // namespace

pdf::Element customHeaderRow(const QHash<QString, QImage>& images, const HeaderValueLookup& valueOf,
                             const CustomHeaderSettings& settings) {
    // Sanitizing comes first, so the blocks chosen and their fields are those of the cleaned
    // settings.
    const QList<HeaderContentBlock> blocks = sanitizeCustomHeaderSettings(settings).visibleBlocks();
    if (blocks.isEmpty()) return pdf::box({.width = 0, .height = 0});
    std::vector<pdf::RowChild> children;
    for (const HeaderContentBlock& block : blocks) {
        // In a row 574 wide, three blocks leave 550 after two 12 pt spaces, so they get 150, 250
        // and 150. A block with nothing to show still takes its share, which keeps the others in
        // place.
        const qreal weight = block.position == HeaderContentBlockPosition::center ? 5 : 3;
        children.push_back(pdf::flex(weight, headerBlock(block, images, valueOf)));
    }
    // Stretching gives the row the full width to divide among its weighted blocks.
    return pdf::column({pdf::row(std::move(children), {.spacing = 12}), pdf::gap(12)}, pdf::ColumnAlign::stretch);
}

}  // namespace sk
