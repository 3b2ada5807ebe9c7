// Asynchronous C++: a coroutine returning py::Task<T> can await Python awaitables and other Tasks,
// and asyncio drives it like any coroutine of its own.
//
// A Task starts when it is awaited. Awaiting one that never suspends does not yield to the loop.
// Cancellation and close() arrive as a py::Error thrown from the current `co_await`, so destructors
// run on every way out. scope.h has `async with`, `finally` and `except`.
//
// Take parameters by value, unless the caller awaits you at once and owns what you refer to. The
// garbage collector sees the Python awaitable in progress, but not into a frame: what a suspended
// Task holds in its parameters and locals lives until it ends.
//
// GCC 12 miscompiles a `co_await` expression that contains a braced value, a lambda or `?:`, or
// that stands in a condition. Name such values on the line before, and write `co_await` only as a
// statement, as an initialiser or after `co_return`.
#pragma once

#include <coroutine>
#include <exception>

#include "extension/object.h"

namespace kelvra::py {

template <class T>
class Task;

namespace detail {

class Driver;

// One level of a chain of awaiting Tasks. Frames only ever suspend back to their Driver, which
// resumes the innermost one, so neither long loops nor deep chains grow the machine stack.
class Frame {
 public:
  class PythonResult : public std::suspend_always {
   public:
    explicit PythonResult(Driver& driver) : driver_(&driver) {}
    Object await_resume() const;

   private:
    Driver* driver_;
  };

  template <class Promise>
  class TaskResult : public std::suspend_always {
   public:
    explicit TaskResult(Promise& promise) : promise_(&promise) {}
    auto await_resume() const { return promise_->take(); }

   private:
    Promise* promise_;
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void unhandled_exception() { error_ = std::current_exception(); }

  PythonResult await_transform(const Object& awaitable);
  PythonResult await_transform(Object&& awaitable);
  template <class T>
  auto await_transform(Task<T>&& task) {
    descend_into(task.promise());
    return TaskResult(task.promise());
  }

 protected:
  void rethrow_failure() const {
    if (error_) std::rethrow_exception(error_);
  }

  std::coroutine_handle<> handle_;

 private:
  friend Driver;
  void descend_into(Frame& callee);

  Driver* driver_ = nullptr;
  Frame* caller_ = nullptr;
  std::exception_ptr error_;
};

template <class T>
class Returning : public Frame {
 public:
  void return_value(T value) { value_.emplace(std::move(value)); }
  T take() {
    rethrow_failure();
    return std::move(value_).value();
  }

 private:
  std::optional<T> value_;
};

template <>
class Returning<void> : public Frame {
 public:
  void return_void() const {}
  void take() const { rethrow_failure(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using Result = T;

  class promise_type : public detail::Returning<T> {
   public:
    promise_type() {}  // not an aggregate, or the coroutine's arguments would initialise it
    Task get_return_object() {
      const auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
      this->handle_ = handle;
      return Task(handle);
    }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  ~Task() {
    if (handle_) handle_.destroy();
  }

  promise_type& promise() const { return handle_.promise(); }

 private:
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

  std::coroutine_handle<promise_type> handle_;
};

template <class T>
inline constexpr bool IS_TASK = false;
template <class T>
inline constexpr bool IS_TASK<Task<T>> = true;

// A Python awaitable as a Task, for the helpers that take one.
Task<Object> awaited(Object awaitable);

// A Task as a Python coroutine object, for `asyncio.create_task` and the like. `owner` stays alive
// until it ends: for a member coroutine, pass the instance's self().
Object coroutine(Task<Object> task, const Object& qualified_name, const Object& owner);

namespace detail {

template <class T>
Task<Object> returning_object(Task<T> task) {
  if constexpr (std::is_void_v<T>) {
    co_await std::move(task);
    co_return None;
  } else {
    const T value = co_await std::move(task);
    co_return value;
  }
}

}  // namespace detail

template <class T>
Object coroutine(Task<T> task, const Object& qualified_name, const Object& owner) {
  return coroutine(detail::returning_object(std::move(task)), qualified_name, owner);
}

}  // namespace kelvra::py
