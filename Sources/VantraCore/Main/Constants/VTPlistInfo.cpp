#include "VantraCore/Main/Constants/VTPlistInfo.h"

#include "Foundation/Bundle.h"
#include "Foundation/FatalError.h"

namespace VantraCore {

std::string value(VTPlistInfo key) {
    const std::string name = rawValue(key);
    for (const auto& bundle : {Foundation::Bundle::main(), Foundation::Bundle::module()}) {
        if (auto entry = bundle->objectForInfoDictionaryKey(name)) {
            if (const std::string* text = entry->string())
                return *text;
            break; // an entry of another kind is not replaced by the other bundle's
        }
    }
    Foundation::fatalError("value not found for key " + name);
}

} // namespace VantraCore
