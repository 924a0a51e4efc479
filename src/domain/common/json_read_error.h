#pragma once

#include <QString>

namespace sk {

// Why a strict JSON reader refused a document; the message names the key at fault.
struct JsonReadError {
    QString message;

    bool operator==(const JsonReadError&) const = default;
};

inline QString toText(const JsonReadError& error) { return error.message; }

}  // namespace sk
