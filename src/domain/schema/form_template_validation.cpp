#include "domain/schema/form_template_validation.h"

#include "domain/common/unicode_text.h"

namespace sk {

QStringList validateFormTemplate(const FormTemplate& formTemplate) {
    QStringList problems;
    if (isBlank(formTemplate.title)) problems << QStringLiteral("Title is required");
    return problems;
}

}  // namespace sk
