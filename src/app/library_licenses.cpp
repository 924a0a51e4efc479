#include "app/library_licenses.h"

#include <QFile>

#include <optional>

namespace sk {
namespace {

const QString kLicenseRoot = QStringLiteral(":/licenses/");

std::optional<QString> resourceText(const QString& name) {
    QFile file(kLicenseRoot + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

}  // namespace

std::vector<LicenseEntry> libraryLicenses() {
    std::vector<LicenseEntry> entries;
    const std::optional<QString> index = resourceText(QStringLiteral("index.tsv"));
    if (!index) return entries;
    for (const QString& line : index->split(u'\n', Qt::SkipEmptyParts)) {
        // A line holds a file name, a tab and the covered names parted by bars: "x<tab>a|b" gives
        // one entry for a and b with the text of x. Lines with another number of fields are
        // skipped.
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2) continue;
        const std::optional<QString> copyright = resourceText(fields[0]);
        if (!copyright) continue;
        entries.push_back({fields[1].split(u'|', Qt::SkipEmptyParts), debianCopyrightParagraphs(*copyright)});
    }
    return entries;
}

}  // namespace sk
