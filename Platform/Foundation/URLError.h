#pragma once
// Why a URL load failed before an HTTP answer could be used: the platform's error codes and
// their messages. Thrown inside the HTTP client's own error as the transport cause.

#include "Foundation/Error.h"

#include <string>

namespace Foundation {

class URLError : public Error {
public:
    enum class Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        dnsLookupFailed = -1006,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        userCancelledAuthentication = -1012,
        userAuthenticationRequired = -1013,
        zeroByteResource = -1014,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        appTransportSecurityRequiresSecureConnection = -1022,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateHasBadDate = -1201,
        serverCertificateUntrusted = -1202,
        serverCertificateHasUnknownRoot = -1203,
        clientCertificateRejected = -1205,
        cannotLoadFromNetwork = -2000,
    };

    // `detail` (the transport's own words) is kept for diagnosis; the message is the code's.
    explicit URLError(Code code, std::string failingURLString = {}, std::string detail = {});

    Code code() const { return code_; }
    int errorCode() const { return static_cast<int>(code_); }
    const std::string& failingURLString() const { return failingURLString_; }
    const std::string& detail() const { return detail_; }
    std::string localizedDescription() const { return what(); }

    static const char* message(Code code);

private:
    Code code_;
    std::string failingURLString_;
    std::string detail_;
};

} // namespace Foundation
