/*
 * Carries out list and tuple operations and lazy iteration through CPython's C API. A loop over
 * each obtains one iterator, and every increment pulls a value through next until that returns
 * none.
 */
#include "extension/list.h"

#include <algorithm>

#include "extension/capi.h"

namespace kelvra::py {

List::List() : Object(steal(PyList_New(0))) {}

List::List(std::initializer_list<Object> items) : List() {
  for (const Object& item : items) append(item);
}

List List::of(const Object& iterable) { return capi::steal<List>(PySequence_List(iterable.ptr())); }

// Must be followed by reveal once the slots are filled; otherwise the collector could never free a
// cycle through this list.
List List::hidden(std::size_t size) {
  auto list = capi::steal<List>(PyList_New(static_cast<Py_ssize_t>(size)));
  PyObject_GC_UnTrack(list.ptr());
  return list;
}

void List::reveal() const { PyObject_GC_Track(ptr()); }

void List::throw_out_of_range() { throw Error(IndexError, "list index out of range"); }

// Of three items, slice(1, 10) gives the last two; a start past the end gives an empty list.
List List::slice(std::size_t from, std::size_t to) const {
  return capi::steal<List>(PyList_GetSlice(ptr(), std::min(from, size()), std::min(to, size())));
}

void List::append(const Object& item) { capi::check(PyList_Append(ptr(), item.ptr())); }
void List::extend(const Object& iterable) { call("extend", iterable); }

void List::insert(std::size_t index, const Object& item) {
  capi::check(PyList_Insert(ptr(), std::min(index, size()), item.ptr()));
}

Tuple::Tuple(std::initializer_list<Object> items) : Object(steal(PyTuple_New(items.size()))) {
  Py_ssize_t index = 0;
  // PyTuple_SET_ITEM takes over a reference, so each item gets a new one.
  for (const Object& item : items) PyTuple_SET_ITEM(ptr(), index++, Py_NewRef(item.ptr()));
}

Tuple Tuple::of(const Object& iterable) {
  return capi::steal<Tuple>(PySequence_Tuple(iterable.ptr()));
}

void Tuple::throw_out_of_range() { throw Error(IndexError, "tuple index out of range"); }

each::each(const Object& iterable) : source_(Object::steal(PyObject_GetIter(iterable.ptr()))) {}

std::optional<Object> next(const Object& iterator) {
  PyObject* value = PyIter_Next(iterator.ptr());
  // Null means either the end or an exception; only the error indicator tells them apart.
  if (!value && !PyErr_Occurred()) return std::nullopt;
  return Object::steal(value);
}

each::Iterator& each::Iterator::operator++() {
  // Lets go of the old value before the iterator produces the next.
  current_.reset();
  current_ = next(source_);
  return *this;
}

}  // namespace kelvra::py
