#include "domain/entities/app_state/document_read.h"

namespace sk {

QString backupKeyFor(const QString& documentKey) { return documentKey + QStringLiteral(".damaged_backup"); }

}  // namespace sk
