/*
 * Takes a loaded module from sys.modules before importing it, and lets Import keep the attribute
 * it finds.
 */
#include "extension/symbol.h"

#include "extension/capi.h"

namespace kelvra::py {

Object import_module(const char* dotted_name) {
  const Object name = dotted_name;
  if (PyObject* found = PyImport_GetModule(name.ptr())) {
    const Object loaded = Object::steal(found);
    if (!loaded.is_none()) return loaded;  // None in sys.modules forbids the import
  }
  // Null without an error means only that the module is not loaded yet.
  if (PyErr_Occurred()) throw Error::fetch();
  return Object::steal(PyImport_Import(name.ptr()));
}

Object Import::get() const {
  return value_.get([&] { return import_module(module_).attr(name_); });
}

}  // namespace kelvra::py
