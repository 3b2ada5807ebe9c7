// Derived columns of a product's main row: money, dates, sizes, weights, joined lists, fees, unit
// counts, images, the category path and the variations. Each adder reads the row, which still
// holds the product's own fields, and appends its columns.
#pragma once

#include "extension/py.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

void add_money_field(py::Dict& row, const char* field, const Currency& currency);
void add_date_int_field(py::Dict& row, const char* field);
void add_dimension_field(py::Dict& row, const char* field);
void add_weight_field(py::Dict& row, const char* field);
void add_joined_array_field(py::Dict& row, const char* field);
void add_fba_fee_fields(py::Dict& row, const Currency& currency);
void add_unit_count_fields(py::Dict& row);
void add_images_fields(py::Dict& row);
void add_category_fields(py::Dict& row);
void add_variation_summary(py::Dict& row);

// An image file name as a URL; a name that already is one stays as it is.
py::Str image_url(const py::Str& image_name);

// A Keepa date integer (2023, 202301 or 20230115) as ISO text, or None.
py::Object format_date_int(const py::Object& value);

// The text with its first character in upper case.
py::Str pascal(const py::Str& text);

}  // namespace kelvra::keepa
