#include "application/documents/document_module.h"

#include "core/logging/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace sk {
namespace {

const QString kModuleName = QStringLiteral("sheetkeeper-documents");

QStringList moduleFolders() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(SK_INSTALLED_DOCUMENT_MODULE_DIR));
    folders << QStringLiteral(SK_BUILT_DOCUMENT_MODULE_DIR);
    return folders;
}

QLibrary* openDocumentModule() {
    QStringList tried;
    for (const QString& folder : moduleFolders()) {
        // Kept loaded for the life of the program: the widgets and pages it makes run its code.
        auto* library = new QLibrary(QDir(folder).filePath(kModuleName));
        if (library->load()) {
            log(QStringLiteral("Document module loaded: ") + library->fileName(), QStringLiteral("Main"));
            return library;
        }
        tried << library->errorString();
        delete library;
    }
    log(QStringLiteral("The document module is missing: PDF pages, printing and charts are off"), QStringLiteral("Main"),
        LogLevel::warning, tried.join(QStringLiteral("; ")));
    return nullptr;
}

}  // namespace

QFunctionPointer documentModuleEntry(const char* name) {
    static QLibrary* const library = openDocumentModule();
    return library ? library->resolve(name) : nullptr;
}

}  // namespace sk
