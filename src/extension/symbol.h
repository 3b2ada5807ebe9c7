// Python names that C++ code refers to. Declare them `constexpr` at the top of the file that uses
// them, then call them or pass them like any Object. They differ in when the name is looked up:
//
//   Import  once, at its first use: the standard library and installed packages
//   Late    in its module at every use, so a caller may replace it: host functions, late imports
//   Global  in our own module at every use: what module.cpp defines, or imports at load
#pragma once

#include "extension/object.h"

namespace kelvra::py {

Object import_module(const char* dotted_name);
Object this_module();

template <class Derived>
class Symbol {
 public:
  template <class... Args>
  Object operator()(const Args&... args) const {
    return resolve()(args...);
  }
  template <class... Args>
  Object call(const char* method, const Args&... args) const {
    return resolve().call(method, args...);
  }
  Object attr(const Object& name) const { return resolve().attr(name); }
  friend Object to_python(const Derived& symbol) { return symbol.get(); }

 private:
  Object resolve() const { return static_cast<const Derived*>(this)->get(); }
};

// The one way a static holds a Python object: made on demand and never released, so there is no
// destructor to run after the interpreter is gone, and no initialisation guard to deadlock on.
class Permanent {
 public:
  template <class Make>
  Object get(Make make) const {
    if (!value_) {
      Object made = make();
      if (!value_) value_ = std::move(made).release();  // another thread may have been faster
    }
    return Object::borrow(value_);
  }

 private:
  mutable PyObject* value_ = nullptr;
};

// A constant text, such as a dict key that a loop writes on every row: made and interned at its
// first use, and from then on as cheap to pass as any Object.
class Key {
 public:
  explicit constexpr Key(const char* text) : text_(text) {}
  Key(const Key&) = delete;
  Object get() const {
    return value_.get([&] { return Object(text_); });
  }
  friend Object to_python(const Key& key) { return key.get(); }

 private:
  const char* text_;
  Permanent value_;
};

class Import : public Symbol<Import> {
 public:
  constexpr Import(const char* module, const char* name) : module_(module), name_(name) {}
  Import(const Import&) = delete;
  Object get() const;

 private:
  const char* module_;
  const char* name_;
  Permanent value_;
};

class Late : public Symbol<Late> {
 public:
  constexpr Late(const char* module, const char* name) : module_(module), name_(name) {}
  Object get() const { return import_module(module_).attr(name_); }

 private:
  const char* module_;
  const char* name_;
};

// Also the home of a module's state, such as a singleton: the module object owns it.
class Global : public Symbol<Global> {
 public:
  explicit constexpr Global(const char* name) : name_(name) {}
  const char* name() const { return name_; }
  Object get() const { return this_module().attr(name_); }
  void set(const Object& value) const { this_module().set_attr(name_, value); }

 private:
  const char* name_;
};

}  // namespace kelvra::py
