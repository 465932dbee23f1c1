#pragma once

#include <stdexcept>

/// A download cannot go on, and another try would end the same way: a bad address, a full disk, too large a content.
class EDownloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
