#include "context.h"

#include <cmath>

#include "keepa/common/values.h"

namespace kelvra::keepa {

Currency currency_for(const py::Str& site, const py::Object& domain_id) {
  const CurrencyTables tables{SITE_DOMAIN.get().as<py::Dict>(),
                              DOMAIN_CURRENCY.get().as<py::Dict>()};
  return keepa::currency_for(tables, site, domain_id);
}

py::Object product_domain(const py::Dict& product) {
  const py::Object domain = product.get("domainId");
  const auto number = parse_number(domain);
  return number && !std::isfinite(*number) ? py::None : domain;
}

const Currency& Conversions::currency() {
  if (!currency_) currency_ = Currency::of(record_);
  return *currency_;
}

// A time of 64 bits the first time it is seen, or a time of any other kind.
const ConvertedTime* Conversions::converted_first(const py::Object& time) {
  const auto minutes = IntTable<ConvertedTime>::key_of(time);
  if (!minutes) return converted_in_dicts(time);
  if (!is_valid_keepa_time(time)) return nullptr;
  return &small_times_.insert(*minutes, converters_.convert(time));
}

const ConvertedTime* Conversions::converted_in_dicts(const py::Object& time) {
  py::Dict* cache = time.is_int()        ? &int_times_
                    : time.is_float()    ? &float_times_
                    : time.is<py::Str>() ? &text_times_
                                         : nullptr;
  if (!cache) return nullptr;  // None, a bool or a container is never a valid time
  py::Object known;
  if (auto found = cache->find(time)) {
    known = *found;
  } else {
    if (is_valid_keepa_time(time)) {
      const ConvertedTime converted = converters_.convert(time);
      known = py::Tuple{converted.seconds, converted.milliseconds, converted.utc};
    }
    cache->set(time, known);
  }
  if (known.is_none()) return nullptr;
  const py::Tuple parts = known.as<py::Tuple>();
  other_time_ = {parts[0], parts[1], parts[2]};
  return &other_time_;
}

bool Conversions::add_time(py::Dict& row, const TimeColumns& columns, const py::Object& time) {
  const auto converted = converted_time(time);
  if (converted) add_time_columns(row, columns, *converted);
  return converted != nullptr;
}

// The amounts already converted from values of this one's type. A conversion depends on more
// than equality: 0, 0.0 and False are one dict key, and so are 0.0 and -0.0, whose amounts differ
// in sign. So zeros of a float, subclasses and other types are converted every time.
py::Dict* Conversions::amounts_of(const py::Object& value) {
  if (value.is_exact_int()) return &int_amounts_;
  if (value.is_exact_str()) return &text_amounts_;
  if (value.is_exact_float() && value.to_double() != 0) return &float_amounts_;
  return nullptr;
}

py::Object Conversions::money(const py::Object& value) {
  py::Dict* const amounts = amounts_of(value);
  if (amounts) {
    if (auto known = amounts->find(value)) return *known;
  }
  const auto number = money_number(value);
  const py::Object amount = number ? major_units(*number, currency()) : py::None;
  if (amounts) amounts->set(value, amount);
  return amount;
}

}  // namespace kelvra::keepa
