/*
 * Checks and converts arguments coming from Python, and builds the annotations that describe them.
 * A reader tests the kind of value first and converts it second, so a wrong type becomes a
 * TypeError naming the parameter before any conversion runs.
 */
#include "extension/parameter.h"

#include "extension/error.h"
#include "extension/scope.h"
#include "extension/str.h"
#include "extension/symbol.h"

namespace kelvra::py {
namespace {

constexpr Import Any{"typing", "Any"};
constexpr Import Sequence{"collections.abc", "Sequence"};

bool is_real_number(const Object& value) {
  // Text has no number protocol, so "5" is refused here although int("5") would work. Complex
  // numbers do pass PyNumber_Check and must be excluded by hand.
  return PyNumber_Check(value.ptr()) && !PyComplex_Check(value.ptr());
}

}  // namespace

void detail::throw_wrong_type(const char* name, const char* expected, const Object& value) {
  PyErr_Format(PyExc_TypeError,
               "Argument '%.200s' has incorrect type (expected %.200s, got %.200s)", name, expected,
               Py_TYPE(value.ptr())->tp_name);
  throw Error::fetch();
}

void detail::throw_out_of_range(const char* name, const char* expected) {
  PyErr_Format(PyExc_ValueError, "Argument '%.200s' is out of range (expected %.200s)", name,
               expected);
  throw Error::fetch();
}

Object detail::any_annotation() { return Any; }

Object detail::optional_annotation(const Object& annotation) {
  // Any already admits None, so it stays as it is; other annotations become a union such as int |
  // None.
  if (annotation.is_same(Any)) return annotation;
  return Object::steal(PyNumber_Or(annotation.ptr(), Py_None));
}

Tuple detail::read_texts(const Object& value, const char* name, std::size_t most) {
  if (value.is_none()) return Tuple();
  // This must come before the sequence test, as a str is a Sequence too: "ab" would otherwise be
  // read as the names "a" and "b".
  if (value.is<Str>()) return Tuple{value};
  // Bytes and their kin are sequences too, but of numbers, never of names.
  const bool binary =
      value.is<Bytes>() || PyByteArray_Check(value.ptr()) || PyMemoryView_Check(value.ptr());
  if (binary || !value.is_instance(Sequence)) {
    throw_wrong_type(name, "str or a sequence of str", value);
  }
  const std::size_t count = value.size();
  if (count > most) {
    PyErr_Format(PyExc_ValueError, "Argument '%.200s' holds %zu items, more than %zu", name, count,
                 most);
    throw Error::fetch();
  }
  // By index, as many as the length said: a sequence that yields more cannot pass the limit.
  List texts;
  for (std::size_t index = 0; index < count; ++index) {
    // Fetching an item may run Python code that shortens the sequence; the failing index then
    // throws instead of leaving a gap.
    const Object item = value.item(Int(index));
    if (!item.is<Str>()) throw_wrong_type(name, "only str items", item);
    texts.append(item);
  }
  return Tuple::of(texts);
}

Object detail::texts_annotation() {
  const Object sequence = Sequence.get().item(class_of<Str>());  // Sequence[str]
  return optional_annotation(Object::steal(PyNumber_Or(class_of<Str>().ptr(), sequence.ptr())));
}

Int Parameter<Int>::read(const Object& value, const char* name) {
  if (!is_real_number(value)) detail::throw_wrong_type(name, "int", value);
  // An infinite float has no integer.
  auto number = caught([&] { return Int::of(value); }, OverflowError);
  if (!number.ok()) detail::throw_out_of_range(name, "a finite number");
  return std::move(number).take();
}

double Parameter<double>::read(const Object& value, const char* name) {
  if (!is_real_number(value)) detail::throw_wrong_type(name, "float", value);
  // An int such as 10**400 overflows and is reported as out of range, while an infinite float is
  // already a double and passes unchanged.
  const auto number = caught([&] { return value.to_double(); }, OverflowError);
  if (!number.ok()) detail::throw_out_of_range(name, "a number within a float's range");
  return number.value();
}

}  // namespace kelvra::py
