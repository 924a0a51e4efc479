#pragma once

#include "ui/widgets/icons/program_picture.h"

#include <QIcon>
#include <QString>

namespace sk {

// The program's icon, built into the program; the desktop entry names the same picture
// "sheetkeeper" in the icon theme.
inline const QString kAppIconResource = QStringLiteral(":/icons/sheetkeeper.svg");

inline QIcon appIcon() { return pictureIcon(kAppIconResource); }

}  // namespace sk
