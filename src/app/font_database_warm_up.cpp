#include "app/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace sk {

FontDatabaseWarmUp::FontDatabaseWarmUp() : reader_([] { QFontDatabase::families(); }) {}

}  // namespace sk
