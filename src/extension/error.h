// A Python exception travelling through C++.
//
//   throw py::Error(py::ValueError, "query_too_long");
//
//   try { ... } catch (const py::Error& error) {
//     if (!error.is(py::OSError, py::ValueError)) throw;
//     throw py::Error(StoreError, error.message()).caused_by(error);
//   }
//
// A bare `catch (const py::Error&)` also holds cancellation and KeyboardInterrupt, so always test
// the class; py::caught in scope.h does that for you.
#pragma once

#include <exception>

#include "extension/str.h"
#include "extension/symbol.h"

namespace kelvra::py {

// A built-in exception class. It needs no import, so it still works while the interpreter exits.
class Builtin : public Symbol<Builtin> {
 public:
  explicit constexpr Builtin(PyObject* const* type) : type_(type) {}
  Object get() const { return Object::borrow(*type_); }

 private:
  PyObject* const* type_;
};

inline constexpr Builtin BaseException{&PyExc_BaseException};
inline constexpr Builtin Exception{&PyExc_Exception};
inline constexpr Builtin AttributeError{&PyExc_AttributeError};
inline constexpr Builtin FileExistsError{&PyExc_FileExistsError};
inline constexpr Builtin FileNotFoundError{&PyExc_FileNotFoundError};
inline constexpr Builtin ImportError{&PyExc_ImportError};
inline constexpr Builtin IndexError{&PyExc_IndexError};
inline constexpr Builtin KeyError{&PyExc_KeyError};
inline constexpr Builtin LookupError{&PyExc_LookupError};
inline constexpr Builtin NotImplementedError{&PyExc_NotImplementedError};
inline constexpr Builtin OSError{&PyExc_OSError};
inline constexpr Builtin OverflowError{&PyExc_OverflowError};
inline constexpr Builtin PermissionError{&PyExc_PermissionError};
inline constexpr Builtin RecursionError{&PyExc_RecursionError};
inline constexpr Builtin RuntimeError{&PyExc_RuntimeError};
inline constexpr Builtin SystemError{&PyExc_SystemError};
inline constexpr Builtin TimeoutError{&PyExc_TimeoutError};
inline constexpr Builtin TypeError{&PyExc_TypeError};
inline constexpr Builtin UnicodeDecodeError{&PyExc_UnicodeDecodeError};
inline constexpr Builtin ValueError{&PyExc_ValueError};

class Error : public std::exception {
 public:
  Error(const Object& type, const Object& message) : Error(type(message)) {}
  explicit Error(Object instance);

  Error caused_by(const Error& cause) const;  // `raise ... from cause`
  Error without_cause() const;                // `raise ... from None`
  Error during(const Error& pending) const;   // raised while `pending` was being handled

  template <class... Classes>
  bool is(const Classes&... classes) const {
    return (matches(classes) || ...);
  }
  const Object& value() const { return value_; }
  Str message() const { return value_.str(); }
  Str type_name() const { return value_.type_name(); }
  const char* what() const noexcept override { return Py_TYPE(value_.ptr())->tp_name; }
  friend Object to_python(const Error& error) { return error.value_; }

  // The seam to the C API, for this folder only.
  static Error fetch();    // takes the interpreter's pending error
  static Error current();  // whatever std::exception is being handled, as a Python exception
  void restore() const;
  void report_unraisable() const;

 private:
  bool matches(const Object& classes) const;

  Object value_;
};

// Runs clean-up that has nobody to throw to. A failure is reported as one in `__del__` is.
template <class Cleanup>
void in_destructor(Cleanup cleanup) {
  try {
    cleanup();
  } catch (const std::exception&) {
    Error::current().report_unraisable();
  }
}

// Held by every function that recurses over a caller's data: RecursionError, not a stack overflow.
class RecursionGuard {
 public:
  RecursionGuard();
  RecursionGuard(const RecursionGuard&) = delete;
  ~RecursionGuard();
};

}  // namespace kelvra::py
