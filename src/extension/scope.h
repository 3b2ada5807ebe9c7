// Python's `except`, `finally`, `with` and `async with`.
//
// C++ cannot await inside `catch`, and a destructor can neither await nor replace an error, so
// these take the guarded code as a lambda or a Task. Clean-up that cannot fail belongs in a
// destructor.
#pragma once

#include <variant>

#include "extension/error.h"
#include "extension/list.h"
#include "extension/task.h"

namespace kelvra::py {

// A value, or the error that was caught in its place.
template <class T>
class Outcome {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  explicit Outcome(Value value) : value_(std::move(value)) {}
  explicit Outcome(const Error& error) : error_(error) {}

  bool ok() const { return !error_; }
  const Error& error() const { return error_.value(); }
  const Value& value() const {  // throws the error, if that is what it holds
    if (error_) throw *error_;
    return *value_;
  }
  Value value_or(Value fallback) const { return value_.value_or(std::move(fallback)); }
  T take() && {
    if (error_) throw *error_;
    if constexpr (!std::is_void_v<T>) return std::move(*value_);
  }

 private:
  std::optional<Value> value_;
  std::optional<Error> error_;
};

namespace detail {

// Inside a handler: the error being handled if it is of these classes; any other goes on.
template <class... Classes>
Error handled_if(const Classes&... classes) {
  const Error error = Error::current();
  const bool wanted = sizeof...(classes) == 0 ? error.is(Exception) : error.is(classes...);
  if (!wanted) throw error;
  return error;
}

// One `with` or `async with` statement in progress.
class Manager {
 public:
  static Manager synchronous(const Object& manager);
  static Manager asynchronous(const Object& manager);

  Object enter() const { return manager_.call(enter_); }
  template <class T>
  Object exit(const Outcome<T>& outcome) const {
    return outcome.ok() ? manager_.call(exit_, None, None, None) : exit_with(outcome.error());
  }

 private:
  Manager(const Object& manager, const char* enter, const char* exit);
  Object exit_with(const Error& error) const;

  Object manager_;
  const char* enter_;
  const char* exit_;
};

// The body of a `with` may take the entered value, or nothing.
template <class Body>
auto run_body(Body& body, const Object& entered) {
  if constexpr (std::invocable<Body&>) {
    return body();
  } else {
    return body(entered);
  }
}

template <class Body>
using BodyResult = decltype(run_body(std::declval<Body&>(), Object()));

// How a statement ends once its clean-up has run: a failed clean-up replaces the body's outcome.
template <class T, class U>
void raise_failed_cleanup(const Outcome<T>& body, const Outcome<U>& cleanup) {
  if (cleanup.ok()) return;
  throw body.ok() ? cleanup.error() : cleanup.error().during(body.error());
}

// A manager may swallow the error of a body without a result. Otherwise nothing could be returned.
template <class T>
T leave(Outcome<T> body, const Outcome<Object>& exit) {
  raise_failed_cleanup(body, exit);
  if constexpr (std::is_void_v<T>) {
    if (!body.ok() && exit.value().truthy()) return;
  }
  return std::move(body).take();
}

}  // namespace detail

// `try: ... except classes:`, where no classes means Exception, which lets cancellation pass.
template <std::invocable Body, class... Classes>
  requires(!std::derived_from<Body, Object>)
auto caught(Body body, const Classes&... classes) {
  using T = std::invoke_result_t<Body&>;
  static_assert(!IS_TASK<T>, "pass the Task itself, and await the outcome");
  try {
    if constexpr (std::is_void_v<T>) {
      body();
      return Outcome<T>(std::monostate());
    } else {
      return Outcome<T>(body());
    }
  } catch (const std::exception&) {
    return Outcome<T>(detail::handled_if(classes...));
  }
}

template <class T, class... Classes>
Task<Outcome<T>> caught(Task<T> task, const Classes&... classes) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      co_return Outcome<T>(std::monostate());
    } else {
      T value = co_await std::move(task);
      co_return Outcome<T>(std::move(value));
    }
  } catch (const std::exception&) {
    co_return Outcome<T>(detail::handled_if(classes...));
  }
}

// `try: body() finally: cleanup()`
template <std::invocable Body, class Cleanup>
auto finally(Body body, Cleanup cleanup) {
  auto outcome = caught(std::move(body), BaseException);
  detail::raise_failed_cleanup(outcome, caught(std::move(cleanup), BaseException));
  return std::move(outcome).take();
}

// The same around a Task. The clean-up is a plain lambda, or one that returns a Task.
template <class T, class Cleanup>
Task<T> finally(Task<T> task, Cleanup cleanup) {
  auto outcome = co_await caught(std::move(task), BaseException);
  if constexpr (IS_TASK<std::invoke_result_t<Cleanup&>>) {
    const auto cleaned = co_await caught(cleanup(), BaseException);
    detail::raise_failed_cleanup(outcome, cleaned);
  } else {
    detail::raise_failed_cleanup(outcome, caught(std::move(cleanup), BaseException));
  }
  co_return std::move(outcome).take();
}

// `with manager as entered: return body(entered)`
template <class Body>
  requires(!IS_TASK<detail::BodyResult<Body>>)
auto with(const Object& manager, Body body) {
  const auto scope = detail::Manager::synchronous(manager);
  const Object entered = scope.enter();
  auto outcome = caught([&] { return detail::run_body(body, entered); }, BaseException);
  const auto exit = caught([&] { return scope.exit(outcome); }, BaseException);
  return detail::leave(std::move(outcome), exit);
}

// A plain `with` around a body that awaits, as for a cancel scope.
template <class Body>
  requires IS_TASK<detail::BodyResult<Body>>
detail::BodyResult<Body> with(Object manager, Body body) {
  const auto scope = detail::Manager::synchronous(manager);
  const Object entered = scope.enter();
  auto outcome = co_await caught(detail::run_body(body, entered), BaseException);
  const auto exit = caught([&] { return scope.exit(outcome); }, BaseException);
  co_return detail::leave(std::move(outcome), exit);
}

// `async with manager as entered: return await body(entered)`
template <class Body>
detail::BodyResult<Body> async_with(Object manager, Body body) {
  const auto scope = detail::Manager::asynchronous(manager);
  const Object entered = co_await scope.enter();
  auto outcome = co_await caught(detail::run_body(body, entered), BaseException);
  const auto await_exit = [&]() -> Task<Object> { co_return co_await scope.exit(outcome); };
  const auto exit = co_await caught(await_exit(), BaseException);
  co_return detail::leave(std::move(outcome), exit);
}

}  // namespace kelvra::py
