#pragma once

#include <QString>

namespace sk {

// How a shared view of a field presents it. Users compare the values themselves; nothing depends
// on their positions.
enum class FieldDisplayMode {
    builder,         // the design view of a field in the form builder
    builderPreview,  // a field as it will look, inside the builder; stores nothing
    fill,            // takes input for a record being filled
    locked,          // stored values of a saved record; input is ignored
    readOnly,        // display only
};

// The value's name, as the keys of field controls hold it: "builderPreview".
QString modeName(FieldDisplayMode mode);

// "FieldDisplayMode." followed by the value's name: "FieldDisplayMode.fill".
QString toText(FieldDisplayMode mode);

// How a saved-record list tile titles its record. Every tile of the program uses `byDate`.
enum class RecordTileDisplayMode {
    byClass,     // the class name (the save date without a class) over the save date (the template title)
    byTemplate,  // the template title over the save date
    byDate,      // the template title over the save date, then " • " and the class name
};

// "RecordTileDisplayMode." followed by the value's name.
QString toText(RecordTileDisplayMode mode);

}  // namespace sk
