#pragma once

#include <string>

struct TCredentials {
    std::string UserID;
    std::string UserPwd;

    bool operator==(const TCredentials&) const = default;
};
