// Python's dict. Keys keep the order in which they are written:
//
//   py::Dict{{"status", "planned"}, {"limit", 5}, {"filters", py::Dict{{"country", country}}}}
//
// A Dict is a handle, so a copy of it changes the same dict; copy() makes a new one. The lenient
// `get` is Object's.
#pragma once

#include "extension/list.h"
#include "extension/object.h"

namespace kelvra::py {

class Dict : public Object {
 public:
  struct Item {
    Item(Object k, Object v) : key(std::move(k)), value(std::move(v)) {}
    Object key;
    Object value;
  };

  // Raises RuntimeError, as Python does, when the dict changes size on the way.
  class Iterator {
   public:
    using value_type = Item;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(const Dict& dict) : dict_(&dict), size_(dict.size()) { ++*this; }
    const Item& operator*() const { return *current_; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !current_; }

   private:
    const Dict* dict_;
    std::size_t size_;
    Py_ssize_t position_ = 0;
    std::optional<Item> current_;
  };

  Dict();
  Dict(std::initializer_list<Item> items);
  Dict(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyDict_Type; }

  static Dict of(const Object& mapping_or_pairs);  // `dict(value)`
  Dict copy() const;                               // shallow

  std::size_t size() const { return PyDict_GET_SIZE(ptr()); }
  bool empty() const { return size() == 0; }
  Object at(const Object& key) const { return item(key); }  // KeyError when missing
  std::optional<Object> find(const Object& key) const {     // tells a missing key from None
    if (PyObject* value = PyDict_GetItemWithError(ptr(), key.ptr())) return borrow(value);
    if (PyErr_Occurred()) throw_pending();
    return None;
  }
  List keys() const;
  List values() const;
  Iterator begin() const { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

  // A subclass such as OrderedDict keeps books of its own, so changes go through its methods.
  void set(const Object& key, const Object& value) {
    if (!PyDict_CheckExact(ptr())) return set_item(key, value);
    if (PyDict_SetItem(ptr(), key.ptr(), value.ptr()) < 0) throw_pending();
  }
  Object set_default(const Object& key, const Object& value);  // returns what the key now holds
  void update(const Dict& other);
  Object pop(const Object& key);  // None when missing
};

// One key of rows that are copies of a template: writing it replaces the value in the copy's
// entry for that key, found once, instead of looking the key up in every row. A copy keeps the
// entries of its template in their places, so the place found in one copy holds in the next.
//
//   const py::Cell rank{RANK};
//   for (...) { py::Dict row = shared.copy(); rank.write(row, value); }
//
// A write is `row[key] = value` in every way Python can see; a dict whose place does not hold this
// very key object (another template, a subclass, a key not yet there) is written through `set`.
// A Cell is for one thread's loop over its own fresh rows.
class Cell {
 public:
  explicit Cell(Object key) : key_(std::move(key)) {}
  void write(Dict& row, const Object& value) const;

 private:
  Object key_;
  mutable std::ptrdiff_t place_ = -1;
};

}  // namespace kelvra::py
