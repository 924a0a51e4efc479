#pragma once

#include "domain/entities/form_field.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"

namespace sk {

// The cells of a class selector kept in the older two-slot layout: each slot is an ordinary field,
// and its cell follows the field's type. The stored value is shown as it is.
//   toggle, checkbox       a switch (85 %) or a check box; Space or a click writes true or false
//   textInput (and any     a one-line box starting with the value's text; every key writes the
//   type not below)        text as typed
//   number                 the same box; it writes the number the text reads as (whole or
//                          decimal), else the text itself ("" for an emptied box)
//   rating                 "maxRating" stars (5 when missing, held to 2..10), the value's whole
//                          part filled; a click on star n, or n from the keyboard, writes n
//   dropdown, radioGroup   a list of the "choices"; the value shows only when it is one of them;
//                          without choices the empty cell "—"
//   checkboxGroup          chips of the "choices"; ticking adds the choice at the end, unticking
//                          drops its first occurrence; without choices the empty cell
//   date, time, dateTime   the value as the field formats it ("—" when empty), framed in the error
//                          colour while the student has a message for it; F4 or a click opens the
//                          picker (slot_date_time.h)
//   image, file,           a "+" button that does nothing: a slot table adds no attachments
//   fileAndImages
// The stars of a rating slot: "maxRating" as a whole number, 5 when missing, held to 2..10.
int slotRatingStarCount(const FormField& field);

class SlotCellBuilder {
public:
    static SharedClassSelectorCell cellFor(const FormField& field);
};

}  // namespace sk
