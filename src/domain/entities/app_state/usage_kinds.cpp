#include "domain/entities/app_state/usage_kinds.h"

#include <array>
#include <utility>

namespace sk {
namespace {

constexpr std::array<std::pair<UsageEventKind, const char*>, 13> kEventKindNames{{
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

constexpr std::array<std::pair<UsageSubjectKind, const char*>, 8> kSubjectKindNames{{
    {UsageSubjectKind::homeNote, "homeNote"},
    {UsageSubjectKind::homeImage, "homeImage"},
    {UsageSubjectKind::formTemplate, "formTemplate"},
    {UsageSubjectKind::classGroup, "classGroup"},
    {UsageSubjectKind::group, "group"},
    {UsageSubjectKind::savedRecord, "savedRecord"},
    {UsageSubjectKind::export_, "export"},
    {UsageSubjectKind::archive, "archive"},
}};

template <typename Enum, std::size_t N>
QString nameIn(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
    for (const auto& [candidate, name] : table) {
        if (candidate == value) return QString::fromLatin1(name);
    }
    return QString();
}

template <typename Enum, std::size_t N>
std::optional<Enum> parseIn(const std::array<std::pair<Enum, const char*>, N>& table, QStringView text) {
    for (const auto& [value, name] : table) {
        if (text == QLatin1String(name)) return value;
    }
    return std::nullopt;
}

}  // namespace

QString usageEventKindName(UsageEventKind kind) { return nameIn(kEventKindNames, kind); }
std::optional<UsageEventKind> parseUsageEventKind(QStringView name) { return parseIn(kEventKindNames, name); }
QString toText(UsageEventKind kind) { return QStringLiteral("UsageEventKind.") + usageEventKindName(kind); }

QString usageSubjectKindName(UsageSubjectKind kind) { return nameIn(kSubjectKindNames, kind); }
std::optional<UsageSubjectKind> parseUsageSubjectKind(QStringView name) {
    return parseIn(kSubjectKindNames, name);
}
QString toText(UsageSubjectKind kind) {
    return QStringLiteral("UsageSubjectKind.") + usageSubjectKindName(kind);
}

}  // namespace sk
