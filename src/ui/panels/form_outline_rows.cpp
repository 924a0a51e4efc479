/*
 * Turns a form's fields into the rows its outline shows, and reads from a path which outline is
 * wanted. Rows are built in stages: the entries are made, cut down to one page if asked, numbered
 * together, and then given an accent, a label and a supporting line one by one. The route helpers
 * accept whole paths and otherwise return no value. The remaining functions supply a starting
 * state and the translated texts.
 */
#include "ui/panels/form_outline_rows.h"

#include "ui/field_settings/field_type_categories.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/panels/secondary_panel_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

using Kind = FormSubpageOutlineEntryKind;

FormOutlineAccent accentOf(const FormSubpageOutlineEntry& entry) {
    // The kind decides before the field type does, so the type held by a preview entry plays no
    // part.
    if (entry.kind == Kind::preview) return FormOutlineAccent::preview;
    switch (entry.field.type) {
    case FormFieldType::pageBreak: return FormOutlineAccent::page;
    case FormFieldType::section: return FormOutlineAccent::section;
    case FormFieldType::divider:
    case FormFieldType::spacer: return FormOutlineAccent::rule;
    default: return FormOutlineAccent::field;
    }
}

// A missing text and one of blanks alone both come out empty, so callers need a single test.
QString trimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// The page shown on a table form's full-form page, and its entries.
QList<FormSubpageOutlineEntry> narrowed(const QList<FormSubpageOutlineEntry>& entries,
                                        const std::optional<QString>& selectedEntryId) {
    // The page is that of the selected entry. Without a selection, or with an id that is not among
    // the entries, it is the page of the first field; if there is no field at all, the entries
    // come back uncut.
    std::optional<QString> pageId;
    if (selectedEntryId) {
        const auto selected = std::find_if(entries.cbegin(), entries.cend(),
                                           [&](const FormSubpageOutlineEntry& e) { return e.id == *selectedEntryId; });
        if (selected != entries.cend()) pageId = selected->pageId;
    }
    if (!pageId) {
        const auto first = std::find_if(entries.cbegin(), entries.cend(),
                                        [](const FormSubpageOutlineEntry& e) { return e.kind == Kind::field; });
        if (first == entries.cend()) return entries;
        pageId = first->pageId;
    }
    QList<FormSubpageOutlineEntry> fields;
    QList<FormSubpageOutlineEntry> page;
    for (const FormSubpageOutlineEntry& entry : entries) {
        if (entry.pageId != *pageId) continue;
        page.push_back(entry);
        if (entry.kind == Kind::field) fields.push_back(entry);
    }
    // Once the page has a field, entries of other kinds are dropped. A page without fields keeps
    // what it has, so the outline does not become empty.
    return fields.isEmpty() ? page : fields;
}

}  // namespace

std::vector<FormOutlineRow> buildFormOutlineRows(const FormSubpagePanelState& state, bool narrowToOnePage) {
    QList<FormSubpageOutlineEntry> entries =
        buildFormSubpageOutlineEntries(state.fields, state.includePreviewEntry, SecondaryPanelTexts::exportLabel());
    if (narrowToOnePage) entries = narrowed(entries, state.selectedEntryId);

    // Numbering is done after the cut, on the entries that will be shown.
    QList<FormField> shownFields;
    for (const FormSubpageOutlineEntry& entry : entries) shownFields.push_back(entry.field);
    const QHash<QString, int> ordinals = buildFormFieldOrdinalMap(shownFields);
    int lastPageIndex = 0;
    for (const FormSubpageOutlineEntry& entry : entries) lastPageIndex = std::max(lastPageIndex, entry.pageIndex);
    // pageIndex counts from 0, so a highest index of 3 means 4 pages. No entries count as one
    // page.
    const int totalPages = entries.isEmpty() ? 1 : lastPageIndex + 1;

    std::vector<FormOutlineRow> rows;
    rows.reserve(std::size_t(entries.size()));
    for (const FormSubpageOutlineEntry& entry : entries) {
        FormOutlineRow row;
        row.entry = entry;
        row.accent = accentOf(entry);
        // Without a selected id the comparison is false, and no row is marked.
        row.selected = state.selectedEntryId == entry.id;
        if (entry.kind == Kind::preview) {
            row.label = FormOutlineTexts::pdfPreview();
            row.supportingText = FormOutlineTexts::previewSupportingText();
            row.typeLabel = FormOutlineTexts::previewType();
            // A preview that is already selected stays enabled even when it is no longer
            // available.
            row.enabled = state.isPreviewAvailable || row.selected;
            rows.push_back(std::move(row));
            continue;
        }
        const FormField& field = entry.field;
        const QString typeName = fieldTypeChipName(field.type);
        row.typeLabel = typeName;
        const QString label = trimmed(field.label);
        // The label is kept apart from the name that replaces it when blank, because the
        // supporting text below depends on whether a label was given.
        QString name = label;
        if (name.isEmpty()) {
            if (field.type == FormFieldType::pageBreak) name = FormOutlineTexts::untitledPage();
            else if (field.type == FormFieldType::section) name = FormOutlineTexts::untitledSection();
            else name = typeName;
        }
        const auto ordinal = ordinals.constFind(field.id);
        // A field without an ordinal shows its name alone.
        row.label = ordinal == ordinals.cend() ? name : formatFormFieldOrdinal(*ordinal) + QStringLiteral(" · ") + name;
        const QString description = trimmed(field.description);
        // The description comes first. Without one, a page or section tells its position: index 1
        // with a highest index of 3 gives "Page 2 of 4". Other fields show their type, but not
        // when unlabelled, as the type is then already the name.
        if (!description.isEmpty()) row.supportingText = description;
        else if (field.type == FormFieldType::pageBreak || field.type == FormFieldType::section)
            row.supportingText = FormOutlineTexts::pageOf(entry.pageIndex + 1, totalPages);
        else if (!label.isEmpty()) row.supportingText = typeName;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<FormOutlineRoute> parseFormOutlineRoute(const QString& path) {
    // A new form has no id to read, so the route keeps its default values.
    if (path == QStringLiteral("/forms/new")) return FormOutlineRoute{};
    static const QRegularExpression editor(QStringLiteral("^/forms/templates/([^/]+)/edit$"));
    static const QRegularExpression page(QStringLiteral("^/forms/templates/([^/]+)$"));
    // The id may not contain a slash, so no path fits both patterns: "/forms/templates/7/edit"
    // gives id 7 in builder mode, "/forms/templates/7" gives id 7 in fill mode.
    if (const auto match = editor.match(path); match.hasMatch())
        return FormOutlineRoute{match.captured(1), FormSubpagePanelMode::builder};
    if (const auto match = page.match(path); match.hasMatch())
        return FormOutlineRoute{match.captured(1), FormSubpagePanelMode::fill};
    return std::nullopt;
}

std::optional<QString> transitFullFormTableId(const QString& path) {
    // All three ids must be present, though just the first is returned:
    // "/forms/table/t1/subpage/a/b/full-form" gives t1.
    static const QRegularExpression fullForm(QStringLiteral("^/forms/table/([^/]+)/subpage/([^/]+)/([^/]+)/full-form$"));
    const auto match = fullForm.match(path);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

FormSubpagePanelState provisionalOutlineState(FormSubpagePanelMode mode, const QList<FormField>& fields) {
    FormSubpagePanelState state;
    state.mode = mode;
    state.fields = fields;
    // The preview entry is included in fill mode alone; fields of the state not set here keep
    // their defaults.
    state.includePreviewEntry = mode == FormSubpagePanelMode::fill;
    return state;
}

QString transitOutlineLabel(const std::optional<QString>& className, const QString& subjectName) {
    const QString name = trimmed(className);
    const QString subject = subjectName.trimmed();
    // "5B" with "Maths" gives "5B (Maths)". With one of them blank the other stands alone, and
    // with both blank the general form text is used.
    if (!name.isEmpty()) return subject.isEmpty() ? name : name + QStringLiteral(" (") + subject + QStringLiteral(")");
    if (!subject.isEmpty()) return subject;
    return SecondaryPanelTexts::transitForm();
}

// These texts are translated at the time of the call, so rows built earlier keep the language they
// were built in.
QString FormOutlineTexts::heading() { return tr("Form Fields"); }
QString FormOutlineTexts::noFields() { return tr("No fields added yet"); }
QString FormOutlineTexts::pdfPreview() { return tr("PDF Preview"); }
QString FormOutlineTexts::previewType() { return tr("Preview"); }
QString FormOutlineTexts::previewSupportingText() {
    return tr("Generate a temporary PDF preview before saving this record.");
}
QString FormOutlineTexts::untitledPage() { return tr("Untitled Page"); }
QString FormOutlineTexts::untitledSection() { return tr("Untitled Section"); }
// The numbered markers let a translation put the total first; arg() fills the lowest number first.
QString FormOutlineTexts::pageOf(int page, int total) { return tr("Page %1 of %2").arg(page).arg(total); }
QString FormOutlineTexts::tableForm() { return tr("Table Form"); }

}  // namespace sk
