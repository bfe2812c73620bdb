#pragma once
// Writes a Cairo ARGB32 image as a PNG file: 8-bit RGB when every pixel is opaque, otherwise
// straight (not premultiplied) RGBA, so the picture reads back pixel for pixel. Screenshots are
// written at every launch with --screenshot and by every golden test, so it is made for speed:
// zlib's fastest level on unfiltered rows, fed in bands, which on flat UI is also smaller than
// filtering.

#include <filesystem>

namespace UIKit::PNGWriter {

// False when the file cannot be written. `data` holds `height` rows of `stride` bytes.
bool write(const unsigned char* data, int width, int height, int stride, const std::filesystem::path& path);

} // namespace UIKit::PNGWriter
