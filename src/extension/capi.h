// How the C API's conventions meet ours. Only the sources of this folder include it.
#pragma once

#include "extension/error.h"

namespace kelvra::py::capi {

// Passes a status or size through, or throws the pending error for a negative one.
template <std::signed_integral Status>
Status check(Status status) {
  if (status < 0) throw Error::fetch();
  return status;
}

// Takes over a result that the C API promises to be of the handle's type.
template <class Handle>
Handle steal(PyObject* result) {
  return Handle(Object::Unchecked{}, Object::steal(result));
}

// Runs C++ on behalf of the interpreter: returns a new reference, or null with the error set.
template <class Body>
PyObject* boundary(Body body) {
  try {
    return Object(body()).release();
  } catch (const std::exception&) {
    Error::current().restore();
    return nullptr;
  }
}

template <class Target>
PyType_Slot slot(int id, Target* function_or_table) {
  return {id, reinterpret_cast<void*>(function_or_table)};
}

constexpr PyMemberDef offset_member(const char* name, Py_ssize_t offset) {
  return {name, Py_T_PYSSIZET, offset, Py_READONLY, nullptr};
}

inline constexpr unsigned INTERNAL_TYPE_FLAGS =
    Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_DISALLOW_INSTANTIATION | Py_TPFLAGS_IMMUTABLETYPE;

// Creates one of the layer's own types, which lives as long as the process.
inline PyTypeObject* permanent_type(PyType_Spec spec) {
  return reinterpret_cast<PyTypeObject*>(Object::steal(PyType_FromSpec(&spec)).release());
}

// The last step of deallocating an instance of a heap type.
inline void free_instance(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  type->tp_free(self);
  Py_DECREF(type);
}

}  // namespace kelvra::py::capi
