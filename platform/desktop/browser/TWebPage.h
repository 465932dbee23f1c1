#pragma once

#include <string>

/// A page as its server sent it.
struct TWebPage {
    std::string Address;  ///< where it was found, after any redirection
    std::string ContentType;
    std::string Source;
};
