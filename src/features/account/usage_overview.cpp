/*
 * Turns the stored usage statistics into values ready for display: lifetime sums, chart bars, and
 * the texts and icons of single events. The tables in the anonymous namespace hold English source
 * strings and lookup keys, and the public functions pick a row and translate it through UsageTexts
 * at the moment of the call. The statistics are only read and no result is cached, so a caller
 * asks again after a change of data or language. Texts about one event share a helper that treats
 * a missing label and a blank one alike.
 */
#include "features/account/usage_overview.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"


#include <algorithm>
#include <array>
#include <initializer_list>

namespace sk {
namespace {

// The initializer_list doesn't own its keys. The arrays behind it live as long as the static table
// that holds the row, so a row kept elsewhere must not be built from a temporary list.
struct MetricRow {
    const char* label;
    std::initializer_list<const char*> counters;
    const char* icon;
};

struct DescriptionRow {
    UsageEventKind kind;
    UsageSubjectKind subject;
    const char* text;
};

using K = UsageEventKind;
using S = UsageSubjectKind;

// Pairs absent here, such as an archived home note, get the generic text from
// usageEventDescription. The array size must match the rows: one row too many fails to compile,
// while one too few leaves a zeroed row with a null text. QT_TRANSLATE_NOOP only marks a string
// for extraction, and its context must stay "UsageTexts" for UsageTexts::tr to find the
// translation later.
const std::array<DescriptionRow, 28> kDescriptions{{
    {K::created, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Created form")},
    {K::updated, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Edited form")},
    {K::duplicated, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Duplicated form")},
    {K::installed, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Installed starter form")},
    {K::deleted, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Deleted form")},
    {K::archived, S::formTemplate, QT_TRANSLATE_NOOP("UsageTexts", "Archived form")},
    {K::created, S::homeNote, QT_TRANSLATE_NOOP("UsageTexts", "Created note")},
    {K::updated, S::homeNote, QT_TRANSLATE_NOOP("UsageTexts", "Edited note")},
    {K::deleted, S::homeNote, QT_TRANSLATE_NOOP("UsageTexts", "Deleted note")},
    {K::created, S::homeImage, QT_TRANSLATE_NOOP("UsageTexts", "Added image")},
    {K::activated, S::homeImage, QT_TRANSLATE_NOOP("UsageTexts", "Activated image")},
    {K::deleted, S::homeImage, QT_TRANSLATE_NOOP("UsageTexts", "Deleted image")},
    {K::created, S::classGroup, QT_TRANSLATE_NOOP("UsageTexts", "Created class")},
    {K::updated, S::classGroup, QT_TRANSLATE_NOOP("UsageTexts", "Edited class")},
    {K::deleted, S::classGroup, QT_TRANSLATE_NOOP("UsageTexts", "Deleted class")},
    {K::archived, S::classGroup, QT_TRANSLATE_NOOP("UsageTexts", "Archived class")},
    {K::created, S::group, QT_TRANSLATE_NOOP("UsageTexts", "Created group")},
    {K::updated, S::group, QT_TRANSLATE_NOOP("UsageTexts", "Edited group")},
    {K::deleted, S::group, QT_TRANSLATE_NOOP("UsageTexts", "Deleted group")},
    {K::archived, S::group, QT_TRANSLATE_NOOP("UsageTexts", "Archived group")},
    {K::created, S::savedRecord, QT_TRANSLATE_NOOP("UsageTexts", "Saved record")},
    {K::deleted, S::savedRecord, QT_TRANSLATE_NOOP("UsageTexts", "Deleted saved record")},
    {K::archived, S::savedRecord, QT_TRANSLATE_NOOP("UsageTexts", "Archived saved record")},
    {K::exported, S::export_, QT_TRANSLATE_NOOP("UsageTexts", "Completed export")},
    {K::shared, S::export_, QT_TRANSLATE_NOOP("UsageTexts", "Shared export")},
    {K::printed, S::export_, QT_TRANSLATE_NOOP("UsageTexts", "Printed PDF")},
    {K::exported, S::archive, QT_TRANSLATE_NOOP("UsageTexts", "Exported archive")},
    {K::imported, S::archive, QT_TRANSLATE_NOOP("UsageTexts", "Imported archive")},
}};

struct SubjectRow {
    const char* name;
    const char* icon;
};

// The switch has no default label, so a compiler that checks enum switches can point out a new
// subject kind. A value outside the listed ones reaches the last return and is shown as a saved
// record.
SubjectRow subjectRow(UsageSubjectKind subject) {
    switch (subject) {
        case S::homeNote: return {QT_TRANSLATE_NOOP("UsageTexts", "Home note"), "checklist"};
        case S::homeImage: return {QT_TRANSLATE_NOOP("UsageTexts", "Home image"), "photo_library"};
        case S::formTemplate: return {QT_TRANSLATE_NOOP("UsageTexts", "Form template"), "description"};
        case S::classGroup: return {QT_TRANSLATE_NOOP("UsageTexts", "Class"), "groups"};
        case S::group: return {QT_TRANSLATE_NOOP("UsageTexts", "Group"), "dataset_linked"};
        case S::savedRecord: return {QT_TRANSLATE_NOOP("UsageTexts", "Saved record"), "folder"};
        case S::export_: return {QT_TRANSLATE_NOOP("UsageTexts", "Export"), "ios_share"};
        case S::archive: return {QT_TRANSLATE_NOOP("UsageTexts", "Archive"), "archive"};
    }
    return {QT_TRANSLATE_NOOP("UsageTexts", "Saved record"), "folder"};
}

// Gives an empty string both for an unset label and for one of spaces only, so callers need just
// one isEmpty check.
QString trimmedLabel(const UsageRecentEvent& event) {
    return event.subjectLabel ? event.subjectLabel->trimmed() : QString();
}

}  // namespace

std::vector<UsageSummaryMetric> usageSummaryMetrics(const UsageStatsState& usage) {
    static const std::array<MetricRow, 8> rows{{
        {QT_TRANSLATE_NOOP("UsageTexts", "Records saved"), {"records_saved"}, "task_alt"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Forms edited"), {"forms_updated"}, "edit_note"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Forms created"), {"forms_created"}, "description"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Classes deleted"), {"classes_deleted"}, "delete_outline"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Groups created"), {"groups_created"}, "dataset_linked"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Notes activity"),
         {"home_notes_created", "home_notes_updated", "home_notes_deleted"},
         "checklist"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Image activity"),
         {"home_images_added", "home_images_activated", "home_images_deleted"},
         "photo_library"},
        {QT_TRANSLATE_NOOP("UsageTexts", "Exports"),
         {"exports_csv", "exports_xlsx", "exports_pdf", "exports_archive"},
         "drive_folder_upload"},
    }};
    std::vector<UsageSummaryMetric> metrics;
    metrics.reserve(rows.size());
    for (const MetricRow& row : rows) {
        std::int64_t sum = 0;
        // Related counters collapse into one figure: 3 notes created, 5 updated and 1 deleted show
        // as 9.
        for (const char* key : row.counters) sum += usage.counter(QString::fromLatin1(key));
        metrics.push_back({UsageTexts::tr(row.label), sum, QString::fromLatin1(row.icon)});
    }
    return metrics;
}

UsageActivityChart usageActivityChart(const UsageStatsState& usage) {
    UsageActivityChart chart;
    const auto& buckets = usage.dailyBuckets;
    // Buckets are taken from the back of the list, which keeps their order: with 20 buckets the
    // first bar is index 6 and the last is 19. The size test comes before the subtraction because
    // the unsigned difference would wrap with fewer than 14.
    const std::size_t first = buckets.size() > UsageActivityChart::kMaxBars ? buckets.size() - UsageActivityChart::kMaxBars : 0;
    for (std::size_t i = first; i < buckets.size(); ++i) {
        const std::int64_t value = buckets[i].counter(UsageStatsState::kActionsTotal);
        chart.bars.push_back({buckets[i].date, value});
        chart.peak = std::max(chart.peak, value);
    }
    // The peak starts at 1, so an empty or all-zero chart still has a top of 1.2 and its axis
    // never has zero height. A peak of 10 gives 12.
    chart.top = static_cast<double>(chart.peak) * 1.2;
    return chart;
}

const UsageRecentEvent* findLatestUsageEvent(const UsageStatsState& usage, UsageEventKind kind,
                                             UsageSubjectKind subject) {
    // The search stops at the first match, so it relies on the list's order to return the newest.
    // The result points into usage.recentEvents: it dangles once that list changes or the
    // statistics are destroyed, so don't pass a temporary and keep the pointer.
    const auto found = std::find_if(usage.recentEvents.begin(), usage.recentEvents.end(),
                                    [&](const UsageRecentEvent& e) { return e.kind == kind && e.subject == subject; });
    return found == usage.recentEvents.end() ? nullptr : &*found;
}

QString usageEventSummary(const UsageRecentEvent* event) {
    if (!event) return UsageTexts::tr("No activity yet");
    const QString when = formatLocalMediumDateTime(event->timestamp);
    const QString label = trimmedLabel(*event);
    // The spaces around "on" belong to the translated string, so a translation has to keep them or
    // the label and date run together.
    return label.isEmpty() ? when : label + UsageTexts::tr(" on ") + when;
}

QString usageEventDescription(UsageEventKind kind, UsageSubjectKind subject) {
    for (const DescriptionRow& row : kDescriptions) {
        if (row.kind == kind && row.subject == subject) return UsageTexts::tr(row.text);
    }
    return UsageTexts::tr("Tracked activity");
}

QString usageSubjectName(UsageSubjectKind subject) { return UsageTexts::tr(subjectRow(subject).name); }

QString usageSubjectIcon(UsageSubjectKind subject) { return QString::fromLatin1(subjectRow(subject).icon); }

QString usageEventSecondaryLabel(const UsageRecentEvent& event) {
    const QString label = trimmedLabel(event);
    return label.isEmpty() ? usageSubjectName(event.subject) : label;
}

QString usageTrackedActionsCount(std::size_t count) {
    if (count == 1) return UsageTexts::tr("1 tracked action");
    // The number is written without digit grouping, so 1200 reads "1200 tracked actions".
    return QString::number(count) + UsageTexts::tr(" tracked actions");
}

QString formatLocalLongDateTime(const Timestamp& time) {
    const QString locale = defaultFormattingLocale();
    // Each skeleton falls back on its own, so a locale lacking only one pattern keeps its own form
    // for the other part. The date, one space and the time stay in that order for every locale.
    const QString pattern =
        datePatternForSkeleton(QStringLiteral("yMMMMd"), locale).value_or(QStringLiteral("MMMM d, y")) +
        QLatin1Char(' ') + datePatternForSkeleton(QStringLiteral("jm"), locale).value_or(QStringLiteral("h:mm a"));
    return formatWithLocaleFallback(time.toLocal(), pattern, locale);
}

}  // namespace sk
