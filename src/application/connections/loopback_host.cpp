#include "application/connections/loopback_host.h"

#include <QStringList>

namespace sk {
namespace {

// The first byte of a dotted IPv4 address; -1 when the text is not one.
int firstByteOfIpv4(QStringView text) {
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4) return -1;
    int first = -1;
    for (QStringView part : parts) {
        bool isNumber = false;
        const int value = part.toInt(&isNumber);
        if (!isNumber || part.isEmpty() || value < 0 || value > 255 || !part.front().isDigit()) return -1;
        if (first < 0) first = value;
    }
    return first;
}

}  // namespace

bool isLoopbackHost(const QString& host) {
    const QString text = host.toLower();
    if (!text.contains(u':')) return firstByteOfIpv4(text) == 127;
    if (text == u"::1") return true;
    // An IPv4 address mapped into IPv6, in its dotted or its hexadecimal form.
    static const QString mapped = QStringLiteral("::ffff:");
    if (!text.startsWith(mapped)) return false;
    const QStringView tail = QStringView(text).mid(mapped.size());
    if (tail.contains(u'.')) return firstByteOfIpv4(tail) == 127;
    const QList<QStringView> groups = tail.split(u':');
    if (groups.size() != 2 || groups[0].isEmpty() || groups[0].size() > 4 || groups[1].isEmpty() || groups[1].size() > 4)
        return false;
    bool highIsHex = false;
    bool lowIsHex = false;
    const uint high = groups[0].toUInt(&highIsHex, 16);
    (void)groups[1].toUInt(&lowIsHex, 16);
    return highIsHex && lowIsHex && (high >> 8) == 127;
}

}  // namespace sk
