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

Dict::Dict(std::initializer_list<Item> items) : Dict() {
  for (const auto& [key, value] : items) set(key, value);
}

Dict Dict::of(const Object& mapping_or_pairs) {
  return class_of<Dict>()(mapping_or_pairs).as<Dict>();
}

Dict Dict::copy() const { return capi::steal<Dict>(PyDict_Copy(ptr())); }

std::optional<Object> Dict::find(const Object& key) const {
  if (PyObject* value = PyDict_GetItemWithError(ptr(), key.ptr())) return borrow(value);
  if (PyErr_Occurred()) throw Error::fetch();
  return None;
}

List Dict::keys() const { return capi::steal<List>(PyDict_Keys(ptr())); }
List Dict::values() const { return capi::steal<List>(PyDict_Values(ptr())); }

// A subclass such as OrderedDict keeps books of its own, so changes go through its methods.
void Dict::set(const Object& key, const Object& value) {
  if (!PyDict_CheckExact(ptr())) return set_item(key, value);
  capi::check(PyDict_SetItem(ptr(), key.ptr(), value.ptr()));
}

Object Dict::set_default(const Object& key, const Object& value) {
  return call("setdefault", key, value);
}

void Dict::update(const Dict& other) { call("update", other); }
Object Dict::pop(const Object& key) { return call("pop", key, None); }

}  // namespace kelvra::py
