#pragma once
// Encodes a Cairo ARGB32 image as a PNG file: 8-bit RGB when every pixel is opaque, otherwise
// straight (not premultiplied) RGBA, so the picture reads back pixel for pixel. Screenshots are
// written at every launch with --screenshot and by every golden test, so it is made for speed:
// zlib's fastest level on unfiltered rows, fed in bands, which on flat UI is also smaller than
// filtering.

#include <filesystem>
#include <string>

namespace UIKit::PNGWriter {

// The PNG file of the picture in `data` (`height` rows of `stride` bytes); empty when it has
// no pixels or cannot be compressed.
std::string encode(const unsigned char* data, int width, int height, int stride);
// Writes an encoded picture to a file; false when it is empty or the file cannot be written.
bool write(const std::string& png, const std::filesystem::path& path);

} // namespace UIKit::PNGWriter
