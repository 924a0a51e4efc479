#pragma once

#include "application/settings/page_view_settings.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "state/lists/combined_form_item.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// The search and sort of the archive tools' lists (the bulk export and the archived items pages).
// The search text is trimmed and lower-cased; an empty one keeps everything, otherwise an item is
// kept when one of its fields, lower-cased, contains it (an absent field matches nothing). Names
// sort by UTF-16 code units as stored, so "Zeta" comes before "alpha"; equal items keep their
// incoming order. Each returns a new list.

// What the search looks in, per kind, as stored (absent fields left out).
QStringList archiveSearchTexts(const ClassGroup& item);
QStringList archiveSearchTexts(const Group& item);
QStringList archiveSearchTexts(const FormTemplate& item);
QStringList archiveSearchTexts(const SavedRecord& item);

// Whether an item of `titleA` and `dateA` comes before one of `titleB` and `dateB` in the sort
// (ties are not before).
bool archiveSortsBefore(PageSortOption sort, const QString& titleA, const Timestamp& dateA, const QString& titleB,
                        const Timestamp& dateB);

// Name, code or notes; by name or `updatedAt`.
std::vector<ClassGroup> filterArchiveClasses(const std::vector<ClassGroup>& classes, const QString& search,
                                             PageSortOption sort);
// Name, description or any item's value; by name or `updatedAt`.
std::vector<Group> filterArchiveGroups(const std::vector<Group>& groups, const QString& search, PageSortOption sort);
// The form's title or description; by title or `updatedAt`.
std::vector<FormTemplate> filterArchiveTemplates(const std::vector<FormTemplate>& templates, const QString& search,
                                                 PageSortOption sort);
// The form's title, the class's name or any student's display name, as the record keeps them; by
// the form's title or `savedAt`.
SavedRecordList filterArchiveRecords(const SavedRecordList& records, const QString& search, PageSortOption sort);

// The archived forms page: the library's order without a stored order (pinned first, then by the
// sort), then the library's search with the text exactly as typed, spaces included.
std::vector<CombinedFormItem> filterArchivedFormItems(const std::vector<CombinedFormItem>& items,
                                                      const QString& search, PageSortOption sort);

}  // namespace sk
