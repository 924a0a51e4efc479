#include "domain/entities/transit/transit_source_reference.h"

#include "domain/common/uri_components.h"

#include <QByteArray>
#include <QStringDecoder>

#include <utility>

namespace sk {
namespace {

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

}  // namespace

QString buildTransitSourceReference(const QString& tableId, const QString& topicPageId,
                                    const QString& topicPageTitle,
                                    const std::optional<QString>& columnLabel) {
    QString reference = buildTransitModeSourceReference(tableId, u"column", topicPageId, topicPageTitle);
    const QString label = columnLabel.value_or(QString()).trimmed();
    if (!label.isEmpty()) reference += QStringLiteral("|columnLabel=") + encodeUriComponent(label);
    return reference;
}

QString buildTransitModeSourceReference(const QString& tableId, QStringView mode, const QString& topicPageId,
                                    const QString& topicPageTitle) {
    return kTransitTableSourcePrefix.toString() + tableId + QStringLiteral("|mode=") + mode.toString() +
           QStringLiteral("|topicPageId=") + encodeQueryComponent(topicPageId) + QStringLiteral("|topicPageTitle=") +
           encodeQueryComponent(topicPageTitle);
}

std::optional<QString> transitTableIdFromSourceReference(QStringView reference) {
    const QStringView trimmed = reference.trimmed();
    if (!trimmed.startsWith(kTransitTableSourcePrefix)) return std::nullopt;
    QStringView rest = trimmed.mid(kTransitTableSourcePrefix.size());
    const qsizetype bar = rest.indexOf(u'|');
    if (bar >= 0) rest = rest.left(bar);
    rest = rest.trimmed();
    if (rest.isEmpty()) return std::nullopt;
    return rest.toString();
}

QHash<QString, QString> transitSourceReferenceMetadata(QStringView reference) {
    QHash<QString, QString> metadata;
    const QStringView trimmed = reference.trimmed();
    if (!trimmed.startsWith(kTransitTableSourcePrefix)) return metadata;
    bool first = true;
    for (const QStringView part : trimmed.tokenize(u'|')) {
        if (std::exchange(first, false)) continue;
        const qsizetype equals = part.indexOf(u'=');
        if (equals <= 0) continue;
        const QStringView key = part.left(equals).trimmed();
        if (key.isEmpty()) continue;
        metadata.insert(key.toString(), decodeQueryComponent(part.mid(equals + 1).trimmed()));
    }
    return metadata;
}

QString decodeQueryComponent(QStringView value) {
    if (!value.contains(u'%') && !value.contains(u'+')) return value.toString();
    QByteArray bytes;
    bytes.reserve(value.size());
    qsizetype plain = 0;  // where the text not yet copied begins
    const auto copyPlain = [&](qsizetype end) { bytes.append(value.mid(plain, end - plain).toUtf8()); };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'+') {
            copyPlain(i);
            bytes.append(' ');
            plain = i + 1;
        } else if (c == u'%') {
            const int high = i + 1 < value.size() ? hexDigitValue(value[i + 1]) : -1;
            const int low = i + 2 < value.size() ? hexDigitValue(value[i + 2]) : -1;
            if (high < 0 || low < 0) return value.toString();
            copyPlain(i);
            bytes.append(char(high * 16 + low));
            i += 2;
            plain = i + 1;
        }
    }
    copyPlain(value.size());
    // Stateless, so that a sequence cut short at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) return value.toString();
    return decoded;
}

}  // namespace sk
