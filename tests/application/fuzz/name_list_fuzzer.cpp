// libFuzzer target: arbitrary bytes read as a name list, as pasted text and as a TXT, CSV or XLSX
// file (the first byte picks which). Every name that comes back is one the lists can store: trimmed,
// not too short, not longer than a group item, and once only. Built and run by
// scripts/fuzz-readers.sh, not by the tests.
#include "application/import/student_import.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A folder of this process's own, removed when it ends; scripts/fuzz-readers.sh points the temporary
// folder at memory, as a file is written for every input.
const QString& folder() {
    static const QString path = [] {
        const QString made = QDir::tempPath() + QStringLiteral("/name-list-fuzz-%1").arg(::getpid());
        QDir().mkpath(made);
        std::atexit([] { QDir(folder()).removeRecursively(); });
        return made;
    }();
    return path;
}

void check(const sk::StudentImportResult& result, sk::NameListKind kind) {
    if (result.errorCode && !result.names.isEmpty()) __builtin_trap();
    QSet<QString> seen;
    for (const QString& name : result.names) {
        const qsizetype longest = kind == sk::NameListKind::students ? 100 : 120;
        if (name.isEmpty() || name.size() > longest || (kind == sk::NameListKind::students && name.size() < 2)) __builtin_trap();
        if (sk::StudentImportUtils::trimName(name) != name) __builtin_trap();
        const QString folded = name.toLower();
        if (seen.contains(folded)) __builtin_trap();
        seen.insert(folded);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kind = (data[0] & 4) ? sk::NameListKind::groupItems : sk::NameListKind::students;
    const char* extensions[] = {"txt", "csv", "xlsx", "xls"};
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    check(sk::StudentImportUtils::extractFromText(QString::fromUtf8(bytes), kind), kind);

    const QString path = folder() + QStringLiteral("/list.") + QLatin1String(extensions[data[0] & 3]);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) __builtin_trap();
    file.close();
    check(sk::StudentImportUtils::importFromPath(path, kind), kind);
    return 0;
}
