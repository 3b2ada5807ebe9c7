// The `logging` logger named after the module, with logging's own arguments:
//
//   py::log::warning("任务 %s 续租失败", job_id, py::arg("exc_info") = error);
#pragma once

#include "extension/symbol.h"

namespace kelvra::py::log {

inline Object logger() {
  static constexpr Import get_logger{"logging", "getLogger"};
  return get_logger(this_module().attr("__name__"));
}

void debug(const char* message, const auto&... args) { logger().call("debug", message, args...); }
void info(const char* message, const auto&... args) { logger().call("info", message, args...); }
void warning(const char* message, const auto&... args) {
  logger().call("warning", message, args...);
}
void error(const char* message, const auto&... args) { logger().call("error", message, args...); }

}  // namespace kelvra::py::log
