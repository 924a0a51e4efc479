#pragma once

#include <QString>

namespace sk {

// Whether a URL's host (as QUrl::host() gives it, any case) is a loopback IP address: 127.0.0.0/8,
// "::1", or an IPv4 loopback address mapped into IPv6. QUrl writes an IPv4 host in its dotted
// form and an IPv6 one in its compressed form, which is all this reads. A name, "localhost" too,
// is not an address and answers false.
bool isLoopbackHost(const QString& host);

}  // namespace sk
