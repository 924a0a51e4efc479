#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record.h"
#include "state/lists/combined_form_item.h"
#include "ui/lists/modular_list_item.h"

#include <QMetaType>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPainter;
class QPalette;
class QRect;

namespace sk {

// A record's line under its title: the class's name and the local saved time, or the time alone
// when the name is blank. Its text is made only when the row is shown: formatting the time of
// every archived record costs more than making all their rows.
struct ArchivedSavedLine {
    QString className;
    Timestamp savedAt;

    QString text() const;
    bool operator==(const ArchivedSavedLine&) const = default;
};

// What an archived item's row shows under its title: one or two muted lines, and whether the
// title is muted too (an inactive class or group).
struct ArchivedRowContent {
    QStringList lines;
    std::optional<ArchivedSavedLine> savedLine;  // after `lines`
    bool mutedTitle = false;

    // The lines as the row shows them.
    QStringList shownLines() const;
    qsizetype lineCount() const { return lines.size() + (savedLine ? 1 : 0); }
    bool operator==(const ArchivedRowContent&) const = default;
};

// The rows of the archived items pages, each leading to the item's own page.
// A template: its title with the version, its description when not blank, its field count.
// A table form: its display title and "Table Form".
ModularListItem archivedFormRow(const CombinedFormItem& form);
// A class: its name (muted when inactive) over its student count.
ModularListItem archivedClassRow(const ClassGroup& group, std::int64_t studentCount);
// A group: its name with the version (muted when inactive) over its item count.
ModularListItem archivedGroupRow(const Group& group);
// A record: its form's title over the class's name and the saved time, or the saved time alone
// when the record has no class or the class's name is blank.
ModularListItem archivedRecordRow(const SavedRecord& record);

int archivedRowHeight(const ModularListItem& item);
void paintArchivedRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette& palette);

}  // namespace sk

Q_DECLARE_METATYPE(sk::ArchivedRowContent)
