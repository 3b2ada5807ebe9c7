#include "extension/class.h"

#include "extension/symbol.h"

namespace kelvra::py {
namespace {

constexpr Import Property{"builtins", "property"};
constexpr Import StaticMethod{"builtins", "staticmethod"};
constexpr Import dataclass_field{"dataclasses", "field"};

}  // namespace

Class& Class::constant(const char* name, const Object& value) {
  type_.set_attr(name, value);
  return *this;
}

Class& Class::add_static(const char* name, const Object& function) {
  return constant(name, StaticMethod(function));
}

Class& Class::add_property(const char* name, const Object& getter, const Object& setter) {
  return constant(name, Property(getter, setter));
}

Field::Field(const char* name, Object annotation)
    : name_(name), annotation_(std::move(annotation)) {}

Field Field::with(const char* option, const Object& value) const {
  Field changed = *this;
  changed.options_ = options_.copy();
  changed.options_.set(option, value);
  return changed;
}

Object Field::declaration() const {
  return Tuple{name_, annotation_, dataclass_field.get().apply(Tuple(), options_)};
}

}  // namespace kelvra::py
