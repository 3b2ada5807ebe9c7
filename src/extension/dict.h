// Python's dict. Keys keep the order in which they are written:
//
//   py::Dict{{"status", "planned"}, {"limit", 5}, {"filters", py::Dict{{"country", country}}}}
//
// A Dict is a handle, so a copy of it changes the same dict; copy() makes a new one. The lenient
// `get` is Object's.
#pragma once

#include <cstdint>

#include "extension/list.h"
#include "extension/object.h"

// Cell's fast write, and a dict sized up front, know how CPython 3.12 lays a dict out. Built for
// any other interpreter, they go through the public API.
#if PY_VERSION_HEX >= 0x030C0000 && PY_VERSION_HEX < 0x030D0000
#define KELVRA_DICT_ENTRIES 1
#else
#define KELVRA_DICT_ENTRIES 0
#endif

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

  // The ways that need more than a pointer's swap: a value the garbage collector may need to see,
  // a dict whose place is unknown, or one that is not a copy of the same layout.
  void write_slowly(Dict& row, const Object& value) const;
};

#if KELVRA_DICT_ENTRIES
namespace detail {

// CPython 3.12 keeps a dict's entries in its keys object, after the hash index; the C API has no
// view of them. This mirrors the layout, and `entries_known` checks it on real dicts before any
// write trusts it, so an interpreter that lays dicts out otherwise only takes the slower way.
struct KeysLayout {
  Py_ssize_t references;
  std::uint8_t log2_size;
  std::uint8_t log2_index_bytes;
  std::uint8_t kind;
  std::uint32_t version;
  Py_ssize_t usable;
  Py_ssize_t entries;
  char index[];
};

inline constexpr std::uint8_t GENERAL_KEYS = 0;  // entries of hash, key and value
inline constexpr std::uint8_t TEXT_KEYS = 1;     // entries of key and value: every key an exact str
// The low bits of a dict's version tag tell which watchers it has; they hear of every write.
inline constexpr std::uint64_t WATCHER_BITS = 0xff;

inline bool is_watched(PyDictObject* dict) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the tag stays through 3.12
  return dict->ma_version_tag & WATCHER_BITS;
#pragma GCC diagnostic pop
}

// The value of a combined dict's entry at the place, if that entry holds the key object.
inline PyObject** value_at(PyObject* dict, std::ptrdiff_t place, PyObject* key) {
  auto* const object = reinterpret_cast<PyDictObject*>(dict);
  if (object->ma_values || place < 0 || is_watched(object)) return nullptr;
  auto* const keys = reinterpret_cast<KeysLayout*>(object->ma_keys);
  if (place >= keys->entries) return nullptr;
  char* const entries = keys->index + (std::size_t{1} << keys->log2_index_bytes);
  PyObject** entry;
  switch (keys->kind) {
    case TEXT_KEYS: entry = reinterpret_cast<PyObject**>(entries) + 2 * place; break;
    case GENERAL_KEYS: entry = reinterpret_cast<PyObject**>(entries) + 3 * place + 1; break;
    default: return nullptr;  // split tables keep their values apart
  }
  return entry[0] == key && entry[1] ? entry + 1 : nullptr;
}

// Whether the layout holds in this interpreter, checked once, with the GIL held.
enum class Layout : std::uint8_t { unknown, known, unlike };
inline constinit Layout entries_layout = Layout::unknown;
bool check_entries_layout();
inline bool entries_known() {
  return entries_layout == Layout::unknown ? check_entries_layout()
                                           : entries_layout == Layout::known;
}

}  // namespace detail

// Numbers, texts and None need no tracking, so their write is a swap of pointers. It stays inline
// where GCC would call it: a history row writes several cells, and the call costs as much as the
// swap.
[[gnu::always_inline]] inline void Cell::write(Dict& row, const Object& value) const {
  PyObject* const dict = row.ptr();
  if (!PyType_IS_GC(Py_TYPE(value.ptr())) && PyDict_CheckExact(dict) && detail::entries_known()) {
    if (PyObject** slot = detail::value_at(dict, place_, key_.ptr())) {
      Py_SETREF(*slot, Py_NewRef(value.ptr()));
      return;
    }
  }
  write_slowly(row, value);
}
#else
inline void Cell::write(Dict& row, const Object& value) const { write_slowly(row, value); }
#endif

}  // namespace kelvra::py
