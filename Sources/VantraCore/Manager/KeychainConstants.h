#pragma once
// The names of the keychain attributes the wrapper builds its queries from, taken from the
// Security layer's constants so a query never spells an attribute by hand.

#include <string>

namespace VantraCore {

struct KeychainConstants {
    std::string secMatchLimit;
    std::string secReturnData;
    std::string secReturnPersistentRef;
    std::string secValueData;
    std::string secAttrAccessible;
    std::string secClass;
    std::string secAttrService;
    std::string secAttrGeneric;
    std::string secAttrAccount;
    std::string secAttrAccessGroup;
    std::string secReturnAttributes;

    KeychainConstants();
};

} // namespace VantraCore
