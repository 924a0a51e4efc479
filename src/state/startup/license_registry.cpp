#include "state/startup/license_registry.h"

#include <QRegularExpression>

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

QStringList licenseParagraphs(const QString& text) {
    static const QRegularExpression blankLine(QStringLiteral("\\n[ \\t]*\\n"));
    QStringList paragraphs;
    for (const QString& block : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(blankLine)) {
        const QString paragraph = block.simplified();
        if (!paragraph.isEmpty()) paragraphs.push_back(paragraph);
    }
    return paragraphs;
}

const Provider<LicenseRegistry> licenseRegistryProvider("licenseRegistryProvider",
                                                        [](Ref&) { return std::make_shared<LicenseRegistry>(); });

}  // namespace sk
