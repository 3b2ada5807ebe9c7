/*
 * Backs a Python function object with a C++ Callable. A call enters through call_slot, where the
 * Callable's signature matches the arguments and invoke runs the target with them; the same
 * signature answers __signature__ and __annotations__. The object owns its Callable, which
 * create_function hands over and clear_slot deletes, for the garbage collector or on deallocation.
 * After that, callable_of raises instead of following a null pointer.
 */
#include "extension/function.h"

#include "extension/capi.h"
#include "extension/dict.h"

namespace kelvra::py::detail {
namespace {

constexpr Import mark_coroutine_function{"inspect", "markcoroutinefunction"};

// The base must come first for the cast in layout() to hold. name is stored as a bare pointer, so
// the text must outlive the function.
struct FunctionObject {
  PyObject base;
  vectorcallfunc vectorcall;
  PyObject* attributes;
  PyObject* weak_references;
  const char* name;
  Callable* callable;  // null once the garbage collector has cleared it
};

FunctionObject& layout(PyObject* self) { return *reinterpret_cast<FunctionObject*>(self); }

Callable& callable_of(PyObject* self) {
  if (!layout(self).callable) throw Error(RuntimeError, "the function has been collected");
  return *layout(self).callable;
}

PyObject* call_slot(PyObject* self, PyObject* const* arguments, std::size_t count,
                    PyObject* keywords) {
  return capi::boundary([&] {
    const RecursionGuard guard;
    Callable& callable = callable_of(self);
    // The count may carry a flag bit, which PyVectorcall_NARGS removes, and it leaves out keyword
    // arguments. For f(1, x=2) the array is {1, 2}, the count 1 and keywords ("x",), so the 2 lies
    // just past this span.
    const std::span positional(arguments, PyVectorcall_NARGS(count));
    return callable.invoke(Object::borrow(self),
                           callable.signature.match(layout(self).name, positional, keywords));
  });
}

PyObject* bind_slot(PyObject* self, PyObject* instance, PyObject*) {
  // Looked up on a class, there is no instance and the function itself comes back.
  return instance && instance != Py_None ? PyMethod_New(self, instance) : Py_NewRef(self);
}

// Getters, not entries of `__dict__`: functools.wraps copies that, and `self` would reappear in
// the signature of a wrapped bound method.
PyObject* get_signature(PyObject* self, void*) {
  return capi::boundary([&] { return callable_of(self).signature.to_inspect(); });
}

PyObject* get_annotations(PyObject* self, void*) {
  return capi::boundary([&] { return callable_of(self).signature.annotations(); });
}

// Copied and pickled by name, like any function.
PyObject* reduce_method(PyObject* self, PyObject*) {
  return PyObject_GetAttrString(self, "__qualname__");
}

PyObject* repr_slot(PyObject* self) {
  return PyUnicode_FromFormat("<compiled function %s at %p>", layout(self).name, self);
}

int traverse_slot(PyObject* self, visitproc procedure, void* context) {
  Visitor visit(procedure, context);
  visit(reinterpret_cast<PyObject*>(Py_TYPE(self)), layout(self).attributes);
  if (const Callable* callable = layout(self).callable) visit(callable->signature, *callable);
  return visit.status();
}

int clear_slot(PyObject* self) {
  const nanobind::error_scope pending_error;  // a capture's destructor may call into Python
  // The field is null before the destructor starts, so Python code run from there that calls this
  // function gets the RuntimeError.
  delete std::exchange(layout(self).callable, nullptr);
  Py_CLEAR(layout(self).attributes);
  return 0;
}

void dealloc_slot(PyObject* self) {
  // Untracked first, so that a collection during the clean-up below does not traverse a
  // half-dismantled object.
  PyObject_GC_UnTrack(self);
  PyObject_ClearWeakRefs(self);
  clear_slot(self);
  capi::free_instance(self);
}

PyTypeObject* function_type() {
  static constinit PyMemberDef members[] = {
      capi::offset_member("__vectorcalloffset__", offsetof(FunctionObject, vectorcall)),
      capi::offset_member("__dictoffset__", offsetof(FunctionObject, attributes)),
      capi::offset_member("__weaklistoffset__", offsetof(FunctionObject, weak_references)),
      {},
  };
  // The type keeps pointers into this table and the methods below, so both must be static; slots
  // is read only while the type is made.
  static constinit PyGetSetDef attributes[] = {
      {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr},
      {"__signature__", get_signature, nullptr, nullptr, nullptr},
      {"__annotations__", get_annotations, nullptr, nullptr, nullptr},
      {},
  };
  static constinit PyMethodDef methods[] = {{"__reduce__", reduce_method, METH_NOARGS, nullptr},
                                            {}};
  static constinit PyTypeObject* type = nullptr;
  if (type) return type;

  PyType_Slot slots[] = {
      capi::slot(Py_tp_members, members),        capi::slot(Py_tp_getset, attributes),
      capi::slot(Py_tp_methods, methods),        capi::slot(Py_tp_call, PyVectorcall_Call),
      capi::slot(Py_tp_descr_get, bind_slot),    capi::slot(Py_tp_repr, repr_slot),
      capi::slot(Py_tp_traverse, traverse_slot), capi::slot(Py_tp_clear, clear_slot),
      capi::slot(Py_tp_dealloc, dealloc_slot),   {},
  };
  // The method descriptor flag lets the interpreter call obj.f(x) as f(obj, x) without making a
  // method object, which must agree with what bind_slot does.
  return type =
             capi::permanent_type({.name = "kelvra.function",
                                   .basicsize = sizeof(FunctionObject),
                                   .itemsize = 0,
                                   .flags = capi::INTERNAL_TYPE_FLAGS | Py_TPFLAGS_HAVE_VECTORCALL |
                                            Py_TPFLAGS_METHOD_DESCRIPTOR,
                                   .slots = slots});
}

}  // namespace

Object create_function(const FunctionNames& names, std::unique_ptr<Callable> callable) {
  const bool is_async = callable->is_async;
  // The memory comes zeroed and already tracked, so a collection may see the object before its
  // Callable is in place; traverse_slot copes with the nulls.
  const Object function = Object::steal(PyType_GenericAlloc(function_type(), 0));
  layout(function.ptr()).vectorcall = call_slot;
  layout(function.ptr()).name = names.name;
  // From here the function owns the Callable, so a throw below releases both. This empties
  // callable, which is why is_async was read earlier.
  layout(function.ptr()).callable = callable.release();

  const Str name = names.name;
  function.set_attr("__name__", name);
  function.set_attr("__qualname__", names.owner ? format("{}.{}", names.owner, name) : name);
  function.set_attr("__module__", this_module().attr("__name__"));
  function.set_attr("__doc__", names.doc ? Object(names.doc) : None);
  // The mark is stored as an attribute on the function, which its __dict__ makes possible.
  return is_async ? mark_coroutine_function(function) : function;
}

}  // namespace kelvra::py::detail
