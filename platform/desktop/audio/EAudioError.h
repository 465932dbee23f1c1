#pragma once

#include <stdexcept>

/// A sound device that cannot be reached or refuses a stream. The text is the sound server's own.
class EAudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
