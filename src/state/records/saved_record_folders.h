#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/form_template.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/transit/transit_table.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// How the records browser puts the records saved by hand into folders: one per form template,
// one per transit table, and inside a table one per topic page and in that one per template.
// Every builder walks the records in the order given (newest first, as the streams give them);
// folders keep the order in which their keys first appear.

// The key of the topic page folder that gathers a table's records saved before topic pages
// existed, and its title when none of them names its page.
inline const QString kLegacyTopicPageKey = QStringLiteral("__legacy_topic_page__");
inline const QString kUnknownTopicTabTitle = QStringLiteral("Unknown Topic Tab");
// The title of a table folder whose table has neither a template name nor a subject.
inline const QString kTransitTableFolderFallbackTitle = QStringLiteral("Transit Table");

// One folder row.
struct SavedRecordFolderEntry {
    QString key;  // a template key, a "transit-parent:" key or a topic page key
    QString title;
    int recordCount = 0;
    Timestamp latestSavedAt;
    std::optional<QString> transitTableId;      // absent for a plain template folder
    std::optional<QString> transitTopicPageId;  // the topic page of a folder inside a table

    bool operator==(const SavedRecordFolderEntry&) const = default;
};

// The record's template id, or "title:" followed by its template's title when it has none.
QString templateFolderKeyOf(const SavedRecord& record);
// "transit-parent:" followed by the table id.
QString transitParentFolderKey(const QString& transitTableId);
// The transit table the record was saved from, read from its source reference; none for others.
std::optional<QString> transitTableIdOf(const SavedRecord& record);
// The record's trimmed "topicPageId", or kLegacyTopicPageKey when it has none.
QString transitTopicPageKeyOf(const SavedRecord& record);
// The title of a table folder: the first table of that id's trimmed template name, else its
// subject, else "Transit Table" (also when no table has the id).
QString transitTableFolderTitle(const QString& transitTableId, const std::vector<TransitTable>& tables);

// The saved records level: a folder per transit table (titled by its table) and one per template
// key for the other records, titled by the live template of that id, else by the record's
// template title (the last record of the folder decides).
std::vector<SavedRecordFolderEntry> buildSavedRecordFolderEntries(const SavedRecordList& records,
                                                                  const std::vector<FormTemplate>& templates,
                                                                  const std::vector<TransitTable>& tables);
// The table level: the table's records by topic page key, titled by their trimmed
// "topicPageTitle", else "Unknown Topic Tab" (the last record decides).
std::vector<SavedRecordFolderEntry> buildTransitSubfolderEntries(const SavedRecordList& records,
                                                                 const QString& transitTableId);
// The topic page level: the page's records of the table by template key, titled by their
// template's title (the last record decides).
std::vector<SavedRecordFolderEntry> buildTransitTopicPageSubfolderEntries(const SavedRecordList& records,
                                                                          const QString& transitTableId,
                                                                          const QString& topicPageKey);

// Whether the record is listed in the template folder `templateKey` opened with that context: a
// folder opened from the saved level (no table, no page) holds the template's transit records too.
bool belongsToTemplateFolder(const SavedRecord& record, const QString& templateKey,
                             const std::optional<QString>& transitTableId, const std::optional<QString>& topicPageKey);

// What deleting folders deletes: the ids of the records, in the order given, that the selected
// folder keys hold. At the saved level a record goes with its table's folder and also with its
// template's folder, so deleting a template folder there takes that template's transit records too.
QStringList recordIdsInSavedFolders(const SavedRecordList& records, const QSet<QString>& keys);
QStringList recordIdsInTopicPageFolders(const SavedRecordList& records, const QString& transitTableId,
                                        const QSet<QString>& topicPageKeys);
QStringList recordIdsInTopicPageTemplateFolders(const SavedRecordList& records, const QString& transitTableId,
                                                const QString& topicPageKey, const QSet<QString>& templateKeys);

}  // namespace sk
