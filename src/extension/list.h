// Python's lists and tuples, and iteration over anything else.
//
// Use these for what a caller gave or will get; keep your own working data in std::vector, which
// converts to a new list. Mind the braces: `List{x}` holds x, even when x is itself a list.
#pragma once

#include "extension/cursor.h"
#include "extension/object.h"

namespace kelvra::py {

class List : public Object {
 public:
  List();
  List(std::initializer_list<Object> items);
  List(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyList_Type; }

  static List of(const Object& iterable);  // `list(iterable)`
  template <class Range, class Projection = std::identity>
  static List from(const Range& range, Projection project = {}) {
    List list;
    for (const auto& element : range) list.append(std::invoke(project, element));
    return list;
  }

  // A list of `size` items, the i-th of which is `make(i)`, allocated once. Until it is full the
  // garbage collector does not see it, so no Python code can reach its empty slots.
  template <class Make>
  static List generated(std::size_t size, Make make) {
    List list = hidden(size);
    for (std::size_t index = 0; index < size; ++index) {
      PyList_SET_ITEM(list.ptr(), index, Object(make(index)).release());
    }
    list.reveal();
    return list;
  }

  std::size_t size() const { return PyList_GET_SIZE(ptr()); }
  bool empty() const { return size() == 0; }
  Object operator[](std::size_t index) const {  // IndexError beyond the end
    if (index >= size()) throw_out_of_range();
    return borrow(PyList_GET_ITEM(ptr(), index));
  }
  Cursor<List, Object> begin() const { return Cursor<List, Object>(*this); }
  std::default_sentinel_t end() const { return {}; }
  List slice(std::size_t from, std::size_t to) const;  // a new list, clamped
  List head(std::size_t length) const { return slice(0, length); }

  template <class Handle = Object>
  std::vector<Handle> to_vector() const {  // TypeError for an item of another type
    std::vector<Handle> items;
    items.reserve(size());
    for (const Object& item : *this) {
      if constexpr (std::same_as<Handle, Object>) {
        items.push_back(item);
      } else {
        items.push_back(item.as<Handle>());
      }
    }
    return items;
  }

  void append(const Object& item);
  void extend(const Object& iterable);
  void insert(std::size_t index, const Object& item);

 private:
  static List hidden(std::size_t size);
  void reveal() const;
  [[noreturn]] static void throw_out_of_range();
};

class Tuple : public Object {
 public:
  Tuple() : Tuple(std::initializer_list<Object>()) {}
  Tuple(std::initializer_list<Object> items);
  Tuple(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyTuple_Type; }

  static Tuple of(const Object& iterable);  // `tuple(iterable)`

  std::size_t size() const { return PyTuple_GET_SIZE(ptr()); }
  bool empty() const { return size() == 0; }
  Object operator[](std::size_t index) const {  // IndexError beyond the end
    if (index >= size()) throw_out_of_range();
    return borrow(PyTuple_GET_ITEM(ptr(), index));
  }
  Cursor<Tuple, Object> begin() const { return Cursor<Tuple, Object>(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  [[noreturn]] static void throw_out_of_range();
};

template <class T>
Object::Object(const std::vector<T>& values) : Object(List::from(values)) {}

// `next(iterator)`: its next value, or none once it has ended. It reads nothing ahead.
std::optional<Object> next(const Object& iterator);

// Python's `for`, one lazy pass: `for (const py::Object& item : py::each(iterable))`.
// It holds the current value, so it has read one value more than the loop has finished with.
class each {
 public:
  class Iterator {
   public:
    using value_type = Object;
    using difference_type = std::ptrdiff_t;

    explicit Iterator(Object source) : source_(std::move(source)) { ++*this; }
    const Object& operator*() const { return *current_; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !current_; }

   private:
    Object source_;
    std::optional<Object> current_;
  };

  explicit each(const Object& iterable);
  Iterator begin() const { return Iterator(source_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Object source_;
};

}  // namespace kelvra::py
