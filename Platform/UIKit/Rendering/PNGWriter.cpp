#include "UIKit/Rendering/PNGWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace UIKit::PNGWriter {

namespace {

const std::uint32_t* rowAt(const unsigned char* data, int stride, int y) {
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

bool isOpaque(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        // No early exit inside a row, so the compiler can compare many pixels at a time.
        const std::uint32_t* pixels = rowAt(data, stride, y);
        std::uint32_t all = 0xffffffffu;
        for (int x = 0; x < width; ++x)
            all &= pixels[x];
        if (all >> 24 != 0xff)
            return false;
    }
    return true;
}

// One row as the PNG holds it, after its filter byte (none): RGB, or straight RGBA, the bytes
// cairo's own writer would put there.
void convertRow(const std::uint32_t* pixels, int width, bool opaque, unsigned char* out) {
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        const unsigned alpha = pixel >> 24;
        const unsigned red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
        if (opaque) {
            *out++ = static_cast<unsigned char>(red);
            *out++ = static_cast<unsigned char>(green);
            *out++ = static_cast<unsigned char>(blue);
        } else if (alpha == 0) {
            for (int i = 0; i < 4; ++i)
                *out++ = 0;
        } else {
            *out++ = static_cast<unsigned char>((red * 255 + alpha / 2) / alpha);
            *out++ = static_cast<unsigned char>((green * 255 + alpha / 2) / alpha);
            *out++ = static_cast<unsigned char>((blue * 255 + alpha / 2) / alpha);
            *out++ = static_cast<unsigned char>(alpha);
        }
    }
}

void putBigEndian(unsigned char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// A chunk: its length, type and data, then the CRC of type and data.
void appendChunk(std::string& png, std::string_view type, const unsigned char* data, std::size_t size) {
    unsigned char header[8];
    putBigEndian(header, static_cast<std::uint32_t>(size));
    std::copy(type.begin(), type.end(), header + 4);
    uLong crc = crc32(crc32(0, nullptr, 0), header + 4, 4);
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char trailer[4];
    putBigEndian(trailer, static_cast<std::uint32_t>(crc));
    png.append(reinterpret_cast<const char*>(header), 8);
    png.append(reinterpret_cast<const char*>(data), size);
    png.append(reinterpret_cast<const char*>(trailer), 4);
}

// Compresses the rows into IDAT chunks, one for each time the output buffer fills.
bool appendImageData(std::string& png, const unsigned char* data, int width, int height, int stride,
                     bool opaque) {
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
        return false;
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * (opaque ? 3 : 4);
    // Bands of a few hundred kilobytes: big enough that zlib runs at its full speed, small
    // enough to stay in the processor's cache.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, (256 * 1024) / rowBytes));
    std::vector<unsigned char> band(rowBytes * static_cast<std::size_t>(std::min(bandRows, height)));
    std::vector<unsigned char> out(64 * 1024);
    bool ok = true;
    for (int y = 0; ok; y += bandRows) {
        const int rows = std::clamp(height - y, 0, bandRows);
        for (int r = 0; r < rows; ++r)
            convertRow(rowAt(data, stride, y + r), width, opaque, band.data() + rowBytes * r);
        stream.next_in = band.data();
        stream.avail_in = static_cast<uInt>(rowBytes * rows);
        const int flush = y + rows >= height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            ok = deflate(&stream, flush) != Z_STREAM_ERROR;
            if (const std::size_t produced = out.size() - stream.avail_out; ok && produced > 0)
                appendChunk(png, "IDAT", out.data(), produced);
        } while (ok && stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return ok;
}

} // namespace

std::string encode(const unsigned char* data, int width, int height, int stride) {
    if (width < 1 || height < 1)
        return {};
    const bool opaque = isOpaque(data, width, height, stride);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Width, height, 8 bits a channel, colour type (2 RGB, 6 RGBA), deflate, adaptive filters, no
    // interlacing.
    unsigned char header[13] = {};
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;
    header[9] = opaque ? 2 : 6;
    appendChunk(png, "IHDR", header, sizeof header);
    if (!appendImageData(png, data, width, height, stride, opaque))
        return {};
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

bool write(const std::string& png, const std::filesystem::path& path) {
    if (png.empty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

} // namespace UIKit::PNGWriter
