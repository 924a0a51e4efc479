#pragma once

#include "ui/lists/modular_content_view.h"
#include "ui/widgets/scroll/frame_ticker.h"

namespace sk {

class AppNotificationHostController;
class AppRouter;
class Clock;
class ImportService;
class SavedRecordService;
class TimerSource;

// What the records screen and its levels read, write and ask through; all outlive them.
struct RecordsScreenSeams {
    ModularViewSeams view;  // the page-view settings, selection and desktop of the list frames
    AppNotificationHostController& notifications;
    AppRouter& router;
    TimerSource& timers;  // times the long press
    SavedRecordService& records;
    const Clock& clock;  // the recent records' ages
    AnimationSeams animation = AnimationSeams::system();
    ImportService* imports = nullptr;  // the "Import Records" sheet's; none: the sheet does not open
};

}  // namespace sk
