// Declares the members of a Python class; Module creates one.
//
// A method is a member function of the class's py::Instance, or a free function whose first
// parameter receives `self`, as that state or as a plain Object. Parameter lists leave `self` out.
#pragma once

#include "extension/dict.h"
#include "extension/function.h"
#include "extension/instance.h"

namespace kelvra::py {

class Class {
 public:
  Class(const char* name, Object type) : name_(name), type_(std::move(type)) {}

  // `__init__`, from a function that returns the new state in a std::unique_ptr.
  template <auto Create, class... Entries>
  Class& init(const Entries&... parameters) {
    return method("__init__", nullptr, initialiser(Create), parameters...);
  }

  template <auto Method, class... Entries>
  Class& def(const char* name, const char* doc, const Entries&... parameters) {
    return method(name, doc, Method, parameters...);
  }

  template <auto Function, class... Entries>
  Class& def_static(const char* name, const char* doc, const Entries&... parameters) {
    return add_static(name, detail::bind({name_, name, doc}, Function, parameters...));
  }

  // A read-only attribute, from a getter or a data member.
  template <auto Getter>
  Class& property(const char* name) {
    return add_property(name, detail::bind({name_, name, nullptr}, Getter, "self"), None);
  }

  // A data member that callers may also assign.
  template <auto Member>
  Class& attribute(const char* name) {
    return add_property(name, detail::bind({name_, name, nullptr}, Member, "self"),
                        detail::bind({name_, name, nullptr}, setter(Member), "self", name));
  }

  Class& constant(const char* name, const Object& value);

 private:
  template <class F, class... Entries>
  Class& method(const char* name, const char* doc, F target, const Entries&... parameters) {
    return constant(name, detail::bind({name_, name, doc}, target, "self", parameters...));
  }

  template <class State, class... A>
  static auto initialiser(std::unique_ptr<State> (*create)(A...)) {
    return [create](const Object& self, A... arguments) {
      Instance::attach(self, create(std::forward<A>(arguments)...));
    };
  }

  template <class State, class T>
  static auto setter(T State::* member) {
    return [member](State& state, T value) { std::swap(state.*member, value); };
  }

  Class& add_static(const char* name, const Object& function);
  Class& add_property(const char* name, const Object& getter, const Object& setter);

  const char* name_;
  Object type_;
};

// One field of a record: `py::field<py::Str>("token").secret().defaults_to("")`. The type only
// annotates; a dataclass checks nothing.
class Field {
 public:
  Field(const char* name, Object annotation);

  Field defaults_to(const Object& value) const { return with("default", value); }
  Field defaults_to_new(const Object& factory) const { return with("default_factory", factory); }
  Field secret() const { return with("repr", false); }
  friend Object to_python(const Field& field) { return field.declaration(); }

 private:
  Field with(const char* option, const Object& value) const;
  Object declaration() const;

  const char* name_;
  Object annotation_;
  Dict options_;
};

template <class T = Object>
Field field(const char* name) {
  return Field(name, annotation_of<T>());
}

}  // namespace kelvra::py
