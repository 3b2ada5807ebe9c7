// The shared parser utilities of the collection storage, and Keepa's row extraction: host code,
// looked up at each use.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

inline constexpr const char* SOURCE_NAME = "Keepa";

inline constexpr const char* PARSER_UTILS = "kelvra.shared.collection_storage.parser_utils";
inline constexpr py::Late CollectionParseError{PARSER_UTILS, "CollectionParseError"};
inline constexpr py::Late load_result_files{PARSER_UTILS, "load_result_files"};
inline constexpr py::Late read_json_object{PARSER_UTILS, "read_json_object"};
inline constexpr py::Late json_datasets{PARSER_UTILS, "json_datasets"};
inline constexpr py::Late xlsx_datasets{PARSER_UTILS, "xlsx_datasets"};
inline constexpr py::Late standard_artifacts{PARSER_UTILS, "standard_artifacts"};
inline constexpr py::Late ParsedCollection{"kelvra.shared.collection_storage.models",
                                           "ParsedCollection"};
inline constexpr py::Late extract_rows{"kelvra.keepa.services.api_manager", "extract_rows"};

[[noreturn]] inline void refuse(const py::Str& message) {
  throw py::Error(CollectionParseError.get(), message);
}

}  // namespace kelvra::keepa
