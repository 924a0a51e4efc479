/*
 * Takes problem reports in two steps: a caller gets a signed address for each image, then sends
 * the report naming the uploaded objects. The object key ties the steps together, as uploadAddress
 * starts it with the caller's id and createReport accepts only such keys that are in storage. No
 * record of a handed-out address is kept here; finished reports live in the backend's table.
 */
#include "test-backend/backend_support.h"

#include "test-backend/test_backend.h"

#include <QDateTime>
#include <QUuid>

namespace sk::testbackend {
namespace {

const QString kReports = QStringLiteral("problem_reports");

QString memberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

std::string newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

// UTC with milliseconds, so the texts sort in time order.
std::string nowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString(); }

HttpResponse functionError(int status, const char* message) {
    return HttpResponse::json(status, jsonText({{"error", message}}));
}

}  // namespace

BackendSupport::BackendSupport(TestBackend& backend) : backend_(backend) {
    backend_.setRows(kReports, Json::array());
    backend_.addFunction(QStringLiteral("problem-report-upload-url"),
                         [this](const FunctionCall& call) { return uploadAddress(call); });
    backend_.addFunction(QStringLiteral("problem-report-create"),
                         [this](const FunctionCall& call) { return createReport(call); });
}

std::optional<HttpResponse> BackendSupport::uploadAddress(const FunctionCall& call) {
    const std::optional<Json> body = jsonObjectBody(call.request);
    if (!body) return functionError(400, "Send a JSON object.");
    const QString type = memberText(*body, "contentType");
    if (type != u"image/png" && type != u"image/jpeg") return functionError(400, "Only PNG and JPEG images are accepted.");
    // Keeps the name to one path segment: "a/b.png" becomes "a_b.png".
    const QString filename = memberText(*body, "filename").replace(u'/', u'_');
    // The new id keeps two uploads of the same filename apart.
    const QString objectKey = call.userId + u'/' + QString::fromStdString(newId()) + u'-' + filename;
    const Json answer = {{"objectKey", objectKey.toStdString()},
                         {"uploadUrl", backend_.signUpload(kEvidenceBucket, objectKey).toStdString()},
                         {"headers", {{"x-upsert", "false"}}}};
    return HttpResponse::json(200, jsonText(answer));
}

std::optional<HttpResponse> BackendSupport::createReport(const FunctionCall& call) {
    const std::optional<Json> body = jsonObjectBody(call.request);
    if (!body) return functionError(400, "Send a JSON object.");
    const QString description = memberText(*body, "description").trimmed();
    if (description.isEmpty()) return functionError(400, "Describe the problem.");
    Json attachments = Json::array();
    const auto named = body->find("attachments");
    // A missing or non-array "attachments" gives a report without images, not an error.
    if (named != body->end() && named->is_array()) {
        for (const Json& attachment : *named) {
            const QString key = memberText(attachment, "objectKey");
            // The slash belongs to the test: without it, user "u1" could name the keys of "u12".
            // An entry that is not an object reads as an empty key and stops here, so value()
            // below meets only objects. One bad entry refuses the whole report before any row is
            // written.
            if (!key.startsWith(call.userId + u'/') || !backend_.storedObject(kEvidenceBucket, key))
                return functionError(400, "An evidence image was not uploaded.");
            // Name, type and size are taken from the request, not from the stored object, and the
            // object key is not kept in the row.
            attachments.push_back({{"id", newId()},
                                   {"filename", memberText(attachment, "filename").toStdString()},
                                   {"content_type", memberText(attachment, "contentType").toStdString()},
                                   {"size_bytes", attachment.value("sizeBytes", Json(0))},
                                   {"created_at", nowIso()}});
        }
    }
    // Read once, so a new report's "reported_at" and "updated_at" are equal.
    const std::string now = nowIso();
    Json report = {{"id", newId()},
                   {"user_id", call.userId.toStdString()},
                   {"description", description.toStdString()},
                   {"status", "open"},
                   {"closing_note", nullptr},
                   {"closed_by", nullptr},
                   {"closed_at", nullptr},
                   {"reported_at", now},
                   {"updated_at", now},
                   {"attachments", std::move(attachments)}};
    Json rows = backend_.rows(kReports);
    // Appends a copy, as the answer below still needs the report.
    rows.push_back(report);
    backend_.setRows(kReports, std::move(rows));
    return HttpResponse::json(200, jsonText({{"report", report}}));
}

}  // namespace sk::testbackend
