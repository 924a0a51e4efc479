#pragma once

#include <QLibrary>
#include <QString>

namespace sk {

// A shared library loaded by its first use instead of at start (every library the program links
// is mapped and relocated before its first window), with its functions found by name. Going out of
// scope leaves the library loaded, so the functions found stay valid for the whole program.
class LazyLibrary {
public:
    // The library "lib<name>.so.<majorVersion>"; it is loaded by the first lookup.
    LazyLibrary(const QString& name, int majorVersion);

    // Sets `function` to the library's function of that name; null when it or the library is missing.
    template <class Function>
    bool find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(library_.resolve(name));
        allFound_ = allFound_ && function != nullptr;
        return function != nullptr;
    }
    // The same for a library the program cannot work without: a missing one stops the program with
    // the loader's reason.
    template <class Function>
    void require(const char* name, Function& function) {
        if (!find(name, function)) stopForMissing();
    }
    // Whether every lookup so far found its function.
    bool allFound() const { return allFound_; }

private:
    [[noreturn]] void stopForMissing() const;

    QString name_;
    QLibrary library_;
    bool allFound_ = true;
};

}  // namespace sk
