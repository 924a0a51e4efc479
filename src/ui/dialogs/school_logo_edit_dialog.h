#pragma once

#include "state/settings/school_logo_notifier.h"
#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/dialogs/school_logo_edit_controller.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class SchoolLogoPreview;

class DesktopSeam;

// Where the dialog gets its picture from: a picture file the teacher picks on the desktop and its
// crop, by default the program's crop dialog. The desktop must outlive the dialog.
struct SchoolLogoDialogSeams {
    DesktopSeam& desktop;
    ArtworkCrop crop = showTemplateArtworkCropDialog;
};

// "School Logo": the teacher picks a picture ("Add Image"), crops it to a square, or removes the
// logo ("Remove Image"); "Save" closes with the result, "Cancel" or Escape without one. It shows
// the choices of its controller and stores nothing itself.
class SchoolLogoEditDialog final : public QDialog {
    Q_OBJECT
public:
    // `attachments` and `clock` must outlive the dialog.
    SchoolLogoEditDialog(std::optional<SchoolLogo> current, AttachmentService& attachments, const Clock& clock,
                         SchoolLogoDialogSeams seams, QWidget* parent = nullptr);

    // Runs the dialog modally: the result when the teacher saved, none otherwise.
    static std::optional<SchoolLogoDialogResult> ask(std::optional<SchoolLogo> current, AttachmentService& attachments,
                                                     const Clock& clock, SchoolLogoDialogSeams seams,
                                                     QWidget* parent);

    const std::optional<SchoolLogoDialogResult>& result() const { return result_; }
    SchoolLogoEditController& controller() { return controller_; }
    QPushButton* addImageButton() const { return addImage_; }
    QPushButton* removeImageButton() const { return removeImage_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    SchoolLogoPreview* preview() const { return preview_; }
    QLabel* caption() const { return caption_; }
    QLabel* errorText() const { return error_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void pick();
    void save();
    void showState();
    void retranslate();

    SchoolLogoEditController controller_;
    SchoolLogoDialogSeams seams_;
    std::optional<SchoolLogoDialogResult> result_;
    QLabel* title_;
    QLabel* guidance_;
    SchoolLogoPreview* preview_;
    QLabel* caption_;
    QPushButton* addImage_;
    QPushButton* removeImage_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// What the logo button works with. `logo` gives the logo notifier of the moment: it is made afresh
// whenever the stored logo changes, which may happen while the dialog is open. The references
// must outlive the call.
struct SchoolLogoDialogSources {
    std::function<SchoolLogoNotifier&()> logo;
    AttachmentService& attachments;
    const Clock& clock;
};

// What the navigation rail's logo button does: opens the dialog over `parent` with the logo of
// the logo notifier (none while it loads or after a failure) and applies a saved result through
// the notifier, `clear` when it holds no logo and `update` otherwise. A cancelled dialog changes
// nothing. The notifier is asked for again when the dialog closes.
void openSchoolLogoDialog(const SchoolLogoDialogSources& sources, SchoolLogoDialogSeams seams, QWidget* parent);

}  // namespace sk
