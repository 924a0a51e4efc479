#pragma once

#include "application/assets/image_asset_store.h"
#include "domain/entities/custom_header_settings.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a custom page header's editor and of the section that shows it, in the installed
// language: one context for the translator.
class CustomHeaderTexts {
    Q_DECLARE_TR_FUNCTIONS(CustomHeaderTexts)
public:
    static QString title();
    // "1 header block" / "3 header blocks".
    static QString blockCount(int count);
    // "Left", "Center" or "Right".
    static QString positionLabel(HeaderContentBlockPosition position);
    // "Left - Block Label": a box's label on the card of that position.
    static QString prefixed(HeaderContentBlockPosition position, const QString& label);
    static QString fieldTypeName(HeaderContentFieldType type);
    static QString fieldType();
    static QString hiddenNote();
    static QString addHeaderText();
    static QString addSquareImage();
    static QString addImage();
    static QString processing();
    // The heading of the editor's preview.
    static QString preview();

    static QString blockLabel();
    static QString displayLabelInExport();
    static QString sideText();
    static QString headerTitle();
    static QString headerSubtitle();
    static QString displayDescriptionInExport();
    static QString textboxName();
    static QString textboxNameHint();
    static QString hintText();
    static QString hintTextHint();
    static QString defaultText();
    static QString defaultTextHint();
    static QString minLength();
    static QString maxLength();
    static QString lengthProblem();
    static QString regexPattern();
    static QString regexPatternHint();
    static QString requiredField();
    static QString alphabetsOnly();
    static QString alphabetsOnlyTooltip();
    static QString numbersOnly();
    static QString numbersOnlyTooltip();
    static QString regexFilter();
    static QString reuse();
    static QString allowUseGroup();
    static QString allowDefaultEdits();
    static QString allowDefaultEditsTooltip();
    static QString allowCameraCapture();
    static QString sideImageNote();
    static QString pickImage();
    static QString removeImage();
    static QString cropHint();
    // What a failed store of a header picture tells the teacher.
    static QString imageError(ImageAssetError error);
};

}  // namespace sk
