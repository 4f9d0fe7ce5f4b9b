// Who a profile belongs to: its name (empty while the slot is free), a second text
// and two flags, kept in the identity block of the profile's extra file.
#pragma once

#include <string>

namespace pollimo::profile {

// Texts hold UTF-16 code units, one per element.
struct ProfileIdentity {
    std::wstring name;
    std::wstring secondText;
    bool firstFlag = false;
    // Set once the menu has taken the profile's full-screen option from the window mode.
    bool displayModeAdopted = false;

    bool operator==(const ProfileIdentity&) const = default;
};

}  // namespace pollimo::profile
