/*
 * Gives Text its heap storage, for long texts that get no room in a store, and its stream output.
 */
#include "FHIR/Text.h"

#include "FHIR/Store.h"

#include <ostream>
#include <stdexcept>

namespace FHIR {

void Text::assignOnHeap(std::string_view text) {
    if (text.size() > maximumSize)
        throw std::length_error("FHIR::Text longer than 4 GB");
    char* block = new char[text.size() + 1];
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = 0;
    // False marks the block as the text's own, so release() deletes it.
    setLong(block, text.size(), false);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return out << text.view();
}

} // namespace FHIR
