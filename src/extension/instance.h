// The C++ state behind an instance of a Python class; Module::type declares the class.
#pragma once

#include <memory>

#include "extension/gc.h"
#include "extension/object.h"

namespace kelvra::py {

// The Python object owns its state from `__init__` until it is collected. A bound method, and the
// coroutine that one returns, keep the object alive; anything else that outlives the call (a
// callback, a background task) must hold self().
class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  virtual ~Instance() = default;

  virtual void traverse(Visitor& visit) const = 0;
  Object self() const;  // not in the constructor or the destructor

  // The state of an instance of a class of this module, or null.
  template <std::derived_from<Instance> State>
  static State* of(const Object& object) {
    return dynamic_cast<State*>(state_of(object));
  }

  // For Module and Class.
  static Object create_class(const char* name);
  static void attach(const Object& object, std::unique_ptr<Instance> state);

 private:
  static Instance* state_of(const Object& object);

  PyObject* self_ = nullptr;
};

}  // namespace kelvra::py
