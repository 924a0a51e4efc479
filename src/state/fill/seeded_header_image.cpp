/*
 * Builds the name from two independent parts. The stem is the cleaned label, or the block's
 * position when cleaning leaves nothing, and the extension depends on the MIME type alone.
 */
#include "state/fill/seeded_header_image.h"

#include "domain/common/unicode_text.h"

namespace sk {
namespace {

QString imageExtensionFor(const QString& mimeType) {
    if (mimeType == QLatin1String("image/png")) return QStringLiteral("png");
    if (mimeType == QLatin1String("image/webp")) return QStringLiteral("webp");
    return QStringLiteral("jpg");
}

// The label with white space runs joined by "-", and nothing a file system reads as a folder, a
// hidden file or a control code.
QString safeImageName(const QString& label) {
    QString name;
    bool inSpace = false;
    for (const char32_t codePoint : trimUnicode(label).toUcs4()) {
        if (isUnicodeWhiteSpace(codePoint)) {
            inSpace = true;
            continue;
        }
        const QChar::Category category = QChar::category(codePoint);
        if (codePoint == U'/' || codePoint == U'\\' || category == QChar::Other_Control ||
            category == QChar::Other_Format)
            continue;
        // The dash waits for the next kept character, so a dropped one between spaces adds no
        // second dash: "A / B" gives "A-B".
        if (inSpace && !name.isEmpty()) name += QLatin1Char('-');
        inSpace = false;
        name += QString::fromUcs4(&codePoint, 1);
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.size() > kMaxSeededHeaderImageNameLength) {
        // The cut counts UTF-16 units and can split a surrogate pair. A lone high half at the end
        // is dropped, which leaves 99 units.
        name.truncate(kMaxSeededHeaderImageNameLength);
        if (name.back().isHighSurrogate()) name.chop(1);
    }
    return name;
}

}  // namespace

QString seededHeaderImageFileName(const HeaderContentBlock& block, const QString& mimeType) {
    QString name = safeImageName(block.label);
    // A label such as "///" or ".." ends up here.
    if (name.isEmpty())
        name = headerContentBlockPositionStorageValue(block.position) + QStringLiteral("-header-image");
    return name + QLatin1Char('.') + imageExtensionFor(mimeType);
}

}  // namespace sk
