/*
 * Builds the rows of the five statistics sheets from the statistics dict of one product. Each
 * function reads the arrays or dicts it needs in a fixed key order and returns a list of row
 * dicts, empty when there is nothing to show. Four of them go through Shape, which copies a
 * finished row, and through cells, which then overwrite the parts that vary. This works only while
 * each row writes all its varying cells and the columns they share stay in the same places. The
 * offer snapshot is a single row and is built directly.
 */
#include "sheets.h"

#include <array>

#include "keepa/common/values.h"
#include "price_types.h"
#include "stats_keys.h"

namespace kelvra::keepa {
namespace {

// The keys of the sheets' rows, made once.
constexpr py::Key ASIN{"asin"};
constexpr py::Key STAT_FIELD{"statField"};
constexpr py::Key PRICE_TYPE_INDEX{"priceTypeIndex"};
constexpr py::Key PRICE_TYPE_NAME{"priceTypeName"};
constexpr py::Key VALUE_TYPE{"valueType"};
constexpr py::Key RAW_VALUE{"rawValue"};
constexpr py::Key FORMATTED_VALUE{"formattedValue"};
constexpr py::Key DISPLAY_VALUE{"displayValue"};
constexpr py::Key CURRENCY_CODE{"currencyCode"};
constexpr py::Key CURRENCY_DECIMALS{"currencyDecimals"};
constexpr py::Key KEEPA_TIME{"keepaTime"};
constexpr py::Key FULFILLMENT_TYPE{"fulfillmentType"};
constexpr py::Key CONDITION_INDEX{"conditionIndex"};
constexpr py::Key STOCK_RAW{"stockRaw"};
constexpr py::Key STOCK{"stock"};
constexpr py::Key PERCENTAGE{"percentage"};
constexpr py::Key BOOLEAN{"boolean"};
constexpr py::Key BOX_TYPE{"boxType"};
constexpr py::Key SELLER_ID{"sellerId"};
constexpr py::Key AVG_PRICE_RAW{"avgPriceRaw"};
// Used on both sides: in a seller's statistics this key holds the raw amount, and in the sheet's
// row it holds the converted one. The raw amount moves to avgPriceRaw.
constexpr py::Key AVG_PRICE{"avgPrice"};
constexpr py::Key AVG_PRICE_CURRENCY{"avgPriceCurrency"};
constexpr py::Key AVG_NEW_OFFER_COUNT{"avgNewOfferCount"};
constexpr py::Key IS_FBA{"isFBA"};
constexpr py::Key PERCENTAGE_WON{"percentageWon"};
constexpr py::Key PERCENTAGE_WON_DISPLAY{"percentageWonDisplay"};

struct BuyBoxSource {
  const char* key;
  const char* box_type;
};
// The order here is the order of the rows: sellers of the new buy box come before those of the
// used one.
constexpr std::array<BuyBoxSource, 2> BUY_BOX_SOURCES{{
    {"buyBoxStats", "new"},
    {"buyBoxUsedStats", "used"},
}};

// Some of these values are single numbers and others may be lists. offer_snapshot_rows tells them
// apart by their type and not by their name.
constexpr std::array OFFER_SNAPSHOT_FIELDS{
    "retrievedOfferCount", "totalOfferCount", "sellerIdsLowestFBA", "sellerIdsLowestFBM",
    "offerCountFBA",       "offerCountFBM",   "stockAmazon",        "stockBuyBox"};

// The first name is the column of the raw Keepa time, and it is also the key under which a
// seller's statistics hold it. The other three are the converted forms, written only for a valid
// time.
constexpr TimeColumns LAST_SEEN{"lastSeen", "lastSeenUnixSeconds", "lastSeenUnixMilliseconds",
                                "lastSeenUtc"};
constexpr TimeColumns EXTREME_TIME{"keepaTime", "unixSeconds", "unixMilliseconds", "utc"};

// Calls `add(position, element)` for each element of the array under the key, if it is one.
template <class Add>
void for_each_element(const py::Dict& stats, const py::Object& key, Add add) {
  const auto values = stats.get(key).try_as<py::List>();
  if (!values) return;
  std::size_t position = 0;
  // The position advances for each element, even when `add` makes no row of it. It therefore stays
  // the element's index in the source array, which names its price type or condition.
  for (const py::Object& value : *values) add(position++, value);
}

// Rows of one shape have the same columns in the same order, and differ only in some cells, which
// every row writes. The first row of a shape is made with all its columns; each later one is a
// copy of it, in which a py::Cell finds the place of its column without looking the key up.
class Shape {
 public:
  // `columns` is called only for the first row of a shape. Values it fills in are shared by all
  // rows of that shape, so it may set only what does not vary, such as the ASIN or the currency,
  // and must leave a place for each cell written later.
  template <class Columns>
  py::Dict next_row(Columns columns) {
    if (!first_) {
      first_ = columns();
      return *first_;
    }
    // The copy carries over whatever the first row holds. A varying cell that the caller forgot to
    // write would show that value instead of its own.
    return first_->copy();
  }

 private:
  std::optional<py::Dict> first_;
};

// The price-type sheet. Its three kinds of rows begin with the same seven columns, so that one
// set of cells serves them all.
class PriceTypeSheet {
 public:
  PriceTypeSheet(const py::Str& asin, const Currency& currency)
      : asin_(asin), currency_(currency) {}

  // An element of a per-price-type array, converted for its kind.
  void add_value(const py::Object& field, std::size_t index, const py::Object& raw) {
    const PriceTypeOf type = price_type(index);
    const py::Object formatted = format_by_kind(raw, type.kind, currency_);
    // Prices need a shape of their own because they carry two currency columns more than ranks,
    // counts and ratings.
    const RowShape shape = type.kind == Kind::price ? RowShape::price : RowShape::value;
    rows_.append(row(shape, field, index, type.name, kind_name(type.kind), raw, formatted));
  }

  // An element of an out-of-stock array: a percentage, and its display text.
  void add_percentage(const py::Object& field, std::size_t index, const py::Object& raw) {
    const bool missing = is_marker(raw);
    const py::Object display = missing ? py::None : format_percent(raw);
    // The raw column keeps the marker, while the formatted and display columns become None. The
    // value type is "percentage" whatever the kind of the price type, since the number measures
    // time out of stock and not a price.
    py::Dict added = row(RowShape::percentage, field, index, price_type(index).name,
                         PERCENTAGE.get(), raw, missing ? py::None : raw);
    // Only rows of the percentage shape have a display column, so this cell is written here and
    // not in row().
    cells_.display.write(added, display);
    rows_.append(added);
  }

  // An element of a lowest-price array: a flag.
  void add_flag(const py::Object& field, std::size_t index, const py::Object& raw) {
    // The index still names a price type, but the value is a flag, so the type is "boolean" and no
    // currency columns are added even for a price.
    rows_.append(row(RowShape::flag, field, index, price_type(index).name, BOOLEAN.get(), raw,
                     available_boolean(raw)));
  }

  const py::List& rows() const { return rows_; }

 private:
  // Each value is also the index of its template in shapes_, so a new shape needs that array to
  // grow with it.
  enum class RowShape { value, price, percentage, flag };

  struct Cells {
    py::Cell field{STAT_FIELD};
    py::Cell index{PRICE_TYPE_INDEX};
    py::Cell name{PRICE_TYPE_NAME};
    py::Cell value_type{VALUE_TYPE};
    py::Cell raw{RAW_VALUE};
    py::Cell formatted{FORMATTED_VALUE};
    py::Cell display{DISPLAY_VALUE};
  };

  py::Str asin_;
  // Held by reference, so the currency must outlive the sheet. price_type_rows keeps the sheet
  // local, within the lifetime of its own argument.
  const Currency& currency_;
  py::List rows_;
  std::array<Shape, 4> shapes_;
  Cells cells_;

  // Takes the template of the shape and writes the six cells that differ from row to row. The ASIN
  // needs no write, as each copy already has it.
  py::Dict row(RowShape shape, const py::Object& field, std::size_t index, const py::Object& name,
               const py::Object& value_type, const py::Object& raw, const py::Object& formatted) {
    py::Dict row =
        shapes_[static_cast<std::size_t>(shape)].next_row([&] { return columns(shape); });
    cells_.field.write(row, field);
    cells_.index.write(row, index);
    cells_.name.write(row, name);
    cells_.value_type.write(row, value_type);
    cells_.raw.write(row, raw);
    cells_.formatted.write(row, formatted);
    return row;
  }

  py::Dict columns(RowShape shape) const {
    // These seven columns must come first and in this order in each shape, because the same cells
    // write them all. Anything that belongs to one shape is added after them.
    py::Dict columns{{ASIN, asin_},
                     {STAT_FIELD, py::None},
                     {PRICE_TYPE_INDEX, py::None},
                     {PRICE_TYPE_NAME, py::None},
                     {VALUE_TYPE, py::None},
                     {RAW_VALUE, py::None},
                     {FORMATTED_VALUE, py::None}};
    if (shape == RowShape::price) {
      columns.set(CURRENCY_CODE, currency_.code);
      columns.set(CURRENCY_DECIMALS, currency_.decimals);
    }
    // The display column lands in eighth place, where the price shape has its currency code. The
    // two do not clash, because the display cell is written only to rows of the percentage shape.
    if (shape == RowShape::percentage) columns.set(DISPLAY_VALUE, py::None);
    return columns;
  }
};

}  // namespace

py::List price_type_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency) {
  PriceTypeSheet sheet(asin, currency);
  for (const char* name : ARRAY_FIELDS) {
    // Made into a Python object once per array, then used for the lookup and for the field cell of
    // each of its rows.
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      sheet.add_value(field, index, raw);
    });
  }
  for (const char* name : OUT_OF_STOCK_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      sheet.add_percentage(field, index, raw);
    });
  }
  // The three loops fix the order of the sheet: values first, then percentages, then flags, each
  // in the order of its own table and of the array's elements.
  for (const char* name : LOWEST_STATUS_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& raw) {
      sheet.add_flag(field, index, raw);
    });
  }
  return sheet.rows();
}

py::List extreme_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                      TimeConverters& converters) {
  struct Cells {
    py::Cell field{STAT_FIELD};
    py::Cell index{PRICE_TYPE_INDEX};
    py::Cell name{PRICE_TYPE_NAME};
    py::Cell raw{RAW_VALUE};
    py::Cell formatted{FORMATTED_VALUE};
    py::Cell value_type{VALUE_TYPE};
    TimeCells time{EXTREME_TIME};
  };
  const Cells cells;
  // By whether the time is valid and whether the value is a price.
  std::array<Shape, 4> shapes;
  py::List rows;
  for (const char* name : EXTREME_FIELDS) {
    const py::Object field = name;
    for_each_element(stats, field, [&](std::size_t index, const py::Object& extreme) {
      const auto pair = extreme.try_as<py::List>();
      // Each element should be a pair of time and value. One that has no such pair gives no row,
      // but the positions of the later elements are unaffected.
      if (!pair || pair->size() < 2) return;
      const PriceTypeOf type = price_type(index);
      const py::Object time = (*pair)[0];
      const py::Object raw = (*pair)[1];
      const py::Object formatted = format_by_kind(raw, type.kind, currency);
      const bool valid = is_valid_keepa_time(time);
      const bool price = type.kind == Kind::price;
      // Converted once and used twice: for the columns of a new template and for the time cells of
      // each row. An invalid time stays empty and gets no converted columns.
      const auto converted = valid ? std::optional(converters.convert(time)) : std::nullopt;
      // The two conditions make an index from 0 to 3. A valid time with a rank gives 2 * 1 + 0 =
      // 2, and an invalid time with a price gives 2 * 0 + 1 = 1.
      py::Dict row = shapes[2 * valid + price].next_row([&] {
        py::Dict columns{{ASIN, asin},
                         {STAT_FIELD, py::None},
                         {PRICE_TYPE_INDEX, py::None},
                         {PRICE_TYPE_NAME, py::None},
                         {KEEPA_TIME, py::None},
                         {RAW_VALUE, py::None},
                         {FORMATTED_VALUE, py::None},
                         {VALUE_TYPE, py::None}};
        // The time columns go in before the currency, so they have the same places in both shapes
        // with a valid time and one set of cells fits both.
        if (valid) add_time_columns(columns, EXTREME_TIME, *converted);
        if (price) columns.set(CURRENCY_CODE, currency.code);
        return columns;
      });
      cells.field.write(row, field);
      cells.index.write(row, index);
      cells.name.write(row, type.name);
      cells.raw.write(row, raw);
      cells.formatted.write(row, formatted);
      cells.value_type.write(row, kind_name(type.kind));
      // The raw time is written in any case. A null pointer tells the time cells that this row has
      // no converted columns to fill.
      cells.time.write(row, time, converted ? &*converted : nullptr);
      rows.append(row);
    });
  }
  return rows;
}

py::List buy_box_seller_rows(const py::Dict& stats, const py::Str& asin, const Currency& currency,
                             TimeConverters& converters) {
  struct Cells {
    py::Cell box_type{BOX_TYPE};
    py::Cell seller_id{SELLER_ID};
    py::Cell average_raw{AVG_PRICE_RAW};
    py::Cell average{AVG_PRICE};
    py::Cell offer_count{AVG_NEW_OFFER_COUNT};
    py::Cell fba{IS_FBA};
    py::Cell won{PERCENTAGE_WON};
    py::Cell won_display{PERCENTAGE_WON_DISPLAY};
    TimeCells last_seen{LAST_SEEN};
  };
  const Cells cells;
  // By whether the seller was last seen at a valid time.
  std::array<Shape, 2> shapes;
  py::List rows;
  for (const BuyBoxSource& source : BUY_BOX_SOURCES) {
    const auto sellers = stats.get(source.key).try_as<py::Dict>();
    if (!sellers) continue;
    const py::Object box_type = source.box_type;
    // The dict is keyed by seller, so the seller's id comes from the key and the figures from the
    // value. An entry whose value is not a dict is passed over.
    for (const auto& [seller_id, value] : *sellers) {
      const auto item = value.try_as<py::Dict>();
      if (!item) continue;
      const py::Object average = item->get(AVG_PRICE);
      const py::Object won = item->get(PERCENTAGE_WON);
      const py::Object amount = format_money(average, currency);
      const py::Object offer_count = item->get(AVG_NEW_OFFER_COUNT);
      const py::Object fba = item->get(IS_FBA);
      const py::Object last_seen = item->get(LAST_SEEN.field);
      const py::Object won_display = format_percent(won);
      const bool valid = is_valid_keepa_time(last_seen);
      const auto converted = valid ? std::optional(converters.convert(last_seen)) : std::nullopt;
      // A valid time adds three columns, so the flag itself serves as the index: 0 for rows
      // without them, 1 for rows with them.
      py::Dict row = shapes[valid].next_row([&] {
        py::Dict columns{{ASIN, asin},
                         {BOX_TYPE, py::None},
                         {SELLER_ID, py::None},
                         {AVG_PRICE_RAW, py::None},
                         {AVG_PRICE, py::None},
                         {AVG_PRICE_CURRENCY, currency.code},
                         {AVG_NEW_OFFER_COUNT, py::None},
                         {IS_FBA, py::None},
                         {LAST_SEEN.field, py::None},
                         {PERCENTAGE_WON, py::None},
                         {PERCENTAGE_WON_DISPLAY, py::None}};
        if (valid) add_time_columns(columns, LAST_SEEN, *converted);
        return columns;
      });
      cells.box_type.write(row, box_type);
      cells.seller_id.write(row, seller_id);
      cells.average_raw.write(row, average);
      cells.average.write(row, amount);
      cells.offer_count.write(row, offer_count);
      cells.fba.write(row, fba);
      cells.won.write(row, won);
      cells.won_display.write(row, won_display);
      cells.last_seen.write(row, last_seen, converted ? &*converted : nullptr);
      rows.append(row);
    }
  }
  return rows;
}

py::List offer_snapshot_rows(const py::Dict& stats, const py::Str& asin) {
  py::Dict row{{ASIN, asin}};
  // The row starts with the ASIN, so its size cannot show whether any statistic was found. This
  // flag does, and without one the sheet stays empty.
  bool any = false;
  for (const char* field : OFFER_SNAPSHOT_FIELDS) {
    const auto value = stats.find(field);
    if (!value) continue;
    any = true;
    // A list does not fit in one cell, so it becomes two columns: sellerIdsLowestFBA with three
    // ids gives sellerIdsLowestFBAJoined and a sellerIdsLowestFBACount of 3. Other values, null
    // included, are copied under their own key.
    if (const auto items = value->try_as<py::List>()) {
      row.set(py::Str(field) + "Joined", joined_texts(*items));
      row.set(py::Str(field) + "Count", items->size());
    } else {
      row.set(field, *value);
    }
  }
  return any ? py::List{row} : py::List();
}

py::List stock_by_condition_rows(const py::Dict& stats, const py::Str& asin) {
  struct Cells {
    py::Cell field{STAT_FIELD};
    py::Cell fulfillment{FULFILLMENT_TYPE};
    py::Cell index{CONDITION_INDEX};
    py::Cell raw{STOCK_RAW};
    py::Cell stock{STOCK};
  };
  const Cells cells;
  // One shape is enough here, because the columns do not depend on the value.
  Shape shape;
  py::List rows;
  for (const StockField& field : STOCK_BY_CONDITION_FIELDS) {
    const py::Object key = field.key;
    const py::Object fulfillment = field.fulfillment;
    for_each_element(stats, key, [&](std::size_t index, const py::Object& raw) {
      py::Dict row = shape.next_row([&] {
        return py::Dict{{ASIN, asin},
                        {STAT_FIELD, py::None},
                        {FULFILLMENT_TYPE, py::None},
                        {CONDITION_INDEX, py::None},
                        {STOCK_RAW, py::None},
                        {STOCK, py::None}};
      });
      cells.field.write(row, key);
      cells.fulfillment.write(row, fulfillment);
      cells.index.write(row, index);
      cells.raw.write(row, raw);
      // The raw column keeps the number as it came, and only this one is cleaned, so a marker can
      // still be told from a real count.
      cells.stock.write(row, available_numeric(raw));
      rows.append(row);
    });
  }
  return rows;
}

}  // namespace kelvra::keepa
