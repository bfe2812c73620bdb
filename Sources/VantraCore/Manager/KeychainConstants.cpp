/*
 * Fills a set of strings with the Security layer's attribute names, once for each object made.
 */
#include "VantraCore/Manager/KeychainConstants.h"

#include "Security/SecItem.h"

namespace VantraCore {

// A new attribute needs both its member and an initialiser here; without the latter it stays an
// empty string and names no attribute.
KeychainConstants::KeychainConstants()
    : secMatchLimit(Security::kSecMatchLimit), secReturnData(Security::kSecReturnData),
      secReturnPersistentRef(Security::kSecReturnPersistentRef), secValueData(Security::kSecValueData),
      secAttrAccessible(Security::kSecAttrAccessible), secClass(Security::kSecClass),
      secAttrService(Security::kSecAttrService), secAttrGeneric(Security::kSecAttrGeneric),
      secAttrAccount(Security::kSecAttrAccount), secAttrAccessGroup(Security::kSecAttrAccessGroup),
      secReturnAttributes(Security::kSecReturnAttributes) {}

} // namespace VantraCore
