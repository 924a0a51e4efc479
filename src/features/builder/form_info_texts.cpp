/*
 * Words the Form Info drawer and the failures of its note pictures, with both kinds of picture
 * error brought to the same few messages. Its translation context is its own, so a text that
 * FormBuilderTexts also has, such as the 2 MB one, is translated separately here.
 */
#include "features/builder/form_info_texts.h"

namespace sk {

// Only the size error passes to the other overload, which keeps its wording in one place; every
// other processing error becomes the general pick failure.
QString FormInfoTexts::imageError(AttachmentProcessingError error) {
    return error == AttachmentProcessingError::imageTooLarge ? imageError(ImageAssetError::imageTooLarge)
                                                             : pickFailed();
}

QString FormInfoTexts::imageError(ImageAssetError error) {
    switch (error) {
        case ImageAssetError::imageTooLarge: return tr("Image file is too large (max 2 MB)");
        case ImageAssetError::storageError: return tr("Storage error. Please try again.");
        // An unreadable or missing picture falls through to the general message after the switch.
        case ImageAssetError::invalidImage:
        case ImageAssetError::notFound: break;
    }
    return pickFailed();
}

QString FormInfoTexts::pickFailed() { return tr("Failed to pick image. Please try again."); }
QString FormInfoTexts::pickImageTitle() { return tr("Add Image"); }
QString FormInfoTexts::formInfo() { return tr("Form Info"); }
QString FormInfoTexts::subtitle() { return tr("Form drafts save automatically while you edit."); }
QString FormInfoTexts::basicInformation() { return tr("Basic Information"); }
QString FormInfoTexts::formName() { return tr("Form Name"); }
QString FormInfoTexts::code() { return tr("Code"); }
QString FormInfoTexts::version() { return tr("Version"); }
QString FormInfoTexts::authorName() { return tr("Author Name"); }
QString FormInfoTexts::created() { return tr("Created"); }
QString FormInfoTexts::updated() { return tr("Updated"); }
QString FormInfoTexts::fields() { return tr("Fields"); }
// The count is a plain argument, not tr's plural number, so 1 gives "1 fields".
QString FormInfoTexts::fieldCount(qsizetype count) {
    //: The number of fields of the form, the same words for one field as for many.
    return tr("%1 fields").arg(count);
}
QString FormInfoTexts::description() { return tr("Description"); }
QString FormInfoTexts::notFilled() { return tr("Not filled"); }
QString FormInfoTexts::anonymous() { return QStringLiteral("Anonymous"); }

}  // namespace sk
