#include "extension/parameter.h"

#include "extension/error.h"

namespace kelvra::py {
namespace {

constexpr Import Any{"typing", "Any"};

bool is_real_number(const Object& value) {
  return PyNumber_Check(value.ptr()) && !PyComplex_Check(value.ptr());
}

}  // namespace

void detail::throw_wrong_type(const char* name, const char* expected, const Object& value) {
  PyErr_Format(PyExc_TypeError,
               "Argument '%.200s' has incorrect type (expected %.200s, got %.200s)", name, expected,
               Py_TYPE(value.ptr())->tp_name);
  throw Error::fetch();
}

Object detail::any_annotation() { return Any; }

Object detail::optional_annotation(const Object& annotation) {
  if (annotation.is_same(Any)) return annotation;
  return Object::steal(PyNumber_Or(annotation.ptr(), Py_None));
}

Int Parameter<Int>::read(const Object& value, const char* name) {
  if (!is_real_number(value)) detail::throw_wrong_type(name, "int", value);
  return Int::of(value);
}

double Parameter<double>::read(const Object& value, const char* name) {
  if (!is_real_number(value)) detail::throw_wrong_type(name, "float", value);
  return value.to_double();
}

}  // namespace kelvra::py
