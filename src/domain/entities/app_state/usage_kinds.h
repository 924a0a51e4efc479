#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace sk {

// What a recorded action did. Stored by value name; the order is the declared one.
enum class UsageEventKind {
    created,
    updated,
    deleted,
    archived,
    unarchived,
    activated,
    duplicated,
    installed,
    imported,
    exported,
    shared,
    printed,
    completed,
};

// What kind of thing the action was done to. Stored by value name; `export_` is stored as
// "export" (the trailing underscore only dodges the C++ keyword).
enum class UsageSubjectKind {
    homeNote,
    homeImage,
    formTemplate,
    classGroup,
    group,
    savedRecord,
    export_,
    archive
};

// The value name ("created", "export"), the value of an exact name, and the text form
// ("UsageEventKind.created").
QString usageEventKindName(UsageEventKind kind);
std::optional<UsageEventKind> parseUsageEventKind(QStringView name);
QString toText(UsageEventKind kind);

QString usageSubjectKindName(UsageSubjectKind kind);
std::optional<UsageSubjectKind> parseUsageSubjectKind(QStringView name);
QString toText(UsageSubjectKind kind);

}  // namespace sk
