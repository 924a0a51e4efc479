// Writes the example class package that onboarding installs, from example_class.json beside this
// file, through the program's own path: the classes are read as a package reads them, stored in a
// fresh store in a temporary folder, and built into a classes package as the class page exports
// one. So the package always matches the program that ships it. Times and ids are fixed, so the
// same source gives the same bytes.
//
//   sk_make_example_class <example_class.json> <Example Class.kcls>

#include "application/archive/archive_class_json.h"
#include "application/archive/section_archive_service.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "borvstore/borv.h"
#include "core/ids/uuid_source.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "data/locations/platform_directories.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/student_repository.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

const sk::Timestamp kBuiltAt = sk::Timestamp::parseIso8601(u"2026-01-01T00:00:00.000Z").value();

struct FixedClock final : sk::Clock {
    sk::Timestamp now() const override { return kBuiltAt; }
};

struct FixedIds final : sk::UuidSource {
    QString next() override { return QStringLiteral("00000000-0000-4000-8000-000000000001"); }
};

struct FolderPlatform final : sk::PlatformDirectories {
    QString root;
    QString applicationSupportDirectory() const override { return root + QStringLiteral("/support"); }
    QString documentsDirectory() const override { return root + QStringLiteral("/documents"); }
    QString temporaryDirectory() const override { return root + QStringLiteral("/tmp"); }
    QString currentDirectory() const override { return root; }
    QString environmentVariable(const char*) const override { return {}; }
};

// The package is never saved through a dialog nor shared.
struct NoSaveDialog final : sk::ExportSaveDialog {
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
struct NoShareSheet final : sk::ExportShareSheet {
    QCoro::Task<sk::Result<bool, QString>> shareFile(QString, QByteArray) override { co_return sk::Success(false); }
};

// The store's own log lines are not the build's business.
struct QuietLog final : sk::LogSink {
    void write(const sk::LogRecord& record) override {
        if (record.level >= sk::LogLevel::warning)
            std::fprintf(stderr, "%s\n", qPrintable(record.component + QStringLiteral(": ") + record.message));
    }
};

int fail(const QString& why) {
    std::fprintf(stderr, "sk_make_example_class: %s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: sk_make_example_class <source.json> <target.kcls>"));
    QuietLog quiet;
    const sk::ScopedLogSink logs(&quiet);

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) return fail(source.fileName() + QStringLiteral(": ") + source.errorString());
    const QByteArray text = source.readAll();
    sk::Json classes;
    try {
        classes = sk::Json::parse(text.constBegin(), text.constEnd());
    } catch (const sk::Json::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    if (!classes.is_array() || classes.empty()) return fail(QStringLiteral("the source must be a list of classes"));

    QTemporaryDir folder;
    if (!folder.isValid()) return fail(QStringLiteral("no temporary folder"));
    FolderPlatform platform;
    platform.root = folder.path();
    const sk::AppDirectories directories(platform);
    const FixedClock clock;
    FixedIds ids;
    borv::BorvImpl store;
    std::unique_ptr<sk::DataLayer> layer;
    try {
        layer = sk::DataLayer::initialize(store, directories, clock, sk::qtEventDispatcher());
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }

    std::vector<sk::ClassGroup> built;
    for (const sk::Json& entry : classes) {
        auto bundle = sk::deserializeArchivedClass(entry, kBuiltAt);
        if (bundle.isFailure()) return fail(bundle.error());
        if (layer->classGroups().create(bundle.value().classGroup).isFailure() ||
            layer->students().createBatch(bundle.value().students).isFailure())
            return fail(QStringLiteral("the class \"%1\" could not be stored").arg(bundle.value().classGroup.name));
        built.push_back(bundle.value().classGroup);
    }

    NoSaveDialog saveDialog;
    NoShareSheet shareSheet;
    sk::SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet, nullptr, nullptr};
    parts.classGroups = &layer->classGroups();
    parts.students = &layer->students();
    sk::SectionArchiveService packages(std::move(parts));
    const auto package = packages.buildClassesArchive(built);
    if (package.isFailure()) return fail(package.error().message());

    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(package.value().bytes) != package.value().bytes.size() ||
        !target.commit())
        return fail(target.fileName() + QStringLiteral(": ") + target.errorString());
    return 0;
}
