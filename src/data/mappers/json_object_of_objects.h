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
// The same over the UTF-8 form of the text, which must be valid UTF-8, read with the widest
// vector compares the processor has.
bool isJsonObjectOfObjects(QByteArrayView utf8);

// How many bits of the text the UTF-8 reader compares at once: the answer is the same for each.
enum class JsonVectorWidth { bits128, bits256, bits512 };
// The widest this processor has (128 also where it has none: the text is then read byte by byte).
JsonVectorWidth widestJsonVectorWidth();
// isJsonObjectOfObjects with that width, which the processor must have.
bool isJsonObjectOfObjects(QByteArrayView utf8, JsonVectorWidth width);

}  // namespace sk
