/*
 * Names each secret store failure as fixed text; a value outside the two enumerators gives a null
 * string.
 */
#include "application/account/credential_store.h"

namespace sk {

QString toText(CredentialStoreFailure failure) {
    switch (failure) {
        case CredentialStoreFailure::unavailable: return QStringLiteral("CredentialStoreFailure.unavailable");
        case CredentialStoreFailure::failed: return QStringLiteral("CredentialStoreFailure.failed");
    }
    return {};
}

}  // namespace sk
