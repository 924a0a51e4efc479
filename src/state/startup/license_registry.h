#pragma once

#include "state/providers/kit/provider.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sk {

// One entry of the program's licence list: the packages it covers and its text, in paragraphs.
struct LicenseEntry {
    QStringList packages;
    QStringList paragraphs;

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

// A plain text split into paragraphs at its blank lines; the lines of a paragraph are joined with
// a blank, and blank paragraphs are dropped.
QStringList licenseParagraphs(const QString& text);

// The one registry of the run.
extern const Provider<LicenseRegistry> licenseRegistryProvider;

}  // namespace sk
