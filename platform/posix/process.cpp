#include "platform/process.h"

#include <csignal>

namespace wrenlow {

std::string_view executable_suffix() { return ""; }

void prepare_door_process() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace wrenlow
