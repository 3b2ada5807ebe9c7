// Python's sets, for a module's surface. Read them with `contains` and `py::each`; for working data
// std::set<Str> has the fixed order that these lack.
#pragma once

#include "extension/object.h"

namespace kelvra::py {

class Set : public Object {
 public:
  Set() : Object(steal(PySet_New(nullptr))) {}
  Set(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PySet_Type; }
  static Set of(const Object& iterable) { return {Unchecked{}, steal(PySet_New(iterable.ptr()))}; }

  // Returns whether the item is new.
  bool add(const Object& item) {
    const std::size_t before = size();
    call("add", item);
    return size() > before;
  }
};

class FrozenSet : public Object {
 public:
  FrozenSet(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyFrozenSet_Type; }
  static FrozenSet of(const Object& iterable) {
    return {Unchecked{}, steal(PyFrozenSet_New(iterable.ptr()))};
  }
};

}  // namespace kelvra::py
