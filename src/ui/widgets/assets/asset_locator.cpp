/*
 * Finds an asset by trying the resources first and then the executable's folder.
 */
#include "ui/widgets/assets/asset_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sk {

QString locateAsset(const QString& assetPath) {
    if (assetPath.isEmpty()) return {};
    for (const QString& root : {QStringLiteral(":/"), QCoreApplication::applicationDirPath()}) {
        // filePath returns an absolute path unchanged, so both rounds then test the same file.
        const QString candidate = QDir(root).filePath(assetPath);
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

QPixmap loadAssetPixmap(const QString& assetPath) {
    const QString file = locateAsset(assetPath);
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

}  // namespace sk
