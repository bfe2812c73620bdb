#pragma once
// A declarative text view in a Typography: the hosted label at its ideal height, its width
// following the space offered.

#include "Typorum/Elements/TypographyLabelRepresentable.h"

namespace Typorum {

// The framework's fixedSize(horizontal:vertical:) applied to a hosted view.
template <class Content> struct FixedSize {
    Content content;
    bool horizontal = false;
    bool vertical = false;
};

struct TextStyleLabel {
    TextStyleLabel(std::string text, Typography typography,
                   TypographyLabelRepresentable::Configuration configuration = nullptr)
        : text(std::move(text)), typography(std::move(typography)),
          configureTextStyleLabel(std::move(configuration)) {}

    std::string text;
    Typography typography;
    TypographyLabelRepresentable::Configuration configureTextStyleLabel;

    FixedSize<TypographyLabelRepresentable> body() const {
        return {TypographyLabelRepresentable{text, typography, configureTextStyleLabel}, false, true};
    }
};

} // namespace Typorum
