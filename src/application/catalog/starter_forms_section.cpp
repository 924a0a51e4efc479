#include "application/catalog/starter_forms_section.h"

#include "domain/common/json_scanner.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace sk {
namespace {

using catalog_json::SourceFieldReading;

const char* const kFieldsKey = "fields";

// The members of a form that the starter reader uses: the normalisation, the starter id and the
// preview (starter_catalog_package_reader.cpp) and the source entry
// (TemplateCatalogSourceEntry::fromRuntimeForm). The others are read over, not kept.
constexpr std::array<std::string_view, 12> kUsedFormKeys{
    "title",     "description", "authorName",       "createdAt",         "updatedAt", "publishedAt",
    "code",      "colorValue",  "packTier",         "previewAssetPath",  "starterTemplateId", "id"};

bool isUsedFormKey(std::string_view key) {
    return std::find(kUsedFormKeys.begin(), kUsedFormKeys.end(), key) != kUsedFormKeys.end();
}

// A form counted, its title listed when it has one that is not blank.
void countForm(StarterFormsSection& section, const Json& form) {
    ++section.formCount;
    const auto title = form.find("title");
    if (title == form.end() || title->is_null()) return;
    QString text = textForm(*title);
    if (!isBlank(text)) section.formTitles << std::move(text);
}

// The field maps of a list, from after its opening bracket; false on a failure of the text.
bool scanFields(JsonScanner& scanner, std::vector<SourceFieldReading>& fields) {
    while (scanner.nextMapItem())
        if (!scanner.readMembers(fields.emplace_back())) return false;
    return !scanner.failed();
}

// A form's members, from after its opening brace, into `form`; the first form's fields into
// `fields` instead. False on a failure of the text.
bool scanForm(JsonScanner& scanner, Json& form, std::optional<std::vector<SourceFieldReading>>* fields) {
    std::string key;
    while (scanner.nextMember(key)) {
        if (fields && key == kFieldsKey) {
            // The last "fields" of the form is its own, as in a map read whole.
            fields->reset();
            if (scanner.enterArray()) {
                if (!scanFields(scanner, fields->emplace())) return false;
                continue;
            }
        }
        // Of a later form only the title is of use.
        if (fields ? !isUsedFormKey(key) : key != "title") {
            if (!scanner.passOver()) return false;
            continue;
        }
        std::optional<Json> value = scanner.value();
        if (!value) return false;
        form[key] = std::move(*value);
    }
    return !scanner.failed();
}

}  // namespace

StarterFormsSection starterFormsSectionFromList(Json list) {
    StarterFormsSection section;
    if (!list.is_array()) return section;
    for (Json& item : list) {
        if (!item.is_object()) continue;
        countForm(section, item);
        if (section.firstForm) continue;
        // The first form is read no more as it stands in the list: its members are taken out, not copied.
        Json form = Json::object();
        for (auto& [key, value] : item.get_ref<Json::object_t&>()) {
            if (key == kFieldsKey)
                section.firstFormFields = SourceFieldReading::ofList(value);
            else if (isUsedFormKey(key))
                form[key] = std::move(value);
        }
        section.firstForm = std::move(form);
    }
    return section;
}

std::optional<StarterFormsSection> scanStarterFormsSection(std::string_view utf8) {
    JsonScanner scanner(utf8);
    if (!scanner.enterArray()) return std::nullopt;
    StarterFormsSection section;
    while (scanner.nextMapItem()) {
        const bool first = !section.firstForm;
        Json form = Json::object();
        if (!scanForm(scanner, form, first ? &section.firstFormFields : nullptr)) return std::nullopt;
        countForm(section, form);
        if (first) section.firstForm = std::move(form);
    }
    if (!scanner.finished()) return std::nullopt;
    return section;
}

}  // namespace sk
