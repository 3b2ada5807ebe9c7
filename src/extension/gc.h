// How C++ state shows the garbage collector the Python objects that it owns.
//
//   void traverse(py::Visitor& visit) const override { visit(store_, clock_, attempts_); }
//
// Visit each owned reference once, and nothing that you merely share or point to. Leaving one out
// can only leak a cycle; texts and numbers cannot be in one and need no visit.
#pragma once

#include "extension/object.h"

namespace kelvra::py {

class Visitor {
 public:
  Visitor(visitproc procedure, void* context) : procedure_(procedure), context_(context) {}

  // Takes Objects, structs with a `traverse`, and optionals, pairs and std containers of those.
  template <class... Members>
  void operator()(const Members&... members) {
    (visit(members), ...);
  }

  int status() const { return status_; }

 private:
  void visit(PyObject* reference) {
    if (status_ == 0 && reference) status_ = procedure_(reference, context_);
  }

  template <class T>
  void visit(const T& member) {
    if constexpr (std::derived_from<T, Object>) {
      visit(member.ptr());
    } else if constexpr (requires { member.traverse(*this); }) {
      member.traverse(*this);
    } else if constexpr (requires { member.has_value(); }) {
      if (member) visit(*member);
    } else if constexpr (requires { member.second; }) {
      (*this)(member.first, member.second);
    } else if constexpr (requires { member.begin(); }) {
      for (const auto& element : member) visit(element);
    } else {
      static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "give this type a traverse()");
    }
  }

  visitproc procedure_;
  void* context_;
  int status_ = 0;
};

}  // namespace kelvra::py
