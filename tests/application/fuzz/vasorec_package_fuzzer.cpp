// libFuzzer target: arbitrary bytes decoded as a record package (ZIP or bare JSON), within the
// package's inflate budget. Built and run by scripts/fuzz-readers.sh, not by the tests.
#include "application/archive/vasorec_package_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = sk::VasoRecPackageCodec::decode(bytes);
    if (decoded.isFailure()) return 0;
    // What decodes is a JSON object, and a ZIP package always holds its document among its files.
    if (!decoded.value().exportData.is_object()) __builtin_trap();
    if (sk::VasoRecPackageCodec::isZip(bytes) && !decoded.value().files.contains(QStringLiteral("export.json")))
        __builtin_trap();
    return 0;
}
