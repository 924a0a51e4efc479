// Writes the built-in transit forms package from transit-starter.json (assets/templates/) through
// the program's own path: the templates are read as a template's JSON reads, their class selector
// and statistics options are given the shape the program's readers give them, and the forms
// package is built as the forms library exports one. So the package always matches the program
// that ships it. Times and ids are fixed, so the same source gives the same bytes.
//
//   sk_make_transit_starter <transit-starter.json> <BORANG TRANSIT.kfrm>

#include "application/archive/section_archive_service.h"
#include "application/assets/image_asset_store.h"
#include "core/ids/uuid_source.h"
#include "data/repositories/form_template_repository.h"
#include "domain/entities/form_template_json.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "packaging/build_step_parts.h"

#include <QCoreApplication>

#include <exception>

namespace {

struct FixedIds final : sk::UuidSource {
    QString next() override { return QStringLiteral("00000000-0000-4000-8000-000000000002"); }
};

int fail(const QString& why) { return sk::build_step::fail("sk_make_transit_starter", why); }

// The options a template's editor would have written for the field.
sk::FormField shaped(sk::FormField field) {
    if (field.type == sk::FormFieldType::classSelector)
        field.options = sk::ClassSelectorFieldConfig::fromMap(field.options).normalized().toMap();
    if (field.type == sk::FormFieldType::statistics) {
        if (const auto config = sk::extractStatisticsFieldConfig(field.options); config.isSuccess())
            field.options = config.value().normalized().toMap();
    }
    return field;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return fail(QStringLiteral("usage: sk_make_transit_starter <source.json> <target.kfrm>"));
    sk::build_step::QuietLog quiet;
    const sk::ScopedLogSink logs(&quiet);

    const auto source = sk::build_step::readJsonList(QString::fromLocal8Bit(argv[1]), "templates");
    if (const QString* why = std::get_if<QString>(&source)) return fail(*why);
    sk::build_step::ScratchStore scratch;
    if (const auto failed = scratch.open()) return fail(*failed);
    sk::DataLayer* layer = &scratch.layer();
    const sk::Clock& clock = scratch.clock();
    FixedIds ids;
    QList<sk::FormTemplate> templates;
    try {
        for (const sk::Json& entry : std::get<sk::Json>(source)) {
            sk::FormTemplate formTemplate = sk::formTemplateFromJson(entry, clock);
            for (sk::FormField& field : formTemplate.fields) field = shaped(field);
            templates.append(formTemplate);
        }
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    const sk::ImageAssetStore noteImages(scratch.path(QStringLiteral("form_note_assets")));
    const sk::ImageAssetStore headerImages(scratch.path(QStringLiteral("custom_header_assets")));

    sk::build_step::NoSaveDialog saveDialog;
    sk::build_step::NoShareSheet shareSheet;
    sk::SectionArchiveServiceParts parts{layer->groups(), clock,   ids,    saveDialog,
                                         shareSheet,      nullptr, nullptr};
    parts.formTemplates = &layer->formTemplates();
    parts.formNoteAssets = &noteImages;
    parts.customHeaderAssets = &headerImages;
    sk::SectionArchiveService packages(std::move(parts));
    const auto package = packages.buildFormsArchive(templates);
    if (package.isFailure()) return fail(package.error().message());

    if (const auto failed =
            sk::build_step::writePackage(QString::fromLocal8Bit(argv[2]), package.value().bytes))
        return fail(*failed);
    return 0;
}
