/*
 * Maps form snapshots, with their fields and page settings, to stored models and back, and makes
 * equal data share objects on the way. Writing first looks among the mappings that an open
 * RepeatedSnapshotMapping keeps for the thread. On a miss it builds a model, whose texts, field
 * models and finally whole self give way to equal ones written lately on the same thread. Reading
 * copies the plain members and takes the field list and settings texts through per-thread caches.
 * Several records can hold the same model, so it must not be changed once returned.
 */
#include "data/mappers/template_snapshot_mapper.h"

#include "data/mappers/json_text.h"
#include "data/mappers/recent_decodes.h"
#include "data/mappers/recent_texts.h"
#include "data/mappers/stored_json_text.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

namespace {

// A snapshot field as stored, for comparing and hashing by content.
struct StoredField {
    QString id;
    QString label;
    QString type;
    QString optionsJson;
    std::optional<QString> description;

    // Compares all five members, including the description, which StoredFieldsHash leaves out.
    bool operator==(const StoredField&) const = default;
};

// Starts from the field count and lets each field's hash seed the next, so the order of the fields
// counts. The description is not hashed: two lists that differ in it alone get the same hash, and
// StoredField's equality tells them apart.
struct StoredFieldsHash {
    std::size_t operator()(const std::vector<StoredField>& fields) const {
        std::size_t seed = fields.size();
        for (const StoredField& field : fields) seed = qHashMulti(seed, field.id, field.label, field.type, field.optionsJson);
        return seed;
    }
};

// The records saved from one version of a form hold the same fields: decoded once, their list is
// shared by every record.
QList<FieldSnapshot> fieldSnapshotsOf(const std::vector<std::shared_ptr<FieldSnapshotModel>>& fields) {
    thread_local RecentDecodes<std::vector<StoredField>, QList<FieldSnapshot>, StoredFieldsHash> recent;
    // The key holds what the models contain, not their addresses, so records whose field models
    // were read separately still find the same decoded list.
    std::vector<StoredField> stored;
    stored.reserve(fields.size());
    for (const auto& field : fields)
        stored.push_back({field->id, field->label, field->type, field->optionsJson, field->description});
    return recent.decoded(stored, [&] {
        QList<FieldSnapshot> snapshots;
        snapshots.reserve(static_cast<qsizetype>(fields.size()));
        for (const auto& field : fields) snapshots.push_back(FieldSnapshotModelMapper::toEntity(*field));
        return snapshots;
    });
}

// The records saved one after another from one version of a form hold the same fields: when their
// models hold what those of the record written last hold, they are those (a box keeps every value
// written while it is open). Snapshot models are shared: never changed in place.
std::vector<StoredField> storedFieldsOf(const std::vector<std::shared_ptr<FieldSnapshotModel>>& fields) {
    // A member added to the field model has to be copied here and in fieldSnapshotsOf too. Left
    // out, two fields that differ in it alone would pass as equal, and one would be stored or read
    // in place of the other.
    std::vector<StoredField> stored;
    stored.reserve(fields.size());
    for (const auto& field : fields)
        stored.push_back({field->id, field->label, field->type, field->optionsJson, field->description});
    return stored;
}

// The new models are built first and then compared by content. The gain is in what the records
// keep, not in the work of mapping.
std::vector<std::shared_ptr<FieldSnapshotModel>> fieldSnapshotModelsOf(const QList<FieldSnapshot>& fields) {
    thread_local std::vector<std::shared_ptr<FieldSnapshotModel>> last;
    std::vector<std::shared_ptr<FieldSnapshotModel>> models;
    models.reserve(static_cast<std::size_t>(fields.size()));
    for (const FieldSnapshot& field : fields) models.push_back(FieldSnapshotEntityMapper::toModel(field));
    // On a match the new models are dropped and the earlier pointers returned. That is what lets
    // snapshotsStoredAlike compare whole field lists by pointer.
    if (models.empty() || storedFieldsOf(models) != storedFieldsOf(last)) last = models;
    return last;
}

// Reals as stored: by their bits (0.0 and -0.0 are written apart).
bool sameStoredReal(const std::optional<double>& x, const std::optional<double>& y) {
    // Two absent reals are alike, and an absent one differs from 0.0. The presence test comes
    // first, so `y` is not read when it is empty.
    return x.has_value() == y.has_value() && (!x || std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y));
}

// Whether two snapshot models would be stored as the same bytes: every member of the stored layout
// compared as stored (reals by their bits, the fields by their models, which equal fields share).
bool snapshotsStoredAlike(const TemplateSnapshotModel& a, const TemplateSnapshotModel& b) {
    // The 38 comparisons below match the 38 members. A changed count stops the build, so raise the
    // number only together with a comparison for the new member; without it, a record could get
    // the model of a snapshot that differs there.
    static_assert(static_cast<int>(TemplateSnapshotModel::Field::count) == 38,
                  "a member added to the stored layout must be compared here");
    // `fields` compares pointers, not contents. Equal fields under different pointers would merely
    // cost the sharing; they could not make two different snapshots pass as alike.
    return a.title == b.title && a.fields == b.fields && a.headerEnabled == b.headerEnabled &&
           a.headerImage == b.headerImage && a.footerEnabled == b.footerEnabled && a.footerImage == b.footerImage &&
           a.pageNumbersEnabled == b.pageNumbersEnabled && sameStoredReal(a.headerHeightPt, b.headerHeightPt) &&
           sameStoredReal(a.footerHeightPt, b.footerHeightPt) && a.description == b.description &&
           a.authorName == b.authorName && a.createdAt == b.createdAt &&
           a.headerFirstPageOnly == b.headerFirstPageOnly && a.footerFirstPageOnly == b.footerFirstPageOnly &&
           a.headerDividerEnabled == b.headerDividerEnabled && a.footerDividerEnabled == b.footerDividerEnabled &&
           a.backgroundStartColorValue == b.backgroundStartColorValue &&
           a.backgroundEndColorValue == b.backgroundEndColorValue && a.version == b.version &&
           a.headerPaddingEnabled == b.headerPaddingEnabled && a.footerPaddingEnabled == b.footerPaddingEnabled &&
           a.showFormTitleInPdf == b.showFormTitleInPdf && a.headerPaddingPx == b.headerPaddingPx &&
           a.footerPaddingPx == b.footerPaddingPx && a.headerDividerLengthPercent == b.headerDividerLengthPercent &&
           a.footerDividerLengthPercent == b.footerDividerLengthPercent &&
           a.headerDividerColorValue == b.headerDividerColorValue &&
           a.footerDividerColorValue == b.footerDividerColorValue && a.customFooterEnabled == b.customFooterEnabled &&
           a.customFooterSettingsJson == b.customFooterSettingsJson && a.code == b.code &&
           a.colorValue == b.colorValue && sameStoredReal(a.oneLineExportHeightPt, b.oneLineExportHeightPt) &&
           a.customHeaderEnabled == b.customHeaderEnabled && a.customHeaderSettingsJson == b.customHeaderSettingsJson &&
           a.formNoteJson == b.formNoteJson && a.headerImagePickEnabled == b.headerImagePickEnabled &&
           a.footerImagePickEnabled == b.footerImagePickEnabled;
}

// The records saved one after another from one version of a form hold the same snapshot: when its
// model holds what the one of the record written last holds, it is that one.
std::shared_ptr<TemplateSnapshotModel> sharedWithLast(std::shared_ptr<TemplateSnapshotModel> model) {
    // Just one model is remembered, so forms written in turn as A, B, A get a new model each time.
    // An open RepeatedSnapshotMapping covers that case by keeping several.
    thread_local std::shared_ptr<TemplateSnapshotModel> last;
    if (!last || !snapshotsStoredAlike(*last, *model)) last = std::move(model);
    return last;
}

// Whether two JSON values are written as the same text: the same kinds (5 is not 5.0), members
// in the same order, reals by their bits.
bool jsonWrittenAlike(const Json& a, const Json& b) {
    // Must come before any comparison by value, since 5 == 5.0 holds for JSON numbers. It can also
    // part a signed 5 from an unsigned 5, which are written the same; that costs a new mapping and
    // nothing else.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::value_t::object: {
        const auto& left = a.get_ref<const Json::object_t&>();
        const auto& right = b.get_ref<const Json::object_t&>();
        // Given both ends, std::equal is false for different lengths, so {"a":1} and {"a":1,"b":2}
        // differ without reading past the shorter one.
        return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const auto& x, const auto& y) {
            return x.first == y.first && jsonWrittenAlike(x.second, y.second);
        });
    }
    case Json::value_t::array: {
        const auto& left = a.get_ref<const Json::array_t&>();
        const auto& right = b.get_ref<const Json::array_t&>();
        return std::equal(left.begin(), left.end(), right.begin(), right.end(), jsonWrittenAlike);
    }
    case Json::value_t::number_float: return sameStoredReal(a.get<double>(), b.get<double>());
    // Both sides have the same kind here, so comparing by value no longer mixes integers with
    // reals.
    default: return a == b;
    }
}

// Whether two snapshots are mapped to models stored as the same bytes. Equal snapshots nearly are:
// equality takes options by content (5 as 5.0, members in any order) and reals by value, which
// the stored texts keep apart.
bool snapshotsMappedAlike(const TemplateSnapshot& a, const TemplateSnapshot& b) {
    // Full equality goes first: it covers the members not named here and proves the lists equally
    // long, which the indexing below relies on. The checks after it separate what equality lets
    // through, such as heights of 0.0 and -0.0. No count guards this function, so a new real or
    // JSON member of the snapshot needs its own check here.
    if (!(a == b) || !sameStoredReal(a.headerHeightPt, b.headerHeightPt) ||
        !sameStoredReal(a.footerHeightPt, b.footerHeightPt) ||
        !sameStoredReal(a.oneLineExportHeightPt, b.oneLineExportHeightPt))
        return false;
    // Being equal, both hold as many fields and blocks.
    for (qsizetype i = 0; i < a.fields.size(); ++i)
        if (!jsonWrittenAlike(a.fields[i].options, b.fields[i].options)) return false;
    const auto& headerBlocks = a.customHeaderSettings.blocks;
    for (qsizetype i = 0; i < headerBlocks.size(); ++i)
        if (!jsonWrittenAlike(headerBlocks[i].field.options, b.customHeaderSettings.blocks[i].field.options))
            return false;
    const auto& footerBlocks = a.customFooterSettings.blocks;
    for (qsizetype i = 0; i < footerBlocks.size(); ++i) {
        // A footer block carries three fields, and a difference in the options of any one is
        // enough to need a new mapping.
        const FooterContentBlock& x = footerBlocks[i];
        const FooterContentBlock& y = b.customFooterSettings.blocks[i];
        if (!jsonWrittenAlike(x.field1.options, y.field1.options) ||
            !jsonWrittenAlike(x.field2.options, y.field2.options) ||
            !jsonWrittenAlike(x.field3.options, y.field3.options))
            return false;
    }
    return true;
}

// Gives a reference to the thread's pointer, so that the constructor and destructor of
// RepeatedSnapshotMapping can set and clear it. Null means that no such object is open on this
// thread. The pointer owns nothing.
RepeatedSnapshotMapping*& repeatedMappingOfThisThread() {
    thread_local RepeatedSnapshotMapping* mapping = nullptr;
    return mapping;
}

// Declared ahead because TemplateSnapshotEntityMapper::toModel calls it before its definition.
std::shared_ptr<TemplateSnapshotModel> newTemplateSnapshotModel(const TemplateSnapshot& s);

}  // namespace

// The outermost object on a thread takes charge. One made inside its lifetime returns early and
// registers nothing, so toModel goes on using the mappings of the outer one.
RepeatedSnapshotMapping::RepeatedSnapshotMapping() {
    RepeatedSnapshotMapping*& current = repeatedMappingOfThisThread();
    if (current) return;
    current = this;
    inCharge_ = true;
}

// Clears the pointer, which would otherwise lead toModel to a destroyed object. It is the pointer
// of the running thread, so the object must be destroyed on the thread that made it.
RepeatedSnapshotMapping::~RepeatedSnapshotMapping() {
    if (inCharge_) repeatedMappingOfThisThread() = nullptr;
}

// Each text gives way to an equal one this thread wrote lately, so even a model that matches no
// earlier one adds few new buffers.
std::shared_ptr<FieldSnapshotModel> FieldSnapshotEntityMapper::toModel(const FieldSnapshot& snapshot) {
    auto model = std::make_shared<FieldSnapshotModel>();
    RecentTexts& texts = recentTexts();
    model->id = texts.shared(snapshot.id);
    model->label = texts.shared(snapshot.label);
    model->type = texts.shared(snapshot.type);
    model->optionsJson = texts.shared(encodeJsonText(snapshot.options));
    model->description = texts.shared(snapshot.description);
    return model;
}

// Options stored as the empty text read as an empty object; options that are not a JSON object
// throw, and with them the whole snapshot fails.
FieldSnapshot FieldSnapshotModelMapper::toEntity(const FieldSnapshotModel& model) {
    FieldSnapshot snapshot;
    snapshot.id = model.id;
    snapshot.label = model.label;
    snapshot.description = model.description;
    snapshot.type = model.type;
    snapshot.options = decodeJsonObjectText(model.optionsJson, "options of the field snapshot");
    return snapshot;
}

// Without an open RepeatedSnapshotMapping this goes straight to a new model. With one, the
// snapshots themselves are compared, so a hit skips encoding the options and settings to JSON
// altogether.
std::shared_ptr<TemplateSnapshotModel> TemplateSnapshotEntityMapper::toModel(const TemplateSnapshot& snapshot) {
    RepeatedSnapshotMapping* repeated = repeatedMappingOfThisThread();
    if (!repeated) return newTemplateSnapshotModel(snapshot);
    auto& kept = repeated->kept_;
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const auto& entry) { return snapshotsMappedAlike(entry.first, snapshot); });
    if (found != kept.end()) {
        // Moves the hit to the front and keeps the order of the rest: a hit on C in A, B, C gives
        // C, A, B. The back is therefore the mapping used longest ago.
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }
    // Built before the list is touched, so an encoding error leaves the kept mappings as they
    // were.
    auto model = newTemplateSnapshotModel(snapshot);
    // Testing for equality is enough, since one mapping is added at a time and room is made first.
    if (kept.size() == RepeatedSnapshotMapping::kKept) kept.pop_back();
    kept.emplace(kept.begin(), snapshot, model);
    return model;
}

namespace {

std::shared_ptr<TemplateSnapshotModel> newTemplateSnapshotModel(const TemplateSnapshot& s) {
    auto model = std::make_shared<TemplateSnapshotModel>();
    RecentTexts& texts = recentTexts();
    model->title = texts.shared(s.title);
    model->fields = fieldSnapshotModelsOf(s.fields);
    model->headerEnabled = s.headerEnabled;
    model->headerImage = s.headerImage;
    model->footerEnabled = s.footerEnabled;
    model->footerImage = s.footerImage;
    model->pageNumbersEnabled = s.pageNumbersEnabled;
    model->headerHeightPt = s.headerHeightPt;
    model->footerHeightPt = s.footerHeightPt;
    model->description = texts.shared(s.description);
    model->authorName = texts.shared(s.authorName);
    model->createdAt = s.createdAt;
    model->headerFirstPageOnly = s.headerFirstPageOnly;
    model->footerFirstPageOnly = s.footerFirstPageOnly;
    model->headerDividerEnabled = s.headerDividerEnabled;
    model->footerDividerEnabled = s.footerDividerEnabled;
    model->backgroundStartColorValue = s.backgroundStartColorValue;
    model->backgroundEndColorValue = s.backgroundEndColorValue;
    model->version = s.version;
    model->headerPaddingEnabled = s.headerPaddingEnabled;
    model->footerPaddingEnabled = s.footerPaddingEnabled;
    model->showFormTitleInPdf = s.showFormTitleInPdf;
    model->headerPaddingPx = s.headerPaddingPx;
    model->footerPaddingPx = s.footerPaddingPx;
    model->headerDividerLengthPercent = s.headerDividerLengthPercent;
    model->footerDividerLengthPercent = s.footerDividerLengthPercent;
    model->headerDividerColorValue = s.headerDividerColorValue;
    model->footerDividerColorValue = s.footerDividerColorValue;
    model->customFooterEnabled = s.customFooterEnabled;
    // Header and footer settings are sanitised before they are written, while the form note below
    // is encoded as it is. The sanitised text is also what snapshotsStoredAlike later compares.
    model->customFooterSettingsJson =
        texts.shared(encodeJsonText(customFooterSettingsToJson(sanitizeCustomFooterSettings(s.customFooterSettings))));
    model->code = texts.shared(s.code);
    model->colorValue = s.colorValue;
    model->oneLineExportHeightPt = s.oneLineExportHeightPt;
    model->customHeaderEnabled = s.customHeaderEnabled;
    model->customHeaderSettingsJson =
        texts.shared(encodeJsonText(customHeaderSettingsToJson(sanitizeCustomHeaderSettings(s.customHeaderSettings))));
    model->formNoteJson = texts.shared(encodeJsonText(formNoteToJson(s.formNote)));
    model->headerImagePickEnabled = s.headerImagePickEnabled;
    model->footerImagePickEnabled = s.footerImagePickEnabled;
    // Has to be the last step: it compares the finished model and may return an earlier one, which
    // other records already hold.
    return sharedWithLast(std::move(model));
}

}  // namespace

// Takes the model's members as they are, apart from the field list and three settings texts, which
// are decoded or found in this thread's caches. A text that is not JSON throws, and no snapshot is
// returned.
TemplateSnapshot TemplateSnapshotModelMapper::toEntity(const TemplateSnapshotModel& model) {
    TemplateSnapshot s;
    s.title = model.title;
    s.code = model.code;
    s.version = model.version;
    s.description = model.description;
    s.colorValue = model.colorValue;
    s.authorName = model.authorName;
    s.createdAt = model.createdAt;
    s.fields = fieldSnapshotsOf(model.fields);
    s.formNote = formNoteFromStoredText(model.formNoteJson, "template snapshot");
    s.headerEnabled = model.headerEnabled;
    s.headerImage = model.headerImage;
    s.customHeaderEnabled = model.customHeaderEnabled;
    // The stored flag can be absent, which reads as off; the same holds for the footer's flag
    // below.
    s.headerImagePickEnabled = model.headerImagePickEnabled.value_or(false);
    s.customHeaderSettings =
        customHeaderSettingsFromStoredText(model.customHeaderSettingsJson, "template snapshot");
    s.headerFirstPageOnly = model.headerFirstPageOnly;
    s.headerDividerEnabled = model.headerDividerEnabled;
    s.headerPaddingEnabled = model.headerPaddingEnabled;
    s.headerPaddingPx = model.headerPaddingPx;
    s.headerDividerLengthPercent = model.headerDividerLengthPercent;
    s.headerDividerColorValue = model.headerDividerColorValue;
    s.footerEnabled = model.footerEnabled;
    s.customFooterEnabled = model.customFooterEnabled;
    s.footerImagePickEnabled = model.footerImagePickEnabled.value_or(false);
    s.customFooterSettings =
        customFooterSettingsFromStoredText(model.customFooterSettingsJson, "template snapshot");
    s.footerImage = model.footerImage;
    s.footerFirstPageOnly = model.footerFirstPageOnly;
    s.footerDividerEnabled = model.footerDividerEnabled;
    s.footerPaddingEnabled = model.footerPaddingEnabled;
    s.footerPaddingPx = model.footerPaddingPx;
    s.footerDividerLengthPercent = model.footerDividerLengthPercent;
    s.footerDividerColorValue = model.footerDividerColorValue;
    s.pageNumbersEnabled = model.pageNumbersEnabled;
    s.showFormTitleInPdf = model.showFormTitleInPdf;
    s.backgroundStartColorValue = model.backgroundStartColorValue;
    s.backgroundEndColorValue = model.backgroundEndColorValue;
    s.headerHeightPt = model.headerHeightPt;
    s.footerHeightPt = model.footerHeightPt;
    s.oneLineExportHeightPt = model.oneLineExportHeightPt;
    return s;
}

}  // namespace sk
