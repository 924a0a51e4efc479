#pragma once

#include "application/templates/form_template_error.h"
#include "core/time/timestamp.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_note.h"
#include "domain/entities/form_template.h"
#include "domain/entities/form_template_revision.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// The page header or footer of the form being designed, as the builder holds it: its switch and
// the artwork or custom blocks it prints.
template <class CustomSettings>
struct PageBandSetup {
    bool enabled = false;           // the Header (Footer) switch of the layout options
    bool customEnabled = false;     // custom blocks instead of an artwork image
    bool imagePickEnabled = false;  // a picture picked per record; only without custom blocks
    CustomSettings customSettings;
    std::optional<QByteArray> image;
    bool firstPageOnly = true;
    bool dividerEnabled = false;
    bool paddingEnabled = false;
    int paddingPx = 35;
    int dividerLengthPercent = 100;
    std::optional<std::uint32_t> dividerColorValue;

    bool operator==(const PageBandSetup&) const = default;
};

// What a saved band stores. The switch decides: custom blocks and picking are stored on only
// while it is on, and picking only without custom blocks.
struct StoredBandFlags {
    bool enabled = false;
    bool customEnabled = false;
    bool imagePickEnabled = false;

    bool operator==(const StoredBandFlags&) const = default;
};
template <class CustomSettings>
StoredBandFlags storedFlagsOf(const PageBandSetup<CustomSettings>& band) {
    return {band.enabled, band.enabled && band.customEnabled,
            band.enabled && !band.customEnabled && band.imagePickEnabled};
}

// How the form's pages look beyond its fields.
struct FormPageSetup {
    PageBandSetup<CustomHeaderSettings> header;
    PageBandSetup<CustomFooterSettings> footer;
    double oneLineExportHeightPt = 35.0;
    bool pageNumbersEnabled = false;
    bool showFormTitleInPdf = false;
    std::optional<std::uint32_t> backgroundStartColorValue;
    std::optional<std::uint32_t> backgroundEndColorValue;

    bool operator==(const FormPageSetup&) const = default;
};

// The page setup of a stored template: a band counts as switched on when any of its three flags
// is, picking only without custom blocks, the custom settings sanitised, a missing one-line
// height 35.
FormPageSetup pageSetupOf(const FormTemplate& stored);

// Everything the form builder holds: the working copy of the template (saved only by Save), what
// the screen shows of it, and where the editing stands.
struct FormBuilderState {
    // The texts as typed.
    QString title;
    QString code;
    QString description;
    QString authorName;
    QList<FormField> fields;  // in display order; each order equals its position
    std::optional<std::uint32_t> color;
    FormNote formNote;
    QStringList tags;  // carried from the loaded template to the save
    bool isPinned = false;
    FormPageSetup page;

    // What the screen shows; none of it is an unsaved change.
    bool isPreviewMode = false;
    bool isBasicInfoExpanded = true;
    bool isFormInfoDrawerOpen = false;
    std::optional<QString> draggingFieldId;

    // Where the editing stands.
    bool isLoaded = false;
    bool editSplashMinimumElapsed = false;
    std::optional<FormTemplateError> loadError;
    bool hasUnsavedChanges = false;
    bool isSaving = false;
    // Image or file work of the builder's scope is running: saving and leaving wait for it.
    bool mediaProcessing = false;
    // A Form Note image is being picked, prepared or stored: no second one starts.
    bool isSelectingFormNoteImage = false;
    // The header (footer) artwork is being picked and cropped: no second pick of it starts.
    bool isPickingHeaderImage = false;
    bool isPickingFooterImage = false;
    // The custom header blocks (by id) whose picture is being picked, cropped or stored.
    QStringList pickingHeaderBlocks;
    // The footer image slots (their field ids) whose picture is being picked.
    QStringList pickingFooterSlots;

    // Of the stored template, for the info drawer.
    std::int64_t version = 1;
    std::optional<Timestamp> createdAt;
    std::optional<Timestamp> updatedAt;
    QList<FormTemplateRevision> revisionHistory;

    // Some Form Note image is still being prepared, or is not ready.
    bool hasProcessingFormNoteImages() const;
    bool hasIncompleteFormNoteImages() const;
    // Save can be pressed: not saving, a name that is more than blanks, at least one field, every
    // Form Note image ready and no media work of the builder running.
    bool canSave() const;

    bool operator==(const FormBuilderState&) const = default;
};

}  // namespace sk
