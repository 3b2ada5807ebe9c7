// Whom a call is counted against. An identity is "email:<address>", or, when no address is known,
// "api_key:<hash of the key>".
#pragma once

#include "extension/py.h"

namespace kelvra::quota {

std::optional<py::Str> current_identity();

// The parts of an identity that the database stores.
struct Caller {
  static Caller of(const py::Str& identity);
  bool has_email() const { return type == py::Str("email"); }

  py::Str type;
  py::Str key;
  py::Str hash;
};

}  // namespace kelvra::quota
