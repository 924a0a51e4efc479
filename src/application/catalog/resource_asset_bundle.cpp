/*
 * Lists and reads the files built into the program's Qt resources under ":/assets". Paths go in
 * and out without the ":/" prefix, so whatever assetPaths() lists can be handed straight to
 * load().
 */
#include "application/catalog/asset_bundle.h"

#include <QDirIterator>
#include <QFile>

namespace sk {
namespace {

const QString kResourceRoot = QStringLiteral(":/");
const QString kAssetFolder = QStringLiteral("assets");

}  // namespace

QStringList ResourceAssetBundle::assetPaths() const {
    QStringList paths;
    QDirIterator found(kResourceRoot + kAssetFolder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) paths << found.next().mid(kResourceRoot.size());
    return paths;
}

std::optional<QByteArray> ResourceAssetBundle::load(const QString& path) const {
    // The slash belongs to the test: "assets2/x" is refused.
    if (!path.startsWith(kAssetFolder + QLatin1Char('/'))) return std::nullopt;
    QFile file(kResourceRoot + path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace sk
