/*
 * Collects licence entries from registered collectors, regroups them by package and splits raw
 * licence texts into paragraphs. Collectors run anew on each gather(), as nothing is cached. The
 * two text parsers work independently of the registry and differ in whether they track
 * indentation.
 */
#include "state/startup/license_registry.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace sk {

std::vector<LicenseEntry> LicenseRegistry::gather() const {
    std::vector<LicenseEntry> entries;
    for (const Collector& collector : collectors_) {
        std::vector<LicenseEntry> collected = collector();
        entries.insert(entries.end(), std::make_move_iterator(collected.begin()),
                       std::make_move_iterator(collected.end()));
    }
    return entries;
}

int LicensePackageBundle::textParagraphCount() const {
    return int(std::count_if(paragraphs.begin(), paragraphs.end(),
                             [](const LicenseParagraph& paragraph) { return !paragraph.text.trimmed().isEmpty(); }));
}

std::vector<LicensePackageBundle> licensePackageBundles(const std::vector<LicenseEntry>& entries) {
    // QMap orders its keys by QString's operator<, which compares UTF-16 code units.
    QMap<QString, std::vector<LicenseParagraph>> byPackage;
    for (const LicenseEntry& entry : entries) {
        for (const QString& package : entry.packages) {
            // The lookup creates an empty list for a package seen for the first time, so a package
            // whose entries have no paragraphs still gets a bundle.
            std::vector<LicenseParagraph>& paragraphs = byPackage[package];
            paragraphs.insert(paragraphs.end(), entry.paragraphs.begin(), entry.paragraphs.end());
        }
    }
    std::vector<LicensePackageBundle> bundles;
    bundles.reserve(std::size_t(byPackage.size()));
    for (auto it = byPackage.constBegin(); it != byPackage.constEnd(); ++it) bundles.push_back({it.key(), it.value()});
    return bundles;
}

std::vector<LicenseParagraph> licenseParagraphs(const QString& text) {
    static const QRegularExpression blankLine(QStringLiteral("\\n[ \\t]*\\n"));
    std::vector<LicenseParagraph> paragraphs;
    // Line ends are unified first because the pattern allows only blanks and tabs between two
    // "\n". Of three newlines in a row the match takes two, and simplified() strips the one left
    // over.
    for (const QString& block : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(blankLine)) {
        const QString paragraph = block.simplified();
        if (!paragraph.isEmpty()) paragraphs.push_back({paragraph, 0});
    }
    return paragraphs;
}

std::vector<LicenseParagraph> debianCopyrightParagraphs(const QString& text) {
    std::vector<LicenseParagraph> paragraphs;
    QStringList lines;
    int indent = 0;
    // Stores the gathered lines at the current `indent`, so callers change `indent` only after
    // closing. With nothing gathered it adds no paragraph.
    const auto close = [&] {
        const QString paragraph = lines.join(u' ').simplified();
        if (!paragraph.isEmpty()) paragraphs.push_back({paragraph, indent});
        lines.clear();
    };
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        const bool continued = line.startsWith(u' ') || line.startsWith(u'\t');
        if (line.trimmed().isEmpty()) {
            close();
            indent = 0;
        } else if (!continued) {
            // A new field ends the previous one even without a blank line between them.
            close();
            indent = 0;
            lines << line;
        } else if (line.trimmed() == QStringLiteral(".")) {
            close();
            indent = 1;
        } else {
            // The first continuation line ends the field's own line at level 0, and the rest goes
            // to level 1. "License: MIT", " Permission", " granted", " .", " The" becomes
            // "License: MIT" at 0, then "Permission granted" and "The" at 1.
            if (indent == 0 && !lines.isEmpty()) {
                close();
                indent = 1;
            }
            lines << line;
        }
    }
    // The last paragraph has no following line to close it.
    close();
    return paragraphs;
}

const Provider<LicenseRegistry> licenseRegistryProvider("licenseRegistryProvider",
                                                        [](Ref&) { return std::make_shared<LicenseRegistry>(); });

}  // namespace sk
