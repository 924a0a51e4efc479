#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_note.h"
#include "domain/entities/form_template_revision.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// A form as the teacher designs it: its fields in order, its note, the page header and footer
// (artwork images or custom blocks), PDF layout settings, its history and bookkeeping flags.
// A value: edit a copy and store it in one step; an optional member set to nullopt is cleared.
// The template service keeps `authorDeviceId` as created and only ever clears `deletedAt`
// through an edit; `code` is replaced, never cleared.
struct FormTemplate {
    QString id;                   // UUID v4
    QString title;                // never blank in a valid template
    std::optional<QString> code;  // at most 3 of A-Z, 0-9 and "-"
    std::optional<QString> description;
    std::optional<std::uint32_t> color;  // ARGB32
    FormNote formNote;
    QList<FormField> fields;
    QStringList tags;
    std::int64_t version = 1;  // raised by one on every update
    bool isPinned = false;
    bool archived = false;
    std::optional<QString> authorDeviceId;
    std::optional<QString> authorName;
    QList<FormTemplateRevision> revisionHistory;  // oldest first

    // The page layout below starts as a new template's: header and footer on the first page
    // only, 35 px padding, full-length dividers. The template's JSON and its stored record read a
    // missing value as the same default.
    // The header is printed: the artwork, or the custom blocks when customHeaderEnabled.
    bool headerEnabled = false;
    std::optional<QByteArray> headerImage;
    bool customHeaderEnabled = false;
    bool headerImagePickEnabled = false;  // the artwork is picked per record while filling
    CustomHeaderSettings customHeaderSettings;
    bool headerFirstPageOnly = true;
    bool headerDividerEnabled = false;
    bool headerPaddingEnabled = false;
    int headerPaddingPx = 35;              // 5..50 once sanitised
    int headerDividerLengthPercent = 100;  // 35..100 once sanitised
    std::optional<std::uint32_t> headerDividerColorValue;

    bool footerEnabled = false;
    bool customFooterEnabled = false;
    bool footerImagePickEnabled = false;
    CustomFooterSettings customFooterSettings;
    std::optional<QByteArray> footerImage;
    bool footerFirstPageOnly = true;
    bool footerDividerEnabled = false;
    bool footerPaddingEnabled = false;
    int footerPaddingPx = 35;
    int footerDividerLengthPercent = 100;
    std::optional<std::uint32_t> footerDividerColorValue;

    bool pageNumbersEnabled = false;
    bool showFormTitleInPdf = false;
    std::optional<std::uint32_t> backgroundStartColorValue;  // the background runs from start to end
    std::optional<std::uint32_t> backgroundEndColorValue;
    std::optional<double> headerHeightPt;         // the export uses 80 when absent
    std::optional<double> footerHeightPt;         // the export uses 60 when absent
    std::optional<double> oneLineExportHeightPt;  // 35.0..55.0
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;  // set on soft deletion

    bool operator==(const FormTemplate&) const = default;
};

// The author name trimmed; "Anonymous" when absent or blank.
QString effectiveAuthorName(const FormTemplate& formTemplate);

// The stored history, or for a template without one a single `created` revision of its version
// at its creation time ("Created form", by the effective author and the author device). An
// update's history is this list plus one new `edited` revision.
QList<FormTemplateRevision> effectiveRevisionHistory(const FormTemplate& formTemplate);

// "FormTemplate(id: …, title: …, version: …, archived: …, fields: <count>)".
QString toText(const FormTemplate& formTemplate);

}  // namespace sk
