// A module's Python surface, declared once. Only module.cpp includes this.
//
//   KELVRA_MODULE(osveld, m) {
//     m.constant("MAX_CANDIDATES", MAX_CANDIDATES);
//     m.def<&plan_query>("plan_query", "Returns the selection contract for a question.",
//                        "query", "cards", py::keyword_only, py::arg("top_n") = MAX_CANDIDATES);
//   }
//
// Names and defaults stand here; the accepted types come from the C++ signature (parameter.h).
#pragma once

#include "extension/class.h"
#include "extension/error.h"
#include "extension/function.h"
#include "extension/symbol.h"

namespace kelvra::py {

class Module {
 public:
  // Runs a module's declarations; what they raise fails the import.
  static void load(nanobind::handle module, void (*declare)(Module&));

  void doc(const char* text) { constant("__doc__", text); }
  void constant(const char* name, const Object& value) { module_.set_attr(name, value); }

  // `from dotted_name import a, b`, now, while the module loads.
  template <class... Globals>
  void import_from(const char* dotted_name, const Globals&... globals) {
    const Object source = import_module(dotted_name);
    (globals.set(source.attr(globals.name())), ...);
  }

  template <auto Function, class... Entries>
  void def(const char* name, const char* doc, const Entries&... parameters) {
    constant(name, detail::bind({nullptr, name, doc}, Function, parameters...));
  }

  // A class whose instances hold a py::Instance. It can be subclassed and weakly referenced.
  Class type(const char* name, const char* doc);
  // A class without C++ state, derived from a Python class.
  Class subclass(const char* name, const char* doc, const Object& base);
  Class exception(const Global& name, const char* doc, const Object& base = Exception);
  // A frozen dataclass.
  Class record(const Global& name, const char* doc, const std::vector<Field>& fields);
  // A dataclass whose fields callers may assign.
  Class mutable_record(const Global& name, const char* doc, const std::vector<Field>& fields);

 private:
  explicit Module(Object module) : module_(std::move(module)) {}
  Class publish(const char* name, const char* doc, const Object& type);

  Object module_;
};

}  // namespace kelvra::py

#define KELVRA_MODULE(name, variable)                                               \
  static void declare_module(::kelvra::py::Module&);                                \
  NB_MODULE(name, loading) { ::kelvra::py::Module::load(loading, declare_module); } \
  static void declare_module(::kelvra::py::Module& variable)
