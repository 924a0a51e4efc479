/*
 * Finds and loads a module on the first request for an entry, then resolves names in it. The
 * outcome of that one search, found or missing, stands for the object's lifetime.
 */
#include "core/libraries/program_module.h"

#include "core/logging/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace sk {
namespace {

QStringList moduleFolders() {
    QStringList folders;
    // applicationDirPath() needs the application object; before it exists only the build folder is
    // searched.
    if (QCoreApplication::instance())
        folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(SK_INSTALLED_MODULE_DIR));
    folders << QStringLiteral(SK_BUILT_MODULE_DIR);
    return folders;
}

}  // namespace

ProgramModule::ProgramModule(QString name, QString offWithout)
    : name_(QStringLiteral("sheetkeeper-") + name), offWithout_(std::move(offWithout)) {}

QFunctionPointer ProgramModule::entry(const char* name) {
    // Concurrent first callers wait here until open() has finished, so library_ can be read below
    // without a lock.
    std::call_once(opened_, [this] { open(); });
    return library_ ? library_->resolve(name) : nullptr;
}

void ProgramModule::open() {
    QStringList tried;
    for (const QString& folder : moduleFolders()) {
        auto* library = new QLibrary(QDir(folder).filePath(name_));
        if (library->load()) {
            log(QStringLiteral("Module loaded: ") + library->fileName(), QStringLiteral("Main"));
            // Never deleted, as entries already handed out point into the loaded library.
            library_ = library;
            return;
        }
        tried << library->errorString();
        delete library;
    }
    log(QStringLiteral("The module lib%1.so is missing: %2").arg(name_, offWithout_), QStringLiteral("Main"),
        LogLevel::warning, tried.join(QStringLiteral("; ")));
}

}  // namespace sk
