// The JSON texts of the test samples, and of each sample with every member removed or replaced
// by a value of another kind, read back and written again: the codecs' key order, defaults and
// leniency in one text. Its digest is that of the text the codecs wrote before they were moved
// onto one reader; a change here changes what stored or exported JSON reads or writes. To see
// what changed, write both texts (the test prints its own with SK_PRINT_JSON_TEXTS=1) and diff.
#include "data/form_template_sample.h"
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"
#include "domain/common/json.h"
#include "domain/entities/form_template_json.h"
#include "domain/entities/saved_record_json.h"
#include "domain/entities/transit/transit_sheet_json.h"
#include "domain/entities/transit/transit_table_json.h"
#include "support/manual_clock.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace sk {
namespace json_texts_reference_test {
namespace {

// The digest covers labels and order as well as values: adding a variant, rewording a label or
// moving a dumpAll() call changes it even when the codecs behave as before.
constexpr const char* kReferenceDigest = "013733b9554dc8d80c2a66ce2a9ed7311bf5f4191b9d3edb98993a6c5429939f";

// Each value is named in the text by its position, from #0 to #12, so new ones belong at the end
// to keep a diff readable. Among them are a number as text with blanks around it, a negative and a
// fractional number, and 4294967296, which is one more than an unsigned 32-bit integer holds.
std::vector<Json> variants() {
    return {Json(), Json("x"), Json(" 12 "), Json(""), Json(7), Json(-1), Json(2.5), Json(true),
            Json::array(), Json::object(), Json::parse(R"([1,"a",null,{"id":"q"}])"),
            Json::parse(R"({"id":"q","blocks":[1]})"), Json(4294967296LL)};
}

// Writes the sample itself, three round trips of whole inputs, then 14 entries for each member:
// one with it erased and 13 with it replaced. A sample with 10 members and no nested keys
// therefore gives 4 + 140 entries.
void dumpAll(std::ostream& out, const std::string& name, const Json& sample,
             const std::function<Json(const Json&)>& roundTrip, const std::vector<std::string>& nestedKeys) {
    auto emit = [&](const std::string& label, const Json& in) {
        out << name << " " << label << " => ";
        // A refusal is part of the recorded behaviour, so the exception's text goes into the
        // output and the remaining variants still run. Rewording such a message changes the
        // digest.
        try {
            out << dumpJson(roundTrip(in)).toStdString();
        } catch (const std::exception& e) {
            out << "THROWS " << e.what();
        }
        out << "\n";
    };
    out << name << " sample " << dumpJson(sample).toStdString() << "\n";
    emit("as-is", sample);
    emit("empty", Json::object());
    emit("null", Json());
    // Varies the members of base one at a time; put() sets the changed object back into the whole
    // input, so a nested change is still read through the outermost codec.
    auto mutate = [&](const std::string& prefix, const Json& base, const std::function<Json(Json)>& put) {
        for (auto it = base.begin(); it != base.end(); ++it) {
            // Works on a copy, which keeps the iterator over base valid and makes each entry
            // differ from the sample in one member only.
            Json without = base;
            without.erase(it.key());
            emit(prefix + it.key() + " erased", put(without));
            int n = 0;
            for (const Json& v : variants()) {
                Json changed = base;
                changed[it.key()] = v;
                emit(prefix + it.key() + " #" + std::to_string(n++), put(changed));
            }
        }
    };
    mutate("", sample, [](Json j) { return j; });
    for (const std::string& key : nestedKeys) {
        // The sample is const, so this lookup cannot add a missing key; the names passed in have
        // to be members of the sample.
        const Json& inner = sample[key];
        if (inner.is_object()) {
            mutate(key + ".", inner, [&](Json j) { Json whole = sample; whole[key] = j; return whole; });
        } else if (inner.is_array() && !inner.empty() && inner[0].is_object()) {
            // Only the first element of an array is varied, under a label such as "fields[0]."
            // before the member's key. Empty arrays and arrays of plain values are passed over.
            mutate(key + "[0].", inner[0], [&](Json j) { Json whole = sample; whole[key][0] = j; return whole; });
        }
    }
}

std::string jsonTextsOfSamples() {
    std::ostringstream out;
    // Reading a template takes a clock; a manual one keeps the time of the run out of the text,
    // which would otherwise differ each time.
    test::ManualClock clock;
    dumpAll(out, "template", formTemplateToJson(test::sampleFormTemplate()),
            [&](const Json& j) { return formTemplateToJson(formTemplateFromJson(j, clock)); },
            {"customHeaderSettings", "customFooterSettings", "fields", "formNote", "revisionHistory"});
    dumpAll(out, "default-template", formTemplateToJson(FormTemplate{}),
            [&](const Json& j) { return formTemplateToJson(formTemplateFromJson(j, clock)); }, {});
    dumpAll(out, "record", savedRecordToJson(test::sampleSavedRecord()),
            [](const Json& j) { return savedRecordToJson(savedRecordFromJson(j)); },
            {"templateSnapshot", "classSnapshot", "students", "inputStatesByStudentId"});
    // The snapshot is also varied by itself, through its own pair of functions, which reaches the
    // objects nested inside it; within the record only its direct members are varied.
    const Json snapshot = savedRecordToJson(test::sampleSavedRecord())["templateSnapshot"];
    dumpAll(out, "snapshot", snapshot,
            [](const Json& j) { return templateSnapshotToJson(templateSnapshotFromJson(j)); },
            {"customHeaderSettings", "customFooterSettings", "fields", "formNote"});
    dumpAll(out, "default-record", savedRecordToJson(SavedRecord{}),
            [](const Json& j) { return savedRecordToJson(savedRecordFromJson(j)); }, {});
    dumpAll(out, "transit-table", transitTableToJson(test::sampleTransitTable()),
            [](const Json& j) { return transitTableToJson(transitTableFromJson(j)); }, {});
    dumpAll(out, "transit-sheet", transitSheetToJson(test::sampleTransitSheet()),
            [](const Json& j) { return transitSheetToJson(transitSheetFromJson(j)); }, {});
    return out.str();
}

TEST(JsonTextsReferenceTest, SamplesAndTheirVariantsReadAndWriteAsBefore) {
    const std::string texts = jsonTextsOfSamples();
    // Only the presence of the variable counts, so even an empty value prints the text.
    if (std::getenv("SK_PRINT_JSON_TEXTS") != nullptr) std::cout << texts;
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(texts), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(digest.toStdString(), kReferenceDigest);
}

}  // namespace
}  // namespace json_texts_reference_test
}  // namespace sk
