#include "csv_history.h"

#include <cmath>

#include "extension/clock.h"
#include "keepa/common/values.h"
#include "rows.h"

namespace kelvra::keepa {
namespace {

constexpr TimeColumns POINT_TIME{"keepaTime", "unixSeconds", "unixMilliseconds", "utc"};
constexpr std::size_t LIGHTNING_DEAL = 8;

// What decides the columns of a history row; rows of one shape differ only in their values.
constexpr unsigned VALID_TIME = 1;
constexpr unsigned VALUE = 2;
constexpr unsigned SHIPPING = 4;
constexpr unsigned EVENT_NUMBER = 8;
constexpr unsigned SHAPES = 16;

constexpr py::Key VALUE_KEY{"value"};
constexpr py::Key PRICE{"price"};
constexpr py::Key PRICE_AMOUNT{"priceAmount"};
constexpr py::Key SHIPPING_KEY{"shipping"};
constexpr py::Key SHIPPING_AMOUNT{"shippingAmount"};
constexpr py::Key CURRENCY_CODE{"currencyCode"};
constexpr py::Key CURRENCY_DECIMALS{"currencyDecimals"};
constexpr py::Key RATING_X10{"ratingX10"};
constexpr py::Key RATING{"rating"};
constexpr py::Key RANK{"rank"};
constexpr py::Key COUNT{"count"};
constexpr py::Key FETCHED_OFFER_COUNT{"fetchedOfferCount"};
constexpr py::Key HAS_MORE_OFFERS{"hasMoreOffers"};

// The cells of a history row that differ between rows of one shape, written in place in the
// copies of its first row.
struct Cells {
  TimeCells time{POINT_TIME};
  py::Cell value{VALUE_KEY};
  py::Cell price{PRICE};
  py::Cell price_amount{PRICE_AMOUNT};
  py::Cell shipping{SHIPPING_KEY};
  py::Cell shipping_amount{SHIPPING_AMOUNT};
};

// A point's elements, each read from its series once: a value's own methods can change the series
// while the row is made, and the row must hold the point as it was read.
struct PointRead {
  std::size_t size;
  py::Object time;
  py::Object value;
  py::Object shipping;
};

unsigned shape_of(const PointRead& point, const SeriesOf& series, const ConvertedTime* time) {
  unsigned shape = time ? VALID_TIME : 0;
  if (point.size > 1) {
    shape |= VALUE;
    if (series.kind == SeriesKind::event && parse_number(point.value)) shape |= EVENT_NUMBER;
  }
  if (series.tuple_size == 3 && point.size > 2) shape |= SHIPPING;
  return shape;
}

void refill_shipping(py::Dict& row, const PointRead& point, unsigned shape, const Cells& cells,
                     Conversions& conversions) {
  if (shape & SHIPPING) {
    cells.shipping.write(row, point.shipping);
    cells.shipping_amount.write(row, conversions.money(point.shipping));
  }
}

// Replaces the cells that a point's value and shipping decide.
void refill_value(py::Dict& row, const PointRead& point, const SeriesOf& series, unsigned shape,
                  const Cells& cells, Conversions& conversions) {
  if (shape & VALUE) {
    if (series.kind == SeriesKind::price || series.kind == SeriesKind::shipping_price) {
      cells.value.write(row, point.value);
      cells.price.write(row, point.value);
      cells.price_amount.write(row, conversions.money(point.value));
    } else {
      apply_csv_value(row, point.value, series.kind, conversions);
    }
  }
  refill_shipping(row, point, shape, cells, conversions);
}

// The first row of its shape, written in full and in column order.
py::Dict first_row(const py::Str& asin, const PointRead& point, const ConvertedTime* time,
                   const SeriesOf& series, unsigned shape, Conversions& conversions) {
  py::Dict row{{"asin", asin},
               {"csvIndex", series.index},
               {"csvName", series.name},
               {"valueKind", series_kind_name(series.kind)},
               {"keepaTime", point.time}};
  if (time) add_time_columns(row, POINT_TIME, *time);
  if (shape & VALUE) apply_csv_value(row, point.value, series.kind, conversions);
  if (shape & SHIPPING) {
    row.set(SHIPPING_KEY, point.shipping);
    row.set(SHIPPING_AMOUNT, conversions.money(point.shipping));
  }
  if (series.index == 28 || series.index == 29) row.set("sourceReliability", "low");
  return row;
}

}  // namespace

const char* series_kind_name(SeriesKind kind) {
  switch (kind) {
    case SeriesKind::price: return "price";
    case SeriesKind::shipping_price: return "shipping_price";
    case SeriesKind::rank: return "rank";
    case SeriesKind::count: return "count";
    case SeriesKind::rating: return "rating";
    case SeriesKind::event: return "event";
    case SeriesKind::value: break;
  }
  return "value";
}

SeriesOf series_of(std::size_t index) {
  if (index < CSV_SERIES.size()) {
    const CsvSeries& series = CSV_SERIES[index];
    return {index, series.name(), series.kind, series.tuple_size};
  }
  return {index, "CSV_" + py::Object(index).str(), SeriesKind::value, 2};
}

void apply_csv_value(py::Dict& row, const py::Object& value, SeriesKind kind,
                     Conversions& conversions) {
  row.set(VALUE_KEY, value);
  switch (kind) {
    case SeriesKind::price:
    case SeriesKind::shipping_price:
      row.set(PRICE, value);
      row.set(PRICE_AMOUNT, conversions.money(value));
      row.set(CURRENCY_CODE, conversions.currency().code);
      row.set(CURRENCY_DECIMALS, conversions.currency().decimals);
      return;
    case SeriesKind::rating:
      row.set(RATING_X10, value);
      row.set(RATING, rating(value));
      return;
    case SeriesKind::rank: row.set(RANK, available_numeric(value)); return;
    case SeriesKind::count: row.set(COUNT, available_numeric(value)); return;
    case SeriesKind::event:
      if (const auto number = parse_number(value)) {
        row.set(FETCHED_OFFER_COUNT, std::fabs(*number));
        row.set(HAS_MORE_OFFERS, *number < 0);
      }
      return;
    case SeriesKind::value: return;
  }
}

py::List csv_history_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions) {
  py::List rows;
  append_csv_history_rows(rows, product, asin, conversions);
  return rows;
}

void append_csv_history_rows(py::List& rows, const py::Dict& product, const py::Str& asin,
                             Conversions& conversions) {
  const auto csv = product.get("csv").try_as<py::List>();
  if (!csv) return;
  const Cells cells;
  std::size_t index = 0;
  for (const py::Object& element : *csv) {
    const SeriesOf series = series_of(index++);
    const auto values = element.try_as<py::List>();
    if (!values || values->empty()) continue;
    std::array<std::optional<py::Dict>, SHAPES> templates;
    // A series repeats a few values, so a row of the same shape and value needs only its time
    // cells. Only exact ints of 64 bits: their cells are the same for every int of that value.
    std::array<IntTable<py::Dict>, SHAPES> by_value;
    for_each_point(*values, series.tuple_size, [&](const Point& elements) {
      const std::size_t size = elements.size();
      py::Object first = elements[0];
      const auto time = conversions.converted_time(first);
      // The rest is read after the time's conversion, which may have changed the series.
      const PointRead point{size, std::move(first), size > 1 ? elements[1] : py::Object(),
                            size > 2 ? elements[2] : py::Object()};
      const unsigned shape = shape_of(point, series, time);
      std::optional<py::Dict>& known = templates[shape];
      if (!known) {
        known = first_row(asin, point, time, series, shape, conversions);  // never changed again
        rows.append(*known);
        return;
      }
      const auto value = shape & VALUE ? IntTable<py::Dict>::key_of(point.value) : std::nullopt;
      if (value) {
        if (const py::Dict* same = by_value[shape].find(*value)) {
          py::Dict row = same->copy();
          cells.time.write(row, point.time, time);
          refill_shipping(row, point, shape, cells, conversions);
          rows.append(row);
          return;
        }
      }
      py::Dict row = known->copy();
      cells.time.write(row, point.time, time);
      refill_value(row, point, series, shape, cells, conversions);
      rows.append(row);
      if (value) by_value[shape].insert(*value, row);  // never changed again
    });
  }
}

py::Object stats_value(const py::Object& current, std::size_t index) {
  const auto values = current.try_as<py::List>();
  if (!values) return py::None;
  return element_or_none(*values, index);
}

py::Object latest_csv_value(const py::Object& csv, std::size_t index) {
  const auto series_list = csv.try_as<py::List>();
  if (!series_list || index >= series_list->size()) return py::None;
  const auto values = (*series_list)[index].try_as<py::List>();
  const std::size_t tuple_size = series_of(index).tuple_size;
  if (!values || values->size() < 2 || values->size() < tuple_size) return py::None;
  // Points are cut from the start, so a series whose length is no multiple of the size ends in a
  // short point: its value when it has one, else that of the point before it, never a time.
  std::size_t last = (values->size() - 1) / tuple_size * tuple_size;
  if (last + 1 == values->size()) last -= tuple_size;
  return (*values)[last + 1];
}

py::Object latest_lightning_csv_value(const py::Object& csv) {
  const auto series_list = csv.try_as<py::List>();
  if (!series_list || series_list->size() <= LIGHTNING_DEAL) return py::None;
  const auto values = (*series_list)[LIGHTNING_DEAL].try_as<py::List>();
  if (!values) return py::None;
  const double now = py::unix_time() / 60 - KEEPA_TIME_OFFSET_MINUTES.get().to_double();
  std::optional<double> latest_time;
  py::Object latest;
  for_each_point(*values, 2, [&](const Point& point) {
    if (point.size() < 2) return;
    const auto time = parse_number(point[0]);
    if (!time || *time > now) return;
    if (!latest_time || *time >= *latest_time) {
      latest_time = time;
      latest = point[1];
    }
  });
  return is_marker(latest) ? py::None : latest;
}

}  // namespace kelvra::keepa
