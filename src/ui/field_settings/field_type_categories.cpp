/*
 * Sorts the form field types into six fixed groups and turns a group or a type into its text in
 * the active language. The selector walks kFieldTypeCategories, asks fieldTypesOf() for each
 * group's types and makes one chip for each; the chip then fetches its own name with
 * fieldTypeChipName(). Nothing here changes at run time and no text is cached, so whoever shows a
 * text must ask for it again after a language change. A type missing from these tables is not
 * offered by the selector, and one without a case in the name switch gets an empty name.
 */
#include "ui/field_settings/field_type_categories.h"

#include <QCoreApplication>

namespace sk {
namespace {

// The order within each table is the order of the chips. fieldTypesOf() hands out views into these
// arrays, not copies; they live as long as the program, so a span may be kept.
constexpr FormFieldType kInputTypes[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::rating,
                                         FormFieldType::slider};
constexpr FormFieldType kSelectionTypes[] = {FormFieldType::toggle,        FormFieldType::checkbox,
                                             FormFieldType::checkboxGroup, FormFieldType::radioGroup,
                                             FormFieldType::dropdown,      FormFieldType::classesDropdown};
constexpr FormFieldType kDateTimeTypes[] = {FormFieldType::date, FormFieldType::time, FormFieldType::dateTime};
constexpr FormFieldType kMediaTypes[] = {FormFieldType::image, FormFieldType::file, FormFieldType::fileAndImages};
constexpr FormFieldType kDataTypes[] = {FormFieldType::classSelector, FormFieldType::fieldsList,
                                        FormFieldType::statistics};
constexpr FormFieldType kLayoutTypes[] = {FormFieldType::section, FormFieldType::pageBreak,
                                          FormFieldType::sectionHeader, FormFieldType::divider,
                                          FormFieldType::spacer};

// Looks the text up when called. The context must be spelled exactly as in the QT_TRANSLATE_NOOP
// marks below, because a translation is found by context and source text together; when none is
// found, the English source text comes back.
QString selectorText(const char* text) { return QCoreApplication::translate("sk::FieldTypeSelector", text); }

}  // namespace

// The position in this array is also a key: the selector pairs its title labels with it by index.
// The size is fixed at six, so leaving an entry out would still compile and fill the last place
// with the enum's zero value, input, showing that group twice.
const std::array<FieldTypeCategory, 6> kFieldTypeCategories = {
    FieldTypeCategory::input, FieldTypeCategory::selection, FieldTypeCategory::dateTime,
    FieldTypeCategory::media, FieldTypeCategory::data,      FieldTypeCategory::layout,
};

// Each array converts to a span of its own length, so dateTime gives 3 types and layout 5. The
// switch has no default, which lets the compiler warn when a new category has no case.
std::span<const FormFieldType> fieldTypesOf(FieldTypeCategory category) {
    switch (category) {
    case FieldTypeCategory::input: return kInputTypes;
    case FieldTypeCategory::selection: return kSelectionTypes;
    case FieldTypeCategory::dateTime: return kDateTimeTypes;
    case FieldTypeCategory::media: return kMediaTypes;
    case FieldTypeCategory::data: return kDataTypes;
    case FieldTypeCategory::layout: return kLayoutTypes;
    }
    // Reached only with a value outside the enum; the empty span makes a caller's loop do nothing.
    return {};
}

// QT_TRANSLATE_NOOP leaves its literal unchanged and only marks it for the translation tools;
// selectorText() does the translating. The literals must therefore stay inside the macro, or they
// would not be collected for translation.
QString fieldTypeCategoryTitle(FieldTypeCategory category) {
    switch (category) {
    case FieldTypeCategory::input: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Input"));
    case FieldTypeCategory::selection: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Selection"));
    case FieldTypeCategory::dateTime: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Date & Time"));
    case FieldTypeCategory::media: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Media"));
    case FieldTypeCategory::data: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Data"));
    case FieldTypeCategory::layout: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Layout"));
    }
    return {};
}

QString fieldTypeChipName(FormFieldType type) {
    switch (type) {
    case FormFieldType::textInput: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Text Input"));
    case FormFieldType::number: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Number"));
    case FormFieldType::toggle: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Toggle"));
    case FormFieldType::checkbox: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Checkbox"));
    case FormFieldType::checkboxGroup:
        return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Checkbox Group"));
    case FormFieldType::radioGroup: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Radio Group"));
    case FormFieldType::dropdown: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Dropdown"));
    case FormFieldType::date: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Date"));
    case FormFieldType::time: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Time"));
    // Has the same context and source text as the title of the dateTime category, so one
    // translation serves both.
    case FormFieldType::dateTime: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Date & Time"));
    case FormFieldType::rating: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Rating"));
    case FormFieldType::slider: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Slider"));
    case FormFieldType::image: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Image"));
    case FormFieldType::file: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "File"));
    case FormFieldType::fileAndImages: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "File & Images"));
    case FormFieldType::sectionHeader:
        return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Section Header"));
    case FormFieldType::divider: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Divider"));
    case FormFieldType::spacer: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Spacer"));
    case FormFieldType::classSelector:
        return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Class Selector"));
    case FormFieldType::fieldsList: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Fields List"));
    case FormFieldType::statistics: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Statistics"));
    case FormFieldType::section: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Section"));
    // The visible name is shorter than the enumerator, so a search for the text on the chip does
    // not lead straight to pageBreak.
    case FormFieldType::pageBreak: return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Page"));
    case FormFieldType::classesDropdown:
        return selectorText(QT_TRANSLATE_NOOP("sk::FieldTypeSelector", "Classes Dropdown"));
    }
    return {};
}

}  // namespace sk
