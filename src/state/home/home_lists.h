#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/class_group.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "state/lists/combined_form_item.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// Every list of the home page is this short.
inline constexpr std::size_t kHomeRecentLimit = 5;

// What a home row is about: it chooses the row's icon and the words of its subtitle.
enum class HomeItemKind { form, tableForm, record, classGroup, group };

// The short code drawn in an outlined square before a row's title: in `color` (ARGB32) when there
// is one, else in the colour the palette gives `colorSeed`.
struct HomeCodeAvatar {
    QString text;
    std::optional<std::int64_t> color;
    QString colorSeed;

    bool operator==(const HomeCodeAvatar&) const = default;
};

// One row of a home list or of a quick-start card, in no language: the screen words its subtitle
// from the kind. A form's subtitle is its record count (when above 0) and the relative `time`; a
// record's its class (or "Saved Record" when it has no class name) and the relative `time`; a
// class's or group's the relative `time` alone.
struct HomeItemRow {
    HomeItemKind kind = HomeItemKind::form;
    QString id;
    QString title;
    Timestamp time;
    int recordCount = 0;
    std::optional<QString> className;
    std::optional<HomeCodeAvatar> avatar;
    QString route;  // where a tap goes

    bool operator==(const HomeItemRow&) const = default;
};

// The records without a deletion time, in the order given (at most `limit` of them): the records
// stream hands them out newest save first, so they are not sorted again.
SavedRecordList sortedRecords(const SavedRecordList& records, std::size_t limit = SIZE_MAX);
// The classes and groups without a deletion time, newest creation first; equal times by id (at
// most `limit` of them).
std::vector<ClassGroup> sortedClasses(const std::vector<ClassGroup>& classes, std::size_t limit = SIZE_MAX);
std::vector<Group> sortedGroups(const std::vector<Group>& groups, std::size_t limit = SIZE_MAX);
// Whether the item's template or table has neither a deletion time nor the archived mark.
bool isActiveForm(const CombinedFormItem& item);
// The library's items that are active.
std::vector<CombinedFormItem> activeForms(const std::vector<CombinedFormItem>& forms);

// How a form of the library has been used lately.
struct RecentFormUsage {
    QString formId;
    QString title;
    Timestamp lastUsed;  // the newest record's save time, or the form's update time without records
    int recordCount = 0;
    QString openRoute;
    bool isTableForm = false;
    QString code;  // the display code, or the display title without one
    std::optional<std::int64_t> color;

    bool operator==(const RecentFormUsage&) const = default;
};

// A form as the recent usage lists it without records: last used at its update time.
RecentFormUsage unusedFormUsage(const CombinedFormItem& form);

// At most 5 forms, the latest used first: each active form with its records among `records`
// (those whose template reference names it; an empty or unknown reference counts for none), a
// form without records at its update time.
std::vector<RecentFormUsage> buildRecentFormUsage(const SavedRecordList& records,
                                                  const std::vector<CombinedFormItem>& forms);

// The rows of the recent panels: the usage as form rows (no avatar), the first 5 records, classes
// (with their code avatars) and groups.
std::vector<HomeItemRow> recentFormRows(const std::vector<RecentFormUsage>& usage);
std::vector<HomeItemRow> recentRecordRows(const SavedRecordList& sorted, std::size_t limit = kHomeRecentLimit);
std::vector<HomeItemRow> recentClassRows(const std::vector<ClassGroup>& sorted);
std::vector<HomeItemRow> recentGroupRows(const std::vector<Group>& sorted);

}  // namespace sk
