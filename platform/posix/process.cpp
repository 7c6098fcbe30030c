#include "platform/process.h"

#include <csignal>

namespace wrenlow {

void prepare_door_process() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace wrenlow
