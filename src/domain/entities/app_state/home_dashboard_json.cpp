#include "domain/entities/app_state/home_dashboard_json.h"

#include "domain/entities/app_state/document_values.h"

namespace sk {
namespace {

// Reads the fields of one document against a fixed time of reading.
class HomeDashboardReader {
public:
    HomeDashboardReader(Timestamp readTime, JsonProblems& problems)
        : readTime_(readTime.toUtc()), problems_(problems) {}

    HomeDashboardState state(const Json& json) {
        HomeDashboardState state;
        forEachObjectElement(
            jsonMember(json, "images"), QStringLiteral("images"), NonArrayValue::readsAsEmpty, problems_,
            [&](const Json& element, const QString& path) { state.images.push_back(image(element, path)); });
        forEachObjectElement(jsonMember(json, "todoNotes"), QStringLiteral("todoNotes"),
                             NonArrayValue::readsAsEmpty, problems_,
                             [&](const Json& element, const QString& path) {
                                 state.todoNotes.push_back(note(element, path));
                             });
        state.updatedAt = time(json, QString(), "updatedAt");
        return state.normalized();
    }

private:
    HomeTodoNote note(const Json& json, const QString& path) {
        HomeTodoNote note;
        note.id = text(json, path, "id").value_or(QString());
        note.text = text(json, path, "text").value_or(QString());
        note.isCompleted = flag(json, path, "isCompleted");
        note.createdAt = time(json, path, "createdAt");
        note.updatedAt = time(json, path, "updatedAt");
        return note;
    }

    HomeDashboardImage image(const Json& json, const QString& path) {
        HomeDashboardImage image;
        image.sha256 = text(json, path, "sha256").value_or(QString());
        image.displayName = text(json, path, "displayName").value_or(HomeDashboardImage::kDefaultDisplayName);
        image.mimeType = text(json, path, "mimeType").value_or(HomeDashboardImage::kDefaultMimeType);
        image.thumbnailSha256 = text(json, path, "thumbnailSha256");
        image.isActive = flag(json, path, "isActive");
        image.createdAt = time(json, path, "createdAt");
        image.updatedAt = time(json, path, "updatedAt");
        return image;
    }

    std::optional<QString> text(const Json& json, const QString& path, const char* key) {
        return readTextOrNull(jsonMember(json, key), memberPath(path, key), problems_);
    }

    bool flag(const Json& json, const QString& path, const char* key) {
        return readBoolOrNull(jsonMember(json, key), memberPath(path, key), problems_).value_or(false);
    }

    Timestamp time(const Json& json, const QString& path, const char* key) {
        return readTimeTextOrNull(jsonMember(json, key), memberPath(path, key), problems_).value_or(readTime_);
    }

    Timestamp readTime_;
    JsonProblems& problems_;
};

Json noteToJson(const HomeTodoNote& note) {
    return Json{{"id", toJson(note.id)},
                {"text", toJson(note.text)},
                {"isCompleted", note.isCompleted},
                {"createdAt", timeToJson(note.createdAt)},
                {"updatedAt", timeToJson(note.updatedAt)}};
}

Json imageToJson(const HomeDashboardImage& image) {
    return Json{{"sha256", toJson(image.sha256)},
                {"displayName", toJson(image.displayName)},
                {"mimeType", toJson(image.mimeType)},
                {"thumbnailSha256", image.thumbnailSha256 ? toJson(*image.thumbnailSha256) : Json()},
                {"isActive", image.isActive},
                {"createdAt", timeToJson(image.createdAt)},
                {"updatedAt", timeToJson(image.updatedAt)}};
}

auto readerAt(Timestamp readTime) {
    return [readTime](const Json& json, JsonProblems& problems) {
        return HomeDashboardReader(readTime, problems).state(json);
    };
}

}  // namespace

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
    return readSettingsDocument(storedText, HomeDashboardState::empty(readTime), readerAt(readTime));
}

}  // namespace sk
