#pragma once

#include "application/export/pdf/page_theme.h"

#include <QString>

#include <functional>
#include <optional>

namespace sk {

// How the PDF of saved records is made. A plain value; the defaults are those of the export sheet.
struct SavedRecordPdfOptions {
    pdf::PageOrientation orientation = pdf::PageOrientation::portrait;
    std::optional<QString> summaryCaption;  // a small line above the batch summary page's title
    bool includeSummaryPage = true;         // batch exports open with a summary page
    bool includeTemplateHeader = true;      // the template's header artwork and custom header
    bool includeTemplateFooter = true;      // the template's footer artwork
    bool includePageNumbers = true;         // when the template enables them too
    // The record id under which the attachment store is asked for attachments instead of the
    // record's own: a fill preview's draft id, a transit entry id.
    std::optional<QString> attachmentRecordIdOverride;

    // A copy with the given values; an absent argument keeps the current one.
    SavedRecordPdfOptions copyWith(std::optional<pdf::PageOrientation> newOrientation = std::nullopt,
                                   std::optional<QString> newAttachmentRecordIdOverride = std::nullopt) const {
        SavedRecordPdfOptions copy = *this;
        if (newOrientation) copy.orientation = *newOrientation;
        if (newAttachmentRecordIdOverride) copy.attachmentRecordIdOverride = std::move(newAttachmentRecordIdOverride);
        return copy;
    }

    bool operator==(const SavedRecordPdfOptions&) const = default;
};

// Asked at each step of an export whether the caller still wants the result; cheap, main thread.
using PdfExportCancelCheck = std::function<bool()>;

// Thrown by a cancellation check that finds the caller gone; the exporter turns it into its
// cancelled outcome, so it never leaves the exporter.
struct SavedRecordPdfExportCancelled {};

// Throws SavedRecordPdfExportCancelled when the check is set and says so.
inline void throwIfCancelled(const PdfExportCancelCheck& isCancelled) {
    if (isCancelled && isCancelled()) throw SavedRecordPdfExportCancelled{};
}

}  // namespace sk
