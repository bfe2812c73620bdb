#pragma once
// The app's font family is just its name: faces are "<name>-<WeightName>", and every other
// rule (Bold Text weights, the system-font fallback) is the typography kit's default.

#include "Typorum/Typography/FontFamily.h"

#include <memory>
#include <string>

namespace VantraCore {

class StringFontFamily : public Typorum::FontFamily {
public:
    explicit StringFontFamily(std::string name) : name_(std::move(name)) {}
    std::string familyName() const override { return name_; }

private:
    std::string name_;
};

inline std::shared_ptr<const Typorum::FontFamily> fontFamily(std::string name) {
    return std::make_shared<StringFontFamily>(std::move(name));
}

} // namespace VantraCore
