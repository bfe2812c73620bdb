/*
 * Hands the key, bundle and table name, all overridable, to the free function that does the
 * lookup.
 */
#include "PlinthUI/Protocols/Localizable.h"

#include "Foundation/Bundle.h"
#include "PlinthUI/Extensions/StringLocalized.h"

namespace PlinthUI {

std::shared_ptr<Foundation::Bundle> Localizable::bundle() const {
    return Foundation::Bundle::main();
}

std::string Localizable::localized() const {
    // The qualifier is needed because the member of the same name hides the free function here.
    return PlinthUI::localized(rawValue(), bundle(), tableName());
}

} // namespace PlinthUI
