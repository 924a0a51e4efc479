#pragma once

#include <QString>
#include <QStringView>

class QPushButton;
class QWidget;

namespace sk {

// The outlined button with a leading Material icon in the primary colour that screens and dialogs
// offer their adding actions with ("Add 1 Student", "Import File", "Paste", ...).
QPushButton* outlinedIconButton(QStringView icon, const QString& text, QWidget* parent);

}  // namespace sk
