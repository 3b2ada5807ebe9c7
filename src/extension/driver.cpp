/*
 * Steps a chain of C++ coroutine frames the way Python steps one coroutine. A resumed step first
 * goes to the Python iterator being awaited; once that ends, run resumes frames until one yields
 * again or the root is done. The iterator's outcome waits in result_ or failure_ until
 * await_resume gives it to the frame. innermost_ is the frame to resume next, and caller_ links
 * lead back to the root. After finish nothing can be resumed.
 */
#include "extension/driver.h"

#include "extension/capi.h"

namespace kelvra::py {
namespace {

constexpr Builtin GeneratorExit{&PyExc_GeneratorExit};
constexpr Builtin StopIteration{&PyExc_StopIteration};
constexpr Import is_awaitable{"inspect", "isawaitable"};

// A coroutine serves as its own iterator, and so does a generator that inspect deems awaitable. A
// plain generator ends at the TypeError: its type has an async table but no am_await, hence the
// test of both pointers.
Object iterator_of(const Object& awaitable) {
  if (PyCoro_CheckExact(awaitable.ptr())) return awaitable;
  if (PyGen_CheckExact(awaitable.ptr()) && is_awaitable(awaitable).truthy()) return awaitable;
  const PyAsyncMethods* protocol = Py_TYPE(awaitable.ptr())->tp_as_async;
  if (protocol && protocol->am_await) return Object::steal(protocol->am_await(awaitable.ptr()));
  throw Error(TypeError,
              format("object {} can't be used in 'await' expression", awaitable.type_name()));
}

}  // namespace

Task<Object> awaited(Object awaitable) { co_return co_await awaitable; }

namespace detail {

Frame::PythonResult Frame::await_transform(const Object& awaitable) {
  driver_->awaited_ = iterator_of(awaitable);
  return PythonResult(*driver_);
}

// A temporary would hold the awaitable in the frame, out of the garbage collector's sight, until
// the await ends. Python keeps only the iterator, which the Driver shows the collector.
Frame::PythonResult Frame::await_transform(Object&& awaitable) {
  // The name makes it an lvalue, so the call below picks the const overload, not this one again;
  // it dies on return, before the frame waits.
  const Object taken = std::move(awaitable);
  return await_transform(taken);
}

Object Frame::PythonResult::await_resume() const {
  if (const auto failure = std::exchange(driver_->failure_, None)) throw *failure;
  return std::exchange(driver_->result_, None);
}

void Frame::descend_into(Frame& callee) {
  callee.driver_ = driver_;
  callee.caller_ = this;
  driver_->innermost_ = &callee;
}

Driver::Driver(Task<Object> task, Object owner)
    : owner_(std::move(owner)), root_(std::move(task)), innermost_(&root_->promise()) {
  innermost_->driver_ = this;
}

Driver::Step Driver::send(const Object& value) {
  require_resumable();
  if (state_ == State::created && !value.is_none()) {
    throw Error(TypeError, "can't send non-None value to a just-started coroutine");
  }
  state_ = State::running;
  return run(awaited_ ? forward(value) : None);
}

Driver::Step Driver::throw_in(const Error& error) {
  require_resumable();
  if (state_ == State::created) {
    // No frame has run, so none can catch the error: the frames are dropped and the caller gets it
    // back. close() relies on this and swallows its GeneratorExit.
    finish();
    throw error;
  }
  state_ = State::running;
  return run(forward(error));
}

void Driver::close() {
  if (state_ == State::finished) return;
  try {
    if (throw_in(Error(GeneratorExit())).returned) return;
  } catch (const Error& error) {
    if (error.is(GeneratorExit)) return;
    throw;
  }
  throw Error(RuntimeError, "coroutine ignored GeneratorExit");
}

void Driver::finish() {
  state_ = State::finished;
  // Emptied before they are released: a destructor may run Python code that looks at us.
  const Object owner = std::exchange(owner_, None);
  const auto awaited = std::exchange(awaited_, None);
  // Locals die in reverse order: the frames first, then the iterator, the owner last. A moved-from
  // optional still counts as engaged, hence the reset.
  const auto frames = std::move(root_);
  root_.reset();
}

void Driver::require_resumable() const {
  if (state_ == State::running) throw Error(ValueError, "coroutine already executing");
  if (state_ == State::finished)
    throw Error(RuntimeError, "cannot reuse already awaited coroutine");
}

// Both return what the awaitable yields; when it ends instead, they note how for the waiting frame.
std::optional<Object> Driver::forward(const Object& value) {
  PyObject* answer = nullptr;
  switch (PyIter_Send(awaited_->ptr(), value.ptr(), &answer)) {
    case PYGEN_NEXT: return Object::steal(answer);
    case PYGEN_RETURN: result_ = Object::steal(answer); break;
    case PYGEN_ERROR: failure_ = Error::fetch(); break;
  }
  awaited_.reset();
  return None;
}

std::optional<Object> Driver::forward(const Error& error) {
  try {
    if (error.is(GeneratorExit)) {
      // After close() the GeneratorExit itself goes on to the waiting frame, unless close()
      // raises.
      if (awaited_->has_attr("close")) awaited_->call("close");
    } else if (awaited_->has_attr("throw")) {
      return awaited_->call("throw", error);
    }
    failure_ = error;
  } catch (const Error& ending) {
    if (ending.is(StopIteration)) {
      result_ = ending.value().attr("value");
    } else {
      failure_ = ending;
    }
  }
  awaited_.reset();
  return None;
}

Driver::Step Driver::run(std::optional<Object> yielded) {
  // Say the root descends into a callee that awaits a Python future. The first pass resumes the
  // root, the second the callee, and forward then yields, which ends the loop. When a later send
  // ends the future's iterator, the callee is resumed and, once it is done, the root.
  while (!yielded) {
    Frame& frame = *innermost_;
    frame.handle_.resume();
    if (frame.handle_.done()) {
      if (!frame.caller_) return conclude();
      innermost_ = frame.caller_;
    } else if (awaited_) {
      yielded = forward(Object());
    }
  }
  state_ = State::suspended;
  return {.returned = false, .value = std::move(*yielded)};
}

Driver::Step Driver::conclude() {
  try {
    // Taken before finish(), which destroys the promise that holds it.
    Object result = root_->promise().take();
    finish();
    return {.returned = true, .value = std::move(result)};
  } catch (const std::exception&) {
    const Error error = Error::current();
    finish();
    // Left as it is, it would read as a successful return.
    if (error.is(StopIteration)) {
      throw Error(RuntimeError, "coroutine raised StopIteration").caused_by(error);
    }
    throw error;
  }
}

}  // namespace detail
}  // namespace kelvra::py
