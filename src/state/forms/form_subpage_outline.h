#pragma once

#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

enum class FormSubpageOutlineEntryKind { field, section, page, preview };

// The id and label of the entry that opens the fill's PDF preview.
inline const QString kFormSubpagePreviewEntryId = QStringLiteral("preview:pdf-preview");
inline const QString kFormSubpagePreviewFieldId = QStringLiteral("pdf-preview");
inline const QString kFormSubpagePreviewPageId = QStringLiteral("preview");
inline const QString kDefaultFormSubpagePreviewLabel = QStringLiteral("PDF Preview");

// One line of a form's outline: a page break, a section, any other field, or the preview entry.
struct FormSubpageOutlineEntry {
    // "page:", "section:" or "field:" followed by the field id; kFormSubpagePreviewEntryId.
    QString id;
    FormField field;         // the preview entry's is a stand-alone file field "pdf-preview"
    int fieldIndex = 0;      // position in the field list (the list's length for the preview)
    int pageIndex = 0;       // the page the entry lies on, counted from 0
    QString pageId;          // "page-0", "page-1", ...; "preview" for the preview entry
    std::optional<QString> sectionId;  // "page-N-section-M"; none for pages and the preview
    FormSubpageOutlineEntryKind kind = FormSubpageOutlineEntryKind::field;
    // For a page or section: the first plain field on it, where a fill jumps to; none otherwise
    // and when the page or section holds no plain field.
    std::optional<QString> fallbackFieldId;

    bool operator==(const FormSubpageOutlineEntry&) const = default;
};

// The outline of `fields` in their order. A page break opens a new page unless the current one
// is still an implicit, empty placeholder (then it names that one); a section likewise takes over
// the page's implicit, empty section or opens a new one; every other field lies in the current
// section. With `includePreviewEntry` the preview entry comes last, on the last page.
QList<FormSubpageOutlineEntry> buildFormSubpageOutlineEntries(
    const QList<FormField>& fields, bool includePreviewEntry,
    const QString& previewLabel = kDefaultFormSubpagePreviewLabel);

}  // namespace sk
