#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"
#include "state/records/record_path_segments.h"

#include <vector>

namespace sk {

// The path bar of a saved record's page: where the records browser keeps the record, from
// "Records" down to the record's package file name (the last step, which leads nowhere). Every
// other step opens the browser at its folder:
//   an imported record          Records › Imported Records › file name
//   a record saved by hand      Records › Saved Records › template › file name
//   a transit record            Records › Saved Records › table › [topic page] › template › file name
// The topic page step shows only when the reference names both the page's id and its title; the
// table's title is the loaded table's (archived ones too), else "Transit Table". A record without
// a template id opens the template folder "title:" followed by its template's title.
std::vector<RecordPathSegment> savedRecordDetailPathSegments(const SavedRecord& record,
                                                             const std::vector<TransitTable>& tables);

}  // namespace sk
