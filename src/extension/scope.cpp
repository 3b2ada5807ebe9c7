/*
 * Drives the enter and exit calls of a `with` or `async with` statement, which differ only in the
 * two method names stored here.
 */
#include "extension/scope.h"

namespace kelvra::py::detail {

Manager::Manager(const Object& manager, const char* enter, const char* exit)
    : manager_(manager), enter_(enter), exit_(exit) {
  // Both are looked up before either is called, so an object without an exit method is refused
  // before it is entered.
  if (!manager.has_attr(enter) || !manager.has_attr(exit)) {
    throw Error(TypeError, format("'{}' object does not support the context manager protocol",
                                  manager.type_name()));
  }
}

Manager Manager::synchronous(const Object& manager) { return {manager, "__enter__", "__exit__"}; }
Manager Manager::asynchronous(const Object& manager) {
  return {manager, "__aenter__", "__aexit__"};
}

Object Manager::exit_with(const Error& error) const {
  const Object& instance = error.value();
  return manager_.call(exit_, instance.type(), instance, instance.attr("__traceback__"));
}

}  // namespace kelvra::py::detail
