#include "application/storage/storage_info.h"

#include <QLatin1String>

#include <cmath>

namespace sk {

QString StorageInfo::formatBytes(qint64 bytes) {
    if (bytes < 1) return QStringLiteral("0 B");
    static const QLatin1String units[] = {QLatin1String("B"), QLatin1String("KB"), QLatin1String("MB"),
                                          QLatin1String("GB"), QLatin1String("TB")};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    const int decimals = unit > 0 && value < 10 ? 1 : 0;
    const double scale = decimals == 1 ? 10.0 : 1.0;
    // Halves go up (1280 bytes are 1.25 KB, shown as 1.3 KB); every tie here is exact in binary.
    const double rounded = std::floor(value * scale + 0.5) / scale;
    return QString::number(rounded, 'f', decimals) + QLatin1Char(' ') + units[unit];
}

}  // namespace sk
