#include "price_types.h"

#include "keepa/common/values.h"

namespace kelvra::keepa {

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::price: return "price";
    case Kind::rank: return "rank";
    case Kind::count: return "count";
    case Kind::rating: return "rating";
    case Kind::unknown: break;
  }
  return "unknown";
}

PriceTypeOf price_type(std::size_t index) {
  for (const PriceType& type : PRICE_TYPES) {
    if (static_cast<std::size_t>(type.index) == index) return {type.name(), type.kind};
  }
  return {"CSV_" + py::Object(index).str(), Kind::unknown};
}

py::Object format_by_kind(const py::Object& value, Kind kind, const Currency& currency) {
  switch (kind) {
    case Kind::price: return format_money(value, currency);
    case Kind::rating: return rating(value);
    default: return available_numeric(value);
  }
}

}  // namespace kelvra::keepa
