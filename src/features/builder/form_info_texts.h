#pragma once

#include "application/assets/image_asset_store.h"
#include "application/images/attachment_processing_service.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the builder's "Form Info" drawer and of its Form Note pictures, in the installed
// language: one context for the translator.
class FormInfoTexts {
    Q_DECLARE_TR_FUNCTIONS(FormInfoTexts)
public:
    // What a failed Form Note picture tells the teacher: too large, a storage error, or else
    // pickFailed.
    static QString imageError(AttachmentProcessingError error);
    static QString imageError(ImageAssetError error);
    static QString pickFailed();
    // The title of the picture file dialog.
    static QString pickImageTitle();

    static QString formInfo();
    static QString subtitle();
    static QString basicInformation();
    static QString formName();
    static QString code();
    static QString version();
    static QString authorName();
    static QString created();
    static QString updated();
    static QString fields();
    // "<count> fields", for every count.
    static QString fieldCount(qsizetype count);
    static QString description();
    static QString notFilled();
    // The author of a stored form without one: the same word in both languages.
    static QString anonymous();
};

}  // namespace sk
