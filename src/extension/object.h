// An owned reference to any Python value, and the ways to read a loosely typed one.
//
// Copying an Object shares the value, as assignment does in Python. Every operation needs the GIL
// and reports a Python exception by throwing py::Error. Nothing here lends a borrowed reference, so
// whatever you hold stays valid however much Python code runs in between.
#pragma once

#include <nanobind/nanobind.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvra::py {

class Object;
class Str;
class Dict;
class List;
struct Argument;

// One word for Python's None and for an empty std::optional, which converts to it.
inline constexpr std::nullopt_t None = std::nullopt;

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, char32_t>;

// Give a struct or an enum a free `to_python(value)` and it converts wherever an Object is wanted.
template <class T>
concept HasPythonForm = !std::is_convertible_v<const T*, const Object*> &&
                        requires(const T& value) { to_python(value); };

class Object {
 public:
  Object() noexcept;  // None
  Object(std::nullopt_t) noexcept : Object() {}
  // A C string is taken to be a literal: it is decoded once and interned.
  Object(const char* literal);
  Object(std::nullptr_t) = delete;
  Object(std::same_as<bool> auto value) : Object(from_bool(value)) {}
  Object(std::floating_point auto value) : Object(from_double(value)) {}
  template <Integer I>
  Object(I value) : Object(std::is_signed_v<I> ? from_signed(value) : from_unsigned(value)) {}
  template <HasPythonForm T>
  Object(const T& value) : Object(to_python(value)) {}
  template <class T>
  Object(const std::optional<T>& value) : Object(value ? Object(*value) : Object()) {}
  template <class T>
  Object(const std::vector<T>& values);  // a new list; defined in list.h

  // Inline, for every value passes through them; a move leaves the source empty.
  Object(const Object&) noexcept = default;
  Object(Object&&) noexcept = default;  // the source may only be assigned to or destroyed
  Object& operator=(const Object&) noexcept = default;
  Object& operator=(Object&& other) noexcept {
    nanobind::object incoming = std::move(other.reference_);  // survives a move onto itself
    reference_ = std::move(incoming);
    return *this;
  }
  ~Object() = default;

  // What it is. Subclasses count, but a bool is neither an int nor a number here.
  bool is_none() const { return ptr() == Py_None; }
  bool is_true() const { return ptr() == Py_True; }
  bool is_false() const { return ptr() == Py_False; }
  bool is_bool() const { return is_true() || is_false(); }
  bool is_int() const { return PyLong_Check(ptr()) && !is_bool(); }
  bool is_float() const { return PyFloat_Check(ptr()); }
  bool is_number() const { return is_int() || is_float(); }
  // Without subclasses, which may define an equality of their own.
  bool is_exact_int() const { return PyLong_CheckExact(ptr()); }
  bool is_exact_float() const { return PyFloat_CheckExact(ptr()); }
  bool is_exact_str() const { return PyUnicode_CheckExact(ptr()); }
  bool is_callable() const { return PyCallable_Check(ptr()); }
  bool is_same(const Object& other) const { return ptr() == other.ptr(); }
  bool is_instance(const Object& classes) const;
  bool is_one_of(std::span<const char* const> texts) const;
  bool is_one_of(std::initializer_list<const char*> texts) const;
  Object type() const;
  Str type_name() const;

  // Narrowing to Str, Dict, List and the other typed handles. The value is shared, not copied.
  template <class Handle>
  bool is() const {
    return PyObject_TypeCheck(ptr(), Handle::python_type());
  }
  template <class Handle>
  std::optional<Handle> try_as() const {
    if (!is<Handle>()) return std::nullopt;
    return Handle(Unchecked{}, *this);
  }
  template <class Handle>
  Handle as() const {  // TypeError "Expected dict, got list"
    if (!is<Handle>()) throw_unexpected(Handle::python_type());
    return Handle(Unchecked{}, *this);
  }

  // Lenient reading, for data whose shape nobody promised.
  bool truthy() const;
  Object or_else(const Object& fallback) const;  // `value or fallback`
  Object get(const Object& key) const;           // None when missing, or when this is no dict
  Object get(const Object& key, const Object& fallback) const;
  Dict dict_or_empty() const;  // this dict, or a new empty one for any other value
  List list_or_empty() const;
  Str text() const;  // `str(value or "")`

  // Python's conversions, with Python's errors.
  Str str() const;
  Str repr() const;
  std::int64_t to_int() const;  // `int(value)`, and OverflowError beyond 64 bits; see also Int::of
  double to_double() const;     // `float(value)`

  // Protocols.
  std::size_t size() const;
  std::size_t hash() const;
  bool contains(const Object& item) const;
  Object item(const Object& key) const;
  void set_item(const Object& key, const Object& value) const;
  Object attr(const Object& name) const;
  Object attr(const Object& name, const Object& fallback) const;
  bool has_attr(const Object& name) const;
  void set_attr(const Object& name, const Object& value) const;

  // Calls: `function(1, py::arg("key") = value)` and `object.call("method", 1)`. Objects given
  // by position are lent to the callee, as the interpreter lends its own, so hold them where the
  // call cannot reassign them: a local, not a member of a class that Python code can reach.
  template <class... Args>
  Object operator()(const Args&... args) const;
  template <class... Args>
  Object call(const char* method, const Args&... args) const;
  Object apply(const Object& positional, const Dict& keywords) const;  // `f(*a, **k)`

  // Python's comparisons. As inside a container, a value equals itself, even NaN.
  friend bool operator==(const Object& a, const Object& b) { return a.compare(b, Py_EQ); }
  friend bool operator<(const Object& a, const Object& b) { return a.compare(b, Py_LT); }
  friend bool operator<=(const Object& a, const Object& b) { return a.compare(b, Py_LE); }
  friend bool operator>(const Object& a, const Object& b) { return a.compare(b, Py_GT); }
  friend bool operator>=(const Object& a, const Object& b) { return a.compare(b, Py_GE); }

  // The seam to the C API, for this folder only.
  struct Unchecked {};
  Object(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static Object steal(PyObject* result) {  // throws the pending error when given null
    if (!result) throw_pending();
    return Object(result, Unchecked{});
  }
  static Object borrow(PyObject* value) noexcept { return Object(Py_NewRef(value), Unchecked{}); }
  PyObject* ptr() const noexcept { return reference_.ptr(); }
  PyObject* release() && noexcept { return reference_.release().ptr(); }

 protected:
  [[noreturn]] static void throw_pending();  // the interpreter's pending error

 private:
  Object(PyObject* owned, Unchecked) noexcept : reference_(nanobind::steal(owned)) {}
  static Object from_bool(bool value);
  static Object from_signed(long long value);
  static Object from_unsigned(unsigned long long value);
  static Object from_double(double value);
  Object invoke(const char* method, std::span<const Argument> arguments) const;
  bool compare(const Object& other, int operation) const;
  [[noreturn]] void throw_unexpected(PyTypeObject* expected) const;

  nanobind::object reference_;
};

// One argument of a call. With a name it is a keyword argument, or a parameter with its default.
struct Argument {
  explicit Argument(Object positional) : value(std::move(positional)) {}
  Argument(const char* keyword, Object given) : name(keyword), value(std::move(given)) {}

  const char* name = nullptr;
  Object value;
};

// `py::arg("name") = value`
class arg {
 public:
  explicit constexpr arg(const char* name) : name_(name) {}
  Argument operator=(Object value) const { return Argument(name_, std::move(value)); }

 private:
  const char* name_;
};

// The Python class behind a typed handle: `class_of<Dict>()` is `dict`.
template <class Handle>
Object class_of() {
  return Object::borrow(reinterpret_cast<PyObject*>(Handle::python_type()));
}

template <class... Args>
Object Object::operator()(const Args&... args) const {
  if constexpr ((std::derived_from<Args, Object> && ...)) {
    // Objects given by position go straight onto the stack, as the interpreter passes them.
    PyObject* stack[] = {nullptr, args.ptr()...};
    return steal(PyObject_Vectorcall(ptr(), stack + 1,
                                     sizeof...(Args) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
  } else {
    return call(nullptr, args...);
  }
}

template <class... Args>
Object Object::call(const char* method, const Args&... args) const {
  const std::array<Argument, sizeof...(Args)> arguments{Argument(args)...};
  return invoke(method, arguments);
}

}  // namespace kelvra::py

template <std::derived_from<kelvra::py::Object> Handle>
struct std::hash<Handle> {
  std::size_t operator()(const Handle& value) const { return value.hash(); }
};
