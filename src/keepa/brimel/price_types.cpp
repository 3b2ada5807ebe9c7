#include "price_types.h"

#include "keepa/common/values.h"

namespace kelvra::keepa {

namespace {

constexpr py::Key PRICE{"price"};
constexpr py::Key RANK{"rank"};
constexpr py::Key COUNT{"count"};
constexpr py::Key RATING{"rating"};
constexpr py::Key UNKNOWN{"unknown"};

// The place in PRICE_TYPES of each csv index, or the table's size for an index without an entry.
constexpr auto ENTRIES = [] {
  std::array<std::size_t, CSV_TYPE_NAMES.size()> entries{};
  entries.fill(PRICE_TYPES.size());
  for (std::size_t place = 0; place < PRICE_TYPES.size(); ++place) {
    entries[static_cast<std::size_t>(PRICE_TYPES[place].index)] = place;
  }
  return entries;
}();

// The names of the price types of Keepa's csv indices, which every product's sheets write.
constinit std::array<py::Permanent, CSV_TYPE_NAMES.size()> NAMES{};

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
  const PriceType* const type = index < ENTRIES.size() && ENTRIES[index] < PRICE_TYPES.size()
                                    ? &PRICE_TYPES[ENTRIES[index]]
                                    : nullptr;
  const Kind kind = type ? type->kind : Kind::unknown;
  const auto name = [&] {
    return type ? py::Object(type->name()) : "CSV_" + py::Object(index).str();
  };
  if (index >= NAMES.size()) return {name(), kind};
  return {NAMES[index].get(name), kind};
}

py::Object format_by_kind(const py::Object& value, Kind kind, const Currency& currency) {
  switch (kind) {
    case Kind::price: return format_money(value, currency);
    case Kind::rating: return rating(value);
    default: return available_numeric(value);
  }
}

}  // namespace kelvra::keepa
