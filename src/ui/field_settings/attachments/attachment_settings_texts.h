#pragma once

#include "domain/entities/form_field_type.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The words of the image, file and file-and-images settings and of their default attachments
// picker, in the installed language. `type` is one of those three field types.
class AttachmentSettingsTexts {
    Q_DECLARE_TR_FUNCTIONS(AttachmentSettingsTexts)
public:
    static QString maxCount() { return tr("Max Count"); }
    // "Default Images", "Default Files" or "Default Files & Images".
    static QString defaultsLabel(FormFieldType type);
    static QString displayStyle() { return tr("Attachment Display Style"); }
    static QString grid() { return tr("Grid"); }
    static QString list() { return tr("List"); }
    static QString gridType() { return tr("Grid Type"); }
    // "Vertical", "Horizontal" or "Square" for a preset id; the id itself for any other.
    static QString gridTypeLabel(const QString& presetId);

    static QString allowCameraCapture() { return tr("Allow Camera Capture"); }
    static QString allowDefaultEdits() { return tr("Allow Default Edits"); }
    static QString allowDefaultEditsTip() {
        return tr("When disabled, seeded default attachments stay locked in the form.");
    }
    static QString showFileNamesInExport() { return tr("Show File Names in Export"); }
    static QString showFileNamesInExportTip() {
        return tr("When disabled, exports keep the attachment itself but hide its filename text.");
    }
    static QString fullWidth() { return tr("Full Width"); }
    static QString fullWidthTip() {
        return tr("When enabled, attached images are exported one per row using the maximum available width.");
    }
    static QString enableImageCaptions() { return tr("Enable Image Captions"); }

    // The picker's hint above its list.
    static QString pickerHint(FormFieldType type);
    // What the picker shows without any default.
    static QString noDefaults(FormFieldType type);
    // The pick button: "Pick Default Images" without defaults, "Add More Images" with some.
    static QString pickButton(FormFieldType type, bool hasDefaults);
    static QString remove() { return tr("Remove"); }

    // The warnings of a pick, each naming the file.
    static QString unprocessableImage(const QString& name);
    static QString unprocessableAttachment(const QString& name);
    static QString unprocessablePdf(const QString& name);
    static QString onlyPdf() { return tr("Only PDF files are supported in this field."); }
};

}  // namespace sk
