/*
 * Lets a test take a backup package apart, change its contents and encode it again as a package of
 * its own. rewrittenBackup runs the whole path from file to file and hands the opened contents to
 * a callback. Inside that callback the two child helpers go one level deeper, changing a package
 * stored within the package. Failures are recorded as test failures, while the functions that
 * return a value carry on with empty contents.
 */
#pragma once

#include "application/archive/archive_package_codec.h"
#include "application/archive/vasorec_package_codec.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace sk::test {

// A package's payload and manifest, to be changed and written again as a package of its own.
struct PackageContents {
    Json manifest = Json::object();
    ArchivePackageEntries entries;

    // The pointer leads into entries, so it must not be used after entries are added or removed.
    // It is null when no entry has this path.
    QByteArray* member(const QString& path) {
        for (auto& [each, bytes] : entries) {
            if (each == path) return &bytes;
        }
        return nullptr;
    }
    // Takes out each entry with this path; an unknown path changes nothing.
    void remove(const QString& path) {
        std::erase_if(entries, [&path](const auto& entry) { return entry.first == path; });
    }
    QByteArray encoded() const {
        auto bytes = ArchivePackageCodec::encode(entries, manifest);
        EXPECT_TRUE(bytes.isSuccess());
        return bytes.isSuccess() ? bytes.value() : QByteArray();
    }
};

inline PackageContents contentsOf(const QByteArray& package) {
    PackageContents contents;
    auto decoded = ArchivePackageCodec::decode(package, kFullBackupZipLimits);
    EXPECT_TRUE(decoded.isSuccess()) << (decoded.isFailure() ? decoded.error().message.toStdString() : "");
    if (decoded.isFailure()) return contents;
    contents.manifest = decoded.value().manifest;
    for (const auto& [path, bytes] : decoded.value().files) {
        // encode receives the manifest separately, and the old checksums would no longer fit
        // changed contents, so neither file is carried over as an entry.
        if (path != "manifest.json" && path != "checksums.json") contents.entries.emplace_back(path, bytes);
    }
    return contents;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline QString writtenFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    // The file is closed, and its bytes flushed, when `file` goes out of scope on return, so the
    // caller can open the path at once.
    return path;
}

// The backup at `from` with `change` made to its contents, written to `to`.
inline QString rewrittenBackup(const QString& from, const QString& to, const std::function<void(PackageContents&)>& change) {
    // The source is read completely and closed before anything is written, so `from` and `to` may
    // be the same path.
    PackageContents backup = contentsOf(fileBytes(from));
    change(backup);
    return writtenFile(to, backup.encoded());
}

// The JSON member `section` of the child package at `child` changed by `change`.
inline void changeChildSection(PackageContents& backup, const QString& child, const QString& section,
                               const std::function<void(Json&)>& change) {
    // childBytes points into the backup and sectionBytes into the opened child. The write back
    // therefore runs from the inside out: first the section, then the child encoded with it. A
    // missing child or section ends the helper before the backup is altered.
    QByteArray* childBytes = backup.member(child);
    ASSERT_NE(childBytes, nullptr) << child.toStdString();
    PackageContents contents = contentsOf(*childBytes);
    QByteArray* sectionBytes = contents.member(section);
    ASSERT_NE(sectionBytes, nullptr) << section.toStdString();
    Json value = Json::parse(sectionBytes->toStdString());
    change(value);
    *sectionBytes = ArchivePackageCodec::encodeJson(value);
    *childBytes = contents.encoded();
}

// The records child's package document changed by `change`.
inline void changeRecordsChild(PackageContents& backup, const QString& child, const std::function<void(Json&)>& change) {
    QByteArray* childBytes = backup.member(child);
    ASSERT_NE(childBytes, nullptr) << child.toStdString();
    auto decoded = VasoRecPackageCodec::decode(*childBytes);
    ASSERT_TRUE(decoded.isSuccess());
    change(decoded.value().exportData);
    auto files = decoded.value().files;
    // The changed document goes to encodeArchive as its own argument, so the decoded copy with the
    // old contents must not go along among the files.
    files.remove(QStringLiteral("export.json"));
    auto encoded = VasoRecPackageCodec::encodeArchive(decoded.value().exportData, files);
    ASSERT_TRUE(encoded.isSuccess());
    *childBytes = encoded.value();
}

}  // namespace sk::test
