#include "state/home/home_form_usage_tally.h"

#include <algorithm>
#include <span>

namespace sk {
namespace {

using RecordSpan = std::span<const SharedSavedRecord>;

// The form a record counts for, or none: deleted records and those naming no form count for none.
const QString* countedForm(const SavedRecord& record) {
    if (record.deletedAt || !record.templateRefId || record.templateRefId->isEmpty()) return nullptr;
    return &*record.templateRefId;
}

}  // namespace

void HomeFormUsageTally::follow(const SavedRecordList& records) {
    if (records.sharesRecordsWith(followed_)) return;
    const std::size_t shortest = std::min(records.size(), followed_.size());
    // Records in the same slots of the two lists are the same without looking: after a save the
    // new list shares every slot of the last one.
    std::size_t kept = records.sharedAtStart(followed_);
    while (kept < shortest && records[kept] == followed_[kept]) ++kept;
    std::size_t keptAtEnd = std::min(records.sharedAtEnd(followed_), shortest - kept);
    while (kept + keptAtEnd < shortest &&
           records[records.size() - 1 - keptAtEnd] == followed_[followed_.size() - 1 - keptAtEnd])
        ++keptAtEnd;
    const RecordSpan removed = RecordSpan(followed_).subspan(kept, followed_.size() - kept - keptAtEnd);
    const RecordSpan added = RecordSpan(records).subspan(kept, records.size() - kept - keptAtEnd);
    const bool changedInPlace = removed.size() + added.size() <= kMostChangedRecords && applyChange(removed, added);
    // The list is shared with the stream, not copied.
    followed_ = records;
    if (!changedInPlace) countAgain();
}

bool HomeFormUsageTally::applyChange(RecordSpan removed, RecordSpan added) {
    // A form whose newest record left keeps a known newest only when an added record is as new.
    QHash<QString, Timestamp> lostNewest;
    for (const SharedSavedRecord& record : removed) {
        const QString* form = countedForm(*record);
        if (!form) continue;
        FormCount& count = byForm_[*form];
        --count.records;
        if (record->savedAt >= count.newest && !lostNewest.contains(*form)) {
            lostNewest.insert(*form, count.newest);
            count.newest = kNoSave;
        }
    }
    for (const SharedSavedRecord& record : added) countIn(*record);
    for (auto lost = lostNewest.cbegin(); lost != lostNewest.cend(); ++lost) {
        const auto count = byForm_.find(lost.key());
        if (count->records == 0) {
            byForm_.erase(count);
        } else if (count->newest < lost.value()) {
            return false;
        }
    }
    return true;
}

void HomeFormUsageTally::countIn(const SavedRecord& record) {
    const QString* form = countedForm(record);
    if (!form) return;
    FormCount& count = byForm_[*form];
    count.newest = std::max(count.newest, record.savedAt);
    ++count.records;
}

void HomeFormUsageTally::countAgain() {
    byForm_.clear();
    for (const SharedSavedRecord& record : followed_) countIn(*record);
}

QHash<QString, std::size_t> HomeFormUsageTally::firstRecordPositions(const QList<QString>& forms) const {
    QHash<QString, std::size_t> positions;
    for (std::size_t at = 0; at < followed_.size() && positions.size() < forms.size(); ++at) {
        const QString* form = countedForm(*followed_[at]);
        if (form && forms.contains(*form) && !positions.contains(*form)) positions.insert(*form, at);
    }
    return positions;
}

std::vector<RecentFormUsage> HomeFormUsageTally::recentUsage(const std::vector<CombinedFormItem>& forms) const {
    // Every form is ranked by its place and counts alone; the words of a usage (its title, code
    // and route) are made for the few kept, not for each of the library's forms at every save.
    struct Candidate {
        const CombinedFormItem* form = nullptr;
        QString formId;
        Timestamp lastUsed;
        int records = 0;
        bool used = false;
        std::size_t order = 0;  // the form's place in `forms`, then where its first record is
    };
    std::vector<Candidate> candidates;
    candidates.reserve(forms.size());
    for (std::size_t at = 0; at < forms.size(); ++at) {
        Candidate candidate{&forms[at], forms[at].id(), forms[at].updatedAt(), 0, false, at};
        const auto count = byForm_.constFind(candidate.formId);
        if (count != byForm_.cend() && count->records > 0) {
            candidate.used = true;
            candidate.records = count->records;
            candidate.lastUsed = count->newest;
        }
        candidates.push_back(std::move(candidate));
    }
    const auto newestFirst = [](const Candidate& a, const Candidate& b) {
        if (a.lastUsed != b.lastUsed) return a.lastUsed > b.lastUsed;
        if (a.used != b.used) return a.used;
        return a.order < b.order;
    };
    // Only the first places are read (the kept ones, and the one after them for a tie).
    const auto rankFirst = [&](std::size_t places) {
        const auto end = candidates.begin() + std::ptrdiff_t(std::min(places, candidates.size()));
        std::partial_sort(candidates.begin(), end, candidates.end(), newestFirst);
    };
    rankFirst(kHomeRecentLimit + 1);
    // Used forms last used at the same instant rank by where their records come first in the
    // list. Such forms lie side by side; only the instants that reach the first places are
    // looked for in the list, with every used form of those instants.
    const auto sharesInstant = [&](std::size_t a, std::size_t b) {
        return b < candidates.size() && candidates[a].used && candidates[b].used && candidates[a].lastUsed == candidates[b].lastUsed;
    };
    QList<Timestamp> instants;
    for (std::size_t at = 0; at < std::min(candidates.size(), kHomeRecentLimit); ++at)
        if (sharesInstant(at, at + 1) && !instants.contains(candidates[at].lastUsed)) instants.push_back(candidates[at].lastUsed);
    if (!instants.isEmpty()) {
        QList<QString> tied;
        for (const Candidate& candidate : candidates)
            if (candidate.used && instants.contains(candidate.lastUsed)) tied.push_back(candidate.formId);
        const QHash<QString, std::size_t> positions = firstRecordPositions(tied);
        for (Candidate& candidate : candidates)
            if (candidate.used && positions.contains(candidate.formId)) candidate.order = positions.value(candidate.formId);
        rankFirst(kHomeRecentLimit);
    }
    std::vector<RecentFormUsage> usage;
    for (std::size_t at = 0; at < std::min(candidates.size(), kHomeRecentLimit); ++at) {
        RecentFormUsage kept = unusedFormUsage(*candidates[at].form);
        kept.recordCount = candidates[at].records;
        kept.lastUsed = candidates[at].lastUsed;
        usage.push_back(std::move(kept));
    }
    return usage;
}

}  // namespace sk
