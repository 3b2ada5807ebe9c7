// Cell texts of sellers, bids, ABA research and lists, and the value tests every transform shares.
#pragma once

#include "extension/py.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global currency_label{"currency_label"};

// None or the empty text, and nothing else.
bool is_blank(const py::Object& value);
// A row whose entries are read by key: AttributeError, as for `row.get(...)`, when it is no dict.
py::Dict keyed_row(const py::Object& row);
// Whether `float(value)` succeeds.
bool is_number(const py::Object& value);

// `format(number, ".{digits}f")`.
py::Str fixed(double number, int digits);

py::Str seller_address(const py::Object& value);
// The currency text before each bound; `spaced` puts " - " between them, else a bare "-".
py::Str bid_range(const py::Dict& row, const py::Str& site, bool spaced);

enum class MetricKind { rank, signed_count, percentage };
py::Str aba_metric_text(const py::Object& value, MetricKind kind);
py::Str aba_period_lines(const py::Dict& row, const char* suffix, MetricKind kind);
py::Str aba_share_lines(const py::Object& value, const py::Str& field);
py::Str aba_top_asins(const py::Object& value);
py::Str aba_list_text(const py::Object& value, const py::Str& separator);
py::Str asin_list(const py::Object& value);
py::Str list_join(const py::Object& value);
py::Str enum_list_join(const py::Object& value, const py::Dict& labels);

// The site's zone, or China's for a site without one of its own.
py::Object timezone_for_site(const py::Str& site);

}  // namespace kelvra::seller_sprite
