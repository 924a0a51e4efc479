#pragma once

#include "application/catalog/asset_bundle.h"

#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QThread>

#include <optional>
#include <utility>

namespace sk::test {

// Assets held in memory; a path given without bytes is listed but cannot be loaded. Remembers the
// loads and whether any ran on the main thread.
class MemoryAssetBundle final : public AssetBundle {
public:
    void put(const QString& path, std::optional<QByteArray> bytes) { assets_.insert(path, std::move(bytes)); }

    QStringList assetPaths() const override { return assets_.keys(); }
    std::optional<QByteArray> load(const QString& path) const override {
        const QMutexLocker lock(&mutex_);
        loads_ << path;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) loadedOnMainThread_ = true;
        return assets_.value(path);
    }

    QStringList loads() const {
        const QMutexLocker lock(&mutex_);
        return loads_;
    }
    bool loadedOnMainThread() const {
        const QMutexLocker lock(&mutex_);
        return loadedOnMainThread_;
    }

private:
    QMap<QString, std::optional<QByteArray>> assets_;
    mutable QMutex mutex_;
    mutable QStringList loads_;
    mutable bool loadedOnMainThread_ = false;
};

}  // namespace sk::test
