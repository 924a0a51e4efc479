/*
 * Decides which option names count as known for a given field type, so that validation can tell a
 * stray key from an accepted one. The validation asks optionKeysAreChecked first and looks the
 * type up in acceptedOptionKeys only when the answer is true. The sets are built on first use and
 * then shared by later callers. They settle names only; what the values under those names mean is
 * left to the readers and checks elsewhere in the schema code.
 */
#include "domain/schema/field_option_keys.h"

namespace sk {
namespace {

// A name given twice collapses into one entry. The names are read as Latin-1, so a key with
// characters outside that range would not match if it were listed here.
QSet<QString> keySet(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names) set.insert(QString::fromLatin1(name));
    return set;
}

}  // namespace

// acceptedOptionKeys gives these two types an empty set, so a caller that skipped this question
// would report all of their keys. Sections and page breaks also have an empty set but answer true
// here, so a key on one of them is reported.
bool optionKeysAreChecked(FormFieldType type) {
    return type != FormFieldType::classSelector && type != FormFieldType::fieldsList;
}

// Every case has its own function-local static, built the first time that type is asked for and
// kept until the program ends. That is why a reference can be returned and held by the caller
// without copying the set.
const QSet<QString>& acceptedOptionKeys(FormFieldType type) {
    switch (type) {
        case FormFieldType::textInput: {
            // Names match exactly, case included, and "sub_" is not treated as a prefix. A
            // subtitle setting therefore needs its own entry: "sub_required" is accepted, while
            // "sub_minLength" is reported even though "minLength" is listed.
            static const QSet<QString> keys = keySet(
                {"placeholder", "hintText", "textboxName", "allowUseGroup", "textSuggestionSourceType",
                 "textSuggestionSourceId", "textSuggestionSourceNameSnapshot", "minLength", "maxLength",
                 "multiline", "oneLine", "fixedLeft", "inBetween", "reuse", "alphabetsOnly", "numbersOnly",
                 "regexFilterEnabled", "regexPattern", "hideIfEmptyInExport",
                 // A header's centre text input carries its subtitle's settings under "sub_" keys.
                 "sub_placeholder", "sub_hintText", "sub_textboxName", "sub_required", "sub_alphabetsOnly",
                 "sub_numbersOnly", "sub_reuse", "sub_allowUseGroup", "sub_textSuggestionSourceType",
                 "sub_textSuggestionSourceId", "sub_textSuggestionSourceNameSnapshot",
                 "displayLabelInExport"});
            return keys;
        }
        case FormFieldType::number: {
            // "noDecimals" and "wholeNumbersOnly" are both needed, because normalizeNumber drops
            // the fraction when either one is true.
            static const QSet<QString> keys =
                keySet({"placeholder", "hintText", "textboxName", "min", "max", "step", "noDecimals",
                        "wholeNumbersOnly", "noNegative", "reuse", "regexFilterEnabled", "regexPattern",
                        "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::toggle: {
            static const QSet<QString> keys = keySet({"toggleName"});
            return keys;
        }
        case FormFieldType::checkbox: {
            static const QSet<QString> keys = keySet({"checkedLabel", "uncheckedLabel"});
            return keys;
        }
        case FormFieldType::checkboxGroup: {
            static const QSet<QString> keys = keySet({"choices", "minSelections", "maxSelections", "tagStyle",
                                                      "oneColumn", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::radioGroup: {
            static const QSet<QString> keys =
                keySet({"choices", "tagStyle", "oneColumn", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::dropdown: {
            // "choices" stands beside the option source keys because resolvedChoiceValues falls
            // back to it when the field is not group-backed, or when its group gives neither live
            // items nor a snapshot.
            static const QSet<QString> keys =
                keySet({"optionSourceType", "optionSourceId", "optionSourceNameSnapshot",
                        "optionSourceVersionSnapshot", "optionSourceItemsSnapshot", "choices", "dropdownHint",
                        "firstOptionDefault", "oneLine", "fixedLeft", "inBetween", "multiChoice", "reuse",
                        "separator", "searchable", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::classesDropdown: {
            // There is no "choices" key here, unlike the plain dropdown, so a classes dropdown
            // that carries one is reported. Its stored values are not compared with a list of
            // choices either.
            static const QSet<QString> keys =
                keySet({"dropdownHint", "firstOptionDefault", "linkToClassSelector", "oneLine", "fixedLeft",
                        "inBetween", "multiChoice", "reuse", "separator", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::date: {
            static const QSet<QString> keys =
                keySet({"format", "dateLanguage", "minDate", "maxDate", "oneLine", "fixedLeft", "inBetween",
                        "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::time: {
            static const QSet<QString> keys =
                keySet({"format", "use24Hour", "oneLine", "fixedLeft", "inBetween", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::dateTime: {
            // These are exactly the date keys and the time keys joined, so a key added to either
            // of those sets probably belongs here too.
            static const QSet<QString> keys =
                keySet({"format", "dateLanguage", "minDate", "maxDate", "use24Hour", "oneLine", "fixedLeft",
                        "inBetween", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::rating: {
            // Both names for the maximum stay accepted because ratingMax reads "maxStars" when
            // "maxRating" gives no integer.
            static const QSet<QString> keys =
                keySet({"maxRating", "maxStars", "icon", "reuse", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::slider: {
            // "step" and "divisions" are two ways to set the same spacing, and sliderStep lets
            // "step" win when both are present.
            static const QSet<QString> keys = keySet({"min", "max", "step", "divisions", "showLabels",
                                                      "initialValue", "reuse", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::image: {
            static const QSet<QString> keys = keySet(
                {"maxCount", "compressionQuality", "compressed", "defaultImagePath", "defaultImages",
                 "displayStyle", "gridType", "cameraCapture", "allowDefaultEdits", "captionsEnabled",
                 "customFooterFieldType", "showFileNamesInExport", "pdfImageFullWidth", "hideIfEmptyInExport",
                 "hideWhenNoAttachmentsInExport", "forceSquareCrop", "imageCaption", "displayLabelInExport"});
            return keys;
        }
        case FormFieldType::file: {
            static const QSet<QString> keys =
                keySet({"maxCount", "maxSizeMB", "compressed", "allowedExtensions", "defaultFiles",
                        "allowDefaultEdits", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::fileAndImages: {
            // The preset files sit under "defaultAttachments" here, under "defaultFiles" for a
            // file field and under "defaultImages" or "defaultImagePath" for an image field. A key
            // carried over from one of the other types is reported.
            static const QSet<QString> keys =
                keySet({"maxCount", "maxSizeMB", "compressed", "allowedExtensions", "defaultAttachments",
                        "allowDefaultEdits", "cameraCapture", "captionsEnabled", "hideIfEmptyInExport"});
            return keys;
        }
        case FormFieldType::sectionHeader: {
            static const QSet<QString> keys = keySet(
                {"oneLine", "fixedLeft", "inBetween", "displayLabelInExport", "displayDescriptionInExport"});
            return keys;
        }
        case FormFieldType::divider: {
            static const QSet<QString> keys = keySet({"style", "length", "thickness", "alignment", "color"});
            return keys;
        }
        case FormFieldType::spacer: {
            static const QSet<QString> keys = keySet({"height"});
            return keys;
        }
        case FormFieldType::statistics: {
            static const QSet<QString> keys =
                keySet({"version", "sourceFieldId", "frozenSourceLabel", "summaryTitleOverride",
                        "breakdownTitleOverride", "chartsTitleOverride", "summaryMetrics", "breakdownItems",
                        "visualStyles"});
            return keys;
        }
        // These types are spelled out instead of using a default label, so a compiler that warns
        // about unhandled enumerators can point to a newly added type.
        case FormFieldType::classSelector:
        case FormFieldType::fieldsList:
        case FormFieldType::section:
        case FormFieldType::pageBreak:
            break;
    }
    static const QSet<QString> none;
    return none;
}

}  // namespace sk
