// What the type of a C++ parameter accepts from Python, and how signatures and stubs show it.
//
//   Object                              anything
//   Str, Bytes, Dict, List, Tuple, ...  exactly that type; no subclass, no None
//   Int, std::int64_t                   any finite number, truncated (a ValueError for an infinity,
//                                       and for an int64_t beyond 64 bits)
//   StrictInt                           an int (a bool is one); a float is a TypeError
//   double                              any real number (a ValueError for an int past a double)
//   bool                                anything, by its truth value
//   Path                                a text or an os.PathLike
//   std::optional<T>                    None, or what T accepts
//   Texts<N>                            a text, a sequence of at most N texts, or None
//   State&                              an instance of the class declared for that py::Instance
//
// Anything else is a TypeError that names the parameter.
#pragma once

#include "extension/instance.h"
#include "extension/list.h"
#include "extension/number.h"
#include "extension/object.h"

namespace kelvra::py {

template <class T>
struct Parameter;

namespace detail {

[[noreturn]] void throw_wrong_type(const char* name, const char* expected, const Object& value);
[[noreturn]] void throw_out_of_range(const char* name, const char* expected);
Object any_annotation();
Object optional_annotation(const Object& annotation);
Tuple read_texts(const Object& value, const char* name, std::size_t most);
Object texts_annotation();

}  // namespace detail

template <>
struct Parameter<Object> {
  static Object read(const Object& value, const char*) { return value; }
  static Object annotation() { return detail::any_annotation(); }
};

template <class Handle>
  requires requires { Handle::python_type(); }
struct Parameter<Handle> {
  static Handle read(const Object& value, const char* name) {
    if (Py_IS_TYPE(value.ptr(), Handle::python_type())) return value.as<Handle>();
    detail::throw_wrong_type(name, Handle::python_type()->tp_name, value);
  }
  static Object annotation() { return class_of<Handle>(); }
};

template <>
struct Parameter<Int> {
  static Int read(const Object& value, const char* name);
  static Object annotation() { return class_of<Int>(); }
};

// An integer that no fraction may stand for, such as a size in bytes.
class StrictInt : public Int {
 public:
  explicit StrictInt(Int value) : Int(std::move(value)) {}
};

template <>
struct Parameter<StrictInt> {
  static StrictInt read(const Object& value, const char* name) {
    if (!value.is<Int>()) detail::throw_wrong_type(name, "int", value);
    return StrictInt(value.as<Int>());
  }
  static Object annotation() { return class_of<Int>(); }
};

template <>
struct Parameter<std::int64_t> : Parameter<Int> {
  static std::int64_t read(const Object& value, const char* name) {
    if (const auto small = Parameter<Int>::read(value, name).try_value()) return *small;
    detail::throw_out_of_range(name, "a 64-bit integer");
  }
};

template <>
struct Parameter<double> {
  static double read(const Object& value, const char* name);
  static Object annotation() { return Object(0.0).type(); }
};

template <>
struct Parameter<bool> {
  static bool read(const Object& value, const char*) { return value.truthy(); }
  static Object annotation() { return Object(false).type(); }
};

template <class T>
struct Parameter<std::optional<T>> {
  static std::optional<T> read(const Object& value, const char* name) {
    if (value.is_none()) return None;
    return Parameter<T>::read(value, name);
  }
  static Object annotation() { return detail::optional_annotation(Parameter<T>::annotation()); }
};

// Names that a caller lists, as a tuple: a single text counts as one name, as people pass it, and
// None as no name. Any `collections.abc.Sequence` of texts is a list of names; bytes, bytearray,
// memoryview, sets, iterators and anything else are a TypeError; more than `Most` items a
// ValueError, raised before any item is looked at.
template <std::size_t Most>
struct Texts {
  Tuple items;
};

template <std::size_t Most>
struct Parameter<Texts<Most>> {
  static Texts<Most> read(const Object& value, const char* name) {
    return {detail::read_texts(value, name, Most)};
  }
  static Object annotation() { return detail::texts_annotation(); }
};

template <std::derived_from<Instance> State>
struct Parameter<State> {
  static State& read(const Object& value, const char* name) {
    if (State* state = Instance::of<State>(value)) return *state;
    detail::throw_wrong_type(name, "an initialised instance", value);
  }
  static Object annotation() { return detail::any_annotation(); }
};

// The annotation of a result or of a record's field.
template <class T>
Object annotation_of() {
  if constexpr (std::is_void_v<T>) {
    return None;
  } else if constexpr (Integer<T>) {
    return class_of<Int>();
  } else if constexpr (requires(T optional) { optional.has_value(); }) {
    return detail::optional_annotation(annotation_of<typename T::value_type>());
  } else if constexpr (requires(T vector) { vector.capacity(); }) {
    return class_of<List>();
  } else if constexpr (HasPythonForm<T>) {
    return annotation_of<decltype(to_python(std::declval<T>()))>();
  } else if constexpr (requires { Parameter<T>::annotation(); }) {
    return Parameter<T>::annotation();
  } else {
    return detail::any_annotation();
  }
}

}  // namespace kelvra::py
