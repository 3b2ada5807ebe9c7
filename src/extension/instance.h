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

  // The state of an instance of a class of this module, or null: the object may be of another
  // class, not yet initialised, or cleared by the garbage collector.
  template <std::derived_from<Instance> State>
  static State* of(const Object& object) {
    return dynamic_cast<State*>(state_of(object));
  }
  // The same, for state that must be there, as Object::as is for a type: otherwise a TypeError
  // names the class expected.
  template <std::derived_from<Instance> State>
  static State& as(const Object& object, const char* class_name) {
    if (State* state = of<State>(object)) return *state;
    throw_not_an_instance(object, class_name);
  }

  // For Module and Class.
  static Object create_class(const char* name);
  static void attach(const Object& object, std::unique_ptr<Instance> state);

 private:
  static Instance* state_of(const Object& object);
  [[noreturn]] static void throw_not_an_instance(const Object& object, const char* class_name);

  PyObject* self_ = nullptr;
};

}  // namespace kelvra::py
