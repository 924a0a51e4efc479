/*
 * Turns the items of one archive kind into list rows and answers which of them a search and a sort
 * leave. `setItems` makes an entry per item with its row, search texts and date, and marks the
 * kept sort order as stale. `rows` then walks the entries through that order, folding an entry's
 * texts when a search first reaches it. Reading therefore fills caches inside the index, so even
 * `rows` must not run on two threads at once.
 */
#include "state/archive/archive_bulk_export_rows.h"

#include "domain/common/unicode_text.h"
#include "domain/text/date_pattern_format.h"
#include "state/archive/archive_item_filters.h"
#include "state/lists/list_search.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace sk {
namespace {

QString recordSubtitle(const SavedRecord& record) {
    const QString className = record.classSnapshot ? record.classSnapshot->name : QStringLiteral("No class");
    return className + QStringLiteral(" • ") + QString::number(record.students.size()) + QStringLiteral(" students • ") +
           formatLocalMediumDateTime(record.savedAt);
}

QStringList foldedTexts(const QStringList& texts) {
    QStringList folded;
    folded.reserve(texts.size());
    for (const QString& text : texts) folded.push_back(ListSearch::fold(text));
    return folded;
}

}  // namespace

void BulkExportRowIndex::setItems(ArchivePackageKind kind, const BulkExportItems& items) {
    // The old entries are set aside rather than dropped, so that the records case can take rows
    // back from them; the other kinds make every row anew.
    std::vector<Entry> previous = std::move(entries_);
    entries_.clear();
    // `order_` holds positions in the old entries. Kept for a shorter list, it would point past
    // the end.
    sortedFor_.reset();
    const auto add = [this](BulkExportRow row, const QStringList& texts, const Timestamp& date,
                            std::shared_ptr<const void> source = {}) {
        // The empty braces leave the folded texts unfilled until a search needs them.
        entries_.push_back(Entry{std::move(row), texts, {}, date, std::move(source)});
    };
    switch (kind) {
        case ArchivePackageKind::forms:
            entries_.reserve(items.forms.size());
            for (const FormTemplate& form : items.forms)
                add({form.id, form.title, QString::number(form.fields.size()) + QStringLiteral(" fields")},
                    archiveSearchTexts(form), form.updatedAt);
            break;
        case ArchivePackageKind::classes:
            entries_.reserve(items.classes.size());
            for (const ClassGroup& group : items.classes) {
                // A missing code and an empty one both end as "No code".
                const QString code = group.code.value_or(QString());
                add({group.id, group.name, code.isEmpty() ? QStringLiteral("No code") : code},
                    archiveSearchTexts(group), group.updatedAt);
            }
            break;
        case ArchivePackageKind::groups:
            entries_.reserve(items.groups.size());
            for (const Group& group : items.groups)
                add({group.id, group.name, QString::number(group.items.size()) + QStringLiteral(" items")},
                    archiveSearchTexts(group), group.updatedAt);
            break;
        case ArchivePackageKind::records: {
            // Stored records are shared and never change: the same one keeps its row.
            QHash<const void*, std::size_t> made;
            // The key is the record's address. It stays reliable because each old entry shares
            // ownership of its record, so no newer record can have been given the same address
            // meanwhile.
            for (std::size_t at = 0; at < previous.size(); ++at) {
                if (previous[at].source) made.insert(previous[at].source.get(), at);
            }
            entries_.reserve(items.records.size());
            for (const SharedSavedRecord& record : items.records) {
                // Moving the entry brings its folded texts along, so they need not be folded
                // again. The key is erased because the old entry is now moved from; a record
                // listed twice gets a freshly made row the second time.
                if (const auto found = made.constFind(record.get()); found != made.constEnd()) {
                    entries_.push_back(std::move(previous[found.value()]));
                    made.erase(found);
                    continue;
                }
                add({record->id, record->templateSnapshot.title, recordSubtitle(*record)},
                    archiveSearchTexts(*record), record->savedAt, record);
            }
            break;
        }
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
}

void BulkExportRowIndex::forget() {
    // With no old entries left, the next `setItems` makes even unchanged records new rows; until
    // then `rows` answers an empty list.
    entries_.clear();
    sortedFor_.reset();
}

const std::vector<int>& BulkExportRowIndex::orderFor(PageSortOption sort) {
    // An unset `sortedFor_` equals no option, so a reset always leads to a new sort.
    if (sortedFor_ == sort) return order_;
    order_.resize(entries_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Sorts positions and leaves the entries in the source's order, which the stable sort also
    // keeps between equals. If a sort puts A before B before C, entries titled B, A, C give 1, 0,
    // 2.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Entry& first = entries_[std::size_t(a)];
        const Entry& second = entries_[std::size_t(b)];
        return archiveSortsBefore(sort, first.row.title, first.date, second.row.title, second.date);
    });
    sortedFor_ = sort;
    return order_;
}

std::vector<BulkExportRow> BulkExportRowIndex::rows(const QString& search, PageSortOption sort) {
    const std::vector<int>& order = orderFor(sort);
    const ListSearch searching(trimUnicode(search));
    std::vector<BulkExportRow> kept;
    // Without a search every row is kept, so the size is known; with one it is not.
    if (searching.isEmpty()) kept.reserve(order.size());
    for (const int at : order) {
        Entry& entry = entries_[std::size_t(at)];
        // Empty means not folded yet. The entry is taken by reference so that the result stays for
        // the next keystroke. An entry without any texts matches no search.
        if (!searching.isEmpty() && entry.folded.isEmpty()) entry.folded = foldedTexts(entry.texts);
        if (!searching.isEmpty() &&
            std::none_of(entry.folded.cbegin(), entry.folded.cend(),
                         [&](const QString& text) { return searching.findsFolded(text); }))
            continue;
        kept.push_back(entry.row);
    }
    return kept;
}

// Works from the items alone, so it needs no index and no earlier `setItems`. The ids come in the
// source's order, and a repeated one is repeated.
QStringList bulkExportListedIds(ArchivePackageKind kind, const BulkExportItems& items) {
    QStringList ids;
    const auto add = [&ids](const QString& id) { ids.push_back(id); };
    switch (kind) {
        case ArchivePackageKind::forms:
            for (const FormTemplate& form : items.forms) add(form.id);
            break;
        case ArchivePackageKind::classes:
            for (const ClassGroup& group : items.classes) add(group.id);
            break;
        case ArchivePackageKind::groups:
            for (const Group& group : items.groups) add(group.id);
            break;
        case ArchivePackageKind::records:
            for (const SharedSavedRecord& record : items.records) add(record->id);
            break;
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    return ids;
}

}  // namespace sk
