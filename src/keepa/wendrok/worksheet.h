// The one worksheet structure that the shared utilities take, from either JSON export of Keepa:
// the "sheets" of the historical contract, or a raw API "response".
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

// The candidate fields of a record's business key, for every form of export.
inline constexpr std::array<const char*, 4> BUSINESS_KEY_FIELDS{"asin", "sellerId", "categoryId",
                                                                "catId"};

// BUSINESS_KEY_FIELDS as the tuple that the utilities take.
py::Tuple business_key_fields();

// The datasets of a JSON export file.
py::Object json_datasets_of(const py::Object& path);

// {"sheet_name", "columns", "rows", "additional_sheets"}: the first sheet is the main one.
py::Dict v1_sheets_payload(const py::Dict& sheets);

// {"sheet_name", "columns", "rows"}: one sheet of the response's rows, whose columns are the keys
// of all rows in first-seen order. Values are kept whole.
py::Dict v2_response_payload(const py::Object& payload);

// The field under which scalar rows of a response are stored.
py::Str scalar_row_field(const py::Object& response);

}  // namespace kelvra::keepa
