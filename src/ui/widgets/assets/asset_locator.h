#pragma once

#include <QPixmap>
#include <QString>

namespace sk {

// The program's pictures are named by paths such as "assets/images/icons/home.png". They ship as Qt
// resources under ":/assets/..."; a build without them finds them in an "assets" folder beside
// the executable. An absolute path is taken as it is.

// The file that holds the asset, or an empty text when there is none.
QString locateAsset(const QString& assetPath);

// The asset's picture, or a null pixmap when it cannot be found or read.
QPixmap loadAssetPixmap(const QString& assetPath);

}  // namespace sk
