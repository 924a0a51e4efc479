/*
 * Asks a list of callbacks whether a hash is still in use, stopping at the first that says yes or
 * fails, with the link repository put first by the constructor.
 */
#include "application/attachments/blob_reference_check.h"

#include "core/logging/log.h"

namespace sk {

BlobReferenceCheck::BlobReferenceCheck(AttachmentLinkRepository& links) {
    addSource(QStringLiteral("attachment links"), [&links](const QString& sha256) {
        return links.getBySha256(sha256).map(
            [](const std::vector<AttachmentLink>& named) { return !named.empty(); });
    });
}

void BlobReferenceCheck::addSource(QString name, Source namesBlob) {
    sources_.push_back({std::move(name), std::move(namesBlob)});
}

std::optional<QString> BlobReferenceCheck::findReference(const QString& sha256) const {
    for (const NamedSource& source : sources_) {
        const auto names = source.namesBlob(sha256);
        // Tested before value(), which holds an answer only on success; a passing read error
        // therefore keeps the blob until a later check.
        if (names.isFailure()) {
            log("blob reference unknown; kept sha=" + sha256 + " source=" + source.name,
                QStringLiteral("AttachmentService"), LogLevel::warning, toText(names.error()));
            return source.name;
        }
        if (names.value()) return source.name;
    }
    return std::nullopt;
}

}  // namespace sk
