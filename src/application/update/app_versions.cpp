/*
 * Builds version texts and orders them. compareAppVersions parses both sides through
 * AppVersionParts, and the first differing segment decides before the build number is looked at.
 */
#include "application/update/app_versions.h"

#include <QStringList>

#include <algorithm>

namespace sk {
namespace {

// The whole text must be a number: "10" gives 10, while "3-beta", an empty text or a value beyond
// 64 bits gives 0.
std::int64_t wholeNumberOr0(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

QString composeAppVersion(const QString& version, const QString& buildNumber) {
    QString composed = version.trimmed();
    if (composed.isEmpty()) composed = QStringLiteral("2.1.0");
    const QString build = buildNumber.trimmed();
    return build.isEmpty() ? composed : composed + u'+' + build;
}

AppVersionParts AppVersionParts::parse(const QString& text) {
    const QStringList pieces = text.trimmed().split(u'+');
    AppVersionParts parts;
    if (pieces.size() >= 2) parts.build = wholeNumberOr0(pieces[1]);
    // Splitting keeps empty pieces, so pieces[0] exists even for an empty text, which parses to
    // the single segment 0.
    for (const QString& segment : pieces[0].split(u'.')) parts.segments.append(wholeNumberOr0(segment));
    return parts;
}

int compareAppVersions(const QString& a, const QString& b) {
    const AppVersionParts left = AppVersionParts::parse(a);
    const AppVersionParts right = AppVersionParts::parse(b);
    const qsizetype length = std::max(left.segments.size(), right.segments.size());
    for (qsizetype i = 0; i < length; ++i) {
        const std::int64_t l = i < left.segments.size() ? left.segments[i] : 0;
        const std::int64_t r = i < right.segments.size() ? right.segments[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    if (left.build == right.build) return 0;
    return left.build < right.build ? -1 : 1;
}

}  // namespace sk
