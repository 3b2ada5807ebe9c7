#include "extension/dict.h"

#include "extension/capi.h"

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

// Sized up front, as a dict display is, so that a row of many keys is never resized.
Dict::Dict(std::initializer_list<Item> items)
    : Object(steal(_PyDict_NewPresized(static_cast<Py_ssize_t>(items.size())))) {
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

}  // namespace kelvra::py
