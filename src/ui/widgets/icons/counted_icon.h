#pragma once

#include <QColor>
#include <QIcon>
#include <QStringView>

namespace sk {

// A Material icon (see materialIcon) with a number on a small disc at its top right, such as how
// many filters are on: `discColor` behind the number in `numberColor`, "9+" from ten. At 0 it is
// the plain icon. A disabled control draws the glyph faded.
QIcon materialIconWithCount(QStringView name, const QColor& color, int count, const QColor& discColor,
                            const QColor& numberColor);

}  // namespace sk
