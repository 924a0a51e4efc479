#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace sk {

// Whether the text is a JSON object whose every value is an object (the shape of a record's
// per-student values), read in place without building anything. When it answers true the JSON
// reader takes the text's UTF-8 form without an error. It may answer false for some texts the
// reader would take (a byte order mark, a number whose exponent has more than two digits, values
// nested more than 256 deep), so a caller decodes a text that fails.
bool isJsonObjectOfObjects(QStringView text);
// The same over the UTF-8 form of the text, which must be valid UTF-8.
bool isJsonObjectOfObjects(QByteArrayView utf8);

}  // namespace sk
