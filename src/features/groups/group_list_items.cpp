/*
 * Turns a group into a list row, then measures and paints that row's text. groupListItem packs
 * what stands under the title into a GroupRowContent in the item's payload, and groupRowHeight and
 * paintGroupRowText unpack it through contentOf, so neither needs the Group. Both rely on
 * textBlockHeight, and the painting moves down by the same heights and gaps that function adds up.
 * A change to one has to be made in the other, or the text sits off centre or outgrows its row.
 */
#include "features/groups/group_list_items.h"

#include "domain/text/title_format.h"
#include "features/groups/group_texts.h"
#include "ui/colour/color_palettes.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/tags/link_id_tag_list.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/text/elided_lines.h"

#include <QPainter>

namespace sk {
namespace {

constexpr int kInset = 12;
constexpr int kRowLineGap = 4;
constexpr int kMaxTags = 3;
constexpr int kDescriptionLines = 2;

QFont rowTitleFont(const QFont& base) { return sizedFont(base, 15, QFont::DemiBold); }
QFont rowBodyFont(const QFont& base) { return sizedFont(base, 13, QFont::Normal); }

// A payload of another type yields a default GroupRowContent: no description, no count text and no
// tags.
GroupRowContent contentOf(const ModularListItem& item) { return item.payload.value<GroupRowContent>(); }

// The height of a row's texts with the description in `descriptionLines` lines.
int textBlockHeight(int descriptionLines, const QFont& base) {
    // With a title 18 high, body lines of 16 and a last row of 20, two description lines give 18 +
    // 4 + (32 + 4) + 20 = 78, and none gives 18 + 4 + 20 = 42, without the second gap.
    const int body = QFontMetrics(rowBodyFont(base)).height();
    const int description = descriptionLines == 0 ? 0 : descriptionLines * body + kRowLineGap;
    // Measured with a sample pill whether or not the group has Link IDs, so tags don't change a
    // row's height.
    const int lastRow =
        std::max(body, linkIdPillSize(QStringLiteral("#A-0"), linkIdPillFont(base, true), true).height());
    return QFontMetrics(rowTitleFont(base)).height() + kRowLineGap + description + lastRow;
}

}  // namespace

ModularListItem groupListItem(const Group& group, const QStringList& linkIds) {
    ModularListItem item;
    item.id = group.id;
    item.title = formatGroupTitle(group);
    item.metadata.isPinned = group.isPinned;
    item.metadata.isInactive = !group.isActive;
    item.metadata.isDeleted = group.deletedAt.has_value();
    item.avatarCode = groupAvatarSource(group);
    // A group without a colour of its own passes an invalid QColor.
    const QColor own = group.color ? QColor::fromRgba(static_cast<QRgb>(*group.color)) : QColor();
    item.avatarColor = getConsistentColor(group.id, own);
    item.route = QStringLiteral("/groups/") + group.id;
    GroupRowContent content;
    // Trimming only decides whether there is anything to show; the text itself is kept with its
    // outer spaces.
    if (!group.description.value_or(QString()).trimmed().isEmpty()) content.description = *group.description;
    content.itemCount = GroupTexts::itemCount(group.items.size());
    content.linkIds = linkIds;
    // Repeated from the metadata because the painting takes the muted title colour from the
    // payload.
    content.inactive = !group.isActive;
    item.payload = QVariant::fromValue(content);
    return item;
}

int groupRowHeight(const ModularListItem& item) {
    // Room for two lines of description; a shorter one is centred with the rest.
    const int lines = contentOf(item).description.isEmpty() ? 0 : kDescriptionLines;
    // The row's width isn't known here, so the real number of lines can't be either. With the
    // heights above, a description gives 78 + 24 = 102, and none gives 42 + 24 = 66, raised to 72.
    return std::max(72, textBlockHeight(lines, QFont()) + 2 * kInset);
}

void paintGroupRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette&) {
    const GroupRowContent content = contentOf(item);
    const ColorScheme scheme = installedColorScheme();
    const QFont base;  // the application's font, as the row delegate's own texts start from
    const QFont title = rowTitleFont(base);
    const QFont body = rowBodyFont(base);
    const int titleHeight = QFontMetrics(title).height();
    const int bodyHeight = QFontMetrics(body).height();
    const QStringList description =
        content.description.isEmpty()
            ? QStringList()
            : elidedLines(content.description, body, rect.width(), kDescriptionLines);
    // Uses the lines really found. One line makes a block of 62, which in an area from 0 to 101
    // starts at 50 - 31 = 19.
    int top = rect.center().y() - textBlockHeight(int(description.size()), base) / 2;

    paintElidedLine(painter, QRect(rect.left(), top, rect.width(), titleHeight), item.title, title,
                    content.inactive ? scheme.onSurfaceVariant : scheme.onSurface);
    top += titleHeight + kRowLineGap;
    for (const QString& line : description) {
        paintElidedLine(painter, QRect(rect.left(), top, rect.width(), bodyHeight), line, body,
                        scheme.onSurfaceVariant);
        top += bodyHeight;
    }
    if (!description.isEmpty()) top += kRowLineGap;

    const QFont pillFont = linkIdPillFont(base, true);
    // Must stay the same sum as lastRow in textBlockHeight.
    const int rowHeight =
        std::max(bodyHeight, linkIdPillSize(QStringLiteral("#A-0"), pillFont, true).height());
    const int countWidth = QFontMetrics(body).horizontalAdvance(content.itemCount);
    paintElidedLine(painter, QRect(rect.left(), top, rect.width(), rowHeight), content.itemCount, body,
                    scheme.onSurfaceVariant);
    // The tags follow the count's measured width plus 8 pixels, so a longer count pushes them to
    // the right.
    paintLinkIdPillRun(painter, content.linkIds, kMaxTags, rect.left() + countWidth + 8, top, rowHeight, rect.right(),
                       pillFont);
}

}  // namespace sk
