// The Keepa source of the collection storage: a finished Keepa task as a parsed collection.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

inline constexpr const char* SOURCE_SYSTEM = "keepa";
inline constexpr const char* PARSER_VERSION = "keepa-v4";

// `KeepaCollectionParser.parse`; reads the parser's `source_system` and `parser_version`.
py::Object parse(const py::Object& parser, const py::Object& submission);

}  // namespace kelvra::keepa
