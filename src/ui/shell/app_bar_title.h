#pragma once

#include "state/shell/app_bar_entities.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

// The title of the app bar for a location's path, naming the entity on the page when there is
// one ("Class 5A (2 students)"), in the language of the installed text set; the fixed table's
// title otherwise. Logs "appBarTitleProvider: resolving title for " + path under
// "ShellAppBarState". `entities` must outlive the task.
QCoro::Task<QString> resolveAppBarTitle(QString path, AppBarEntities& entities);

}  // namespace sk
