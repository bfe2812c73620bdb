#pragma once
// JSON text followed by the bytes the decoder may look at past its end (JSON::padding NULs, which end
// its scans), so the decoder reads it in place instead of copying a large answer into a padded buffer
// of its own.

#include "FHIR/JSON/Padding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace FHIR {

class PaddedJSON {
public:
    PaddedJSON() : storage_(JSON::padding, '\0') {}
    // Copies `json` once.
    explicit PaddedJSON(std::string_view json);
    // Takes `json` over, growing its buffer by the padding (no copy when its capacity has room).
    static PaddedJSON adopting(std::string&& json);

    // Adds bytes to the end of the text (for a reader filling it in pieces).
    void append(std::string_view bytes);

    std::string_view text() const { return std::string_view(storage_.data(), size_); }
    std::size_t size() const { return size_; }
    // The text's bytes followed by JSON::padding NUL bytes.
    const char* data() const { return storage_.data(); }
    std::size_t capacity() const { return storage_.size(); }

private:
    std::string storage_; // the text, then JSON::padding NULs (which end the decoder's scans)
    std::size_t size_ = 0;
};

} // namespace FHIR
