#pragma once
// Internal: whether the FHIR layer's scans and copies take 16 bytes at a time (SSE2) or use their
// portable forms, a byte or a word at a time. FHIR_SCALAR (the CMake option VANTRA_FHIR_SCALAR)
// forces the portable forms where SSE2 exists, so that they are built and tested here too.

#if defined(__SSE2__) && !defined(FHIR_SCALAR)
#define FHIR_SSE2 1
#include <emmintrin.h>
#else
#define FHIR_SSE2 0
#endif
