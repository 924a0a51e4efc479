#pragma once

#include <QString>

namespace sk {

// Gives new identifiers: lower-case UUID v4 text without braces.
class UuidSource {
public:
    virtual ~UuidSource() = default;
    virtual QString next() = 0;
};

class RandomUuidSource final : public UuidSource {
public:
    QString next() override;
};

}  // namespace sk
