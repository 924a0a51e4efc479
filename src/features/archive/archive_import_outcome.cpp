/*
 * Turns the results of an archive check and of an import into what the page can show: the sections
 * a full backup offers, and short texts built from counts and errors. The functions share no
 * changing state, so they can be called in any order. The wording of the summaries comes from
 * ArchiveImportTexts; what is decided here is which parts appear, in which order, and how they are
 * joined.
 */
#include "features/archive/archive_import_outcome.h"

#include "features/archive/archive_import_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

constexpr ArchivePackageKind kSummaryOrder[] = {ArchivePackageKind::forms,   ArchivePackageKind::classes,
                                                ArchivePackageKind::groups,  ArchivePackageKind::records,
                                                ArchivePackageKind::profile, ArchivePackageKind::master};

std::int64_t kindCount(const std::map<ArchivePackageKind, std::int64_t>& counts, ArchivePackageKind kind) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

// The match is case-sensitive, so the caller lower-cases the entry first. Master is not tried, so
// a full backup listed inside another one yields no section.
std::optional<ArchivePackageKind> sectionOfChild(const QString& entry) {
    for (const ArchivePackageKind kind :
         {ArchivePackageKind::profile, ArchivePackageKind::forms, ArchivePackageKind::classes,
          ArchivePackageKind::groups, ArchivePackageKind::records})
        if (entry.endsWith(fileExtension(kind))) return kind;
    return std::nullopt;
}

}  // namespace

std::vector<ArchivePackageKind> availableMasterKinds(const ArchiveImportPreview& preview) {
    const Json& manifest = preview.manifest;
    const auto children = manifest.is_object() ? manifest.find("childPackages") : manifest.end();
    // A missing or malformed list falls back to all five sections, but an empty array passes this
    // test and offers none.
    if (!manifest.is_object() || children == manifest.end() || !children->is_array())
        return {ArchivePackageKind::profile, ArchivePackageKind::forms, ArchivePackageKind::classes,
                ArchivePackageKind::groups, ArchivePackageKind::records};
    std::vector<ArchivePackageKind> kinds;
    for (const Json& entry : *children) {
        // get<std::string>() throws on anything but a string, so other entries are dumped as JSON
        // text; a dumped object ends in a brace and matches no extension.
        const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
        const std::optional<ArchivePackageKind> kind = sectionOfChild(QString::fromStdString(text).toLower());
        if (kind && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
    }
    return kinds;
}

QString humanizeKey(const QString& key) {
    static const QRegularExpression wordJoint(QStringLiteral("([a-z])([A-Z])"));
    QString spaced = key;
    spaced.replace(wordJoint, QStringLiteral("\\1 \\2"));
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    // A leading or doubled underscore would leave empty words, and word[0] below needs at least
    // one character.
    QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

QString buildImportSummary(const ArchiveImportStats& stats) {
    QStringList parts;
    for (const ArchivePackageKind kind : kSummaryOrder) {
        const std::int64_t imported = kindCount(stats.imported, kind);
        const std::int64_t skipped = kindCount(stats.skipped, kind);
        const std::int64_t replaced = kindCount(stats.replaced, kind);
        if (imported == 0 && skipped == 0 && replaced == 0) continue;
        parts << ArchiveImportTexts::kindSummary(ArchiveImportTexts::packageLabel(kind), imported, skipped,
                                                 replaced);
    }
    // Once any kind has a count, the errors are left out of this text.
    if (!parts.isEmpty()) return parts.join(QStringLiteral(" | "));
    return stats.errors.isEmpty() ? ArchiveImportTexts::nothingImported() : stats.errors.first();
}

QString buildImportFailureMessage(const QStringList& errors) {
    QStringList parts = errors.mid(0, 3);
    // Five errors give the first three and a note of 2 more; an empty list gives an empty text.
    if (errors.size() > 3) parts << ArchiveImportTexts::moreIssues(errors.size() - 3);
    return parts.join(QLatin1Char(' '));
}

bool hasImportActivity(const ArchiveImportStats& stats) {
    // A kind can be present with a count of zero, so the values are tested, not whether the map is
    // empty.
    const auto any = [](const std::map<ArchivePackageKind, std::int64_t>& counts) {
        return std::any_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second != 0; });
    };
    return any(stats.imported) || any(stats.skipped) || any(stats.replaced);
}

}  // namespace sk
