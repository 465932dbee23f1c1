#pragma once

#include <stdexcept>

/// A text has the prefix of an encoding, but what follows is not that encoding.
class EDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Compressed data is damaged, or inflates to more than `MaxInflatedSize`.
class EZlibError : public EDecodeError {
public:
    using EDecodeError::EDecodeError;
};
