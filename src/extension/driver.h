// Runs a chain of Tasks by the rules of Python's coroutine protocol.
#pragma once

#include "extension/error.h"
#include "extension/gc.h"
#include "extension/task.h"

namespace kelvra::py::detail {

class Driver {
 public:
  enum class State { created, suspended, running, finished };

  // Where one step left the coroutine. A step that fails throws.
  struct Step {
    bool returned;
    Object value;  // the result, or else what was yielded to the event loop
  };

  Driver(Task<Object> task, Object owner);
  Driver(const Driver&) = delete;
  ~Driver() { finish(); }

  Step send(const Object& value);
  Step throw_in(const Error& error);
  void close();
  void finish();  // destroys the frames where they stand

  State state() const { return state_; }
  Object awaited() const { return awaited_; }
  void traverse(Visitor& visit) const { visit(owner_, awaited_); }

 private:
  friend Frame;

  void require_resumable() const;
  std::optional<Object> forward(const Object& value);
  std::optional<Object> forward(const Error& error);
  Step run(std::optional<Object> yielded);
  Step conclude();

  Object owner_;
  std::optional<Task<Object>> root_;
  Frame* innermost_;
  State state_ = State::created;
  std::optional<Object> awaited_;  // the iterator of the Python awaitable in progress
  Object result_;                  // how the last one ended, until its frame takes it
  std::optional<Error> failure_;
};

}  // namespace kelvra::py::detail
