#pragma once
// Image names are cases of enumerations whose raw value is the asset name; an enumeration
// conforms by setting `conformsToImageLoader`. Images are looked up in the main bundle first,
// then in the resource bundle, so an application package can replace any asset.

#include "UIKit/UIImage.h"
#include "VantraCore/Utilities/RawRepresentable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VantraCore {

template <class E> inline constexpr bool conformsToImageLoader = false;

template <class E>
concept ImageLoader = StringRawRepresentable<E> && conformsToImageLoader<E>;

// The folders searched for an image asset, in lookup order: the main bundle, then the resource
// bundle.
std::vector<std::filesystem::path> imageAssetBundles();

// The image of that asset name in the first bundle that has it; an empty image (no size, draws
// nothing) when none has it. Never null, never logged.
std::shared_ptr<UIKit::UIImage> imageNamed(const std::string& name);

template <ImageLoader E> std::shared_ptr<UIKit::UIImage> image(E value) {
    return imageNamed(rawValue(value));
}

// `image` drawn as a template (tinted by the view that shows it).
template <ImageLoader E> std::shared_ptr<UIKit::UIImage> templateImage(E value) {
    return image(value)->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
}

// `image` drawn with its own colours.
template <ImageLoader E> std::shared_ptr<UIKit::UIImage> originalImage(E value) {
    return image(value)->withRenderingMode(UIKit::UIImageRenderingMode::alwaysOriginal);
}

} // namespace VantraCore
