/*
 * Reads the dependency part of a forms manifest and words what is missing for an import.
 * fromManifest builds the summary leniently: a wrong shape gives less content, not an error.
 * missingSourceSentences then sets each source against the packaged and the local templates
 * through the compiler service's own lookup.
 */
#include "application/archive/forms_archive_dependency_summary.h"

#include "application/archive/archive_package_reading.h"
#include "application/compiler/class_selector_records_compiler_service.h"

namespace sk {
namespace {

// A value that is not a JSON string is taken in its JSON form, so the number 12 becomes "12".
// Absent, null and blank values all give none, which lets the caller test for a usable value with
// one check.
std::optional<QString> summaryText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    const QString text = found->is_string() ? QString::fromStdString(found->get<std::string>())
                                            : QString::fromStdString(found->dump());
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

}  // namespace

std::optional<RecordsCompilerSourceDependency> recordsCompilerSourceFromManifestJson(const Json& object) {
    // The entries come straight from the manifest's array, so one may be a plain text or number;
    // it is dropped without a word.
    if (!object.is_object()) return std::nullopt;
    RecordsCompilerSourceDependency source{summaryText(object, "id"), summaryText(object, "title")};
    if (!source.id && !source.title) return std::nullopt;
    return source;
}

FormsArchiveDependencySummary FormsArchiveDependencySummary::fromManifest(const Json& manifest) {
    FormsArchiveDependencySummary summary;
    if (!manifest.is_object()) return summary;
    const auto found = manifest.find("dependencySummary");
    if (found == manifest.end() || !found->is_object()) return summary;
    const Json& object = *found;
    if (const auto ids = object.find("dependencyFormIds"); ids != object.end() && ids->is_array())
        for (const Json& id : *ids) {
            if (id.is_null()) continue;
            const QString text =
                id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
            // Trimming serves only the blank test here: " f1 " is kept with its spaces, while the
            // id and title of a source are trimmed.
            if (!text.trimmed().isEmpty()) summary.dependencyFormIds << text;
        }
    if (const auto sources = object.find("recordsCompilerSourceTemplates");
        sources != object.end() && sources->is_array())
        for (const Json& source : *sources)
            if (auto read = recordsCompilerSourceFromManifestJson(source)) summary.recordsCompilerSourceTemplates.push_back(*read);
    return summary;
}

QStringList FormsArchiveDependencySummary::missingSourceSentences(const QList<FormTemplate>& packagedSources,
                                                                  const QList<FormTemplate>& localSources,
                                                                  const ClassSelectorRecordsCompilerService& compiler) const {
    QStringList sentences;
    for (const RecordsCompilerSourceDependency& source : recordsCompilerSourceTemplates) {
        const ClassSelectorRecordsCompilerConfig config = source.compilerConfig();
        // A source counts as present when either list resolves it; the local templates are asked
        // only when the package has none.
        if (compiler.resolveConfiguredSourceTemplate(packagedSources, config) ||
            compiler.resolveConfiguredSourceTemplate(localSources, config))
            continue;
        sentences << QStringLiteral("Form archive requires Records Compiler source form ") +
                         quotedText(source.displayName()) +
                         QStringLiteral(" but it is not bundled and is not available on this device.");
    }
    return sentences;
}

}  // namespace sk
