// The Python type of a C++ coroutine: a `collections.abc.Coroutine` around a Driver.
#include <memory>

#include "extension/capi.h"
#include "extension/driver.h"

namespace kelvra::py {
namespace {

using detail::Driver;

struct CoroutineObject {
  PyObject base;
  PyObject* qualified_name;
  Driver* driver;
};

Driver& driver_of(PyObject* self) { return *reinterpret_cast<CoroutineObject*>(self)->driver; }

Str qualified_name_of(PyObject* self) {
  return Object::borrow(reinterpret_cast<CoroutineObject*>(self)->qualified_name).as<Str>();
}

// The method form of a step, in which a result travels as StopIteration.
template <class Advance>
PyObject* step_method(Advance advance) {
  return capi::boundary([&] {
    const Driver::Step step = advance();
    if (step.returned) throw Error(Object::borrow(PyExc_StopIteration), step.value);
    return step.value;
  });
}

PyObject* send_method(PyObject* self, PyObject* value) {
  return step_method([&] { return driver_of(self).send(Object::borrow(value)); });
}

PyObject* next_slot(PyObject* self) { return send_method(self, Py_None); }

PySendResult send_slot(PyObject* self, PyObject* value, PyObject** answer) {
  bool returned = false;
  *answer = capi::boundary([&] {
    Driver::Step step = driver_of(self).send(Object::borrow(value));
    returned = step.returned;
    return std::move(step.value);
  });
  if (!*answer) return PYGEN_ERROR;
  return returned ? PYGEN_RETURN : PYGEN_NEXT;
}

// Takes an exception, or the older (class, value, traceback).
PyObject* throw_method(PyObject* self, PyObject* arguments) {
  PyObject* thrown = nullptr;
  PyObject* value = Py_None;
  PyObject* traceback = Py_None;
  if (!PyArg_UnpackTuple(arguments, "throw", 1, 3, &thrown, &value, &traceback)) return nullptr;
  return step_method([&] {
    if (!PyExceptionClass_Check(thrown))
      return driver_of(self).throw_in(Error(Object::borrow(thrown)));
    PyErr_SetObject(thrown, value);
    return driver_of(self).throw_in(Error::fetch());
  });
}

PyObject* close_method(PyObject* self, PyObject*) {
  return capi::boundary([&] {
    driver_of(self).close();
    return None;
  });
}

PyObject* await_slot(PyObject* self) {
  return capi::boundary([&] {
    if (driver_of(self).state() == Driver::State::suspended) {
      throw Error(RuntimeError, "coroutine is being awaited already");
    }
    return Object::borrow(self);
  });
}

PyObject* repr_slot(PyObject* self) {
  return PyUnicode_FromFormat("<coroutine object %U at %p>", qualified_name_of(self).ptr(), self);
}

template <Driver::State STATE>
PyObject* is_in_state(PyObject* self, void*) {
  return PyBool_FromLong(driver_of(self).state() == STATE);
}

PyObject* get_awaited(PyObject* self, void*) { return driver_of(self).awaited().release(); }
PyObject* get_frame(PyObject*, void*) { return Object().release(); }
PyObject* get_qualified_name(PyObject* self, void*) { return qualified_name_of(self).release(); }

PyObject* get_name(PyObject* self, void*) {
  return capi::boundary([&] { return qualified_name_of(self).split(".").back(); });
}

// An abandoned coroutine is closed, so its clean-up runs while everything it uses still exists.
void finalize_slot(PyObject* self) {
  const nanobind::error_scope pending_error;
  Driver& driver = driver_of(self);
  in_destructor([&] {
    if (driver.state() == Driver::State::created) {
      capi::check(PyErr_WarnFormat(PyExc_RuntimeWarning, 1, "coroutine '%U' was never awaited",
                                   qualified_name_of(self).ptr()));
    }
    driver.close();
  });
  driver.finish();
}

int traverse_slot(PyObject* self, visitproc procedure, void* context) {
  Visitor visit(procedure, context);
  visit(reinterpret_cast<PyObject*>(Py_TYPE(self)), driver_of(self));
  return visit.status();
}

// The collector finalises a coroutine before it clears it, so what is left to do is let go of
// what it holds. A running one is on the stack of the thread that runs it, and is never garbage.
int clear_slot(PyObject* self) {
  const nanobind::error_scope pending_error;  // the frames' destructors may call into Python
  Driver& driver = driver_of(self);
  if (driver.state() != Driver::State::running) driver.finish();
  return 0;
}

void dealloc_slot(PyObject* self) {
  if (PyObject_CallFinalizerFromDealloc(self) < 0) return;  // resurrected
  PyObject_GC_UnTrack(self);
  delete &driver_of(self);
  Py_DECREF(reinterpret_cast<CoroutineObject*>(self)->qualified_name);
  capi::free_instance(self);
}

PyTypeObject* coroutine_type() {
  static constinit PyMethodDef methods[] = {
      {"send", send_method, METH_O, nullptr},
      {"throw", throw_method, METH_VARARGS, nullptr},
      {"close", close_method, METH_NOARGS, nullptr},
      {},
  };
  // anyio reads cr_running, cr_suspended and cr_frame to learn whether a task has started.
  static constinit PyGetSetDef attributes[] = {
      {"__name__", get_name, nullptr, nullptr, nullptr},
      {"__qualname__", get_qualified_name, nullptr, nullptr, nullptr},
      {"cr_running", is_in_state<Driver::State::running>, nullptr, nullptr, nullptr},
      {"cr_suspended", is_in_state<Driver::State::suspended>, nullptr, nullptr, nullptr},
      {"cr_await", get_awaited, nullptr, nullptr, nullptr},
      {"cr_frame", get_frame, nullptr, nullptr, nullptr},
      {},
  };
  static constinit PyTypeObject* type = nullptr;
  if (type) return type;

  PyType_Slot slots[] = {
      capi::slot(Py_tp_methods, methods),        capi::slot(Py_tp_getset, attributes),
      capi::slot(Py_am_await, await_slot),       capi::slot(Py_am_send, send_slot),
      capi::slot(Py_tp_iter, PyObject_SelfIter), capi::slot(Py_tp_iternext, next_slot),
      capi::slot(Py_tp_repr, repr_slot),         capi::slot(Py_tp_traverse, traverse_slot),
      capi::slot(Py_tp_clear, clear_slot),       capi::slot(Py_tp_finalize, finalize_slot),
      capi::slot(Py_tp_dealloc, dealloc_slot),   {},
  };
  return type = capi::permanent_type({.name = "kelvra.coroutine",
                                      .basicsize = sizeof(CoroutineObject),
                                      .itemsize = 0,
                                      .flags = capi::INTERNAL_TYPE_FLAGS,
                                      .slots = slots});
}

}  // namespace

Object coroutine(Task<Object> task, const Object& qualified_name, const Object& owner) {
  Str name = qualified_name.str();
  auto driver = std::make_unique<Driver>(std::move(task), owner);
  auto* self = PyObject_GC_New(CoroutineObject, coroutine_type());
  if (!self) throw Error::fetch();
  self->qualified_name = std::move(name).release();
  self->driver = driver.release();
  PyObject_GC_Track(self);
  return Object::steal(&self->base);
}

}  // namespace kelvra::py
