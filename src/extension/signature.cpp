/*
 * Binds the arguments of a vectorcall to a function's declared parameters, and describes those
 * parameters to Python's `inspect`. Slots stand in declaration order: the first positional_count()
 * may be filled by position or keyword, the rest by keyword only. match() returns one value for
 * each slot in that order, or throws a TypeError.
 */
#include "extension/signature.h"

#include <algorithm>

#include "extension/dict.h"
#include "extension/error.h"

namespace kelvra::py::detail {
namespace {

constexpr Import InspectParameter{"inspect", "Parameter"};
constexpr Import InspectSignature{"inspect", "Signature"};

}  // namespace

void Signature::add(const char* name) { slots_.push_back({name, None}); }
void Signature::add(const Argument& defaulted) {
  slots_.push_back({defaulted.name, defaulted.value});
}

std::vector<Object> Signature::match(const Object& function_name,
                                     std::span<PyObject* const> positional,
                                     PyObject* keywords) const {
  // This must come before the copy below, which would otherwise put surplus values into
  // keyword-only slots or write past the end of `given`.
  if (positional.size() > positional_count()) throw_wrong_count(function_name, positional.size());
  // Null marks a slot as not supplied. A None that the caller passes is a real pointer, so it does
  // not bring in the fallback.
  std::vector<PyObject*> given(slots_.size(), nullptr);
  std::ranges::copy(positional, given.begin());

  // A vectorcall's keyword values follow its positional ones.
  for (Py_ssize_t index = 0; keywords && index < PyTuple_GET_SIZE(keywords); ++index) {
    const Str keyword = Object::borrow(PyTuple_GET_ITEM(keywords, index)).as<Str>();
    const auto slot =
        std::ranges::find_if(slots_, [&](const Slot& s) { return keyword == s.name; });
    if (slot == slots_.end()) {
      throw Error(TypeError,
                  format("{}() got an unexpected keyword argument '{}'", function_name, keyword));
    }
    // The old pointer is non-null if a position or an earlier keyword filled the slot. With two
    // positional values, the first keyword's value is at data()[2], past the span but inside the
    // call's array.
    if (std::exchange(given[slot - slots_.begin()], positional.data()[positional.size() + index])) {
      throw Error(TypeError,
                  format("{}() got multiple values for argument '{}'", function_name, keyword));
    }
  }

  std::vector<Object> values;
  values.reserve(slots_.size());
  for (std::size_t index = 0; index < slots_.size(); ++index) {
    if (given[index]) {
      values.push_back(Object::borrow(given[index]));
    } else if (slots_[index].fallback) {
      // Calls that leave the argument out share this one object, so a change to a mutable default
      // shows in later calls, as in Python.
      values.push_back(*slots_[index].fallback);
    } else if (index < positional_count()) {
      throw_wrong_count(function_name, index);
    } else {
      throw Error(TypeError,
                  format("{}() needs keyword-only argument {}", function_name, name(index)));
    }
  }
  return values;
}

// For f(a, b=1), least is 1 and most is 2: three values give "takes at most 2 positional arguments
// (3 given)", none gives "takes at least 1 positional argument (0 given)".
void Signature::throw_wrong_count(const Object& function_name, std::size_t given) const {
  const std::size_t most = positional_count();
  const std::size_t least = std::ranges::count_if(std::span(slots_).first(most),
                                                  [](const Slot& slot) { return !slot.fallback; });
  const bool too_few = given < least;
  const std::size_t expected = too_few ? least : most;
  const char* bound = least == most ? "exactly" : too_few ? "at least" : "at most";
  throw Error(TypeError, format("{}() takes {} {} positional argument{} ({} given)", function_name,
                                bound, expected, expected == 1 ? "" : "s", given));
}

Dict Signature::annotations() const {
  Dict annotations;
  for (std::size_t index = 0; index < slots_.size(); ++index) {
    if (Str(name(index)) != "self") annotations.set(name(index), types_[index]());
  }
  // types_ follows the order of the slots and ends with the return type.
  annotations.set("return", types_.back()());
  return annotations;
}

Object Signature::to_inspect() const {
  const Dict types = annotations();
  // `inspect` uses this marker for "no default" and "no annotation", which keeps a default of None
  // distinct from a required parameter. `self`, left out of the annotations, gets it too.
  const Object empty = InspectParameter.attr("empty");
  List parameters;
  for (std::size_t index = 0; index < slots_.size(); ++index) {
    const char* kind = index < positional_count() ? "POSITIONAL_OR_KEYWORD" : "KEYWORD_ONLY";
    parameters.append(InspectParameter(name(index), InspectParameter.attr(kind),
                                       arg("default") = slots_[index].fallback.value_or(empty),
                                       arg("annotation") = types.get(name(index), empty)));
  }
  return InspectSignature(parameters, arg("return_annotation") = types.at("return"));
}

void Signature::traverse(Visitor& visit) const {
  for (const Slot& slot : slots_) visit(slot.fallback);
}

}  // namespace kelvra::py::detail
