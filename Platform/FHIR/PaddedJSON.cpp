/*
 * Keeps storage_ as the text plus its padding and size_ as the text's length alone, however the
 * text arrives.
 */
#include "FHIR/PaddedJSON.h"

#include <utility>

namespace FHIR {

PaddedJSON::PaddedJSON(std::string_view json) : size_(json.size()) {
    storage_.reserve(json.size() + JSON::padding);
    storage_.append(json);
    storage_.append(JSON::padding, '\0');
}

PaddedJSON PaddedJSON::adopting(std::string&& json) {
    PaddedJSON result;
    // Read before the move, which leaves json's length unspecified.
    result.size_ = json.size();
    result.storage_ = std::move(json);
    result.storage_.append(JSON::padding, '\0');
    return result;
}

void PaddedJSON::append(std::string_view bytes) {
    // Drops the old padding first, or its NULs would end up inside the text.
    storage_.resize(size_);
    storage_.append(bytes);
    size_ = storage_.size();
    storage_.append(JSON::padding, '\0');
}

} // namespace FHIR
