#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// The name a new table form starts with: "Form <n>" with the smallest n above 0 that no given
// name takes. A name takes n when, trimmed, it is "Form" (n = 1) or "Form", white space and the
// digits of n (case-sensitive; "Form 01" takes 1, "form 3", "Form3" and "Form 0" take nothing).
QString suggestNextTransitTableTemplateName(const QStringList& existingNames);

}  // namespace sk
