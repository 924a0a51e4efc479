/*
 * Looks up the document module's widget factory by name on first use and keeps the answer, even a
 * null one.
 */
#include "ui/documents/document_widgets.h"

#include "application/documents/document_module.h"

namespace sk {

const DocumentWidgets* documentWidgets() {
    static const DocumentWidgets* const widgets = documentModule().object<DocumentWidgets>("sk_document_widgets");
    return widgets;
}

}  // namespace sk
