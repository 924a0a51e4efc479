/*
 * Splits a template's flat field list into pages and sections in one pass that only ever touches
 * the last page and its last section. Each new page opens with an empty placeholder section, so an
 * ordinary field has a section to go into even before the first section marker. Markers either
 * claim an untouched placeholder or open something new, and they hand over their label and
 * description as the heading without being stored as fields.
 */
#include "domain/schema/form_flow_pages.h"

#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
namespace {

std::optional<QString> markerText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimUnicode(*text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// A marker with a blank heading still sets isExplicit, so its section stops being a placeholder
// and the next section marker opens another one.
bool isPlaceholder(const FormFlowSection& section) {
    return !section.isExplicit && !section.title && !section.description && section.fields.isEmpty();
}

FormFlowSection placeholderSection(const QString& pageId) {
    FormFlowSection section;
    section.id = pageId + QStringLiteral("-section-0");
    return section;
}

FormFlowPage newPage(qsizetype position) {
    FormFlowPage page;
    page.id = QStringLiteral("page-%1").arg(position);
    page.sections.push_back(placeholderSection(page.id));
    return page;
}

void takeMarkerHeading(const FormField& marker, std::optional<QString>& title,
                       std::optional<QString>& description) {
    title = markerText(marker.label);
    description = markerText(marker.description);
}

}  // namespace

bool FormFlowSection::hasHeading() const {
    return (title && !isBlank(*title)) || (description && !isBlank(*description));
}

QList<FormFlowPage> buildFormFlowPages(const QList<FormField>& fields) {
    QList<FormFlowPage> pages{newPage(0)};
    // Only the first page starts without a marker; every later page is explicit from its break.
    bool firstPageExplicit = false;
    for (const FormField& field : fields) {
        FormFlowPage& page = pages.back();
        switch (field.type) {
            case FormFieldType::pageBreak: {
                // Two breaks at the start of a template give two pages: the first claims page-0
                // and sets the flag, even with a blank heading, so the second adds page-1.
                const bool firstPageUntouched =
                    pages.size() == 1 && !firstPageExplicit && !page.title && !page.description &&
                    std::all_of(page.sections.begin(), page.sections.end(), isPlaceholder);
                if (firstPageUntouched) {
                    firstPageExplicit = true;
                    takeMarkerHeading(field, page.title, page.description);
                } else {
                    // The size before the append is the new page's position: with one page present
                    // this makes "page-1".
                    FormFlowPage next = newPage(pages.size());
                    takeMarkerHeading(field, next.title, next.description);
                    pages.push_back(std::move(next));
                }
                break;
            }
            case FormFieldType::section: {
                if (!isPlaceholder(page.sections.back())) {
                    FormFlowSection section;
                    section.id = page.id + QStringLiteral("-section-%1").arg(page.sections.size());
                    page.sections.push_back(std::move(section));
                }
                // Fetched only after the possible append, which may move the list's elements; it
                // is then either the claimed placeholder or the new section.
                FormFlowSection& section = page.sections.back();
                section.isExplicit = true;
                takeMarkerHeading(field, section.title, section.description);
                break;
            }
            default:
                page.sections.back().fields.push_back(field);
        }
    }
    return pages;
}

}  // namespace sk
