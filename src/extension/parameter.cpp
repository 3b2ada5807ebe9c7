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

Tuple detail::read_texts(const Object& value, const char* name, std::size_t most) {
  if (value.is_none()) return Tuple();
  if (value.is<Str>()) return Tuple{value};
  if (!value.is<List>() && !value.is<Tuple>()) throw_wrong_type(name, "str, list or tuple", value);
  const std::size_t count = PySequence_Fast_GET_SIZE(value.ptr());
  if (count > most) {
    PyErr_Format(PyExc_ValueError, "Argument '%.200s' holds %zu items, more than %zu", name, count,
                 most);
    throw Error::fetch();
  }
  const Tuple texts = Tuple::of(value);
  for (const Object& item : texts) {
    if (!item.is<Str>()) throw_wrong_type(name, "only str items", item);
  }
  return texts;
}

Object detail::texts_annotation() {
  const Object sequence =
      Object::steal(PyNumber_Or(class_of<List>().ptr(), class_of<Tuple>().ptr()));
  return optional_annotation(Object::steal(PyNumber_Or(class_of<Str>().ptr(), sequence.ptr())));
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
