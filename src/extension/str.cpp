/*
 * Implements the text type by handing most work to CPython's unicode functions, through Py_ssize_t
 * offsets and new references. Offsets pass through offset() on the way in, and search results
 * through found() on the way out, so callers see only unsigned positions or an empty optional.
 * Results are new Str values or the same immutable object, and the text itself is never changed in
 * place. What is done by Python's own methods goes through call().
 */
#include "extension/str.h"

#include <algorithm>

#include "extension/capi.h"
#include "extension/list.h"
#include "extension/unicode.h"

namespace kelvra::py {
namespace {

constexpr Import normalize{"unicodedata", "normalize"};

constexpr int FORWARD = 1;
constexpr int BACKWARD = -1;
constexpr int AT_START = -1;
constexpr int AT_END = 1;

// Keeps the later conversion to a signed type from turning negative: the largest size_t would
// otherwise become -1, while here it becomes END.
Py_ssize_t offset(std::size_t position) { return std::min(position, Str::END); }

// PyUnicode_Find returns -1 for no match but -2 for an error with an exception set, so only -1 may
// become None.
std::optional<std::size_t> found(Py_ssize_t position) {
  if (position == -1) return None;
  return capi::check(position);
}

// Gives size() for a blank text, which is_blank() relies on.
std::size_t first_non_space(const Str& text) {
  std::size_t from = 0;
  while (from < text.size() && is_space(text[from])) ++from;
  return from;
}

std::size_t end_of_non_space(const Str& text) {
  std::size_t to = text.size();
  while (to > 0 && is_space(text[to - 1])) --to;
  return to;
}

// Takes over the reference to the list, so pass only a new one.
std::vector<Str> texts_of(PyObject* new_list) {
  return capi::steal<List>(new_list).to_vector<Str>();
}

}  // namespace

Bytes::Bytes(std::string_view content)
    : Object(steal(PyBytes_FromStringAndSize(content.data(), content.size()))) {}

Str Bytes::decode() const {
  return capi::steal<Str>(
      PyUnicode_DecodeUTF8(PyBytes_AS_STRING(ptr()), PyBytes_GET_SIZE(ptr()), nullptr));
}

Str::Str(std::string_view utf8)
    : Object(steal(PyUnicode_DecodeUTF8(utf8.data(), utf8.size(), nullptr))) {}

// Python picks the narrowest storage that fits, so four-byte input of plain ASCII still gives a
// text for which is_ascii() holds.
Str::Str(std::u32string_view code_points)
    : Object(steal(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, code_points.data(),
                                             code_points.size()))) {}

bool Str::is_blank() const { return first_non_space(*this) == size(); }
bool Str::is_digit() const { return call("isdigit").truthy(); }
bool Str::is_decimal() const {
  // all_of is true for an empty range, hence the separate test for empty text.
  return !empty() && std::ranges::all_of(*this, [](char32_t c) { return py::is_decimal(c); });
}

std::u32string Str::code_points() const {
  // A unit is a whole code point in each of the three storage widths, so size() units are the full
  // text and no surrogate pairs need joining.
  const auto widen = [&](const auto* units) { return std::u32string(units, units + size()); };
  switch (PyUnicode_KIND(ptr())) {
    case PyUnicode_1BYTE_KIND: return widen(PyUnicode_1BYTE_DATA(ptr()));
    case PyUnicode_2BYTE_KIND: return widen(PyUnicode_2BYTE_DATA(ptr()));
    default: return widen(PyUnicode_4BYTE_DATA(ptr()));
  }
}

// A lone surrogate, which a Str may hold, raises UnicodeEncodeError here.
Bytes Str::encode() const { return capi::steal<Bytes>(PyUnicode_AsUTF8String(ptr())); }

bool Str::starts_with(const Str& prefix, std::size_t at) const {
  return capi::check(PyUnicode_Tailmatch(ptr(), prefix.ptr(), offset(at), END, AT_START));
}

bool Str::ends_with(const Str& suffix) const {
  return capi::check(PyUnicode_Tailmatch(ptr(), suffix.ptr(), 0, END, AT_END));
}

std::optional<std::size_t> Str::find(const Str& part, std::size_t from) const {
  return found(PyUnicode_Find(ptr(), part.ptr(), offset(from), END, FORWARD));
}

std::optional<std::size_t> Str::rfind(const Str& part) const {
  return found(PyUnicode_Find(ptr(), part.ptr(), 0, END, BACKWARD));
}

std::size_t Str::count(const Str& part) const {
  return capi::check(PyUnicode_Count(ptr(), part.ptr(), 0, END));
}

Str Str::slice(std::size_t from, std::size_t to) const {
  return capi::steal<Str>(PyUnicode_Substring(ptr(), offset(from), offset(to)));
}

// For a blank text of three spaces this is slice(3, 0), and a substring that ends before it starts
// is empty.
Str Str::strip() const { return slice(first_non_space(*this), end_of_non_space(*this)); }
Str Str::lstrip() const { return slice(first_non_space(*this)); }
Str Str::rstrip() const { return head(end_of_non_space(*this)); }
Str Str::strip(const Str& characters) const { return call("strip", characters).as<Str>(); }
Str Str::lstrip(const Str& characters) const { return call("lstrip", characters).as<Str>(); }
Str Str::rstrip(const Str& characters) const { return call("rstrip", characters).as<Str>(); }

Str Str::remove_prefix(const Str& prefix) const {
  return starts_with(prefix) ? slice(prefix.size()) : *this;
}

Str Str::remove_suffix(const Str& suffix) const {
  // The subtraction cannot wrap, since a suffix that matched is no longer than the text:
  // "report.csv" without ".csv" is head(10 - 4), "report".
  return ends_with(suffix) ? head(size() - suffix.size()) : *this;
}

Str Str::replace(const Str& old_part, const Str& new_part) const {
  return capi::steal<Str>(PyUnicode_Replace(ptr(), old_part.ptr(), new_part.ptr(), -1));
}

Str Str::lower() const { return call("lower").as<Str>(); }
Str Str::lower_ascii() const {
  if (is_ascii()) return lower();
  std::u32string text = code_points();
  // Changes one code point for one, so offsets stay valid. The Kelvin sign U+212A stays as it is,
  // where lower() would make it a "k".
  for (char32_t& c : text) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  }
  return Str(text);
}
Str Str::upper() const { return call("upper").as<Str>(); }
Str Str::casefold() const { return call("casefold").as<Str>(); }
// ASCII text is already in normal form, so it skips the call into unicodedata.
Str Str::nfkc() const { return is_ascii() ? *this : normalize("NFKC", *this).as<Str>(); }

std::vector<Str> Str::split() const { return texts_of(PyUnicode_Split(ptr(), nullptr, -1)); }
std::vector<Str> Str::split_lines() const { return texts_of(PyUnicode_Splitlines(ptr(), false)); }

std::vector<Str> Str::split(const Str& separator, std::size_t most_splits) const {
  return texts_of(PyUnicode_Split(ptr(), separator.ptr(), offset(most_splits)));
}

std::optional<Str::Parts> Str::split_once(const Str& separator) const {
  const auto position = find(separator);
  // With "a=b=c" and "=", the position is 1, which gives "a" and "b=c"; later separators stay in
  // the second part.
  if (!position) return None;
  return Parts{head(*position), slice(*position + separator.size())};
}

Str Str::join(const Object& texts) const {
  return capi::steal<Str>(PyUnicode_Join(ptr(), texts.ptr()));
}

Str Str::concatenate(const Str& more) const {
  return capi::steal<Str>(PyUnicode_Concat(ptr(), more.ptr()));
}

bool Str::equals(const Str& other) const {
  // Identity and length settle most comparisons cheaply; only texts of equal length are compared
  // by content.
  return is_same(other) || (size() == other.size() && PyUnicode_Compare(ptr(), other.ptr()) == 0);
}

void Str::throw_out_of_range() { throw Error(IndexError, "string index out of range"); }

}  // namespace kelvra::py
