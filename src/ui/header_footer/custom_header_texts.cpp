/*
 * Supplies the wording of the custom header's editor and preview through tr(), under the one
 * translation context the class declares. The lookup happens at the call, so a widget that keeps a
 * returned string has to ask again after a language change. Most functions return a fixed text;
 * the others choose one by count, enum value or error, or join two parts.
 */
#include "ui/header_footer/custom_header_texts.h"

namespace sk {

QString CustomHeaderTexts::title() { return tr("Custom Header"); }

// Every count but 1 takes the second text, so 0 gives "0 header blocks". The number is inserted
// after translation, which lets a translator move %1 within the phrase.
QString CustomHeaderTexts::blockCount(int count) {
    if (count == 1) return tr("1 header block");
    //: %1 is a number other than 1.
    return tr("%1 header blocks").arg(count);
}

// The switch has no default case, so a compiler that warns about unhandled enum values can point
// here when a position is added.
QString CustomHeaderTexts::positionLabel(HeaderContentBlockPosition position) {
    switch (position) {
        case HeaderContentBlockPosition::left:
            return tr("Left");
        case HeaderContentBlockPosition::center:
            return tr("Center");
        case HeaderContentBlockPosition::right:
            return tr("Right");
    }
    // Reached only by a value outside the three cases; prefixed() would then start with the bare
    // separator, as in " - Side Text".
    return {};
}

// The separator is outside tr(), so position, dash and label keep this order in every language.
// The label is inserted as given and has to be translated already: center with sideText() gives
// "Center - Side Text" in English.
QString CustomHeaderTexts::prefixed(HeaderContentBlockPosition position, const QString& label) {
    return positionLabel(position) + QStringLiteral(" - ") + label;
}

QString CustomHeaderTexts::fieldTypeName(HeaderContentFieldType type) {
    switch (type) {
        case HeaderContentFieldType::none:
            return tr("None");
        case HeaderContentFieldType::label:
            return tr("Label");
        case HeaderContentFieldType::textInput:
            return tr("Text Input");
        case HeaderContentFieldType::image:
            return tr("Image");
    }
    // As in positionLabel(), a value without a case yields an empty text.
    return {};
}

QString CustomHeaderTexts::fieldType() { return tr("Field Type"); }
QString CustomHeaderTexts::hiddenNote() { return tr("This block is hidden from the header layout."); }
QString CustomHeaderTexts::addHeaderText() { return tr("Add header text"); }
QString CustomHeaderTexts::addSquareImage() { return tr("Add square image"); }
QString CustomHeaderTexts::addImage() { return tr("Add Image"); }
QString CustomHeaderTexts::processing() { return tr("Processing..."); }
QString CustomHeaderTexts::preview() { return tr("Preview"); }
QString CustomHeaderTexts::blockLabel() { return tr("Block Label"); }
QString CustomHeaderTexts::displayLabelInExport() { return tr("Display Label in Export"); }
QString CustomHeaderTexts::sideText() { return tr("Side Text"); }
QString CustomHeaderTexts::headerTitle() { return tr("Header Title"); }
QString CustomHeaderTexts::headerSubtitle() { return tr("Header Subtitle"); }
QString CustomHeaderTexts::displayDescriptionInExport() { return tr("Display Description in Export"); }
QString CustomHeaderTexts::textboxName() { return tr("Textbox Name"); }
QString CustomHeaderTexts::textboxNameHint() { return tr("Internal name for the textbox (optional)"); }
QString CustomHeaderTexts::hintText() { return tr("Hint Text"); }
QString CustomHeaderTexts::hintTextHint() { return tr("Text shown inside the textbox when it's focused"); }
QString CustomHeaderTexts::defaultText() { return tr("Default text"); }
QString CustomHeaderTexts::defaultTextHint() { return tr("Value that will be prefilled in an empty text box"); }
QString CustomHeaderTexts::minLength() { return tr("Min Length"); }
QString CustomHeaderTexts::maxLength() { return tr("Max Length"); }
// One message covers both rules, so a minimum of 5 with a maximum of 3 reads the same as a length
// of 0.
QString CustomHeaderTexts::lengthProblem() {
    return tr("Enter a whole number above 0; the minimum may not exceed the maximum");
}
QString CustomHeaderTexts::regexPattern() { return tr("Regex pattern"); }
QString CustomHeaderTexts::regexPatternHint() { return tr("Enter a regular expression (no delimiters)"); }
QString CustomHeaderTexts::requiredField() { return tr("Required Field"); }
QString CustomHeaderTexts::alphabetsOnly() { return tr("Alphabets only"); }
QString CustomHeaderTexts::alphabetsOnlyTooltip() { return tr("Allow letters and spaces only"); }
QString CustomHeaderTexts::numbersOnly() { return tr("Numbers only"); }
QString CustomHeaderTexts::numbersOnlyTooltip() { return tr("Allow digits only (0–9)"); }
QString CustomHeaderTexts::regexFilter() { return tr("Regex Filter"); }
QString CustomHeaderTexts::reuse() { return tr("Re-use"); }
QString CustomHeaderTexts::allowUseGroup() { return tr("Allow Use Group"); }
QString CustomHeaderTexts::allowDefaultEdits() { return tr("Allow Default Edits"); }
QString CustomHeaderTexts::allowDefaultEditsTooltip() {
    return tr("When disabled, seeded default attachments stay locked in the form.");
}
QString CustomHeaderTexts::allowCameraCapture() { return tr("Allow Camera Capture"); }
QString CustomHeaderTexts::sideImageNote() { return tr("Side images are cropped to a square before they are stored."); }
QString CustomHeaderTexts::pickImage() { return tr("Pick Image"); }
QString CustomHeaderTexts::removeImage() { return tr("Remove Image"); }
QString CustomHeaderTexts::cropHint() { return tr("Crop the image to a square so it fits the side header block."); }

QString CustomHeaderTexts::imageError(ImageAssetError error) {
    switch (error) {
        case ImageAssetError::imageTooLarge:
            // The 2 MB is written into the text, not taken from a constant, so a changed limit
            // needs a changed text and new translations.
            return tr("Image file is too large (max 2 MB)");
        case ImageAssetError::storageError:
            return tr("Storage error. Please try again.");
        // These two leave the switch for the general message below, which also serves a value
        // without a case.
        case ImageAssetError::invalidImage:
        case ImageAssetError::notFound:
            break;
    }
    return tr("Failed to pick image. Please try again.");
}

}  // namespace sk
