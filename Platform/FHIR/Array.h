#pragma once
// The models' repeated elements: a std::vector whose items a decode carves from the document's
// Store (see Store.h). Everything std::vector offers works; a copy made by code takes heap memory.

#include "FHIR/Store.h"

#include <vector>

namespace FHIR {

template <class T> using Array = std::vector<T, StoreAllocator<T>>;

} // namespace FHIR
