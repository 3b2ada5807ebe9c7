#include "context.h"

#include "keepa/common/values.h"

namespace kelvra::keepa {

Currency currency_for(const py::Str& site, const py::Object& domain_id) {
  const CurrencyTables tables{SITE_DOMAIN.get().as<py::Dict>(),
                              DOMAIN_CURRENCY.get().as<py::Dict>()};
  return keepa::currency_for(tables, site, domain_id);
}

const Currency& Conversions::currency() {
  if (!currency_) currency_ = Currency::of(record_);
  return *currency_;
}

py::Object Conversions::converted_time(const py::Object& time) {
  py::Dict* cache = time.is_int()        ? &int_times_
                    : time.is_float()    ? &float_times_
                    : time.is<py::Str>() ? &text_times_
                                         : nullptr;
  if (!cache) return py::None;  // None, a bool or a container is never a valid time
  if (auto known = cache->find(time)) return *known;
  py::Object converted;
  if (is_valid_keepa_time(time)) {
    if (!converters_) {
      converters_ =
          Converters{keepa_minutes_to_unix_seconds.get(), keepa_minutes_to_unix_milliseconds.get(),
                     keepa_minutes_to_utc_iso.get()};
    }
    const py::Object seconds = converters_->seconds(time);
    const py::Object milliseconds = converters_->milliseconds(time);
    converted = py::Tuple{seconds, milliseconds, converters_->utc(time)};
  }
  cache->set(time, converted);
  return converted;
}

bool Conversions::add_time(py::Dict& row, const TimeColumns& columns, const py::Object& time) {
  const py::Object converted = converted_time(time);
  if (converted.is_none()) return false;
  const py::Tuple parts = converted.as<py::Tuple>();
  row.set(columns.unix_seconds, parts[0]);
  row.set(columns.unix_milliseconds, parts[1]);
  row.set(columns.utc, parts[2]);
  return true;
}

void TimeCells::write(py::Dict& row, const py::Object& time, const py::Object& converted) const {
  field_.write(row, time);
  if (converted.is_none()) return;
  const py::Tuple parts = converted.as<py::Tuple>();
  unix_seconds_.write(row, parts[0]);
  unix_milliseconds_.write(row, parts[1]);
  utc_.write(row, parts[2]);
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
