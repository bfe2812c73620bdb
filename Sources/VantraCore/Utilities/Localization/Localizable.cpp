#include "VantraCore/Utilities/Localization/Localizable.h"

#include "Foundation/Bundle.h"

namespace VantraCore {

std::string localized(const std::string& key, const std::shared_ptr<Foundation::Bundle>& bundle) {
    // An empty default value makes a missing key show as itself.
    return Foundation::NSLocalizedString(key, std::nullopt, bundle ? bundle : Foundation::Bundle::module(),
                                         "", key);
}

} // namespace VantraCore
