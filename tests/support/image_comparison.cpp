/*
 * Compares a rendered image with a reference PNG pixel by pixel, by the largest difference in a
 * single channel. Both are first brought to 32-bit ARGB, so that scan lines can be read as QRgb
 * whatever the source format was. Pixels beyond the channel tolerance are counted and marked, and
 * their share of the image decides the outcome. When the environment asks for new references, the
 * comparison is skipped and the image is saved instead.
 */
#include "support/image_comparison.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace sk::test {
namespace {

// Only the value 1 turns writing on; an unset variable or a text that is no number reads as 0.
bool updatingReferences() { return qEnvironmentVariableIntValue("SK_UPDATE_REFERENCE_IMAGES") == 1; }

// Alpha counts like a colour. Example: (200, 10, 10) against (190, 40, 10), both opaque, gives
// max(10, 30, 0, 0) = 30.
int largestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Where the images of a failed comparison go, named after the reference.
QString failureImagePath(const QString& referencePath, const QString& suffix) {
    const QDir folder(QDir::temp().filePath(QStringLiteral("sheetkeeper-image-diffs")));
    folder.mkpath(QStringLiteral("."));
    // Only the last extension is dropped: "menu.dark.png" with "-actual.png" gives
    // "menu.dark-actual.png".
    return folder.filePath(QFileInfo(referencePath).completeBaseName() + suffix);
}

}  // namespace

int largestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) largest = std::max(largest, largestChannelDifference(p[column], q[column]));
    }
    return largest;
}

::testing::AssertionResult matchesReferenceImage(const QImage& actual, const QString& referencePath,
                                                 ImageTolerance tolerance) {
    const QImage rendered = actual.convertToFormat(QImage::Format_ARGB32);
    if (updatingReferences()) {
        // Opaque images are stored without an alpha channel, which keeps the files smaller.
        const QImage stored = actual.hasAlphaChannel() ? rendered : rendered.convertToFormat(QImage::Format_RGB32);
        if (!stored.save(referencePath, "PNG")) {
            return ::testing::AssertionFailure() << "could not write the reference " << referencePath.toStdString();
        }
        return ::testing::AssertionSuccess() << "wrote the reference " << referencePath.toStdString();
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    // A missing file and an unreadable one both load as a null image, which stays null through the
    // conversion, so one check covers both.
    if (reference.isNull()) {
        return ::testing::AssertionFailure() << "no reference image at " << referencePath.toStdString()
                                             << " (SK_UPDATE_REFERENCE_IMAGES=1 writes it)";
    }
    // Has to come before the loop, which walks both images by the rendered size and would read
    // past the end of a smaller reference.
    if (reference.size() != rendered.size()) {
        return ::testing::AssertionFailure() << "the image is " << rendered.width() << " x " << rendered.height()
                                             << ", the reference " << reference.width() << " x " << reference.height();
    }

    QImage difference(rendered.size(), QImage::Format_ARGB32);
    difference.fill(Qt::white);
    qint64 differing = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(rendered.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(difference.scanLine(y));
        for (int x = 0; x < rendered.width(); ++x) {
            // A difference equal to the tolerance still passes: at the default of 48, a channel
            // that is off by 48 is accepted and one off by 49 counts.
            if (largestChannelDifference(a[x], b[x]) <= tolerance.channel) continue;
            ++differing;
            d[x] = qRgb(255, 0, 0);
        }
    }
    // The width becomes a double before the product, so a large image does not overflow int. At
    // the default share of 0.001, a 200 x 100 image may have 20 differing pixels out of 20000.
    const double share = static_cast<double>(differing) / (static_cast<double>(rendered.width()) * rendered.height());
    if (share <= tolerance.differingShare) return ::testing::AssertionSuccess();

    const QString actualPath = failureImagePath(referencePath, QStringLiteral("-actual.png"));
    const QString differencePath = failureImagePath(referencePath, QStringLiteral("-difference.png"));
    rendered.save(actualPath, "PNG");
    difference.save(differencePath, "PNG");
    return ::testing::AssertionFailure() << differing << " pixels (" << share * 100 << "%) differ from "
                                         << referencePath.toStdString() << "; see " << actualPath.toStdString()
                                         << " and " << differencePath.toStdString();
}

}  // namespace sk::test
