#include "FHIR/Text.h"

#include "FHIR/Store.h"

#include <limits>
#include <ostream>
#include <stdexcept>

namespace FHIR {

void Text::assignLong(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("FHIR::Text longer than 4 GB");
    char* block = Store::carveText(text.size() + 1);
    const bool inStore = block != nullptr;
    if (!inStore)
        block = new char[text.size() + 1];
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = 0;
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + sizeof(char*), &size, sizeof size);
    bytes_[storeIndex] = inStore;
    bytes_[tagIndex] = static_cast<char>(longTag);
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return out << text.view();
}

} // namespace FHIR
