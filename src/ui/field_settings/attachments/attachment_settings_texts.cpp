/*
 * Chooses the wording that depends on the field type, a preset id or a file name. Each call
 * translates afresh, so a widget that keeps the returned text must ask again after a language
 * change. In the switches, image fields take the default branch.
 */
#include "ui/field_settings/attachments/attachment_settings_texts.h"

namespace sk {

QString AttachmentSettingsTexts::defaultsLabel(FormFieldType type) {
    // Each type has its own complete literal, because the translation tools collect the strings
    // from the tr() calls and word order differs between languages.
    switch (type) {
    case FormFieldType::file: return tr("Default Files");
    case FormFieldType::fileAndImages: return tr("Default Files & Images");
    default: return tr("Default Images");
    }
}

QString AttachmentSettingsTexts::gridTypeLabel(const QString& presetId) {
    // The ids are compared as stored and never translated; only the label is.
    if (presetId == u"vertical") return tr("Vertical");
    if (presetId == u"horizontal") return tr("Horizontal");
    if (presetId == u"square") return tr("Square");
    return presetId;
}

QString AttachmentSettingsTexts::pickerHint(FormFieldType type) {
    switch (type) {
    case FormFieldType::file: return tr("Pick up to the max count of default PDF files to seed into new form fills.");
    case FormFieldType::fileAndImages:
        return tr("Pick up to the max count of default PDF files and images to seed into new form fills.");
    default: return tr("Pick up to the max count of default images to seed into new form fills.");
    }
}

QString AttachmentSettingsTexts::noDefaults(FormFieldType type) {
    switch (type) {
    case FormFieldType::file: return tr("No default files selected.");
    case FormFieldType::fileAndImages: return tr("No default files or images selected.");
    default: return tr("No default images selected.");
    }
}

// The caption depends on whether any defaults exist, so it has to be fetched again when the list
// becomes empty or gets its first entry.
QString AttachmentSettingsTexts::pickButton(FormFieldType type, bool hasDefaults) {
    switch (type) {
    case FormFieldType::file: return hasDefaults ? tr("Add More Files") : tr("Pick Default Files");
    case FormFieldType::fileAndImages:
        return hasDefaults ? tr("Add More Files & Images") : tr("Pick Default Files & Images");
    default: return hasDefaults ? tr("Add More Images") : tr("Pick Default Images");
    }
}

QString AttachmentSettingsTexts::unprocessableImage(const QString& name) {
    //: %1 is a file name.
    return tr("Unable to process image %1.").arg(name);
}

QString AttachmentSettingsTexts::unprocessableAttachment(const QString& name) {
    //: %1 is a file name.
    return tr("Unable to process attachment %1. Please use an image or PDF file.").arg(name);
}

QString AttachmentSettingsTexts::unprocessablePdf(const QString& name) {
    //: %1 is a file name.
    return tr("Unable to process PDF %1.").arg(name);
}

}  // namespace sk
