/*
 * Wraps one Python exception instance and moves it between C++ throws and the interpreter's error
 * indicator: fetch takes it out, restore puts it back, and current turns the C++ exception being
 * handled into one.
 */
#include "extension/error.h"

#include <new>

namespace kelvra::py {

Error::Error(Object instance) : value_(std::move(instance)) {
  if (!PyExceptionInstance_Check(value_.ptr())) {
    value_ = TypeError("exceptions must derive from BaseException");
  }
}

Error Error::caused_by(const Error& cause) const {
  value_.set_attr("__cause__", cause);
  return during(cause);
}

Error Error::without_cause() const {
  // Python also sets __suppress_context__ on this write, so tracebacks leave the context out.
  value_.set_attr("__cause__", None);
  return *this;
}

Error Error::during(const Error& pending) const {
  // An exception must not become its own context, and a context already recorded is kept.
  if (!value_.is_same(pending.value_) && value_.attr("__context__").is_none()) {
    value_.set_attr("__context__", pending);
  }
  return *this;
}

bool Error::matches(const Object& classes) const {
  return PyErr_GivenExceptionMatches(value_.ptr(), classes.ptr());
}

Error Error::fetch() {
  if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "failure without an exception set");
  return Error(Object::steal(PyErr_GetRaisedException()));
}

Error Error::current() {
  try {
    // Valid only inside a catch handler; elsewhere a bare throw ends the process.
    throw;
  } catch (const Error& error) {
    return error;
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& defect) {
    PyErr_SetString(PyExc_SystemError, defect.what());
  }
  return fetch();
}

void Error::restore() const { PyErr_SetRaisedException(Py_NewRef(value_.ptr())); }

void Error::report_unraisable() const {
  restore();
  PyErr_WriteUnraisable(nullptr);
}

RecursionGuard::RecursionGuard() {
  // A throw here means the destructor never runs, so a refused entry is not left.
  if (Py_EnterRecursiveCall("")) throw Error::fetch();
}

RecursionGuard::~RecursionGuard() { Py_LeaveRecursiveCall(); }

}  // namespace kelvra::py
