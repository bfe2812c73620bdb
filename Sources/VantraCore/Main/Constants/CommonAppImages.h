/*
 * Ties each shared image case to its asset name and opts the enum in to the image loader, so one
 * type serves both as raw value and as image source.
 */
#pragma once
// Names of the image assets that many screens share.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class CommonAppImages {
    appBackground,
    back,
    imagePlaceholder,
    closeTag,
    checked,
    unchecked,
    coverPage,
    leftArrow,
    darkRightArrow,
    fillDownArrow
};

template <> struct RawValues<CommonAppImages> {
    // A new enumerator needs its own row here, since the raw name comes from this table and not
    // from the enumerator.
    static constexpr std::pair<CommonAppImages, std::string_view> cases[] = {
        {CommonAppImages::appBackground, "appBackground"},
        {CommonAppImages::back, "back"},
        {CommonAppImages::imagePlaceholder, "imagePlaceholder"},
        {CommonAppImages::closeTag, "closeTag"},
        {CommonAppImages::checked, "checked"},
        {CommonAppImages::unchecked, "unchecked"},
        {CommonAppImages::coverPage, "coverPage"},
        {CommonAppImages::leftArrow, "leftArrow"},
        {CommonAppImages::darkRightArrow, "darkRightArrow"},
        {CommonAppImages::fillDownArrow, "fillDownArrow"},
    };
};
// Marks the enum for code that tests this trait at compile time.
template <> inline constexpr bool conformsToImageLoader<CommonAppImages> = true;

} // namespace VantraCore
