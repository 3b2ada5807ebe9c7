#include "price_types.h"

#include "keepa/common/values.h"

namespace kelvra::keepa {

namespace {

constexpr py::Key PRICE{"price"};
constexpr py::Key RANK{"rank"};
constexpr py::Key COUNT{"count"};
constexpr py::Key RATING{"rating"};
constexpr py::Key UNKNOWN{"unknown"};

}  // namespace

py::Object kind_name(Kind kind) {
  switch (kind) {
    case Kind::price: return PRICE.get();
    case Kind::rank: return RANK.get();
    case Kind::count: return COUNT.get();
    case Kind::rating: return RATING.get();
    case Kind::unknown: break;
  }
  return UNKNOWN.get();
}

PriceTypeOf price_type(std::size_t index) {
  for (const PriceType& type : PRICE_TYPES) {
    if (static_cast<std::size_t>(type.index) == index) return {type.name(), type.kind};
  }
  return {"CSV_" + py::Object(index).str(), Kind::unknown};
}

const PriceTypeOf& PriceTypeTable::operator[](std::size_t index) {
  if (index >= types_.size()) types_.resize(index + 1);
  std::optional<PriceTypeOf>& type = types_[index];
  if (!type) type = price_type(index);
  return *type;
}

py::Object format_by_kind(const py::Object& value, Kind kind, const Currency& currency) {
  switch (kind) {
    case Kind::price: return format_money(value, currency);
    case Kind::rating: return rating(value);
    default: return available_numeric(value);
  }
}

}  // namespace kelvra::keepa
