/*
 * Builds and paints the forms library's rows. formListItem turns a template or a table form into a
 * list item whose payload is a FormRowContent; formRowHeight and paintFormRowText read that
 * payload back to size and draw the row. Both rely on formRowTextHeight, so its sum and the
 * painter's steps down the row must stay equal. The meta line under the title differs by kind:
 * field count, tags and type glyphs for a template, or a badge with class and tabs for a table
 * form.
 */
#include "features/library/form_list_items.h"

#include "features/library/forms_library_texts.h"
#include "ui/colour/color_palettes.h"
#include "ui/fields/field_type_glyph.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/tags/link_id_tag_list.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {
namespace {

constexpr int kFormRowInset = 12;
constexpr int kLineGap = 4;
constexpr int kDescriptionGap = 2;
constexpr int kFormLinkIdTags = 3;
constexpr int kTypeIconsShown = 5;
constexpr int kTemplateIcon = 16;
constexpr int kTableIcon = 14;

QFont formTitleFont(const QFont& base) { return sizedFont(base, 15, QFont::DemiBold); }
QFont formBodyFont(const QFont& base) { return sizedFont(base, 13, QFont::Normal); }
QFont formVersionFont(const QFont& base) { return sizedFont(base, 12, QFont::Medium); }
QFont formBadgeFont(const QFont& base) { return sizedFont(base, 11, QFont::DemiBold); }

// A payload of another type gives an empty FormRowContent, which is laid out as a template with no
// texts.
FormRowContent formRowContentOf(const ModularListItem& item) { return item.payload.value<FormRowContent>(); }

// The height of the row under the title: the meta row of a template (with its tags), or the badge
// row of a table form.
int metaRowHeight(const QFont& base) {
    const int body = QFontMetrics(formBodyFont(base)).height();
    // Measures a sample tag, so the height is the same for rows with and without tags.
    const int pill = linkIdPillSize(QStringLiteral("#A-0"), linkIdPillFont(base, true), true).height();
    return std::max({body, pill, kTemplateIcon});
}

// Adds up what paintFormRowText stacks. With a title line of 18, body lines of 16 and a meta row
// of 20, the bare text is 18 + 4 + 20 = 42; a description makes it 60 and a subtitle as well 78. A
// new line or gap has to be added in both places.
int formRowTextHeight(const FormRowContent& content, bool hasSubtitle, const QFont& base) {
    const int body = QFontMetrics(formBodyFont(base)).height();
    int height = QFontMetrics(formTitleFont(base)).height() + kLineGap + metaRowHeight(base);
    if (!content.description.isEmpty()) height += kDescriptionGap + body;
    if (hasSubtitle) height += kDescriptionGap + body;
    return height;
}

FormRowContent templateRowContent(const FormTemplate& form, const QStringList& linkIds) {
    FormRowContent content;
    content.title = form.title;
    content.version = form.version;
    // The description is optional; this test also keeps the dereference from reaching an absent
    // one.
    if (!form.description.value_or(QString()).isEmpty()) content.description = *form.description;
    content.fieldCount = FormsLibraryTexts::fieldCount(form.fields.size());
    content.linkIds = linkIds;
    // Looks at the first five fields, not at the first five distinct types: seven fields whose
    // first five share two types give two glyphs and "+2", the number of fields past the fifth.
    for (qsizetype i = 0; i < std::min<qsizetype>(form.fields.size(), kTypeIconsShown); ++i) {
        if (!content.fieldTypes.contains(form.fields[i].type)) content.fieldTypes.append(form.fields[i].type);
    }
    if (form.fields.size() > kTypeIconsShown) content.moreFields = QStringLiteral("+%1").arg(form.fields.size() - kTypeIconsShown);
    return content;
}

FormRowContent tableFormRowContent(const CombinedFormItem& item) {
    // Needs an item that holds a table form; formListItem comes here only when there is no
    // template.
    const TableFormItem& table = *item.tableForm();
    FormRowContent content;
    content.tableForm = true;
    content.title = item.displayTitle();
    content.className = table.className;
    // A table without topic pages counts as having one tab.
    content.topicTabs = FormsLibraryTexts::topicTabs(std::max<qsizetype>(1, table.table.topicPages.size()));
    return content;
}

// An icon and, when given, a text after it, 4 apart; answers the x after them.
int paintIconText(QPainter& painter, QStringView icon, int size, const QString& text, int left, int top, int height,
                  const QFont& font, const QColor& color) {
    paintMaterialIcon(painter, icon, QRectF(left, top + (height - size) / 2.0, size, size), color);
    left += size;
    // An empty text adds no gap either, so the caller's next spacing starts right at the icon's
    // edge.
    if (text.isEmpty()) return left;
    left += 4;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    // The rectangle is one pixel wider than the measured text, as a margin against cutting a text
    // that fits. The returned x leaves that pixel out: from 100, an icon of 16 and a text of 50
    // end at 100 + 16 + 4 + 50 = 170.
    paintElidedLine(painter, QRect(left, top, width + 1, height), text, font, color);
    return left + width;
}

void paintTemplateMeta(QPainter& painter, const FormRowContent& content, const QRect& row, const QFont& base,
                       const ColorScheme& scheme) {
    const QFont body = formBodyFont(base);
    int left = paintIconText(painter, u"list", kTemplateIcon, content.fieldCount, row.left(), row.top(), row.height(),
                             body, scheme.onSurfaceVariant);
    if (!content.linkIds.isEmpty()) {
        // The row's right edge goes along as the limit of the run, and the glyphs carry on from
        // the x it returns.
        left = paintLinkIdPillRun(painter, content.linkIds, kFormLinkIdTags, left + 12, row.top(), row.height(), row.right(),
                                  linkIdPillFont(base, true));
    }
    left += 12;
    for (FormFieldType type : content.fieldTypes) {
        // Stops at the first glyph without room and drops the "+n" text with it. In a row from 0
        // with a width of 200, right() is 199, so a glyph may start at 183 but not at 184.
        if (left + kTemplateIcon > row.right()) return;
        paintFieldTypeGlyph(painter, type,
                            QRectF(left, row.top() + (row.height() - kTemplateIcon) / 2.0, kTemplateIcon, kTemplateIcon),
                            scheme.onSurfaceVariant);
        left += kTemplateIcon + 4;
    }
    if (!content.moreFields.isEmpty())
        paintElidedLine(painter, QRect(left, row.top(), std::max(0, row.right() - left), row.height()), content.moreFields,
                        body, scheme.onSurfaceVariant);
}

void paintTableMeta(QPainter& painter, const FormRowContent& content, const QRect& row, const QFont& base,
                    const ColorScheme& scheme) {
    const QFont badge = formBadgeFont(base);
    const QString badgeText = FormsLibraryTexts::tableFormBadge();
    // The padding is 6 at each side and 2 above and below: a text of 60x13 gives a badge of 72x17.
    // In a row starting at 0 the chart icon then stands at 72 + 8 = 80 and the class icon at 80 +
    // 14 + 8 = 102.
    const QSize badgeSize(QFontMetrics(badge).horizontalAdvance(badgeText) + 12, QFontMetrics(badge).height() + 4);
    const QRectF badgeRect(row.left(), row.top() + (row.height() - badgeSize.height()) / 2.0, badgeSize.width(),
                           badgeSize.height());
    QPainterPath corners;
    corners.addRoundedRect(badgeRect, 4, 4);
    // Antialiasing is wanted for the rounded corners alone, so the painter's state is put back
    // before the text.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(corners, scheme.secondaryContainer);
    painter.restore();
    painter.setFont(badge);
    painter.setPen(scheme.onSecondaryContainer);
    painter.drawText(badgeRect, Qt::AlignCenter, badgeText);
    const QFont body = formBodyFont(base);
    int left = row.left() + badgeSize.width() + 8;
    left = paintIconText(painter, u"table_chart", kTableIcon, {}, left, row.top(), row.height(), body,
                         scheme.onSurfaceVariant);
    left = paintIconText(painter, u"class", kTableIcon, content.className, left + 8, row.top(), row.height(), body,
                         scheme.onSurfaceVariant);
    paintIconText(painter, u"tab", kTableIcon, content.topicTabs, left + 8, row.top(), row.height(), body,
                  scheme.onSurfaceVariant);
}

}  // namespace

ModularListItem formListItem(const CombinedFormItem& combined, const QStringList& linkIds, bool missingRecordType) {
    ModularListItem item;
    item.id = combined.id();
    item.title = combined.displayTitle();
    const FormTemplate* form = combined.formTemplate();
    item.metadata.isPinned = combined.isPinned();
    // An item without a template is taken to hold a table form, here and for the payload below.
    item.metadata.isDeleted = form ? form->deletedAt.has_value() : combined.tableForm()->table.deletedAt.has_value();
    // The flag has no effect on a table form; the subtitle set here also makes the row taller and
    // is painted in the error colour.
    if (form && missingRecordType) item.metadata.subtitle = FormsLibraryTexts::missingRecordType();
    const QString code = combined.displayCode().value_or(QString()).trimmed();
    // A code of blanks alone is trimmed to nothing and gives way to the title.
    item.avatarCode = code.isEmpty() ? combined.displayTitle() : code;
    const auto color = combined.displayColor();
    // An item without its own colour passes an invalid QColor, which leaves the choice to its id.
    item.avatarColor = getConsistentColor(combined.id(), color ? QColor::fromRgba(static_cast<QRgb>(*color)) : QColor());
    item.route = combined.openRoute();
    // linkIds are kept for templates only; a table form's content has no place for them in its
    // meta row.
    item.payload = QVariant::fromValue(form ? templateRowContent(*form, linkIds) : tableFormRowContent(combined));
    return item;
}

int formRowHeight(const ModularListItem& item) {
    // 72 is the least height, with 12 above and below the text: a text of 42 needs 66 and gets 72,
    // one of 60 gets 84. The default QFont matches the base font used in painting, which keeps the
    // measured and the drawn heights the same.
    return std::max(72, formRowTextHeight(formRowContentOf(item), !item.metadata.subtitle.isEmpty(), QFont()) + 2 * kFormRowInset);
}

// Colours come from the installed scheme, so the palette is not read.
void paintFormRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette&) {
    const FormRowContent content = formRowContentOf(item);
    const ColorScheme scheme = installedColorScheme();
    const QFont base;  // the application's font, as the row delegate's own texts start from
    const QFont title = formTitleFont(base);
    const QFont body = formBodyFont(base);
    const int titleHeight = QFontMetrics(title).height();
    const int bodyHeight = QFontMetrics(body).height();
    // Centres the whole block in the text area: for a rect from 0 with a height of 72, center() is
    // at 35, so a text of 42 starts at 14 and ends at 56.
    int top = rect.center().y() - formRowTextHeight(content, !item.metadata.subtitle.isEmpty(), base) / 2;

    QString version;
    if (content.version) version = QStringLiteral(" - v%1").arg(*content.version);
    const int versionWidth = version.isEmpty() ? 0 : QFontMetrics(formVersionFont(base)).horizontalAdvance(version);
    // The version's width is set aside first, so a long title is cut and the version stays whole:
    // with 300 in all and a version of 40, the title gets 260.
    const int titleRoom = std::max(0, rect.width() - versionWidth);
    const QString shownTitle = QFontMetrics(title).elidedText(content.title, Qt::ElideRight, titleRoom);
    paintElidedLine(painter, QRect(rect.left(), top, titleRoom, titleHeight), shownTitle, title, scheme.onSurface);
    if (!version.isEmpty()) {
        // Measured from the title as cut, so the version follows its last visible letter instead
        // of standing at the right edge.
        const int after = rect.left() + QFontMetrics(title).horizontalAdvance(shownTitle);
        paintElidedLine(painter, QRect(after, top, versionWidth + 1, titleHeight), version, formVersionFont(base),
                        scheme.onSurfaceVariant);
    }
    top += titleHeight;
    if (!content.description.isEmpty()) {
        top += kDescriptionGap;
        paintElidedLine(painter, QRect(rect.left(), top, rect.width(), bodyHeight), content.description, body,
                        scheme.onSurfaceVariant);
        top += bodyHeight;
    }
    top += kLineGap;
    // The meta row keeps its full height whatever it holds, so a subtitle below lands where
    // formRowTextHeight made room for it.
    const QRect meta(rect.left(), top, rect.width(), metaRowHeight(base));
    if (content.tableForm) {
        paintTableMeta(painter, content, meta, base, scheme);
    } else {
        paintTemplateMeta(painter, content, meta, base, scheme);
    }
    top += meta.height();
    if (!item.metadata.subtitle.isEmpty()) {
        top += kDescriptionGap;
        paintElidedLine(painter, QRect(rect.left(), top, rect.width(), bodyHeight), item.metadata.subtitle, body,
                        scheme.error);
    }
}

}  // namespace sk
