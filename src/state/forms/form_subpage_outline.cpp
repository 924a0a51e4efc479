/*
 * Turns the flat field list into outline entries in one pass over a small model of pages and
 * sections, where the last page is the current one. Pages and sections can start as implicit
 * placeholders, which a page break or section field claims before a new one is made. A second pass
 * then looks ahead from each page and section entry for its jump target. The preview entry is
 * added last, outside the model.
 */
#include "state/forms/form_subpage_outline.h"

#include <vector>

namespace sk {
namespace {

struct OutlineSection {
    QString id;
    // True once a section field has opened or claimed the section; one made by ensureSection
    // starts false.
    bool isExplicit = false;
    bool holdsField = false;

    bool isPlaceholder() const { return !isExplicit && !holdsField; }
};

struct OutlinePage {
    QString id;
    bool isExplicit = false;
    std::vector<OutlineSection> sections;

    bool isPlaceholder() const {
        // A page opened by a break is never claimed again, so two breaks in a row give two pages.
        if (isExplicit) return false;
        for (const OutlineSection& section : sections)
            if (!section.isPlaceholder()) return false;
        return true;
    }
    // The page's last section, made (implicit) when the page has none.
    OutlineSection& ensureSection() {
        if (sections.empty()) sections.push_back({.id = id + QStringLiteral("-section-0")});
        return sections.back();
    }
    // The section a section field opens: the last one while it is an implicit, empty one, else a
    // new one.
    OutlineSection& startSection() {
        // Claiming keeps the id, so a section field at the very start gets "page-0-section-0" and
        // not "page-0-section-1".
        if (!sections.empty() && sections.back().isPlaceholder()) {
            sections.back().isExplicit = true;
            return sections.back();
        }
        // The size is read before the push, so the number in the id is the new section's index on
        // its page.
        sections.push_back(
            {.id = id + QStringLiteral("-section-") + QString::number(sections.size()), .isExplicit = true});
        return sections.back();
    }
};

QString pageIdOf(std::size_t index) { return QStringLiteral("page-") + QString::number(index); }

// Gives each page and section entry the first plain field after it on the same page or section.
void attachFallbackTargets(QList<FormSubpageOutlineEntry>& entries) {
    for (qsizetype index = 0; index < entries.size(); ++index) {
        FormSubpageOutlineEntry& entry = entries[index];
        if (entry.kind == FormSubpageOutlineEntryKind::field) continue;
        for (qsizetype next = index + 1; next < entries.size(); ++next) {
            const FormSubpageOutlineEntry& candidate = entries[next];
            if (candidate.kind != FormSubpageOutlineEntryKind::field) continue;
            // The scan does not stop at the next break or section; comparing ids rejects fields
            // that lie elsewhere. A page may take a field from any of its sections: for page,
            // section, field "a", both the page and the section get "a".
            const bool sameScope = entry.kind == FormSubpageOutlineEntryKind::page
                                       ? candidate.pageId == entry.pageId
                                       : candidate.sectionId == entry.sectionId;
            if (sameScope) {
                entry.fallbackFieldId = candidate.field.id;
                break;
            }
        }
    }
}

FormSubpageOutlineEntry previewEntry(const QString& label, int fieldCount, int lastPageIndex) {
    FormField field;
    field.id = kFormSubpagePreviewFieldId;
    field.type = FormFieldType::file;
    field.label = label;
    // The page index is that of the last real page, while the page id is the preview's own, so the
    // two do not name the same page here.
    return {.id = kFormSubpagePreviewEntryId,
            .field = std::move(field),
            .fieldIndex = fieldCount,
            .pageIndex = lastPageIndex,
            .pageId = kFormSubpagePreviewPageId,
            .kind = FormSubpageOutlineEntryKind::preview};
}

}  // namespace

QList<FormSubpageOutlineEntry> buildFormSubpageOutlineEntries(const QList<FormField>& fields,
                                                              bool includePreviewEntry, const QString& previewLabel) {
    // Fields before any page break need a place, so page 0 and its section 0 exist from the start.
    std::vector<OutlinePage> pages{{.id = pageIdOf(0)}};
    pages.back().ensureSection();
    std::size_t currentSection = 0;  // index into the current (last) page's sections

    QList<FormSubpageOutlineEntry> entries;
    entries.reserve(fields.size() + 1);
    for (qsizetype position = 0; position < fields.size(); ++position) {
        const FormField& field = fields[position];
        FormSubpageOutlineEntry entry{.field = field, .fieldIndex = static_cast<int>(position)};
        if (field.type == FormFieldType::pageBreak) {
            // A break as the first field claims page 0. With text, break, text the first page
            // already holds a field, so the entries lie on pages 0, 1 and 1.
            if (pages.back().isPlaceholder()) {
                pages.back().isExplicit = true;
            } else {
                pages.push_back({.id = pageIdOf(pages.size()), .isExplicit = true});
            }
            // A claimed page already has its section and a new one gets it here, so the field
            // branch below can index the sections without a check.
            pages.back().ensureSection();
            currentSection = pages.back().sections.size() - 1;
            entry.id = QStringLiteral("page:") + field.id;
            entry.kind = FormSubpageOutlineEntryKind::page;
        } else if (field.type == FormFieldType::section) {
            const OutlineSection& section = pages.back().startSection();
            currentSection = pages.back().sections.size() - 1;
            entry.id = QStringLiteral("section:") + field.id;
            entry.kind = FormSubpageOutlineEntryKind::section;
            entry.sectionId = section.id;
        } else {
            OutlineSection& section = pages.back().sections[currentSection];
            // Marks the section as used, so a section field that follows opens section 1 instead
            // of claiming this one.
            section.holdsField = true;
            entry.id = QStringLiteral("field:") + field.id;
            entry.sectionId = section.id;
        }
        // Set after the branches, so that a page break reports the page it opens and not the one
        // it ends.
        entry.pageIndex = static_cast<int>(pages.size()) - 1;
        entry.pageId = pages.back().id;
        entries.append(std::move(entry));
    }
    // Needs the whole list, since the targets lie after the entries that point to them.
    attachFallbackTargets(entries);
    if (includePreviewEntry)
        entries.append(previewEntry(previewLabel, static_cast<int>(fields.size()), static_cast<int>(pages.size()) - 1));
    return entries;
}

}  // namespace sk
