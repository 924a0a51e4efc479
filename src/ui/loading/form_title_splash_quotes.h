#pragma once

#include <QStringList>

namespace sk {

inline constexpr int kFormTitleSplashQuoteCount = 50;

// The 50 encouraging quotes of the form title splash, in their fixed order. They are English in
// every language of the interface.
const QStringList& formTitleSplashQuotes();

}  // namespace sk
