#pragma once

#include "application/archive/archive_package_codec.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

class SectionArchiveService;

// The two forms a transit column is shown with, from the program's built-in forms package.
inline const QString kTransitStarterAssetPath = QStringLiteral(":/assets/templates/BORANG TRANSIT.kfrm");
inline const QString kTransitFormTitle = QStringLiteral("BORANG TRANSIT");
inline const QString kStudentGrowthRecordTitle = QStringLiteral("RPM - REKOD PERKEMBANGAN MURID");

struct TransitStarterTemplates {
    FormTemplate transitForm;          // for a page's TP column
    FormTemplate studentGrowthRecord;  // for a subtopic column

    const FormTemplate& forColumn(bool tpColumn) const {
        return tpColumn ? transitForm : studentGrowthRecord;
    }
};

// The pair among a package's templates, by exact title; of two with one title the later wins.
// "Transit starter forms are missing." when either is absent.
Result<TransitStarterTemplates, ArchiveFormatError> pickTransitStarterTemplates(
    const QList<FormTemplate>& templates);

// Reads the package at `assetPath` (the program's resource unless a test names a file), decodes
// it as a forms package and picks the pair. The file's error, the decoder's ("Archive is not a
// forms package.") or the pick's.
Result<TransitStarterTemplates, ArchiveFormatError> loadTransitStarterTemplates(
    const SectionArchiveService& packages, const QString& assetPath = kTransitStarterAssetPath);

// The program's starter forms, read once they were read well: the built-in package never changes
// while the program runs, and every opening of a transit column's pages asks for them. A failed
// read is tried again at the next ask.
class TransitStarterTemplateCache {
public:
    explicit TransitStarterTemplateCache(const SectionArchiveService& packages) : packages_(packages) {}

    Result<TransitStarterTemplates, ArchiveFormatError> load();

private:
    const SectionArchiveService& packages_;
    std::optional<TransitStarterTemplates> loaded_;
};

// A label of a starter form as a table of `language` prints it: for an English table the English
// wording of a Malay label (looked up trimmed and upper-cased: "BORANG TRANSIT", "NAMA GURU",
// "TARIKH", "TP", ...), a label outside that table as it was; a Malay table keeps every label.
QString translateTemplateLabelForLanguage(const QString& label, TransitTableLanguage language);

// The starter form for a table: for an English table the title and every field label translated;
// every class selector shows the column's star choices (`columnStarChoiceSettings`, a normalised
// document) with their symbols. Everything else as it was.
FormTemplate localizedTemplateForTableLanguage(const FormTemplate& formTemplate,
                                               TransitTableLanguage language,
                                               const Json& columnStarChoiceSettings);

}  // namespace sk
