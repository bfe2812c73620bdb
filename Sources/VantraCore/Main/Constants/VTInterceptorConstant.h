#pragma once
// How often and after how long the request interceptor retries a failed request.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTInterceptorConstant {
    interceptorRetryDelay = 2, // seconds before retrying a failure other than 401
    interceptorRetryLimit = 1, // retries per request
};

template <> struct RawValues<VTInterceptorConstant> {
    static constexpr std::pair<VTInterceptorConstant, int> cases[] = {
        {VTInterceptorConstant::interceptorRetryDelay, 2},
        {VTInterceptorConstant::interceptorRetryLimit, 1},
    };
};

inline int value(VTInterceptorConstant constant) {
    return rawValue(constant);
}

} // namespace VantraCore
