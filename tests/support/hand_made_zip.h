#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk::test {

// One member of a ZIP put together byte by byte: its bytes followed by `zeros` zero bytes, deflated,
// with headers that declare `declaredSize` when one is given (a lie) and the true size otherwise.
// Gigabytes of zeros cost a thousandth of their size in the file and nothing in memory, so tests make
// their hostile archives themselves instead of keeping them as files.
struct HandMadeMember {
    QString path;
    QByteArray bytes;
    std::int64_t zeros = 0;
    std::optional<std::uint32_t> declaredSize;
};

// The members in their order, named in UTF-8, without ZIP64 (each under 4 GiB).
QByteArray handMadeZip(const std::vector<HandMadeMember>& members);

}  // namespace sk::test
