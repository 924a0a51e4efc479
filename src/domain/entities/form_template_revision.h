#pragma once

#include "core/time/clock.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// How a revision came about: the template's creation or one saved edit.
enum class FormTemplateRevisionKind { created, edited };

// "created" or "edited".
QString formTemplateRevisionKindName(FormTemplateRevisionKind kind);

// "FormTemplateRevisionKind." followed by the name.
QString toText(FormTemplateRevisionKind kind);

// One entry of a template's history, oldest first in the template.
struct FormTemplateRevision {
    std::int64_t version = 1;  // the template version this revision produced
    Timestamp timestamp;       // UTC
    FormTemplateRevisionKind kind = FormTemplateRevisionKind::created;
    QString summary;  // never empty once read
    std::optional<QString> authorName;
    std::optional<QString> authorDeviceId;
    std::optional<QString> authorUserId;  // the hosted account of the author, when signed in

    bool operator==(const FormTemplateRevision&) const = default;
};

}  // namespace sk
