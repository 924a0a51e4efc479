#pragma once

class QListView;

namespace sk {

// Sets a list view up for rows its delegate paints as cards: no frame and no selection (the
// current row is the one the keys act on), hover followed, scrolled by pixels, and the page's
// background showing between the cards.
void setUpCardListView(QListView& list);

}  // namespace sk
