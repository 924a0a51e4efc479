// Writes the example class package that onboarding installs, from example_class.json beside this
// file, through the program's own path: the classes are read as a package reads them, stored in a
// fresh store in a temporary folder, and built into a classes package as the class page exports
// one. So the package always matches the program that ships it. Times and ids are fixed, so the
// same source gives the same bytes.
//
//   sk_make_example_class <example_class.json> <Example Class.kcls>

#include "application/archive/archive_class_json.h"
#include "application/archive/section_archive_service.h"
#include "core/ids/uuid_source.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/student_repository.h"
#include "packaging/build_step_parts.h"

#include <QCoreApplication>

namespace {

using sk::build_step::kBuiltAt;

struct FixedIds final : sk::UuidSource {
    QString next() override { return QStringLiteral("00000000-0000-4000-8000-000000000001"); }
};

int fail(const QString& why) { return sk::build_step::fail("sk_make_example_class", why); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: sk_make_example_class <source.json> <target.kcls>"));
    sk::build_step::QuietLog quiet;
    const sk::ScopedLogSink logs(&quiet);

    const auto source = sk::build_step::readJsonList(QString::fromLocal8Bit(argv[1]), "classes");
    if (const QString* why = std::get_if<QString>(&source)) return fail(*why);
    const sk::Json& classes = std::get<sk::Json>(source);
    sk::build_step::ScratchStore scratch;
    if (const auto failed = scratch.open()) return fail(*failed);
    sk::DataLayer* layer = &scratch.layer();
    const sk::Clock& clock = scratch.clock();
    FixedIds ids;

    std::vector<sk::ClassGroup> built;
    for (const sk::Json& entry : classes) {
        auto bundle = sk::deserializeArchivedClass(entry, kBuiltAt);
        if (bundle.isFailure()) return fail(bundle.error());
        if (layer->classGroups().create(bundle.value().classGroup).isFailure() ||
            layer->students().createBatch(bundle.value().students).isFailure())
            return fail(
                QStringLiteral("the class \"%1\" could not be stored").arg(bundle.value().classGroup.name));
        built.push_back(bundle.value().classGroup);
    }

    sk::build_step::NoSaveDialog saveDialog;
    sk::build_step::NoShareSheet shareSheet;
    sk::SectionArchiveServiceParts parts{layer->groups(), clock,   ids,    saveDialog,
                                         shareSheet,      nullptr, nullptr};
    parts.classGroups = &layer->classGroups();
    parts.students = &layer->students();
    sk::SectionArchiveService packages(std::move(parts));
    const auto package = packages.buildClassesArchive(built);
    if (package.isFailure()) return fail(package.error().message());

    if (const auto failed =
            sk::build_step::writePackage(QString::fromLocal8Bit(argv[2]), package.value().bytes))
        return fail(*failed);
    return 0;
}
