#pragma once
// Internal: what the FHIR decoder needs after any text it reads. The text is followed by `padding`
// readable bytes, the first of them NUL. The NUL ends every scan, so no scan checks against the end;
// a scan standing at or before the NUL may look ahead up to `padding` bytes from where it stands
// (one 16-byte load), never further. Every reader keeps its look-ahead within this (each checks it
// with a static assertion), and every padder (PaddedJSON, an HTTP body, the decoder's own copy, a
// member name with escapes) appends exactly this, so the two cannot drift apart.

#include <cstddef>

namespace FHIR::JSON {

inline constexpr std::size_t padding = 16;

} // namespace FHIR::JSON
