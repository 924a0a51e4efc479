#pragma once

#include "application/records/saved_record_reuse_payload.h"
#include "domain/entities/saved_record.h"
#include "state/providers/kit/value_notifier.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

class AppNotificationHostController;
class AppRouter;
class DesktopSeam;
class SavedRecordReconstructionService;

// What the reuse flow works through; all outlive the flow.
struct SavedRecordReuseSeams {
    SavedRecordReconstructionService& reconstruction;
    ValueNotifier<std::optional<SavedRecordReusePayload>>& reuseIntent;
    AppRouter& router;
    DesktopSeam& desktop;
    AppNotificationHostController& notifications;
};

// "Reuse Data in Form": pours a saved record's values into a new fill of a live form. It finds
// the form that can take them (asking the teacher to recreate it from the record's copy when none
// can, or to choose when several can), then, when that form selects a class and the record kept
// its class, the class (recreate it, choose one, or go on without); asks before a draft with data
// is overwritten; warns about what cannot be carried over (images and files, class-based values);
// and then hands the payload to the form page through `reuseIntent` and goes to
// "/forms/templates/<id>". Every step is logged under "SavedRecordReuse".
//
// `host` is the page the flow was started from: dialogs open over it, notifications show while
// it lives, and once it is gone the flow stops without a word. Cancelling any question stops it
// silently; a failed step shows one error notification and stops. A form or class recreated on
// the way stays when the teacher cancels later. Main thread only.
QCoro::Task<> runSavedRecordReuseFlow(QPointer<QWidget> host, SavedRecordReuseSeams seams, SavedRecord record);

}  // namespace sk
