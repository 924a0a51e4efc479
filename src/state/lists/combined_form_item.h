#pragma once

#include "application/settings/page_view_settings.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace sk {

// A table form of the forms library: the transit table and what it shows of its class, looked up
// when the item is made. A class that is gone gives the name "—" and no code or colour.
struct TableFormItem {
    TransitTable table;
    QString className;
    std::optional<QString> classCode;
    std::optional<std::int64_t> classColor;  // ARGB32

    bool operator==(const TableFormItem&) const = default;
};

// One item of the forms library: a form template or a table form, with what the library, its
// panel and the home page show of either. A value type.
class CombinedFormItem {
public:
    explicit CombinedFormItem(FormTemplate form) : kind_(std::move(form)) {}
    explicit CombinedFormItem(TableFormItem table) : kind_(std::move(table)) {}

    // One of the two is set.
    const FormTemplate* formTemplate() const { return std::get_if<FormTemplate>(&kind_); }
    const TableFormItem* tableForm() const { return std::get_if<TableFormItem>(&kind_); }

    QString id() const;
    // "/forms/templates/<id>" or "/forms/table/<id>".
    QString openRoute() const;
    // A template's title as stored; a table's template name trimmed, else the class name with the
    // subject in brackets ("5A (Science)") when there is a subject, else the class name.
    QString displayTitle() const;
    // A template's code; a table's code trimmed, else its class's code.
    std::optional<QString> displayCode() const;
    // ARGB32: a template's colour; a table's code colour, else its class's colour.
    std::optional<std::int64_t> displayColor() const;
    bool isPinned() const;
    Timestamp updatedAt() const;

    bool operator==(const CombinedFormItem&) const = default;

private:
    std::variant<FormTemplate, TableFormItem> kind_;
};

// The library's items from its three sources: loading while any source loads, else the first
// source's error (templates, then tables, then classes), else every template in the given order
// followed by every table, each table with its class looked up by id (archived classes included,
// so only a deleted class gives "—").
AsyncValue<std::vector<CombinedFormItem>> combineFormItems(const AsyncValue<std::vector<FormTemplate>>& templates,
                                                          const AsyncValue<std::vector<TransitTable>>& tables,
                                                          const AsyncValue<std::vector<ClassGroup>>& classes);

// The forms library's order, shared by its screen and the shell's forms panel: pinned first, then
// by the sort option on `displayTitle` (UTF-16 code units) or `updatedAt`, with the stored order of
// "forms_library" laid over it (`orderPinnedList`). A new list holding every item once.
std::vector<CombinedFormItem> orderCombinedFormItems(const std::vector<CombinedFormItem>& items,
                                                     const QStringList& storedOrder, PageSortOption sort);

// The items the search keeps, in their given order: all for an empty query; otherwise those whose
// title or code, or a template's description, lower-cased, contain the lower-cased query, which is
// not trimmed. A table form's description is not searched.
std::vector<CombinedFormItem> filterCombinedFormItems(const std::vector<CombinedFormItem>& items, const QString& query);

}  // namespace sk
