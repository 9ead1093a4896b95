#pragma once

#include "base/ErrorService.h"
#include "base/Progress.h"
#include "base/UserInterface.h"

namespace aw::base {

// The services every procedure reports through: messages and questions to the user, the error
// dialog logic and the progress window logic.
class Services final {
public:
    explicit Services(UserInterface& userInterface)
        : ui(userInterface), errors(userInterface), progress(userInterface) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    UserInterface& ui;
    ErrorService errors;
    Progress progress;
};

} // namespace aw::base
