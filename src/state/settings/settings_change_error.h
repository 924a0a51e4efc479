#pragma once

#include <QString>

namespace sk {

// Why a personalisation setting was not changed, in the sentence the teacher reads.
struct SettingsChangeError {
    QString message;

    bool operator==(const SettingsChangeError&) const = default;
};

inline QString toText(const SettingsChangeError& error) { return error.message; }

}  // namespace sk
