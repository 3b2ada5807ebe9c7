/*
 * Carries out the operations of Object by calling the C API and turning what comes back into an
 * owned handle, a plain C++ value or a thrown Error. A new reference goes through steal, which
 * throws the pending error on null; a reference owned elsewhere goes through borrow, which adds a
 * count of its own. Calls by method name or with keywords meet in invoke, which lays the arguments
 * out for vectorcall. Literals become Python strings through one process-wide cache, which is read
 * and filled under the GIL.
 */
#include "extension/object.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "extension/capi.h"
#include "extension/dict.h"
#include "extension/list.h"
#include "extension/number.h"

namespace kelvra::py {
namespace {

// Finds the interned string of a literal by its address. The bytes are compared as well, so a
// buffer passed by mistake still gives the right text.
PyObject* interned(const char* literal) {
  struct Entry {
    const char* utf8;
    PyObject* text;
  };
  constexpr std::size_t SLOTS = 1 << 13;
  static constinit Entry cache[SLOTS]{};

  const auto address = reinterpret_cast<std::uintptr_t>(literal);
  // Folds the next 13 bits of the address into the low 13 to pick a slot: address 74565 gives
  // 74565 / 8192 = 9, and (74565 ^ 9) % 8192 = 844. Two literals may share a slot; the later one
  // then takes it over.
  Entry& entry = cache[(address ^ (address / SLOTS)) % SLOTS];
  if (!entry.text || std::strcmp(entry.utf8, literal) != 0) {
    Object text = Object::steal(PyUnicode_InternFromString(literal));
    const char* utf8 = PyUnicode_AsUTF8(text.ptr());
    if (!utf8) throw Error::fetch();
    // The UTF-8 buffer belongs to the string object, so the reference released into the cache is
    // also what keeps utf8 valid for later comparisons.
    entry = {utf8, std::move(text).release()};
  }
  return entry.text;
}

}  // namespace

Object::Object() noexcept : Object(Py_NewRef(Py_None), Unchecked{}) {}
Object::Object(const char* literal) : Object(Py_NewRef(interned(literal)), Unchecked{}) {}
void Object::throw_pending() { throw Error::fetch(); }
Object Object::from_bool(bool value) { return borrow(value ? Py_True : Py_False); }
Object Object::from_signed(long long value) { return steal(PyLong_FromLongLong(value)); }
Object Object::from_double(double value) { return steal(PyFloat_FromDouble(value)); }

Object Object::from_unsigned(unsigned long long value) {
  return steal(PyLong_FromUnsignedLongLong(value));
}

bool Object::is_instance(const Object& classes) const {
  return capi::check(PyObject_IsInstance(ptr(), classes.ptr()));
}

bool Object::is_one_of(std::span<const char* const> texts) const {
  // A text of ASCII equals a literal exactly when their bytes do, so no text need be made.
  if (is_exact_str() && PyUnicode_IS_ASCII(ptr())) {
    const std::string_view text(static_cast<const char*>(PyUnicode_DATA(ptr())),
                                static_cast<std::size_t>(PyUnicode_GET_LENGTH(ptr())));
    return std::ranges::any_of(texts, [&](const char* literal) { return text == literal; });
  }
  // Anything else, such as a str subclass or a value that is no text, is compared by Python's own
  // equality, which may run Python code and throw.
  return std::ranges::any_of(texts, [&](const char* text) { return *this == text; });
}

bool Object::is_one_of(std::initializer_list<const char*> texts) const {
  return is_one_of(std::span(texts));
}

Object Object::type() const { return steal(PyObject_Type(ptr())); }
Str Object::type_name() const { return capi::steal<Str>(PyType_GetName(Py_TYPE(ptr()))); }

void Object::throw_unexpected(PyTypeObject* expected) const {
  PyErr_Format(PyExc_TypeError, "Expected %s, got %.200s", expected->tp_name,
               Py_TYPE(ptr())->tp_name);
  throw Error::fetch();
}

bool Object::truthy() const { return capi::check(PyObject_IsTrue(ptr())); }
Object Object::or_else(const Object& fallback) const { return truthy() ? *this : fallback; }
Object Object::get(const Object& key) const { return get(key, None); }

Object Object::get(const Object& key, const Object& fallback) const {
  if (!is<Dict>()) return fallback;
  // The dict only lends the value, so borrow takes a reference before other code can remove the
  // entry. Null means either a missing key or a failed hash or comparison, and only the pending
  // error tells them apart.
  if (PyObject* value = PyDict_GetItemWithError(ptr(), key.ptr())) return borrow(value);
  if (PyErr_Occurred()) throw Error::fetch();
  return fallback;
}

Dict Object::dict_or_empty() const { return is<Dict>() ? as<Dict>() : Dict(); }
List Object::list_or_empty() const { return is<List>() ? as<List>() : List(); }
Str Object::text() const { return truthy() ? str() : Str(); }

Str Object::str() const { return capi::steal<Str>(PyObject_Str(ptr())); }
Str Object::repr() const { return capi::steal<Str>(PyObject_Repr(ptr())); }
std::int64_t Object::to_int() const { return Int::of(*this).value(); }
double Object::to_double() const {
  // An exact int or float is read where it stands; anything else may define __float__.
  if (PyFloat_CheckExact(ptr())) return PyFloat_AS_DOUBLE(ptr());
  if (PyLong_CheckExact(ptr())) {
    const double value = PyLong_AsDouble(ptr());
    // -1.0 is also a valid result, so it counts as a failure only with an error pending. An int
    // too large for a double ends here with OverflowError.
    if (value == -1.0 && PyErr_Occurred()) throw_pending();
    return value;
  }
  // PyNumber_Float also parses text, so "1.5" gives 1.5. The temporary float lives until the end
  // of the statement, after its value has been read.
  return PyFloat_AsDouble(steal(PyNumber_Float(ptr())).ptr());
}

std::size_t Object::size() const { return capi::check(PyObject_Size(ptr())); }

std::size_t Object::hash() const {
  const Py_hash_t value = PyObject_Hash(ptr());
  // Python keeps -1 for failure and never uses it as a hash: hash(-1) is -2. So no check for a
  // pending error is needed.
  if (value == -1) throw Error::fetch();
  return value;
}

bool Object::contains(const Object& item) const {
  return capi::check(PySequence_Contains(ptr(), item.ptr()));
}

Object Object::item(const Object& key) const { return steal(PyObject_GetItem(ptr(), key.ptr())); }

void Object::set_item(const Object& key, const Object& value) const {
  capi::check(PyObject_SetItem(ptr(), key.ptr(), value.ptr()));
}

Object Object::attr(const Object& name) const { return steal(PyObject_GetAttr(ptr(), name.ptr())); }

Object Object::attr(const Object& name, const Object& fallback) const {
  PyObject* value = PyObject_GetAttr(ptr(), name.ptr());
  // Only AttributeError selects the fallback. With any other error value is null, and steal throws
  // what is pending.
  if (value || !PyErr_ExceptionMatches(PyExc_AttributeError)) return steal(value);
  PyErr_Clear();
  return fallback;
}

bool Object::has_attr(const Object& name) const {
  // A list made just now cannot be the value of any attribute, so getting it back by identity
  // proves that the attribute is missing, even where a real value is None or an empty list.
  const List missing;
  return !attr(name, missing).is_same(missing);
}

void Object::set_attr(const Object& name, const Object& value) const {
  capi::check(PyObject_SetAttr(ptr(), name.ptr(), value.ptr()));
}

Object Object::invoke(const char* method, std::span<const Argument> arguments) const {
  constexpr std::size_t MOST_ARGUMENTS = 63;
  if (arguments.size() > MOST_ARGUMENTS) throw Error(SystemError, "too many arguments; use apply");

  std::array<PyObject*, 1 + MOST_ARGUMENTS> stack;
  // Vectorcall wants the receiver, then the positional values, then the keyword values in the
  // order of their names. Two passes sort them, so call("m", arg("k") = 2, 1) fills the stack with
  // self, 1, 2 and the names with ("k",). The stack holds plain pointers; the caller's arguments
  // keep the values alive.
  stack[0] = ptr();
  std::size_t filled = 1;
  for (const Argument& argument : arguments) {
    if (!argument.name) stack[filled++] = argument.value.ptr();
  }
  const std::size_t positional = filled - 1;

  std::optional<Tuple> keywords;
  if (positional < arguments.size()) {
    List names;
    for (const Argument& argument : arguments) {
      if (!argument.name) continue;
      names.append(argument.name);
      stack[filled++] = argument.value.ptr();
    }
    keywords = Tuple::of(names);
  }

  PyObject* names = keywords ? keywords->ptr() : nullptr;
  if (method) {
    // The receiver counts as a positional argument here, hence the extra one.
    return steal(PyObject_VectorcallMethod(interned(method), stack.data(), 1 + positional, names));
  }
  // A plain call leaves stack[0] out of the count. The offset flag lets the callee overwrite that
  // slot for a while, for instance to put a bound method's self there without copying the
  // arguments.
  return steal(
      PyObject_Vectorcall(ptr(), &stack[1], positional | PY_VECTORCALL_ARGUMENTS_OFFSET, names));
}

Object Object::apply(const Object& positional, const Dict& keywords) const {
  return steal(PyObject_Call(ptr(), Tuple::of(positional).ptr(), keywords.ptr()));
}

bool Object::compare(const Object& other, int operation) const {
  // RichCompareBool takes identical objects as equal without asking them, but only for == and !=;
  // the ordering operators still run the object's own method.
  return capi::check(PyObject_RichCompareBool(ptr(), other.ptr(), operation));
}

}  // namespace kelvra::py
