#pragma once
// Makes the font family for a family name and a style; `Typography::factory()` is the one used
// when typographies are built by name.

#include "Typorum/Typography/Typography.h"

#include <memory>
#include <string>

namespace Typorum {

class FontFamilyFactory {
public:
    virtual ~FontFamilyFactory() = default;
    virtual std::shared_ptr<const FontFamily> getFontFamily(const std::string& familyName,
                                                            Typography::FontStyle style) const = 0;
};

} // namespace Typorum
