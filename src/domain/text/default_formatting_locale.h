#pragma once

#include <QString>

namespace sk {

// The locale dates and times are formatted in when no field says otherwise: the program's
// language, set by whoever applies the language setting. Until it is set it is "en_US".
// Safe to read and set from any thread.
QString defaultFormattingLocale();
void setDefaultFormattingLocale(const QString& locale);

}  // namespace sk
