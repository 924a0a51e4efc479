#pragma once

// What the build steps that write the program's bundled packages share: a fixed time, a store in
// a folder of their own, and no dialogs. Each step writes its package through the program's own
// package code, so the bundled package always matches the program that ships it.

#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "data/locations/platform_directories.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>
#include <variant>

namespace sk::build_step {

inline const Timestamp kBuiltAt = Timestamp::parseIso8601(u"2026-01-01T00:00:00.000Z").value();

struct FixedClock final : Clock {
    Timestamp now() const override { return kBuiltAt; }
};

// Every folder of the program inside one temporary folder.
struct FolderPlatform final : PlatformDirectories {
    QString root;
    QString applicationSupportDirectory() const override { return root + QStringLiteral("/support"); }
    QString documentsDirectory() const override { return root + QStringLiteral("/documents"); }
    QString temporaryDirectory() const override { return root + QStringLiteral("/tmp"); }
    QString currentDirectory() const override { return root; }
    QString environmentVariable(const char*) const override { return {}; }
};

// The package is never saved through a dialog nor shared.
struct NoSaveDialog final : ExportSaveDialog {
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};
struct NoShareSheet final : ExportShareSheet {
    QCoro::Task<Result<bool, QString>> shareFile(QString, QByteArray) override { co_return Success(false); }
};

// The store's own log lines are not the build's business.
struct QuietLog final : LogSink {
    void write(const LogRecord& record) override {
        if (record.level >= LogLevel::warning)
            std::fprintf(stderr, "%s\n",
                         qPrintable(record.component + QStringLiteral(": ") + record.message));
    }
};

inline int fail(const char* tool, const QString& why) {
    std::fprintf(stderr, "%s: %s\n", tool, qPrintable(why));
    return 1;
}

// The JSON list in the file at `path`: the list, or why it is not one (`what` names its entries).
inline std::variant<Json, QString> readJsonList(const QString& path, const char* what) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return source.fileName() + QStringLiteral(": ") + source.errorString();
    const QByteArray text = source.readAll();
    try {
        Json list = Json::parse(text.constBegin(), text.constEnd());
        if (list.is_array() && !list.empty()) return list;
    } catch (const Json::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("the source must be a list of ") + QLatin1String(what);
}

// The program's stored data, fresh, in a temporary folder that goes with it.
class ScratchStore {
public:
    ScratchStore() : directories_(platform_) { platform_.root = folder_.path(); }

    // Opens the store; why it cannot, or none.
    std::optional<QString> open() {
        if (!folder_.isValid()) return QStringLiteral("no temporary folder");
        try {
            layer_ = DataLayer::initialize(store_, directories_, clock_, qtEventDispatcher());
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }
    DataLayer& layer() { return *layer_; }
    const Clock& clock() const { return clock_; }
    QString path(const QString& name) const { return folder_.path() + u'/' + name; }

private:
    QTemporaryDir folder_;
    FolderPlatform platform_;
    AppDirectories directories_;
    FixedClock clock_;
    borv::BorvImpl store_;
    std::unique_ptr<DataLayer> layer_;
};

// The package written whole to `path` (through a temporary file beside it); the failure's text, or
// none.
inline std::optional<QString> writePackage(const QString& path, const QByteArray& bytes) {
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return target.fileName() + QStringLiteral(": ") + target.errorString();
    return std::nullopt;
}

}  // namespace sk::build_step
