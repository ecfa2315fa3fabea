#pragma once
#include <stdexcept>
#include <string>

namespace tarvix::platform {

// A platform call that failed; the message says which call and why.
class PlatformHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarvix::platform
