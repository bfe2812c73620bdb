#pragma once
// JSON text followed by the bytes the decoder may look at past its end (NULs, which end its scans),
// so the decoder reads it in place instead of copying a large answer into a padded buffer of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace FHIR {

class PaddedJSON {
public:
    // Bytes kept after the text (at least what the parser reads past the end).
    static constexpr std::size_t padding = 64;

    PaddedJSON() : storage_(padding, '\0') {}
    // Copies `json` once.
    explicit PaddedJSON(std::string_view json);
    // Takes `json` over, growing its buffer by the padding (no copy when its capacity has room).
    static PaddedJSON adopting(std::string&& json);

    // Adds bytes to the end of the text (for a reader filling it in pieces).
    void append(std::string_view bytes);

    std::string_view text() const { return std::string_view(storage_.data(), size_); }
    std::size_t size() const { return size_; }
    // The text's bytes followed by `padding` NUL bytes.
    const char* data() const { return storage_.data(); }
    std::size_t capacity() const { return storage_.size(); }

private:
    std::string storage_; // the text, then `padding` NULs (which end the decoder's scans)
    std::size_t size_ = 0;
};

} // namespace FHIR
