#pragma once

#include "application/records/record_template_reconstruction_candidates.h"
#include "application/records/saved_record_reuse_payload.h"
#include "domain/entities/saved_record.h"

#include <QList>

#include <optional>

namespace sk {

// Where each attachment of a record goes when a copy of it is edited in a live form: attachment
// fields to the attachment fields they pair with, and, when both forms allow note images and a
// class is chosen, each student's class-selector note images and each fields-list row's note
// images (rows both lists have). The record's own fields are those of its template snapshot, with
// the runtime fields of its visible custom header and footer. The first mapping of a source key
// wins; blank keys are passed over.
QList<SavedRecordAttachmentFieldMapping> buildAttachmentFieldMappings(
    const std::optional<SavedRecordClassCandidate>& classCandidate, const SavedRecord& record,
    const SavedRecordTemplateCandidate& templateCandidate);

}  // namespace sk
