// How the matrix text reader puts a size warning before the user.
//
// The window passes a hook that shows the message in the warning box and
// returns once the user has closed it; reading then goes on. An empty hook
// shows nothing and reading goes on all the same.
#pragma once

#include <functional>
#include <string>

namespace tessarin {

using TWarningHook = std::function<void(const std::string& Message)>;

} // namespace tessarin
