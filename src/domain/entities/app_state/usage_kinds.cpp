/*
 * Maps the usage enums to their stored names and back through one table per enum, so that writing
 * and parsing cannot drift apart. The name functions look up by value and the parse functions by
 * name, while toText puts the enum's type name in front of the same stored name.
 */
#include "domain/entities/app_state/usage_kinds.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// Stored documents hold these texts: after a rename, old events with the former name no longer
// parse and readEvent turns them into `completed`. The size is the number of enumerators and has
// to grow with them.
constexpr EnumNames<UsageEventKind, 13> kEventKindNames{{
    {UsageEventKind::created, "created"},
    {UsageEventKind::updated, "updated"},
    {UsageEventKind::deleted, "deleted"},
    {UsageEventKind::archived, "archived"},
    {UsageEventKind::unarchived, "unarchived"},
    {UsageEventKind::activated, "activated"},
    {UsageEventKind::duplicated, "duplicated"},
    {UsageEventKind::installed, "installed"},
    {UsageEventKind::imported, "imported"},
    {UsageEventKind::exported, "exported"},
    {UsageEventKind::shared, "shared"},
    {UsageEventKind::printed, "printed"},
    {UsageEventKind::completed, "completed"},
}};

// Here a name that no longer parses makes readEvent fall back to `savedRecord`.
constexpr EnumNames<UsageSubjectKind, 8> kSubjectKindNames{{
    {UsageSubjectKind::homeNote, "homeNote"},
    {UsageSubjectKind::homeImage, "homeImage"},
    {UsageSubjectKind::formTemplate, "formTemplate"},
    {UsageSubjectKind::classGroup, "classGroup"},
    {UsageSubjectKind::group, "group"},
    {UsageSubjectKind::savedRecord, "savedRecord"},
    {UsageSubjectKind::export_, "export"},
    {UsageSubjectKind::archive, "archive"},
}};

}  // namespace

QString usageEventKindName(UsageEventKind kind) { return nameIn(kEventKindNames, kind); }
std::optional<UsageEventKind> parseUsageEventKind(QStringView name) { return valueIn(kEventKindNames, name); }
QString toText(UsageEventKind kind) { return QStringLiteral("UsageEventKind.") + usageEventKindName(kind); }

QString usageSubjectKindName(UsageSubjectKind kind) { return nameIn(kSubjectKindNames, kind); }
std::optional<UsageSubjectKind> parseUsageSubjectKind(QStringView name) {
    return valueIn(kSubjectKindNames, name);
}
QString toText(UsageSubjectKind kind) {
    return QStringLiteral("UsageSubjectKind.") + usageSubjectKindName(kind);
}

}  // namespace sk
