#pragma once

#include "data/models/form_draft_model.h"
#include "domain/entities/record_entry.h"

#include <memory>

namespace sk {

struct FormDraftEntityMapper {
    // A new record of the draft, each map as its compact JSON text ("{}" when empty). Throws
    // JsonEncodingError for a value JSON cannot hold.
    static std::shared_ptr<FormDraftModel> toModel(const FormDraft& draft);
};

struct FormDraftModelMapper {
    // The draft of a record. Throws JsonError for text that is not JSON or a map of the
    // wrong shape (see stored_json_text.h).
    static FormDraft toEntity(const FormDraftModel& model);
};

}  // namespace sk
