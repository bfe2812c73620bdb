/*
 * Keeps a variable's old value from construction and writes it back, or unsets the variable, on
 * destruction.
 */
#include "TestSupport/ScopedEnvironmentVariable.h"

#include <cstdlib>

namespace TestSupport {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
    // Copied before setenv, which can invalidate the pointer from getenv; a variable set to empty
    // still counts as previous.
    if (const char* old = std::getenv(name_.c_str()))
        previous_ = old;
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

} // namespace TestSupport
