// The variations of a product and their attributes, its images and its videos, one row each.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

py::List variation_rows(const py::Dict& product, const py::Str& asin);
py::List variation_attribute_rows(const py::Dict& product, const py::Str& asin);
py::List image_rows(const py::Dict& product, const py::Str& asin);
py::List video_rows(const py::Dict& product, const py::Str& asin);

}  // namespace kelvra::keepa
