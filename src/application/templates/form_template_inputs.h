#pragma once

#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_note.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// A new template as the form builder (or a reconstruction from a saved record) hands it over.
// Colours are ARGB32. The service trims, limits and defaults the values as its header says.
struct CreateFormTemplateInput {
    QString title;
    std::optional<QString> code;  // blank or absent: made from the title
    std::optional<QString> description;
    std::optional<std::uint32_t> color;
    std::optional<QString> authorName;  // blank or absent: "Anonymous"
    QList<FormField> fields;
    FormNote formNote;
    QStringList tags;
    bool isPinned = false;

    bool headerEnabled = false;
    bool customHeaderEnabled = false;
    CustomHeaderSettings customHeaderSettings;
    std::optional<QByteArray> headerImage;
    bool headerImagePickEnabled = false;
    bool headerFirstPageOnly = true;
    bool headerDividerEnabled = false;
    int headerDividerLengthPercent = 100;
    std::optional<std::uint32_t> headerDividerColorValue;
    bool headerPaddingEnabled = false;
    int headerPaddingPx = 35;
    std::optional<double> headerHeightPt;

    bool footerEnabled = false;
    bool customFooterEnabled = false;
    CustomFooterSettings customFooterSettings;
    std::optional<QByteArray> footerImage;
    bool footerImagePickEnabled = false;
    bool footerFirstPageOnly = true;
    bool footerDividerEnabled = false;
    int footerDividerLengthPercent = 100;
    std::optional<std::uint32_t> footerDividerColorValue;
    bool footerPaddingEnabled = false;
    int footerPaddingPx = 35;
    std::optional<double> footerHeightPt;

    bool pageNumbersEnabled = false;
    bool showFormTitleInPdf = false;
    std::optional<std::uint32_t> backgroundStartColorValue;
    std::optional<std::uint32_t> backgroundEndColorValue;
    std::optional<double> oneLineExportHeightPt;
};

// The form builder's changes to a stored template. Title, code and fields always replace the
// stored ones; every other value that is absent keeps the stored one, and a clear flag empties its
// value even when one is given as well. The header and footer heights, the archived flag, the
// author device and the creation time are never changed by an update.
struct UpdateFormTemplateInput {
    QString id;
    QString title;
    std::optional<QString> code;         // blank or absent: made from the new title
    std::optional<QString> description;  // stored exactly as given, not trimmed
    QList<FormField> fields;

    std::optional<std::uint32_t> color;
    std::optional<FormNote> formNote;
    std::optional<QStringList> tags;
    std::optional<bool> isPinned;
    std::optional<QString> authorName;  // blank counts as absent

    std::optional<bool> headerEnabled;
    std::optional<bool> customHeaderEnabled;
    std::optional<bool> headerImagePickEnabled;
    std::optional<CustomHeaderSettings> customHeaderSettings;
    std::optional<QByteArray> headerImage;
    std::optional<bool> headerFirstPageOnly;
    std::optional<bool> headerDividerEnabled;
    std::optional<bool> headerPaddingEnabled;
    std::optional<int> headerPaddingPx;
    std::optional<int> headerDividerLengthPercent;
    std::optional<std::uint32_t> headerDividerColorValue;

    std::optional<bool> footerEnabled;
    std::optional<bool> customFooterEnabled;
    std::optional<bool> footerImagePickEnabled;
    std::optional<CustomFooterSettings> customFooterSettings;
    std::optional<QByteArray> footerImage;
    std::optional<bool> footerFirstPageOnly;
    std::optional<bool> footerDividerEnabled;
    std::optional<bool> footerPaddingEnabled;
    std::optional<int> footerPaddingPx;
    std::optional<int> footerDividerLengthPercent;
    std::optional<std::uint32_t> footerDividerColorValue;

    std::optional<bool> pageNumbersEnabled;
    std::optional<bool> showFormTitleInPdf;
    std::optional<std::uint32_t> backgroundStartColorValue;
    std::optional<std::uint32_t> backgroundEndColorValue;
    std::optional<double> oneLineExportHeightPt;  // can be replaced, never cleared

    bool clearDescription = false;
    bool clearColor = false;
    bool clearAuthorName = false;
    bool clearHeaderImage = false;
    bool clearFooterImage = false;
    bool clearHeaderDividerColorValue = false;
    bool clearFooterDividerColorValue = false;
    bool clearBackgroundStartColorValue = false;
    bool clearBackgroundEndColorValue = false;
};

}  // namespace sk
