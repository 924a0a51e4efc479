#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The files that ship with the program, by their asset path ("assets/templates/reading.kfrm").
class AssetBundle {
public:
    virtual ~AssetBundle() = default;

    // Every asset path of the build, in no particular order.
    virtual QStringList assetPaths() const = 0;
    // The asset's bytes; none when there is no such asset or it cannot be read. Called from
    // worker threads, several at once: implementations are thread-safe.
    virtual std::optional<QByteArray> load(const QString& path) const = 0;
};

// The program's own resources: the files compiled in under ":/assets/", each named by its path
// without the ":/".
class ResourceAssetBundle final : public AssetBundle {
public:
    QStringList assetPaths() const override;
    std::optional<QByteArray> load(const QString& path) const override;
};

}  // namespace sk
