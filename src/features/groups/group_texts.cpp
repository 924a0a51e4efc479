/*
 * Maps the error codes and counts of the group screens to the texts shown to the user. Errors come
 * in two forms, the GroupError enum and the string codes of the student import, and both lookups
 * end in unexpectedError when no text of their own fits. Some wording is borrowed from the class,
 * panel and dependency texts, so a change there shows up here as well. The functions keep no
 * state.
 */
#include "features/groups/group_texts.h"

#include "application/import/student_import.h"
#include "features/classes/class_texts.h"
#include "ui/dialogs/dependency_impact_content.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {

QString GroupTexts::groupError(GroupError error) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new GroupError. The last two cases, and a value outside the enum, leave the switch for
    // the general text.
    switch (error) {
        case GroupError::nameEmpty:
            return tr("Please enter a group name");
        case GroupError::nameTooLong:
            return tr("Group name is too long");
        case GroupError::codeTooLong:
            return tr("Group code is too long");
        case GroupError::codeInvalid:
            return tr("Use 1 to 3 letters, numbers, or dashes");
        case GroupError::descriptionTooLong:
            return tr("Description is too long");
        case GroupError::itemEmpty:
            return tr("Add at least one item");
        case GroupError::itemTooLong:
            return tr("One or more items are too long");
        case GroupError::duplicateItems:
            return tr("Duplicate items are not allowed");
        case GroupError::tooManyItems:
            // The number is part of the translated sentence and follows no constant, so a changed
            // limit needs a new text and new translations.
            return tr("Too many items. Maximum: 500");
        case GroupError::referencedByForm:
            // The compiler joins both literals into one string, which is the key the translation
            // is looked up by; rewording it loses the existing translations until they are
            // updated.
            return tr(
                "This group is still linked to one or more form fields. Remove those links before deleting "
                "it.");
        case GroupError::notFound:
            return tr("Group not found");
        case GroupError::alreadyExists:
            return tr("A group with this name already exists");
        case GroupError::storageError:
            return tr("Could not save the group. Please try again.");
        case GroupError::validationFailed:
        case GroupError::unknown:
            break;
    }
    return unexpectedError();
}

QString GroupTexts::importError(const QString& code) {
    // Groups reuse the student import, so its codes speak of students while these texts speak of
    // items.
    if (code == StudentImportResult::kNoStudentsExtracted) return tr("No items found in the text");
    if (code == StudentImportResult::kNoDataInFile) return tr("No items found in the file");
    if (code == StudentImportResult::kFileReadError) return tr("Error reading file");
    // What is wrong with the file itself reads as it does on the class create screen.
    if (code == StudentImportResult::kFileFormatNotSupported ||
        code == StudentImportResult::kIrregularFileFormat)
        return ClassTexts::importError(code);
    return unexpectedError();
}

QString GroupTexts::itemCount(std::int64_t count) { return SecondaryPanelTexts::groupEntryCount(count); }

QString GroupTexts::itemsExtracted(std::int64_t count) { return tr("%1 items extracted").arg(count); }

// The note starting with a colon is picked up for translators and has to stay directly above its
// tr call.
QString GroupTexts::moreLinkedFields(int count) {
    //: Below the rows of a warning about form fields; %1 counts the fields not shown.
    return tr("...and %1 more linked fields").arg(count);
}

QString GroupTexts::usageDetail(const QString& fieldLabel, std::int64_t templateVersion) {
    // The version is narrowed to int for the shared subtitle, which leaves values within int's
    // range unchanged.
    return dependencyImpactFieldSubtitle(fieldLabel, static_cast<int>(templateVersion));
}

// The one place for the general text, so that groupError and importError can't come to differ.
QString GroupTexts::unexpectedError() { return tr("An unexpected error occurred"); }

}  // namespace sk
