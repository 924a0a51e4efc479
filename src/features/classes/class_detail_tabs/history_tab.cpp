#include "features/classes/class_detail_tabs/history_tab.h"

namespace sk {

HistoryTab::HistoryTab(QString classId, QWidget* parent) : QWidget(parent), classId_(std::move(classId)) {}

}  // namespace sk
