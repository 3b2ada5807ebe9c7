#include "extension/dict.h"

#include <cstdint>
#include <string>
#include <vector>

#include "extension/capi.h"
#include "extension/str.h"

namespace kelvra::py {

Dict::Iterator& Dict::Iterator::operator++() {
  current_.reset();
  if (dict_->size() != size_) throw Error(RuntimeError, "dictionary changed size during iteration");
  PyObject* key = nullptr;
  PyObject* value = nullptr;
  if (PyDict_Next(dict_->ptr(), &position_, &key, &value)) {
    current_.emplace(borrow(key), borrow(value));
  }
  return *this;
}

Dict::Dict() : Object(steal(PyDict_New())) {}

namespace {

// Sized up front where the interpreter lets us, as a dict display is, so that a row of many keys
// is never resized.
PyObject* new_dict_for(std::size_t size) {
#if KELVRA_DICT_ENTRIES
  return _PyDict_NewPresized(static_cast<Py_ssize_t>(size));
#else
  static_cast<void>(size);
  return PyDict_New();
#endif
}

}  // namespace

Dict::Dict(std::initializer_list<Item> items) : Object(steal(new_dict_for(items.size()))) {
  for (const auto& [key, value] : items) set(key, value);
}

Dict Dict::of(const Object& mapping_or_pairs) {
  return class_of<Dict>()(mapping_or_pairs).as<Dict>();
}

Dict Dict::copy() const { return capi::steal<Dict>(PyDict_Copy(ptr())); }

List Dict::keys() const { return capi::steal<List>(PyDict_Keys(ptr())); }
List Dict::values() const { return capi::steal<List>(PyDict_Values(ptr())); }

Object Dict::set_default(const Object& key, const Object& value) {
  return call("setdefault", key, value);
}

void Dict::update(const Dict& other) { call("update", other); }
Object Dict::pop(const Object& key) { return call("pop", key, None); }

#if KELVRA_DICT_ENTRIES
namespace {

// Whether dicts are laid out as KeysLayout says: keys written into fresh dicts of both kinds,
// and their copies, must be found in the order they were written.
bool check_entries() {
  constexpr std::size_t MANY = 7;  // a presized dict of more than five keys has general entries
  std::vector<Object> keys;
  for (std::size_t at = 0; at < MANY; ++at)
    keys.push_back(Str("cell layout " + std::to_string(at)));
  Dict few;
  Dict many(Object::Unchecked{}, Object::steal(_PyDict_NewPresized(MANY)));
  for (std::size_t at = 0; at < MANY; ++at) {
    if (at < 2) few.set(keys[at], Object(at));
    many.set(keys[at], Object(at));
  }
  const auto laid_out = [&](const Dict& dict, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
      PyObject** value =
          detail::value_at(dict.ptr(), static_cast<std::ptrdiff_t>(at), keys[at].ptr());
      if (!value || !PyLong_CheckExact(*value) ||
          PyLong_AsSsize_t(*value) != static_cast<Py_ssize_t>(at))
        return false;
    }
    return true;
  };
  return laid_out(few, 2) && laid_out(few.copy(), 2) && laid_out(many, MANY) &&
         laid_out(many.copy(), MANY);
}

// Python keeps a dict out of garbage collection while nothing it holds could be in a cycle.
bool may_be_tracked(PyObject* value) {
  if (!PyObject_IS_GC(value)) return false;
  return !PyTuple_CheckExact(value) || PyObject_GC_IsTracked(value);
}

}  // namespace

bool detail::check_entries_layout() {
  entries_layout = check_entries() ? Layout::known : Layout::unlike;
  return entries_layout == Layout::known;
}

void Cell::write_slowly(Dict& row, const Object& value) const {
  if (PyDict_CheckExact(row.ptr()) && detail::entries_known()) {
    if (PyObject** slot = detail::value_at(row.ptr(), place_, key_.ptr())) {
      if (may_be_tracked(value.ptr()) && !PyObject_GC_IsTracked(row.ptr())) {
        PyObject_GC_Track(row.ptr());
      }
      Py_SETREF(*slot, Py_NewRef(value.ptr()));
      return;
    }
  }
  row.set(key_, value);
  if (!PyDict_CheckExact(row.ptr()) || !detail::entries_known()) return;
  const auto count = static_cast<std::ptrdiff_t>(
      reinterpret_cast<detail::KeysLayout*>(reinterpret_cast<PyDictObject*>(row.ptr())->ma_keys)
          ->entries);
  for (std::ptrdiff_t place = 0; place < count; ++place) {
    if (detail::value_at(row.ptr(), place, key_.ptr())) {
      place_ = place;
      return;
    }
  }
}
#else
void Cell::write_slowly(Dict& row, const Object& value) const { row.set(key_, value); }
#endif

}  // namespace kelvra::py
