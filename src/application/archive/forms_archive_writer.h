#pragma once

#include "application/archive/archive_package_codec.h"
#include "application/export/export_error.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

class ClassSelectorRecordsCompilerService;
class FormTemplateRepository;
class ImageAssetStore;

// One Record Type source form that a carried records compiler names: its id and its title, each
// trimmed and absent when blank (never both absent once read from a manifest).
struct RecordsCompilerSourceDependency {
    std::optional<QString> id;
    std::optional<QString> title;

    // id + "::" + title, an absent one as empty text.
    QString key() const;
    // The key split at its first "::", both halves trimmed, an empty half absent; a key without
    // "::" is a trimmed id alone (absent when empty).
    static RecordsCompilerSourceDependency fromKey(const QString& key);
    // {"id", "title"}, each only when present.
    Json toManifestJson() const;
    // How messages name it: the title, else the id, else "Unknown".
    QString displayName() const;
    // A records compiler that is on and names this source, every other setting at its default:
    // what a source is looked up with.
    ClassSelectorRecordsCompilerConfig compilerConfig() const;

    bool operator==(const RecordsCompilerSourceDependency&) const = default;
};

// The templates a forms package carries: the selected ones (each id once, in selection order),
// the records-compiler sources they pull in (followed transitively, in discovery order), and
// every distinct source named on the way.
struct FormsArchiveExportClosure {
    QList<FormTemplate> rootTemplates;
    QList<FormTemplate> dependencyTemplates;
    std::vector<RecordsCompilerSourceDependency> recordsCompilerSources;

    QList<FormTemplate> allTemplates() const { return rootTemplates + dependencyTemplates; }
};

// The image stores a forms package takes its pictures from, or stores them into.
struct FormsArchiveImageStores {
    const ImageAssetStore& formNotes;
    const ImageAssetStore& customHeaders;
};

// The sources the template's current-layout class selectors compile records from, in field
// order. A records compiler that is on but names neither a source id nor a title refuses the
// export: "Form \"<title>\" has Records Compiler enabled without a Record Type source form.".
Result<std::vector<RecordsCompilerSourceDependency>, ExportError> extractRecordsCompilerSourceDependencies(
    const FormTemplate& formTemplate);

// The group ids the templates' group-backed dropdowns and group-backed text inputs take their
// choices from, each once, in the order they are met.
QStringList collectReferencedGroupIds(const QList<FormTemplate>& templates);

// The selected templates and every records-compiler source they need, looked up among the
// stored templates (archived included) where a selected template stands in for its stored
// version. A source nowhere to be found refuses the export naming the form that needs it.
Result<FormsArchiveExportClosure, ExportError> resolveFormsArchiveExportClosure(
    const QList<FormTemplate>& templates, FormTemplateRepository& repository,
    const ClassSelectorRecordsCompilerService& compiler);

// The template object of the forms section, its members in their fixed order and the optional
// ones left out. Its header and footer image bytes and the display and thumbnail files of its
// note and custom header images are appended to `entries` under "assets/forms/<id>/..."; a
// display file the store does not have adds one sentence to `warnings` and is left out.
// Fields take their package form (formFieldToJson).
Json serializeFormsArchiveTemplate(const FormTemplate& formTemplate, const FormsArchiveImageStores& stores,
                                   ArchivePackageEntries& entries, QStringList& warnings);

}  // namespace sk
