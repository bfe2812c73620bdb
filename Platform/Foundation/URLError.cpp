/*
 * Builds the error for a failed URL load and holds the table from error code to message. The
 * constructor looks up the text through the static message() and hands it to the Error base, while
 * the code, the failing URL and the transport's detail are stored beside it. The message thus
 * depends on the code alone.
 */
#include "Foundation/URLError.h"

namespace Foundation {

// The base is constructed before the members, so the lookup uses the parameter; code_ is not set
// yet at that point.
URLError::URLError(Code code, std::string failingURLString, std::string detail)
    : Error(message(code)), code_(code), failingURLString_(std::move(failingURLString)),
      detail_(std::move(detail)) {}

const char* URLError::message(Code code) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new code without a message. The results are string literals, which last for the whole
    // program and need no freeing.
    switch (code) {
    case Code::cancelled:
        return "cancelled";
    case Code::badURL:
        return "bad URL";
    case Code::timedOut:
        return "The request timed out.";
    case Code::unsupportedURL:
        return "unsupported URL";
    case Code::cannotFindHost:
        return "A server with the specified hostname could not be found.";
    case Code::cannotConnectToHost:
        return "Could not connect to the server.";
    case Code::networkConnectionLost:
        return "The network connection was lost.";
    case Code::dnsLookupFailed:
        return "The DNS lookup failed.";
    case Code::httpTooManyRedirects:
        return "too many HTTP redirects";
    case Code::resourceUnavailable:
        return "The requested resource is unavailable.";
    case Code::notConnectedToInternet:
        return "The Internet connection appears to be offline.";
    case Code::badServerResponse:
        return "The server returned an invalid response.";
    case Code::userCancelledAuthentication:
        return "The user cancelled authentication.";
    case Code::userAuthenticationRequired:
        return "Authentication is required.";
    case Code::zeroByteResource:
        return "zero byte resource";
    case Code::cannotDecodeContentData:
        return "cannot decode content data";
    case Code::cannotParseResponse:
        return "cannot parse response";
    case Code::appTransportSecurityRequiresSecureConnection:
        return "The resource could not be loaded because the App Transport Security policy requires "
               "the use of a secure connection.";
    case Code::dataLengthExceedsMaximum:
        return "resource exceeds maximum size";
    case Code::secureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case Code::serverCertificateHasBadDate:
        return "The certificate for this server has expired.";
    case Code::serverCertificateUntrusted:
        return "The certificate for this server is invalid.";
    case Code::serverCertificateHasUnknownRoot:
        return "The certificate for this server was signed by an unknown authority.";
    case Code::clientCertificateRejected:
        return "The server did not accept the certificate.";
    case Code::cannotLoadFromNetwork:
        return "The resource cannot be loaded from the network.";
    // Leaves the switch to share the text below with values that match no enumerator, such as an
    // integer cast to Code; every input therefore gets a non-null message.
    case Code::unknown:
        break;
    }
    return "An unknown error occurred.";
}

} // namespace Foundation
