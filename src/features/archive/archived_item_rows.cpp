/*
 * Turns archived forms, classes, groups and records into list items, and measures and paints the
 * text of their rows. The makers pack an ArchivedRowContent into the item's payload through
 * archivedRowOf, and the height and paint functions unpack it again. Both take their size from
 * textHeight, so a change to fonts or gaps there must be matched in the painting loop.
 */
#include "features/archive/archived_item_rows.h"

#include "domain/common/unicode_text.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/title_format.h"
#include "features/archive/archive_texts.h"
#include "features/classes/class_texts.h"
#include "features/groups/group_texts.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {
namespace {

constexpr int kArchivedRowInset = 12;
constexpr int kArchivedLineGap = 4;

QFont titleFont(const QFont& base) { return sizedFont(base, 15, QFont::DemiBold); }
QFont lineFont(const QFont& base) { return sizedFont(base, 13, QFont::Normal); }

// A payload of another type comes out as a default ArchivedRowContent, so such an item would show
// its title alone, unmuted.
ArchivedRowContent archivedContentOf(const ModularListItem& item) { return item.payload.value<ArchivedRowContent>(); }

int textHeight(qsizetype lines) {
    const QFont base;
    return QFontMetrics(titleFont(base)).height() +
           int(lines) * (QFontMetrics(lineFont(base)).height() + kArchivedLineGap);
}

ModularListItem archivedRowOf(QString id, QString title, QString icon, QString route, ArchivedRowContent content) {
    ModularListItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.metadata.icon = std::move(icon);
    item.route = std::move(route);
    item.payload = QVariant::fromValue(std::move(content));
    return item;
}

}  // namespace

QString ArchivedSavedLine::text() const {
    const QString saved = formatLocalMediumDateTime(savedAt);
    // Trimming only decides whether the name is blank; a name that is shown keeps its own spaces.
    return trimUnicode(className).isEmpty() ? saved : className + QStringLiteral(" • ") + saved;
}

QStringList ArchivedRowContent::shownLines() const {
    if (!savedLine) return lines;
    return lines + QStringList{savedLine->text()};
}

ModularListItem archivedFormRow(const CombinedFormItem& form) {
    ArchivedRowContent content;
    ModularListItem item;
    // A null template marks a table form, which takes the other branch. A template gives one or
    // two lines, since the field count is added with or without a description.
    if (const FormTemplate* formTemplate = form.formTemplate()) {
        const QString description = formTemplate->description.value_or(QString());
        if (!trimUnicode(description).isEmpty()) content.lines.push_back(description);
        content.lines.push_back(ArchiveTexts::fieldCount(formTemplate->fields.size()));
        item = archivedRowOf(form.id(), formatTemplateTitle(*formTemplate), QStringLiteral("description"), form.openRoute(),
                     std::move(content));
    } else {
        content.lines.push_back(ArchiveTexts::tr("Table Form"));
        item = archivedRowOf(form.id(), form.displayTitle(), QStringLiteral("table_chart"), form.openRoute(),
                     std::move(content));
    }
    item.metadata.isPinned = form.isPinned();
    return item;
}

ModularListItem archivedClassRow(const ClassGroup& group, std::int64_t studentCount) {
    ModularListItem item = archivedRowOf(group.id, group.name, QStringLiteral("class"), QStringLiteral("/classes/") + group.id,
                                 {.lines = {ClassTexts::studentCount(studentCount)}, .mutedTitle = !group.isActive});
    item.metadata.isPinned = group.isPinned;
    // Separate from mutedTitle, which only sets the title's colour when the row is painted; both
    // come from isActive and have to agree.
    item.metadata.isInactive = !group.isActive;
    return item;
}

ModularListItem archivedGroupRow(const Group& group) {
    ModularListItem item =
        archivedRowOf(group.id, formatGroupTitle(group), QStringLiteral("dataset_linked"), QStringLiteral("/groups/") + group.id,
              {.lines = {GroupTexts::itemCount(group.items.size())}, .mutedTitle = !group.isActive});
    item.metadata.isPinned = group.isPinned;
    item.metadata.isInactive = !group.isActive;
    return item;
}

ModularListItem archivedRecordRow(const SavedRecord& record) {
    ArchivedRowContent content;
    // Only the raw name and time are stored. shownLines makes the text at painting, while
    // lineCount counts the line without formatting it, so measuring a row stays cheap.
    content.savedLine = ArchivedSavedLine{record.classSnapshot ? record.classSnapshot->name : QString(), record.savedAt};
    return archivedRowOf(record.id, record.templateSnapshot.title, QStringLiteral("archive"),
                 QStringLiteral("/records/") + record.id, std::move(content));
}

int archivedRowHeight(const ModularListItem& item) {
    // Text 60 high gives 60 + 2 * 12 = 84; text 40 high would give 64 and is raised to the minimum
    // of 72.
    return std::max(72, textHeight(archivedContentOf(item).lineCount()) + 2 * kArchivedRowInset);
}

void paintArchivedRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette&) {
    const ArchivedRowContent content = archivedContentOf(item);
    const ColorScheme scheme = installedColorScheme();
    const QFont base;
    const QFont title = titleFont(base);
    const QFont line = lineFont(base);
    const int titleHeight = QFontMetrics(title).height();
    const int lineHeight = QFontMetrics(line).height();
    const QStringList lines = content.shownLines();
    int top = rect.center().y() - textHeight(lines.size()) / 2;
    paintElidedLine(painter, QRect(rect.left(), top, rect.width(), titleHeight), item.title, title,
                    content.mutedTitle ? scheme.onSurfaceVariant : scheme.onSurface);
    top += titleHeight;
    for (const QString& text : lines) {
        top += kArchivedLineGap;
        paintElidedLine(painter, QRect(rect.left(), top, rect.width(), lineHeight), text, line,
                        scheme.onSurfaceVariant);
        top += lineHeight;
    }
}

}  // namespace sk
