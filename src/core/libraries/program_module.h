#pragma once

#include <QFunctionPointer>
#include <QString>

#include <mutex>

class QLibrary;

namespace sk {

// A part of the program built as a module of its own (libsheetkeeper-<name>.so), so that a start
// that uses none of it maps none of the libraries behind it. The module is loaded with QLibrary
// when one of its entries is first asked for, and kept loaded for the life of the program: what it
// hands out runs its code. It is looked for beside the installed program (the library folder
// `cmake --install` puts it in), then in the build tree. When it is not found, that is logged once
// with what is off without it, and every entry answers null. Safe from any thread.
class ProgramModule {
public:
    // `name` is the module's file name without "lib" and ".so"; `offWithout` says what does not work
    // without it, for the log.
    ProgramModule(QString name, QString offWithout);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The module's entry of that name; null when it or the module is missing.
    QFunctionPointer entry(const char* name);

    // The object that the module's entry `name` (a function without arguments) hands out; null when
    // the module or the entry is missing.
    template <class Interface>
    const Interface* object(const char* name) {
        using Entry = const Interface* (*)();
        const auto found = reinterpret_cast<Entry>(entry(name));
        return found ? found() : nullptr;
    }

private:
    void open();

    const QString name_;
    const QString offWithout_;
    std::once_flag opened_;
    QLibrary* library_ = nullptr;
};

}  // namespace sk
