// C++ callables as Python functions. Module and Class declare them; py::function makes a callback.
//
// They behave like functions written in Python, which nanobind's own do not: they have a `__dict__`
// and an `inspect.signature`, bind as methods, and count as coroutine functions when they return a
// Task. The MCP SDK relies on all of that.
#pragma once

#include <memory>
#include <tuple>

#include "extension/parameter.h"
#include "extension/signature.h"
#include "extension/task.h"

namespace kelvra::py {
namespace detail {

class Callable {
 public:
  Callable(Signature declared, bool async) : signature(std::move(declared)), is_async(async) {}
  virtual ~Callable() = default;

  virtual Object invoke(const Object& function, const std::vector<Object>& arguments) = 0;
  virtual void traverse(Visitor& visit) const = 0;

  Signature signature;
  const bool is_async;
};

struct FunctionNames {
  const char* owner;  // the class, or null
  const char* name;
  const char* doc;  // or null
};

Object create_function(const FunctionNames& names, std::unique_ptr<Callable> callable);

// The `R(A...)` by which a pointer, a member or a lambda is called; a member takes its object
// first.
template <class F>
struct Shape {
  using Type = typename Shape<decltype(&F::operator())>::WithoutObject;
};
template <class R, class... A>
struct Shape<R (*)(A...)> {
  using Type = R(A...);
};
template <class R, class C>
struct Shape<R C::*> {
  using Type = R(C&);
};
template <class R, class C, class... A>
struct Shape<R (C::*)(A...)> {
  using Type = R(C&, A...);
  using WithoutObject = R(A...);
};
template <class R, class C, class... A>
struct Shape<R (C::*)(A...) const> : Shape<R (C::*)(A...)> {};

template <class A>
using ParameterFor = Parameter<std::remove_cvref_t<A>>;

template <class F, class = typename Shape<F>::Type>
class Binding;

template <class F, class R, class... A>
class Binding<F, R(A...)> final : public Callable {
 public:
  static constexpr std::size_t ARITY = sizeof...(A);
  static_assert(!IS_TASK<R> || (... && (!std::is_reference_v<A> ||
                                        std::derived_from<std::remove_cvref_t<A>, Instance>)),
                "a coroutine outlives its call, so it takes its parameters by value");

  Binding(F target, Signature declared)
      : Callable(std::move(declared), IS_TASK<R>), target_(std::move(target)) {
    static constexpr Annotation TYPES[] = {&ParameterFor<A>::annotation..., &result_annotation};
    signature.annotate(TYPES);
  }

  Object invoke(const Object& function, const std::vector<Object>& arguments) override {
    const std::index_sequence_for<A...> indices;
    if constexpr (IS_TASK<R>) {
      return coroutine(call(arguments, indices), function.attr("__qualname__"),
                       Tuple{function, arguments});
    } else if constexpr (std::is_void_v<R>) {
      call(arguments, indices);
      return None;
    } else {
      return call(arguments, indices);
    }
  }

  void traverse(Visitor& visit) const override {
    if constexpr (requires { target_.traverse(visit); }) visit(target_);
  }

 private:
  template <std::size_t... I>
  std::remove_cvref_t<R> call([[maybe_unused]] const std::vector<Object>& arguments,
                              std::index_sequence<I...>) {
    // Braces read from left to right, so the first wrong argument is the one reported.
    [[maybe_unused]] std::tuple<decltype(ParameterFor<A>::read(None, ""))...> values{
        ParameterFor<A>::read(arguments[I], signature.name(I))...};
    return std::invoke(target_, static_cast<A&&>(std::get<I>(values))...);
  }

  static Object result_annotation() {
    if constexpr (IS_TASK<R>) {
      return annotation_of<typename R::Result>();
    } else {
      return annotation_of<std::remove_cvref_t<R>>();
    }
  }

  F target_;
};

template <class F, class... Entries>
Object bind(const FunctionNames& names, F target, const Entries&... parameters) {
  static_assert(Signature::COUNT<Entries...> == Binding<F>::ARITY, "name each parameter once");
  std::unique_ptr<Callable> callable(new Binding<F>(std::move(target), Signature(parameters...)));
  return create_function(names, std::move(callable));
}

}  // namespace detail

// A callback: `py::function("enum_fn", [=](const py::Str& field) { ... }, "field")`.
//
// Python may keep it for ever, so capture by value. The garbage collector cannot see captures:
// where they could lead back to the callback, pass a struct with `operator()` and `traverse`
// instead.
template <class F, class... Entries>
Object function(const char* name, F target, const Entries&... parameters) {
  return detail::bind({nullptr, name, nullptr}, std::move(target), parameters...);
}

}  // namespace kelvra::py
