#pragma once

#include "state/providers/kit/provider.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sk {

// One paragraph of a licence text, and how far it is set in (0 for none).
struct LicenseParagraph {
    QString text;
    int indent = 0;

    bool operator==(const LicenseParagraph&) const = default;
};

// One entry of the program's licence list: the packages it covers and its text, in paragraphs.
struct LicenseEntry {
    QStringList packages;
    std::vector<LicenseParagraph> paragraphs;

    bool operator==(const LicenseEntry&) const = default;
};

// The licences the program shows: start-up registers collectors, and each runs only when the list
// is gathered (the licences page), so that no text is read before it is needed. Main thread only.
class LicenseRegistry {
public:
    using Collector = std::function<std::vector<LicenseEntry>()>;

    void addCollector(Collector collector) { collectors_.push_back(std::move(collector)); }
    // Every collector's entries, in the order they were registered.
    std::vector<LicenseEntry> gather() const;

private:
    std::vector<Collector> collectors_;
};

// One package of the licences page: its name and every paragraph registered for it, in the
// order of the registry's entries.
struct LicensePackageBundle {
    QString packageName;
    std::vector<LicenseParagraph> paragraphs;

    bool operator==(const LicensePackageBundle&) const = default;
    // How many of its paragraphs have text that is not blank.
    int textParagraphCount() const;
};

// The entries by package: an entry naming several packages counts for each of them, and two
// entries of one package join in their order. Sorted by name in plain UTF-16 order, so "Zeta"
// comes before "alpha".
std::vector<LicensePackageBundle> licensePackageBundles(const std::vector<LicenseEntry>& entries);

// A plain text split into paragraphs at its blank lines; the lines of a paragraph are joined with
// a blank, and blank paragraphs are dropped. None is set in.
std::vector<LicenseParagraph> licenseParagraphs(const QString& text);

// A Debian copyright file in paragraphs: each field ("Files: ...", "License: ...") starts one at
// level 0, and its continuation lines (set in by a blank) follow at level 1, split where a line
// holds only " ." and joined with a blank otherwise. Blank paragraphs are dropped.
std::vector<LicenseParagraph> debianCopyrightParagraphs(const QString& text);

// The one registry of the run.
extern const Provider<LicenseRegistry> licenseRegistryProvider;

}  // namespace sk
