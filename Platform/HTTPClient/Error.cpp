/*
 * Builds the client's errors through static factories, which pick a kind, compose the message text
 * and then fill in just the fields that kind carries. Fields left unset stay empty, so callers
 * look at the kind first. Transport failures all pass through one factory that derives the kind
 * from the URL error's code, and the two retry factories wrap a copy of the last attempt's error.
 */
#include "HTTPClient/Error.h"

namespace HTTPClient {
namespace {
std::string describe(std::exception_ptr error) {
    try {
        // Rethrowing is the only standard way to read a held exception's text. A null pointer must
        // not be rethrown, so it falls through to the fallback text, as do exceptions not derived
        // from std::exception.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}
} // namespace

Error Error::invalidURL(const std::string& text) {
    return Error(Kind::invalidURL, "URL is not valid: " + text);
}

Error Error::encodingFailed(const std::string& reason) {
    return Error(Kind::encodingFailed, "Request could not be encoded: " + reason);
}

Error Error::adaptationFailed(std::exception_ptr error) {
    Error result(Kind::adaptationFailed, "Request adaption failed with error: " + describe(error));
    result.underlying_ = error;
    return result;
}

Error Error::transport(Foundation::URLError error) {
    using Code = Foundation::URLError::Code;
    // A timedOut code gives Kind::timeout and a cancelled code gives Kind::cancelled; any other
    // code stays Kind::transport, so isTimeout() and isCancelled() agree with urlError().
    Kind kind = error.code() == Code::timedOut    ? Kind::timeout
                : error.code() == Code::cancelled ? Kind::cancelled
                                                  : Kind::transport;
    Error result(kind, std::string("URLSessionTask failed with error: ") + error.what());
    // This copies the error, so it has to come before the move on the next line.
    result.underlying_ = std::make_exception_ptr(error);
    result.urlError_ = std::move(error);
    return result;
}

Error Error::cancelled(const std::string& url) {
    // Going through transport() fills urlError() and underlyingError() just as for a cancellation
    // reported by the transfer itself.
    Error result = transport(Foundation::URLError(Foundation::URLError::Code::cancelled, url));
    return result;
}

Error Error::unacceptableStatusCode(int code, Foundation::Data body) {
    Error result(Kind::validationFailed,
                 "Response status code was unacceptable: " + std::to_string(code) + ".");
    result.responseCode_ = code;
    result.responseBody_ = std::move(body);
    result.validationReason_ = ValidationReason::unacceptableStatusCode;
    return result;
}

Error Error::unacceptableContentType(const std::string& acceptable, const std::string& received, int code,
                                     Foundation::Data body) {
    Error result(Kind::validationFailed, "Response Content-Type \"" + received +
                                             "\" does not match any acceptable types: " + acceptable + ".");
    result.responseCode_ = code;
    result.responseBody_ = std::move(body);
    result.validationReason_ = ValidationReason::unacceptableContentType;
    return result;
}

Error Error::missingContentType(const std::string& acceptable, int code, Foundation::Data body) {
    Error result(Kind::validationFailed, "Response Content-Type was missing and acceptable content types (" +
                                             acceptable + ") do not match \"*/*\".");
    result.responseCode_ = code;
    result.responseBody_ = std::move(body);
    result.validationReason_ = ValidationReason::missingContentType;
    return result;
}

Error Error::emptyResponse(int code) {
    Error result(Kind::serializationFailed,
                 "Response could not be serialized, input data was nil or zero length.");
    result.responseCode_ = code;
    result.serializationReason_ = SerializationReason::inputDataNilOrZeroLength;
    return result;
}

Error Error::decodingFailed(const std::string& codingPath, const std::string& description) {
    Error result(Kind::serializationFailed,
                 "Response could not be decoded because of error:\n" + description);
    // The path is kept apart from the message, so what() alone doesn't show where decoding failed.
    result.codingPath_ = codingPath;
    result.serializationReason_ = SerializationReason::decodingFailed;
    return result;
}

Error Error::retryFailed(std::exception_ptr retryError, const Error& lastAttempt) {
    Error result(Kind::retryFailed, "Request retry failed with retry error: " + describe(retryError) +
                                        ", original error: " + lastAttempt.what());
    result.underlying_ = retryError;
    // Lifted from the last attempt so callers get the status directly; it stays empty if that
    // attempt had none. The body is reachable only through lastAttemptError().
    result.responseCode_ = lastAttempt.responseCode_;
    // An Error can't hold another Error by value, hence the shared pointer. Copies of the result
    // share this one, and it lives as long as any of them.
    result.lastAttempt_ = std::make_shared<const Error>(lastAttempt);
    return result;
}

Error Error::retryExhausted(const Error& lastAttempt, int retries) {
    Error result(Kind::retryExhausted, "Request was retried " + std::to_string(retries) +
                                           " times, the most allowed; last error: " + lastAttempt.what());
    // No underlying error is set here, since the retrier gave none; the cause is in
    // lastAttemptError().
    result.responseCode_ = lastAttempt.responseCode_;
    result.lastAttempt_ = std::make_shared<const Error>(lastAttempt);
    return result;
}

} // namespace HTTPClient
