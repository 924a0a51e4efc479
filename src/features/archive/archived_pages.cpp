/*
 * Describes the archived items pages as plain data plus functions, which ArchivedItemsPage then
 * runs. Each factory fills the common fields through archivedPageKindOf, then adds a `source` that
 * only asks for its list and a `rows` that reads the same list and sends it through rowsOf. There
 * the filter picks and orders the items and a row maker turns each into a list item. No state is
 * kept here; whatever a page shows comes from the sources handed to it.
 */
#include "features/archive/archived_pages.h"

#include "features/archive/archived_item_rows.h"
#include "state/archive/archive_item_filters.h"
#include "state/panels/panel_sources.h"

namespace sk {
namespace {

using Rows = AsyncValue<std::vector<ModularListItem>>;

// The source's state, or its items through the filter and the row maker.
template <class List, class Filter, class MakeRow>
Rows rowsOf(const AsyncValue<List>& source, const QString& search, PageSortOption sort, Filter filter,
            MakeRow makeRow) {
    // Loading and error are passed on before data() is touched, so the filter and the row maker
    // only ever see a list that has been read.
    if (source.isLoading()) return Rows::loading();
    if (source.hasError()) return Rows::error(source.errorMessage());
    std::vector<ModularListItem> rows;
    // The filter does the sorting too, and the rows keep its order. Rows are made only for items
    // that pass: of 200 items with 3 matches, makeRow runs 3 times.
    for (const auto& item : filter(source.data(), search, sort)) rows.push_back(makeRow(item));
    return Rows::data(std::move(rows));
}

ArchivedPageKind archivedPageKindOf(PageViewContext context, const char* searchHint, const char* emptyTitle,
                        const char* emptyMessage, std::function<void()> retry) {
    ArchivedPageKind kind;
    kind.context = context;
    // Only the pointers of the three texts are kept, so they must outlive the kind, as string
    // literals do.
    kind.searchHint = searchHint;
    kind.emptyTitle = emptyTitle;
    kind.emptyMessage = emptyMessage;
    kind.retry = std::move(retry);
    return kind;
}

}  // namespace

ArchivedPageKind formArchivesPage(std::function<void()> retry) {
    // QT_TRANSLATE_NOOP only marks the texts for translation and leaves them as they are; the page
    // looks them up with ArchiveTexts::tr. The context given here must therefore stay
    // "ArchiveTexts", or the lookup finds nothing and the source text is shown.
    ArchivedPageKind kind = archivedPageKindOf(
        PageViewContext::formsArchives, QT_TRANSLATE_NOOP("ArchiveTexts", "Search forms..."),
        QT_TRANSLATE_NOOP("ArchiveTexts", "No archived forms"),
        QT_TRANSLATE_NOOP("ArchiveTexts",
                          "Archived form templates will appear here. You can reopen any archived form from this page."),
        std::move(retry));
    // The value returned is dropped, as the call alone matters. It has to ask for the same list
    // that `rows` reads, or the early request would be for data the page doesn't use.
    kind.source = [](PanelSources& sources) { sources.combinedArchivedForms(); };
    kind.rows = [](PanelSources& sources, const QString& search, PageSortOption sort) {
        return rowsOf(sources.combinedArchivedForms(), search, sort, filterArchivedFormItems, archivedFormRow);
    };
    return kind;
}

// Differs from the other pages in that each row needs a second source, the class's student count,
// besides the list itself.
ArchivedPageKind classArchivesPage(std::function<void()> retry) {
    ArchivedPageKind kind =
        archivedPageKindOf(PageViewContext::classesArchives, QT_TRANSLATE_NOOP("ArchiveTexts", "Search classes..."),
               QT_TRANSLATE_NOOP("ArchiveTexts", "No archived classes"),
               QT_TRANSLATE_NOOP("ArchiveTexts", "Archived classes stay available here until they are deleted."),
               std::move(retry));
    kind.source = [](PanelSources& sources) { sources.archivedClassGroups(); };
    kind.rows = [](PanelSources& sources, const QString& search, PageSortOption sort) {
        // `sources` is captured by reference, which holds because rowsOf calls the row maker
        // before it returns. Counts are asked for only after the filter, so three matching classes
        // ask for three counts.
        return rowsOf(sources.archivedClassGroups(), search, sort, filterArchiveClasses,
                      [&sources](const ClassGroup& group) {
                          // The count is 0 while it loads or when it cannot be read.
                          const AsyncValue<std::int64_t>& count = sources.studentCount(group.id);
                          return archivedClassRow(group, count.hasData() ? count.data() : 0);
                      });
    };
    return kind;
}

ArchivedPageKind groupArchivesPage(std::function<void()> retry) {
    ArchivedPageKind kind = archivedPageKindOf(
        PageViewContext::groupsArchives, QT_TRANSLATE_NOOP("ArchiveTexts", "Search groups..."),
        QT_TRANSLATE_NOOP("ArchiveTexts", "No archived groups"),
        QT_TRANSLATE_NOOP("ArchiveTexts",
                          "Archived groups remain available for exports and backups. Open a group to restore it."),
        std::move(retry));
    kind.source = [](PanelSources& sources) { sources.archivedGroups(); };
    kind.rows = [](PanelSources& sources, const QString& search, PageSortOption sort) {
        // Groups need no wrapper: the item count is taken from the group itself, so
        // archivedGroupRow serves as the row maker directly.
        return rowsOf(sources.archivedGroups(), search, sort, filterArchiveGroups, archivedGroupRow);
    };
    return kind;
}

ArchivedPageKind recordArchivesPage(std::function<void()> retry) {
    ArchivedPageKind kind = archivedPageKindOf(
        PageViewContext::recordsArchives, QT_TRANSLATE_NOOP("ArchiveTexts", "Search records..."),
        QT_TRANSLATE_NOOP("ArchiveTexts", "No archived records"),
        QT_TRANSLATE_NOOP("ArchiveTexts",
                          "Archived saved records appear here and remain part of backup and export data."),
        std::move(retry));
    kind.source = [](PanelSources& sources) { sources.archivedSavedRecords(); };
    kind.rows = [](PanelSources& sources, const QString& search, PageSortOption sort) {
        // The filtered records come as SharedSavedRecord handles, not as records. They are
        // dereferenced without a check, so none of them may be null.
        return rowsOf(sources.archivedSavedRecords(), search, sort, filterArchiveRecords,
                      [](const SharedSavedRecord& record) { return archivedRecordRow(*record); });
    };
    return kind;
}

}  // namespace sk
