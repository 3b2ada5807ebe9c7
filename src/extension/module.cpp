/*
 * Remembers the module being loaded and publishes classes on it. load sets the pointer before the
 * declarations run, because this_module() and, through it, Instance::create_class depend on it.
 * The class makers differ in how they obtain the type, and all of them end in publish.
 */
#include "extension/module.h"

namespace kelvra::py {
namespace {

constexpr Import make_dataclass{"dataclasses", "make_dataclass"};

// Every module links its own copy of this layer, so one pointer serves. Never released.
constinit PyObject* loaded_module = nullptr;

}  // namespace

Object this_module() { return Object::borrow(loaded_module); }

void Module::load(nanobind::handle module, void (*declare)(Module&)) {
  loaded_module = module.inc_ref().ptr();
  try {
    Module surface(this_module());
    declare(surface);
  } catch (const Error& error) {
    // Makes the error Python's pending one again, which python_error then picks up from there.
    error.restore();
    throw nanobind::python_error();
  }
}

Class Module::type(const char* name, const char* doc) {
  return publish(name, doc, Instance::create_class(name));
}

Class Module::subclass(const char* name, const char* doc, const Object& base) {
  // Set explicitly, because a type created by a call would otherwise take its module name from the
  // calling Python frame.
  const Dict members{{"__module__", module_.attr("__name__")}};
  return publish(name, doc, base.type()(name, Tuple{base}, members));
}

Class Module::exception(const Global& name, const char* doc, const Object& base) {
  return subclass(name.name(), doc, base);
}

Class Module::record(const Global& name, const char* doc, const std::vector<Field>& fields) {
  return publish(name.name(), doc,
                 make_dataclass(name.name(), fields, arg("frozen") = true,
                                arg("module") = module_.attr("__name__")));
}

Class Module::mutable_record(const Global& name, const char* doc,
                             const std::vector<Field>& fields) {
  return publish(name.name(), doc,
                 make_dataclass(name.name(), fields, arg("module") = module_.attr("__name__")));
}

Class Module::publish(const char* name, const char* doc, const Object& type) {
  // For a record this replaces the text that dataclass generates.
  type.set_attr("__doc__", doc);
  constant(name, type);
  return Class(name, type);
}

}  // namespace kelvra::py
