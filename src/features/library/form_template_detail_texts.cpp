/*
 * Turns an error code of the form template operations into one sentence for the user.
 */
#include "features/library/form_template_detail_texts.h"

namespace sk {

QString FormTemplateDetailTexts::formError(FormTemplateError error) {
    switch (error) {
        case FormTemplateError::connectionLinkLimitReached:
            // The range named here, one letter from A to Z and one digit from 0 to 9, holds 26 x
            // 10 = 260 Link IDs.
            return QStringLiteral("Delete or disconnect at least one connected form bundle before adding another "
                                  "one. Link IDs are limited from #A-0 to #Z-9.");
        case FormTemplateError::titleEmpty: return tr("Title is required");
        case FormTemplateError::titleTooLong: return tr("Title is too long");
        case FormTemplateError::codeTooLong: return tr("Form code must be 3 characters or less");
        case FormTemplateError::codeInvalid: return tr("Form code must contain only letters, numbers, or dashes");
        case FormTemplateError::imageTooLarge: return tr("Image file is too large (max 2 MB)");
        case FormTemplateError::validationFailed: return tr("Validation failed");
        case FormTemplateError::notFound: return tr("Form not found");
        case FormTemplateError::alreadyExists: return tr("A form with this name already exists");
        // Leaves the switch for the general message below, which also serves a value outside the
        // enumerators. With no default case, compilers can warn when a new error is not handled.
        case FormTemplateError::storageError: break;
    }
    return tr("Storage error. Please try again.");
}

}  // namespace sk
