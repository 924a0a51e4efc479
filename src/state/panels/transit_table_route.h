#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// The table-form path the forms panel is on: "/forms/table/<tableId>" or
// "/forms/table/<tableId>/subpage/<columnType>/<columnId>".
struct TransitTableRouteInfo {
    QString tableId;
    std::optional<QString> columnType;
    std::optional<QString> columnId;

    bool operator==(const TransitTableRouteInfo&) const = default;
};

// The table route of a path without its query; none for "/forms/table/new" and every other path.
std::optional<TransitTableRouteInfo> parseTransitTableRoute(const QString& path);

// Whether the path belongs to the form builder or a form's fill ("/forms/new", a template and its
// editor, a table subpage's full form), where the forms panel shows the form's outline.
bool isFormSubpagePath(const QString& path);

// The label of the table's primary entry: its template name; else the class name with the
// subject in brackets (or alone); else the subject; else `fallback`.
QString transitTablePanelLabel(const TransitTable& table, const std::optional<QString>& className,
                               const QString& fallback);

}  // namespace sk
