#pragma once
// The one error type of the HTTP client. Its kind tells the failures apart; each kind carries
// what a caller needs: the transport's URLError, the status code and body of a rejected
// answer, the key path of a body that did not decode, or the error behind an adaptation or retry.

#include "Foundation/Data.h"
#include "Foundation/RawRepresentable.h"
#include "Foundation/URLError.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace HTTPClient {

class Error : public std::runtime_error {
public:
    enum class Kind {
        invalidURL,          // text that is no URL, or a request without one
        encodingFailed,      // a body or header that cannot be sent as given
        adaptationFailed,    // the interceptor's adapt gave an error (underlyingError)
        transport,           // no usable answer: urlError() says why
        timeout,             // the request timed out (urlError() is .timedOut)
        cancelled,           // cancelled by the caller (urlError() is .cancelled)
        validationFailed,    // an answer was refused: responseCode(), responseBody(), validationReason()
        serializationFailed, // the body was empty or did not decode: codingPath()
        retryFailed,         // the retrier gave its own error (underlyingError); lastAttemptError()
        retryExhausted,      // the retrier kept asking for retries past the session's limit
    };
    enum class ValidationReason { unacceptableStatusCode, unacceptableContentType, missingContentType };
    enum class SerializationReason { inputDataNilOrZeroLength, decodingFailed };

    static Error invalidURL(const std::string& text);
    static Error encodingFailed(const std::string& reason);
    static Error adaptationFailed(std::exception_ptr error);
    // Kind transport, or timeout / cancelled for those codes.
    static Error transport(Foundation::URLError error);
    static Error cancelled(const std::string& url = {});
    static Error unacceptableStatusCode(int code, Foundation::Data body);
    static Error unacceptableContentType(const std::string& acceptable, const std::string& received, int code,
                                         Foundation::Data body);
    static Error missingContentType(const std::string& acceptable, int code, Foundation::Data body);
    static Error emptyResponse(int code);
    static Error decodingFailed(const std::string& codingPath, const std::string& description);
    static Error retryFailed(std::exception_ptr retryError, const Error& lastAttempt);
    static Error retryExhausted(const Error& lastAttempt, int retries);

    Kind kind() const { return kind_; }
    bool isTimeout() const { return kind_ == Kind::timeout; }
    bool isCancelled() const { return kind_ == Kind::cancelled; }
    // The status of the answer that was refused or could not be read.
    std::optional<int> responseCode() const { return responseCode_; }
    const Foundation::Data& responseBody() const { return responseBody_; }
    const std::optional<Foundation::URLError>& urlError() const { return urlError_; }
    std::optional<ValidationReason> validationReason() const { return validationReason_; }
    std::optional<SerializationReason> serializationReason() const { return serializationReason_; }
    // Where in the JSON body decoding failed ("entry[3].resource.id"; empty for the top level).
    const std::string& codingPath() const { return codingPath_; }
    std::exception_ptr underlyingError() const { return underlying_; }
    // For retryFailed / retryExhausted: the error of the last attempt.
    const Error* lastAttemptError() const { return lastAttempt_.get(); }

private:
    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind_;
    std::optional<int> responseCode_;
    Foundation::Data responseBody_;
    std::optional<Foundation::URLError> urlError_;
    std::optional<ValidationReason> validationReason_;
    std::optional<SerializationReason> serializationReason_;
    std::string codingPath_;
    std::exception_ptr underlying_;
    std::shared_ptr<const Error> lastAttempt_;
};

} // namespace HTTPClient

template <> struct Foundation::RawValues<HTTPClient::Error::Kind> {
    using Kind = HTTPClient::Error::Kind;
    static constexpr std::pair<Kind, std::string_view> cases[] = {
        {Kind::invalidURL, "invalidURL"},
        {Kind::encodingFailed, "encodingFailed"},
        {Kind::adaptationFailed, "adaptationFailed"},
        {Kind::transport, "transport"},
        {Kind::timeout, "timeout"},
        {Kind::cancelled, "cancelled"},
        {Kind::validationFailed, "validationFailed"},
        {Kind::serializationFailed, "serializationFailed"},
        {Kind::retryFailed, "retryFailed"},
        {Kind::retryExhausted, "retryExhausted"},
    };
};
