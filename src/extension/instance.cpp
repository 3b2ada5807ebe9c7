/*
 * Builds Python heap types whose objects carry a pointer to a C++ Instance, and manages that
 * pointer's life. create_class wires the slot functions into the type, attach hands a state over
 * to an object, and state_of finds it again. The object owns the state; clear_slot deletes it,
 * whether the garbage collector or deallocation gets there first.
 */
#include "extension/instance.h"

#include "extension/capi.h"

namespace kelvra::py {
namespace {

struct InstanceObject {
  PyObject base;
  PyObject* attributes;
  PyObject* weak_references;
  Instance* state;
};

InstanceObject& layout(PyObject* self) { return *reinterpret_cast<InstanceObject*>(self); }

// An instance of a heap type owns a reference to its type, so the type is reported as well;
// without that, a cycle through the class could not be collected.
int traverse_slot(PyObject* self, visitproc procedure, void* context) {
  Visitor visit(procedure, context);
  visit(reinterpret_cast<PyObject*>(Py_TYPE(self)), layout(self).attributes);
  if (const Instance* state = layout(self).state) visit(*state);
  return visit.status();
}

int clear_slot(PyObject* self) {
  const nanobind::error_scope pending_error;  // the state's destructor may call into Python
  // The pointer is nulled before the destructor runs, so Python code called from there finds no
  // state, and a second clear from dealloc_slot deletes null.
  delete std::exchange(layout(self).state, nullptr);
  Py_CLEAR(layout(self).attributes);
  return 0;
}

void dealloc_slot(PyObject* self) {
  PyObject_GC_UnTrack(self);
  PyObject_ClearWeakRefs(self);
  clear_slot(self);
  capi::free_instance(self);
}

// A subclass written in Python has a tp_dealloc of its own, so the match may only come further up
// the chain of bases.
bool has_our_layout(const Object& object) {
  for (const PyTypeObject* type = Py_TYPE(object.ptr()); type; type = type->tp_base) {
    if (type->tp_dealloc == dealloc_slot) return true;
  }
  return false;
}

}  // namespace

Object Instance::self() const {
  if (!self_) throw Error(SystemError, "the instance is still being constructed");
  return Object::borrow(self_);
}

Object Instance::create_class(const char* name) {
  static constinit PyMemberDef members[] = {
      capi::offset_member("__dictoffset__", offsetof(InstanceObject, attributes)),
      capi::offset_member("__weaklistoffset__", offsetof(InstanceObject, weak_references)),
      {},
  };
  // Static, because the type's descriptors keep pointing at these entries after the call.
  static constinit PyGetSetDef attributes[] = {
      {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr},
      {},
  };
  PyType_Slot slots[] = {
      capi::slot(Py_tp_members, members),        capi::slot(Py_tp_getset, attributes),
      capi::slot(Py_tp_traverse, traverse_slot), capi::slot(Py_tp_clear, clear_slot),
      capi::slot(Py_tp_dealloc, dealloc_slot),   {},
  };
  // spec.name points into this buffer, so the bytes must live until PyType_FromSpec returns.
  const Bytes dotted_name = format("{}.{}", this_module().attr("__name__"), name).encode();
  PyType_Spec spec{.name = PyBytes_AS_STRING(dotted_name.ptr()),
                   .basicsize = sizeof(InstanceObject),
                   .itemsize = 0,
                   .flags = Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_BASETYPE,
                   .slots = slots};
  return Object::steal(PyType_FromSpec(&spec));
}

void Instance::attach(const Object& object, std::unique_ptr<Instance> state) {
  // Replacing the state would pull it from under a running method.
  if (!has_our_layout(object) || layout(object.ptr()).state) {
    throw Error(TypeError, format("cannot initialise this {} object", object.type_name()));
  }
  // A borrowed pointer: a counted one would make object and state keep each other alive.
  state->self_ = object.ptr();
  layout(object.ptr()).state = state.release();
}

Instance* Instance::state_of(const Object& object) {
  return has_our_layout(object) ? layout(object.ptr()).state : nullptr;
}

void Instance::throw_not_an_instance(const Object& object, const char* class_name) {
  throw Error(TypeError,
              format("expected an initialised {} object, got {}", class_name, object.type_name()));
}

}  // namespace kelvra::py
