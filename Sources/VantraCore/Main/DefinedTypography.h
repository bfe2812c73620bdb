/*
 * A value type whose only state is the family name, from which the private helper computes each
 * style on request.
 */
#pragma once
// The app's ten text styles over one font family; each read builds a fresh Typography.

#include "Typorum/Typography/Typography.h"

#include <string>

namespace VantraCore {

struct DefinedTypography {
    // The parameter hides the field of the same name, so the moved value is the parameter.
    explicit DefinedTypography(std::string familyName) : familyName(std::move(familyName)) {}

    std::string familyName;

    Typorum::Typography header1() const;
    Typorum::Typography header2() const;
    Typorum::Typography header3() const;
    Typorum::Typography header4() const;
    Typorum::Typography header5() const;
    Typorum::Typography bodyText() const;
    Typorum::Typography buttonText() const;
    Typorum::Typography caption() const;
    Typorum::Typography tag() const;
    Typorum::Typography navigation() const;

private:
    // Size comes before line height; both have the same type, so the compiler does not notice a
    // swap.
    Typorum::Typography style(Typorum::Typography::FontWeight weight, Typorum::CGFloat size,
                              Typorum::CGFloat lineHeight, UIKit::UIFont::TextStyle textStyle) const;
};

} // namespace VantraCore
