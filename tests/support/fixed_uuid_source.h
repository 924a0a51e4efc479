#pragma once

#include "core/ids/uuid_source.h"

#include <QStringList>

namespace sk::test {

// Hands out the given ids in order, then "00000000-0000-4000-8000-" + a 12-digit counter.
class FixedUuidSource final : public UuidSource {
public:
    explicit FixedUuidSource(QStringList ids = {}) : ids_(std::move(ids)) {}
    QString next() override;

private:
    QStringList ids_;
    int issued_ = 0;
};

}  // namespace sk::test
