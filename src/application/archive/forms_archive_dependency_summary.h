#pragma once

#include "application/archive/forms_archive_writer.h"
#include "domain/common/json.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

class ClassSelectorRecordsCompilerService;

// What a forms package's manifest says its forms depend on ("dependencySummary"): the ids of the
// packaged forms that other packaged forms need, and the Record Type source forms its records
// compilers name. Its other members ("rootFormIds", "groupIds") are not read.
struct FormsArchiveDependencySummary {
    QStringList dependencyFormIds;  // as written, blank ones left out
    std::vector<RecordsCompilerSourceDependency> recordsCompilerSourceTemplates;

    // The manifest's summary; the empty one when it is absent or no object, and each list empty
    // when it is no array. Pure.
    static FormsArchiveDependencySummary fromManifest(const Json& manifest);

    // For each source found neither among the packaged nor among the local source templates, in
    // order: "Form archive requires Records Compiler source form "<name>" but it is not bundled
    // and is not available on this device.".
    QStringList missingSourceSentences(const QList<FormTemplate>& packagedSources, const QList<FormTemplate>& localSources,
                                       const ClassSelectorRecordsCompilerService& compiler) const;

    bool operator==(const FormsArchiveDependencySummary&) const = default;
};

// One source of the summary: "id" and "title" as text, trimmed, blank ones absent; none when both
// are.
std::optional<RecordsCompilerSourceDependency> recordsCompilerSourceFromManifestJson(const Json& object);

}  // namespace sk
