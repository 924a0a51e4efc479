/*
 * Converts the home dashboard, its images and its to-do notes, between state and JSON. Both public
 * readers take the time of reading from the caller and pass it through readerAt to a
 * HomeDashboardReader, which puts it wherever a time is missing or unreadable. The strict reader
 * fails on the first reported problem; the stored-text reader keeps what could be read. Keys must
 * stay the same in the reading and writing functions, or values turn into defaults on the next
 * load.
 */
#include "domain/entities/app_state/home_dashboard_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/entities/app_state/document_read.h"

namespace sk {
namespace {

// Reads the fields of one document against a fixed time of reading, reporting values of the
// wrong kind; lists that are no list read as empty.
class HomeDashboardReader {
public:
    // Converted to UTC once, so every time filled in from it is the same UTC value.
    explicit HomeDashboardReader(Timestamp readTime) : readTime_(readTime.toUtc()) {}

    HomeDashboardState state(const JsonReader& json) const {
        HomeDashboardState state;
        json.forEachObject(
            "images", [&](const JsonReader& item) { state.images.push_back(image(item)); }, false);
        json.forEachObject(
            "todoNotes", [&](const JsonReader& item) { state.todoNotes.push_back(note(item)); }, false);
        state.updatedAt = time(json, "updatedAt");
        // Runs last because it needs both lists and the update time in place.
        return state.normalized();
    }

private:
    HomeTodoNote note(const JsonReader& json) const {
        HomeTodoNote note;
        note.id = json.text("id", QString());
        note.text = json.text("text", QString());
        note.isCompleted = json.flag("isCompleted", false);
        note.createdAt = time(json, "createdAt");
        note.updatedAt = time(json, "updatedAt");
        return note;
    }

    HomeDashboardImage image(const JsonReader& json) const {
        HomeDashboardImage image;
        image.sha256 = json.text("sha256", QString());
        // A missing name or type gets a default text, while the thumbnail hash below has no
        // default and stays unset.
        image.displayName = json.text("displayName", HomeDashboardImage::kDefaultDisplayName);
        image.mimeType = json.text("mimeType", HomeDashboardImage::kDefaultMimeType);
        image.thumbnailSha256 = json.text("thumbnailSha256");
        image.isActive = json.flag("isActive", false);
        image.createdAt = time(json, "createdAt");
        image.updatedAt = time(json, "updatedAt");
        return image;
    }

    // Fills a gap with the fixed reading time instead of asking the clock, so all gaps in one
    // document get an identical time and a repeated read with the same argument gives the same
    // state.
    Timestamp time(const JsonReader& json, const char* key) const {
        return json.time(key).value_or(readTime_);
    }

    Timestamp readTime_;
};

Json noteToJson(const HomeTodoNote& note) {
    return Json{{"id", toJson(note.id)},
                {"text", toJson(note.text)},
                {"isCompleted", note.isCompleted},
                {"createdAt", timeToJson(note.createdAt)},
                {"updatedAt", timeToJson(note.updatedAt)}};
}

// An unset thumbnail is written as an explicit null, so the key is present in each image object.
Json imageToJson(const HomeDashboardImage& image) {
    return Json{{"sha256", toJson(image.sha256)},
                {"displayName", toJson(image.displayName)},
                {"mimeType", toJson(image.mimeType)},
                {"thumbnailSha256", image.thumbnailSha256 ? toJson(*image.thumbnailSha256) : Json()},
                {"isActive", image.isActive},
                {"createdAt", timeToJson(image.createdAt)},
                {"updatedAt", timeToJson(image.updatedAt)}};
}

// Adapts the reader class to the callable that readDocumentStrictly and readSettingsDocument
// expect, which has no parameter for a time. The time is captured by value, so the callable does
// not depend on the caller's variable.
auto readerAt(Timestamp readTime) {
    return [readTime](const Json& json, JsonProblems& problems) {
        return HomeDashboardReader(readTime).state(JsonReader(json, problems));
    };
}

}  // namespace

// Writes both lists in the order the state holds them, without normalising; an empty list is still
// written as an empty array.
Json homeDashboardStateToJson(const HomeDashboardState& state) {
    Json images = Json::array();
    for (const HomeDashboardImage& image : state.images) images.push_back(imageToJson(image));
    Json notes = Json::array();
    for (const HomeTodoNote& note : state.todoNotes) notes.push_back(noteToJson(note));
    Json json = Json::object();
    json["images"] = std::move(images);
    json["todoNotes"] = std::move(notes);
    json["updatedAt"] = timeToJson(state.updatedAt);
    return json;
}

Result<HomeDashboardState, JsonError> homeDashboardStateFromJson(const Json& json,
                                                                         Timestamp readTime) {
    return readDocumentStrictly(json, readerAt(readTime));
}

SettingsDocumentRead<HomeDashboardState> readHomeDashboardStateDocument(
    const std::optional<QString>& storedText, Timestamp readTime) {
    // The fallback for missing, blank or non-object text is built with the same reading time as
    // the gaps in a readable document.
    return readSettingsDocument(storedText, HomeDashboardState::empty(readTime), readerAt(readTime));
}

}  // namespace sk
