/*
 * Writes Python values as JSON text and leaves parsing to Python's own loads. dump makes one
 * Encoder for a call, and write picks a writer by type, which calls write again for nested items.
 * The text gathers in out_ as code points and becomes a Python string at the end. Containers pass
 * through open and close, which keep the indentation level and the stack used to detect cycles in
 * step.
 */
#include "extension/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "extension/capi.h"
#include "extension/list.h"

namespace kelvra::json {
namespace {

constexpr py::Import loads{"json", "loads"};

// `json` writes an indented text with its encoder in Python and any other with its encoder in
// C. The two word a few errors differently, and each style keeps the wording of its own.
class Encoder {
 public:
  // An indent of 0 or less still breaks lines, only without blanks; no indent at all keeps
  // everything on one line. With an indent the item separator loses its blank, because a line
  // break follows it.
  explicit Encoder(const Style& style)
      : indented_(style.indent.has_value()),
        indent_(std::max(style.indent.value_or(0), 0)),
        sort_keys_(style.sort_keys),
        item_separator_(style.compact || indented_ ? U"," : U", "),
        key_separator_(style.compact ? U":" : U": ") {}

  void write(PyObject* value);
  py::Str text() const { return py::Str(std::u32string_view(out_)); }

 private:
  // Held while a container's content is written: RecursionError, not a stack overflow.
  class Nesting {
   public:
    // When this throws, the destructor does not run, which is right: only a successful enter may
    // be paired with a leave.
    explicit Nesting(bool indented) {
      if (Py_EnterRecursiveCall(indented ? "" : " while encoding a JSON object")) {
        throw py::Error::fetch();
      }
    }
    Nesting(const Nesting&) = delete;
    ~Nesting() { Py_LeaveRecursiveCall(); }
  };

  void put(std::u32string_view ascii) { out_ += ascii; }
  // Widens byte by byte, so it is correct for ASCII only; text from Python goes through
  // write_text.
  void put(std::string_view ascii) { out_.append(ascii.begin(), ascii.end()); }
  void write_text(PyObject* text);
  void write_int(PyObject* number);
  void write_float(PyObject* number);
  void write_array(PyObject* sequence);
  void write_object(PyObject* dict);
  void write_entry(PyObject* key, PyObject* value, bool& first);
  void open(PyObject* container, char32_t bracket);
  void close(char32_t bracket);
  void separate();
  void new_line();
  [[noreturn]] void throw_not_serializable(PyObject* value) const;
  [[noreturn]] void throw_bad_key(PyObject* key) const;

  bool indented_;
  std::size_t indent_;
  bool sort_keys_;
  std::u32string_view item_separator_;
  std::u32string_view key_separator_;
  // Stays 0 without an indent.
  std::size_t level_ = 0;
  std::vector<PyObject*> open_;  // the containers being written, each of which holds a reference
  std::u32string out_;
};

// The order matters: bool is a subclass of int, so True would come out as 1 if the integer test
// came first. The checks accept subclasses of the types too.
void Encoder::write(PyObject* value) {
  if (value == Py_None) return put("null");
  if (value == Py_True) return put("true");
  if (value == Py_False) return put("false");
  if (PyUnicode_Check(value)) return write_text(value);
  if (PyLong_Check(value)) return write_int(value);
  if (PyFloat_Check(value)) return write_float(value);
  if (PyList_Check(value) || PyTuple_Check(value)) {
    const Nesting nesting(indented_);
    return write_array(value);
  }
  if (PyDict_Check(value)) {
    const Nesting nesting(indented_);
    return write_object(value);
  }
  throw_not_serializable(value);
}

void Encoder::write_text(PyObject* text) {
  // Compiled once for each of the three unit widths in which CPython stores a string, so the text
  // is read in place without a conversion.
  const auto escape = [&](const auto* units, std::size_t length) {
    // Room for the text and its two quotes; escapes may still make the buffer grow.
    out_.reserve(out_.size() + length + 2);
    out_ += U'"';
    for (std::size_t at = 0; at < length; ++at) {
      const char32_t c = units[at];
      if (c >= 0x20 && c != U'"' && c != U'\\') {
        out_ += c;
        continue;
      }
      out_ += U'\\';
      switch (c) {
        case U'"': out_ += U'"'; break;
        case U'\\': out_ += U'\\'; break;
        case U'\n': out_ += U'n'; break;
        case U'\r': out_ += U'r'; break;
        case U'\t': out_ += U't'; break;
        case U'\b': out_ += U'b'; break;
        case U'\f': out_ += U'f'; break;
        default:
          constexpr std::string_view HEX = "0123456789abcdef";
          put(U"u00");
          out_ += HEX[c >> 4];
          out_ += HEX[c & 0xF];
      }
    }
    out_ += U'"';
  };
  const std::size_t length = PyUnicode_GET_LENGTH(text);
  switch (PyUnicode_KIND(text)) {
    case PyUnicode_1BYTE_KIND: return escape(PyUnicode_1BYTE_DATA(text), length);
    case PyUnicode_2BYTE_KIND: return escape(PyUnicode_2BYTE_DATA(text), length);
    default: return escape(PyUnicode_4BYTE_DATA(text), length);
  }
}

// `int.__repr__`, so a subclass such as an IntEnum writes its number.
void Encoder::write_int(PyObject* number) {
  int overflow = 0;
  const long long small = PyLong_AsLongLongAndOverflow(number, &overflow);
  if (!overflow) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not looked at.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), small);
    return put(std::string_view(digits, written.ptr));
  }
  // ValueError past the interpreter's limit of digits, as there.
  out_ += py::capi::steal<py::Str>(PyLong_Type.tp_repr(number)).code_points();
}

// `float.__repr__`, and NaN, Infinity and -Infinity for what JSON cannot write.
void Encoder::write_float(PyObject* number) {
  const double value = PyFloat_AS_DOUBLE(number);
  // NaN compares false both ways and so falls through to the last choice.
  if (!std::isfinite(value)) return put(value > 0 ? "Infinity" : value < 0 ? "-Infinity" : "NaN");
  // The 'r' format gives the shortest digits that read back as the same double, and the flag keeps
  // 1.0 from becoming 1. The buffer belongs to the caller, hence PyMem_Free.
  char* digits = PyOS_double_to_string(value, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
  if (!digits) throw py::Error::fetch();
  put(std::string_view(digits));
  PyMem_Free(digits);
}

void Encoder::write_array(PyObject* sequence) {
  // A list or tuple of a subclass is read through its iterator, once.
  const py::Object items = PyList_CheckExact(sequence) || PyTuple_CheckExact(sequence)
                               ? py::Object::borrow(sequence)
                               : py::Object::steal(PySequence_List(sequence));
  // Returns before open, so an empty array stays [] even with an indent.
  if (PySequence_Fast_GET_SIZE(items.ptr()) == 0) return put("[]");
  // Registers the original, not items: the copy made for a subclass is a new object at each visit
  // and would never reveal a cycle.
  open(sequence, U'[');
  // Writing an item can run Python code, such as the iterator of a nested subclass, that changes
  // this list. The size is therefore read again on each round, and the item is held while it is
  // written.
  for (Py_ssize_t at = 0; at < PySequence_Fast_GET_SIZE(items.ptr()); ++at) {
    if (at > 0) separate();
    const py::Object item = py::Object::borrow(PySequence_Fast_GET_ITEM(items.ptr(), at));
    write(item.ptr());
  }
  close(U']');
}

void Encoder::write_object(PyObject* dict) {
  if (PyDict_GET_SIZE(dict) == 0) return put("{}");
  open(dict, U'{');
  bool first = true;
  if (sort_keys_ || !PyDict_CheckExact(dict)) {
    // A subclass's own items(), as there; sorted as (key, value) pairs.
    const auto items = py::capi::steal<py::List>(PyMapping_Items(dict));
    // Keys without a common order, such as 1 and "a", make the sort raise TypeError.
    if (sort_keys_) py::capi::check(PyList_Sort(items.ptr()));
    for (const py::Object& item : items) {
      if (!PyTuple_Check(item.ptr()) || PyTuple_GET_SIZE(item.ptr()) != 2) {
        throw py::Error(py::ValueError, "items must return 2-tuples");
      }
      write_entry(PyTuple_GET_ITEM(item.ptr(), 0), PyTuple_GET_ITEM(item.ptr(), 1), first);
    }
  } else {
    Py_ssize_t position = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    // PyDict_Next lends its references, and writing the value can run Python code that drops the
    // entry, so both are held for the round.
    while (PyDict_Next(dict, &position, &key, &value)) {
      const py::Object held_key = py::Object::borrow(key);
      const py::Object held_value = py::Object::borrow(value);
      write_entry(held_key.ptr(), held_value.ptr(), first);
    }
  }
  close(U'}');
}

// Writes one pair, with a separator before it unless it is the first. Keys that are not strings
// are put in quotes: 1 becomes "1", True becomes "true" and None becomes "null". A bool needs no
// test of its own, as it passes PyLong_Check. The key is checked before anything is written for
// the entry.
void Encoder::write_entry(PyObject* key, PyObject* value, bool& first) {
  const bool text = PyUnicode_Check(key);
  if (!text && !PyFloat_Check(key) && key != Py_None && !PyLong_Check(key)) throw_bad_key(key);
  if (!first) separate();
  first = false;
  if (text) {
    write_text(key);
  } else {
    out_ += U'"';
    write(key);  // a number, a bool or None, whose text needs no escapes
    out_ += U'"';
  }
  put(key_separator_);
  write(value);
}

// The second visit of a container that is still being written is a cycle.
void Encoder::open(PyObject* container, char32_t bracket) {
  // Looks only at the containers on the current path, so the cost grows with depth, not with the
  // size of the value. A list that occurs twice side by side is no cycle, since close has removed
  // it before the second visit.
  if (std::ranges::find(open_, container) != open_.end()) {
    throw py::Error(py::ValueError, "Circular reference detected");
  }
  open_.push_back(container);
  out_ += bracket;
  if (indented_) {
    ++level_;
    new_line();
  }
}

void Encoder::close(char32_t bracket) {
  // The level drops before the line break, so the bracket lines up with the line that opened it.
  if (indented_) {
    --level_;
    new_line();
  }
  out_ += bracket;
  open_.pop_back();
}

void Encoder::separate() {
  put(item_separator_);
  if (indented_) new_line();
}

void Encoder::new_line() {
  out_ += U'\n';
  // An indent of 2 at level 3 gives six blanks.
  out_.append(indent_ * level_, U' ');
}

void Encoder::throw_not_serializable(PyObject* value) const {
  const py::Object name = py::Object::borrow(value).attr("__class__").attr("__name__");
  throw py::Error(py::TypeError, py::format("Object of type {} is not JSON serializable", name));
}

void Encoder::throw_bad_key(PyObject* key) const {
  constexpr const char* MESSAGE = "keys must be str, int, float, bool or None, not {}";
  // The two wordings can name the type differently: for a date key, __name__ gives date, while
  // tp_name gives datetime.date.
  if (indented_) {
    const py::Object name = py::Object::borrow(key).attr("__class__").attr("__name__");
    throw py::Error(py::TypeError, py::format(MESSAGE, name));
  }
  PyErr_Format(PyExc_TypeError, "keys must be str, int, float, bool or None, not %.100s",
               Py_TYPE(key)->tp_name);
  throw py::Error::fetch();
}

}  // namespace

py::Str dump(const py::Object& value, const Style& style) {
  // A fresh encoder for each call, so an exception midway takes the partial text and the stack of
  // open containers with it.
  Encoder encoder(style);
  encoder.write(value.ptr());
  return encoder.text();
}

py::Object parse(const py::Object& text) { return loads(text); }

}  // namespace kelvra::json
