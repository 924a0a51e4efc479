/*
 * Answers REST selects, remote procedures, edge functions, signed uploads and file downloads over
 * HTTP from hashes held in memory. The constructor registers the fixed routes and then builds the
 * parts that take the whole backend; the server's callback sends each request through the route
 * table to a handler. Callers fill tables, procedures and files through the public methods, and
 * the handlers read the same hashes at request time, so a change shows in the next answer. An
 * upload takes two steps: signUpload issues a token, and upload uses it up and stores the body for
 * storedObject. Addresses contain the server's port, so start comes before asking for one.
 */
#include "test-backend/test_backend.h"

#include <QRandomGenerator>

namespace sk::testbackend {
namespace {

// The vendor's publishable-key form: its prefix and 31 further characters.
QString newPublishableKey() {
    static const QByteArray alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    QString key = QStringLiteral("sb_publishable_");
    // bounded() excludes its upper limit, so the index runs from 0 to 63 for these 64 characters.
    for (int i = 0; i < 31; ++i) key += QChar(alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))]);
    return key;
}

// The select list's columns at its top level: "a, b:table(c, d)" gives "a" and "b", each with
// the name its value is read under (an embedded resource's alias, or its table).
QStringList selectedColumns(const QString& columns) {
    QStringList names;
    QString current;
    int depth = 0;
    const auto finish = [&] {
        QString name = current.trimmed();
        // Cutting at the parenthesis keeps a colon inside it from counting as an alias:
        // "table(x:y)" gives "table", and "b:table(c, d)" becomes "b:table" and then "b".
        if (const qsizetype open = name.indexOf(u'('); open >= 0) name = name.left(open);
        if (const qsizetype alias = name.indexOf(u':'); alias >= 0) name = name.left(alias);
        if (!name.trimmed().isEmpty()) names.append(name.trimmed());
        current.clear();
    };
    for (const QChar c : columns) {
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        // Only a comma outside all parentheses ends a column; the one in "b:table(c, d)" is met at
        // depth 1 and stays in the text.
        if (c == u',' && depth == 0) {
            finish();
            continue;
        }
        current += c;
    }
    // No comma follows the last column, so it is added here.
    finish();
    return names;
}

// The text an "eq." condition is compared with. Strings are taken without the quotes dump() would
// put around them; a number 5 matches "eq.5" and a true matches "eq.true".
QString cellText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QStringLiteral("null");
    return QString::fromStdString(value.dump());
}

}  // namespace

// Members are initialised in the order the class declares them, and auth_ needs key_ and routes_
// before it. The route handlers keep `this`, so the object must stay at one address.
TestBackend::TestBackend(std::chrono::milliseconds requestTimeLimit)
    : key_(newPublishableKey()),
      auth_(std::make_unique<BackendAuth>(routes_, key_)),
      server_([this](const HttpRequest& request) { return routes_.dispatch(request); }, requestTimeLimit) {
    routes_.add(QStringLiteral("rest.select"), "GET", QStringLiteral("/rest/v1/"),
                [this](const HttpRequest& request) { return select(request); });
    // These paths also begin with "/rest/v1/"; the method, POST against GET, tells a procedure
    // call from a select.
    routes_.add(QStringLiteral("rest.rpc"), "POST", QStringLiteral("/rest/v1/rpc/"),
                [this](const HttpRequest& request) { return rpc(request); });
    routes_.add(QStringLiteral("storage.upload"), "PUT", QStringLiteral("/storage/v1/object/upload/sign/"),
                [this](const HttpRequest& request) { return upload(request); });
    routes_.add(QStringLiteral("files.download"), "GET", QStringLiteral("/files/"),
                [this](const HttpRequest& request) { return download(request); });
    // By now every member exists, including the hashes declared after these pointers, so a part
    // may use them while it is built. Parts created further down are still null at that point.
    profiles_ = std::make_unique<BackendProfiles>(*this);
    support_ = std::make_unique<BackendSupport>(*this);
    updates_ = std::make_unique<BackendUpdates>(*this);
    onlineSync_ = std::make_unique<BackendOnlineSync>(*this);
    catalog_ = std::make_unique<BackendCatalog>(*this);
    realtime_ = std::make_unique<BackendRealtime>(*auth_, key_);
    // Comes after realtime_ is set, because the callback dereferences it.
    server_.handOver(BackendRealtime::kSocketPath.toUtf8(),
                     [this](QTcpSocket* socket) { realtime_->takeConnection(socket); });
}

TestBackend::~TestBackend() = default;

bool TestBackend::start(quint16 port) { return server_.listen(port); }

QString TestBackend::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.port()); }

std::optional<HttpResponse> TestBackend::select(const HttpRequest& request) const {
    if (!auth_->hasKey(request)) return HttpResponse::json(401, R"({"message":"Invalid API key"})");
    const QString table = request.path.mid(QStringLiteral("/rest/v1/").size());
    // A table exists once setRows has named it, even with no rows: it then answers an empty array
    // instead of 404.
    if (!tables_.contains(table))
        return HttpResponse::json(404, jsonText({{"code", "42P01"},
                                                 {"message", "relation \"public." + table.toStdString() +
                                                                 "\" does not exist"}}));
    const QString columns = request.query.queryItemValue(QStringLiteral("select"));
    Json answer = Json::array();
    for (const Json& row : tables_.value(table)) {
        bool kept = true;
        for (const auto& [column, condition] : request.query.queryItems(QUrl::FullyDecoded)) {
            // These are not filters; without this line they would be refused below as conditions
            // other than "eq.".
            if (column == u"select" || column == u"limit" || column == u"order") continue;
            if (!condition.startsWith(u"eq.")) return HttpResponse::error(400, "PGRST100", QStringLiteral("Only eq filters are served"));
            const auto cell = row.find(column.toStdString());
            // All conditions must hold, and a row without the column never matches. mid(3) drops
            // "eq.".
            kept = kept && cell != row.end() && cellText(*cell) == condition.mid(3);
        }
        if (!kept) continue;
        if (columns.isEmpty() || columns == u"*") {
            answer.push_back(row);
            continue;
        }
        Json projected = Json::object();
        for (const QString& column : selectedColumns(columns)) {
            const std::string name = column.toStdString();
            // A column the row lacks is answered as null. An embedded resource is returned whole
            // as stored, whatever columns its parentheses list.
            projected[name] = row.contains(name) ? row[name] : Json(nullptr);
        }
        answer.push_back(std::move(projected));
    }
    // The client asked for one bare object, so exactly one row must be left after filtering; none
    // or two give 406.
    if (request.header("accept").contains("vnd.pgrst.object+json")) {
        if (answer.size() != 1)
            return HttpResponse::json(406, jsonText({{"code", "PGRST116"},
                                                     {"message", "JSON object requested, multiple (or no) rows returned"}}));
        return HttpResponse::json(200, jsonText(answer[0]));
    }
    return HttpResponse::json(200, jsonText(answer));
}

std::optional<HttpResponse> TestBackend::rpc(const HttpRequest& request) {
    if (!auth_->hasKey(request)) return HttpResponse::json(401, R"({"message":"Invalid API key"})");
    const QString name = request.path.mid(QStringLiteral("/rest/v1/rpc/").size());
    const auto found = rpcs_.constFind(name);
    if (found == rpcs_.cend())
        return HttpResponse::json(404, jsonText({{"code", "PGRST202"},
                                                 {"message", "Could not find the function public." +
                                                                 name.toStdString() + " in the schema cache"}}));
    // A body that yields no JSON object counts as a call without arguments.
    const Json arguments = jsonObjectBody(request).value_or(Json::object());
    // A missing or invalid sign-in is not refused here; the procedure gets an empty user id and
    // decides itself.
    const QString user = auth_->userOfAccessToken(request.bearerToken()).value_or(QString());
    return (*found)(arguments, user);
}

// The handler and its access rule live in the route's closure, not in a hash as procedures do.
void TestBackend::addFunction(const QString& name, FunctionHandler handler, FunctionAccess access) {
    routes_.add(QStringLiteral("functions.") + name, "POST", QStringLiteral("/functions/v1/") + name,
                [this, access, handler = std::move(handler)](const HttpRequest& request) -> std::optional<HttpResponse> {
                    if (!auth_->hasKey(request)) return HttpResponse::json(401, R"({"message":"Invalid API key"})");
                    const std::optional<QString> user = auth_->userOfAccessToken(request.bearerToken());
                    if (!user && access == FunctionAccess::signedIn)
                        return HttpResponse::json(401, R"({"code":401,"message":"Invalid JWT"})");
                    return handler({request, user.value_or(QString())});
                });
}

QString TestBackend::signUpload(const QString& bucket, const QString& path) {
    const QString object = bucket + u'/' + path;
    const QByteArray token = randomToken();
    // Signing the same object again replaces its token, so the earlier address stops working.
    uploadTokens_.insert(object, token);
    return url() + QStringLiteral("/storage/v1/object/upload/sign/") + object + QStringLiteral("?token=") +
           QString::fromLatin1(token);
}

std::optional<QByteArray> TestBackend::storedObject(const QString& bucket, const QString& path) const {
    const auto found = objects_.constFind(bucket + u'/' + path);
    // nullopt means nothing was uploaded; an upload with an empty body gives empty bytes instead.
    if (found == objects_.cend()) return std::nullopt;
    return *found;
}

std::optional<HttpResponse> TestBackend::upload(const HttpRequest& request) {
    const QString object = request.path.mid(QStringLiteral("/storage/v1/object/upload/sign/").size());
    const QByteArray token = request.query.queryItemValue(QStringLiteral("token")).toUtf8();
    // value() gives empty bytes for an object that was never signed, which would equal a missing
    // token; hence the separate check for an empty one.
    if (token.isEmpty() || uploadTokens_.value(object) != token)
        return HttpResponse::json(400, R"({"statusCode":"403","error":"Unauthorized","message":"invalid signature"})");
    // A token serves one upload: a second PUT to the same address gets 400 until the object is
    // signed again.
    uploadTokens_.remove(object);
    objects_.insert(object, request.body);
    return HttpResponse::json(200, jsonText({{"Key", object.toStdString()}}));
}

QString TestBackend::addFile(const QString& path, QByteArray bytes, QByteArray contentType) {
    files_.insert(path, {std::move(bytes), std::move(contentType)});
    return url() + QStringLiteral("/files/") + path;
}

std::optional<HttpResponse> TestBackend::download(const HttpRequest& request) const {
    const auto found = files_.constFind(request.path.mid(QStringLiteral("/files/").size()));
    if (found == files_.cend()) return HttpResponse::error(404, "not_found", QStringLiteral("Object not found"));
    return HttpResponse::text(200, found->first, found->second);
}

}  // namespace sk::testbackend
