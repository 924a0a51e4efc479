/*
 * Gives revision kinds their text. The bare name is also stored in a revision's JSON, whose reader
 * matches "edited" literally.
 */
#include "domain/entities/form_template_revision.h"

namespace sk {
QString formTemplateRevisionKindName(FormTemplateRevisionKind kind) {
    return kind == FormTemplateRevisionKind::edited ? QStringLiteral("edited") : QStringLiteral("created");
}

QString toText(FormTemplateRevisionKind kind) {
    return QStringLiteral("FormTemplateRevisionKind.") + formTemplateRevisionKindName(kind);
}

}  // namespace sk
