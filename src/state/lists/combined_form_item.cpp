/*
 * Presents form templates and table forms as one kind of item and builds, orders and searches
 * lists of them. combineFormItems merges the three loaded sources, copying each table's class
 * details into its item, so an item answers without another lookup. Each accessor asks for the
 * template first and otherwise reads the table. Ordering and searching go through these accessors,
 * so they work on the same title and code that the item displays.
 */
#include "state/lists/combined_form_item.h"

#include "state/lists/list_search.h"
#include "state/lists/pinned_list_order.h"

#include <QHash>

namespace sk {
namespace {

// The class of a table form that is gone.
const QString kMissingClassName = QStringLiteral("\u2014");

}  // namespace

QString CombinedFormItem::id() const {
    if (const FormTemplate* form = formTemplate()) return form->id;
    // The variant has just two alternatives, so with no template the table pointer is set and
    // needs no check; the other accessors rely on this too.
    return tableForm()->table.id;
}

QString CombinedFormItem::openRoute() const {
    if (const FormTemplate* form = formTemplate()) return QStringLiteral("/forms/templates/") + form->id;
    return QStringLiteral("/forms/table/") + tableForm()->table.id;
}

QString CombinedFormItem::displayTitle() const {
    if (const FormTemplate* form = formTemplate()) return form->title;
    const TableFormItem& item = *tableForm();
    // Trimming comes before the test, so a name of spaces counts as missing: with class "5A" and
    // subject "Science" it gives "5A (Science)", and with a missing class "— (Science)".
    const QString templateName = item.table.templateName.trimmed();
    if (!templateName.isEmpty()) return templateName;
    if (!item.table.subjectName.isEmpty())
        return item.className + QStringLiteral(" (") + item.table.subjectName + QLatin1Char(')');
    return item.className;
}

std::optional<QString> CombinedFormItem::displayCode() const {
    if (const FormTemplate* form = formTemplate()) return form->code;
    const TableFormItem& item = *tableForm();
    const QString code = item.table.tableCode.trimmed();
    if (!code.isEmpty()) return code;
    // The class may have no code either, and then the result is empty.
    return item.classCode;
}

std::optional<std::int64_t> CombinedFormItem::displayColor() const {
    if (const FormTemplate* form = formTemplate()) {
        if (form->color) return static_cast<std::int64_t>(*form->color);
        return std::nullopt;
    }
    const TableFormItem& item = *tableForm();
    return item.table.codeColorValue ? item.table.codeColorValue : item.classColor;
}

bool CombinedFormItem::isPinned() const {
    if (const FormTemplate* form = formTemplate()) return form->isPinned;
    return tableForm()->table.isPinned;
}

Timestamp CombinedFormItem::updatedAt() const {
    if (const FormTemplate* form = formTemplate()) return form->updatedAt;
    return tableForm()->table.updatedAt;
}

AsyncValue<std::vector<CombinedFormItem>> combineFormItems(const AsyncValue<std::vector<FormTemplate>>& templates,
                                                          const AsyncValue<std::vector<TransitTable>>& tables,
                                                          const AsyncValue<std::vector<ClassGroup>>& classes) {
    using Combined = AsyncValue<std::vector<CombinedFormItem>>;
    // Loading is tested across all three sources before any error, so a failed source stays
    // unreported while another still loads. Below these checks data() may be read from each
    // source.
    if (templates.isLoading() || tables.isLoading() || classes.isLoading()) return Combined::loading();
    if (templates.hasError()) return Combined::error(templates.errorMessage());
    if (tables.hasError()) return Combined::error(tables.errorMessage());
    if (classes.hasError()) return Combined::error(classes.errorMessage());

    // The map holds pointers to avoid copying classes, so it relies on data() giving a reference
    // into `classes`, which outlives this call. Should an id repeat, the last class with it wins.
    QHash<QString, const ClassGroup*> classById;
    for (const ClassGroup& group : classes.data()) classById.insert(group.id, &group);
    std::vector<CombinedFormItem> items;
    items.reserve(templates.data().size() + tables.data().size());
    for (const FormTemplate& form : templates.data()) items.emplace_back(form);
    for (const TransitTable& table : tables.data()) {
        // value() gives a null pointer for an unknown id, which selects the fallbacks for name,
        // code and colour below.
        const ClassGroup* group = classById.value(table.classGroupId);
        items.emplace_back(TableFormItem{table, group ? group->name : kMissingClassName,
                                         group ? group->code : std::nullopt,
                                         group ? group->color : std::nullopt});
    }
    return Combined::data(std::move(items));
}

std::vector<CombinedFormItem> orderCombinedFormItems(const std::vector<CombinedFormItem>& items,
                                                     const QStringList& storedOrder, PageSortOption sort) {
    // The keys use the item's accessors, so a table without a template name sorts under its class
    // name, among the template titles.
    static constexpr PinnedListKeys<CombinedFormItem> keys{
        [](const CombinedFormItem& item) { return item.id(); },
        [](const CombinedFormItem& item) { return item.displayTitle(); },
        [](const CombinedFormItem& item) { return item.updatedAt(); },
        [](const CombinedFormItem& item) { return item.isPinned(); },
    };
    return orderPinnedList(items, storedOrder, sort, keys);
}

std::vector<CombinedFormItem> filterCombinedFormItems(const std::vector<CombinedFormItem>& items, const QString& query) {
    if (query.isEmpty()) return items;
    const ListSearch search(query);
    std::vector<CombinedFormItem> kept;
    for (const CombinedFormItem& item : items) {
        const FormTemplate* form = item.formTemplate();
        // displayCode falls back to the class's code, so a table without its own code is found by
        // that of its class. The check of `form` guards the description, since the pointer is null
        // for a table.
        if (search.finds(item.displayTitle()) || search.finds(item.displayCode()) ||
            (form && search.finds(form->description)))
            kept.push_back(item);
    }
    return kept;
}

}  // namespace sk
