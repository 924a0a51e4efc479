#pragma once

class QFrame;
class QWidget;

namespace sk {

// The thin line that parts the sections of a form card, in the palette's divider colour.
QFrame* formDivider(QWidget* parent);

}  // namespace sk
