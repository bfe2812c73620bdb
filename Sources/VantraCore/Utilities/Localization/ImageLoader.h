#pragma once
// Image names are cases of enumerations whose raw value is the asset name; an enumeration
// conforms by setting `conformsToImageLoader`. Images are looked up in the main bundle first,
// then in the resource bundle, so an application package can replace any asset.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <filesystem>
#include <vector>

namespace VantraCore {

template <class E> inline constexpr bool conformsToImageLoader = false;

template <class E>
concept ImageLoader = StringRawRepresentable<E> && conformsToImageLoader<E>;

// The folders searched for an image asset, in lookup order: the main bundle, then the resource
// bundle.
std::vector<std::filesystem::path> imageAssetBundles();

} // namespace VantraCore
