#include "domain/entities/app_state/document_read.h"

namespace sk {

QString toText(const DocumentReadError& error) {
    if (error.path.isEmpty()) return error.message;
    return error.path + QStringLiteral(": ") + error.message;
}

QString backupKeyFor(const QString& documentKey) { return documentKey + QStringLiteral(".damaged_backup"); }

}  // namespace sk
