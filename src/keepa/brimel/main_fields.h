// The statistics columns of a product's main row, all named "stats...".
#pragma once

#include "extension/py.h"
#include "keepa/common/keepa_time.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

py::Dict main_fields(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                     TimeConverters& converters);

}  // namespace kelvra::keepa
