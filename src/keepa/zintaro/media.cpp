/*
 * Turns a product's variations, images and videos into lists of row dicts, one function per sheet.
 * The functions share no state and return an empty list when their source member is missing or of
 * the wrong type. Elements are numbered from 0 by their place in the source list. An element that
 * is not a dict still gives a variation, image or video row with its raw value, whereas attribute
 * rows need a dict that holds an attribute list. parentAsin and variationIndex link the rows of
 * the two variation functions.
 */
#include "media.h"

#include "attributes.h"
#include "keepa/common/values.h"
#include "rows.h"

namespace kelvra::keepa {
namespace {

// "Color=Red; Size=L" from a variation's attribute objects.
py::Str attributes_text(const py::Object& attributes) {
  // Anything but a list gives an empty text, so the attributesText column is present for each
  // variation that is a dict.
  const auto list = attributes.try_as<py::List>();
  if (!list) return "";
  std::vector<py::Str> pieces;
  for (const py::Object& attribute : *list) {
    const auto members = attribute.try_as<py::Dict>();
    if (!members) continue;
    // dimension wins when it is truthy; an empty or missing one falls back to name.
    const py::Object dimension = members->get("dimension");
    const py::Object name = dimension.truthy() ? dimension : members->get("name");
    const py::Object value = members->get("value");
    // The test is for None and not for falsiness, so a value of 0 or an empty string is still
    // written, as in "Size=0".
    if (name.is_none() || value.is_none()) continue;
    pieces.push_back(text_form(name) + "=" + text_form(value));
  }
  return py::Str("; ").join(pieces);
}

// Splits at commas, trims the pieces and drops the empty ones: "a.jpg, ,b.jpg" gives a.jpg and
// b.jpg. Anything but a string gives no names.
std::vector<py::Str> image_names_from_csv(const py::Object& value) {
  std::vector<py::Str> names;
  const auto text = value.try_as<py::Str>();
  if (!text) return names;
  for (const py::Str& piece : text->split(",")) {
    py::Str name = piece.strip();
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

// The first of the members that is set, or the last one's value.
py::Object first_set(const py::Dict& object, std::initializer_list<const char*> keys) {
  // With w 0 and width 500 the result is 500. With w 0 and no width it is what the lookup of width
  // gave, not the 0.
  py::Object value;
  for (const char* key : keys) {
    value = object.get(key);
    if (value.truthy()) return value;
  }
  return value;
}

// A falsy name gives None instead of a URL built from nothing, so the column is still set.
py::Object url_of(const py::Object& name) {
  return name.truthy() ? py::Object(image_url(text_form(name))) : py::None;
}

// Index 0 gives MAIN, 1 gives PT01 and 12 gives PT12. Two digits are a minimum width, so index 100
// gives PT100.
py::Str legacy_variant(std::size_t index) {
  if (index == 0) return "MAIN";
  return py::format("PT{:02d}", index);
}

}  // namespace

py::List variation_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  const auto variations = product.get("variations").try_as<py::List>();
  if (!variations) return rows;
  std::size_t index = 0;
  for (const py::Object& element : *variations) {
    // The index advances for elements that are not dicts too, which keeps it equal to the
    // variationIndex of the attribute rows.
    py::Dict row{{"parentAsin", asin}, {"variationIndex", index++}};
    if (const auto variation = element.try_as<py::Dict>()) {
      row.set("attributesText", attributes_text(variation->get("attributes")));
      for (const auto& [key, value] : *variation) {
        // attributes is left out even when it is a plain value, because attributesText already
        // stands for it. Members are set after the two leading columns, so a member with one of
        // their names would replace it.
        if (!is_container(value) && key != py::Object("attributes")) row.set(key, value);
      }
    } else {
      row.set("variation", element);
    }
    rows.append(row);
  }
  return rows;
}

py::List variation_attribute_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  const auto variations = product.get("variations").try_as<py::List>();
  if (!variations) return rows;
  std::size_t variation_index = 0;
  for (const py::Object& element : *variations) {
    // Counted before the checks below, so a variation without attributes still uses up its number.
    // If the first of two variations has none, the rows of the second carry variationIndex 1.
    const py::Int position(variation_index++);
    const auto variation = element.try_as<py::Dict>();
    const auto attributes =
        variation ? variation->get("attributes").try_as<py::List>() : std::nullopt;
    // A list can be present here only if variation is a dict, so the row below may dereference
    // variation without a test of its own.
    if (!attributes) continue;
    std::size_t attribute_index = 0;
    for (const py::Object& attribute : *attributes) {
      py::Dict row{{"parentAsin", asin},
                   {"asin", variation->get("asin")},
                   {"variationIndex", position},
                   {"attributeIndex", attribute_index++}};
      // A dict attribute spreads its members over the row; any other attribute is kept whole under
      // value.
      if (const auto members = attribute.try_as<py::Dict>()) {
        merge_members(row, *members);
      } else {
        row.set("value", attribute);
      }
      rows.append(row);
    }
  }
  return rows;
}

py::List image_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  // An images list takes precedence even when it is empty: the function then returns no rows and
  // does not look at imagesCSV.
  if (const auto images = product.get("images").try_as<py::List>()) {
    std::size_t index = 0;
    for (const py::Object& element : *images) {
      py::Dict row{{"asin", asin}, {"imageIndex", index++}};
      if (const auto image = element.try_as<py::Dict>()) {
        merge_simple_members(row, *image);
        // The names are tried in the order l, m, s, and the first truthy one also makes the URL.
        const py::Object filename = first_set(*image, {"l", "m", "s"});
        row.set("imageFilename", filename);
        // A name that is no text is still an image: its text form makes the URL.
        row.set("imageUrl", url_of(filename));
        row.set("width", first_set(*image, {"w", "width"}));
        row.set("height", first_set(*image, {"h", "height"}));
      } else {
        row.set("imageFilename", element);
        row.set("imageUrl", url_of(element));
      }
      rows.append(row);
    }
    return rows;
  }
  std::size_t index = 0;
  // Blank pieces are already gone here, so they use up no index and the first real name becomes
  // MAIN.
  for (const py::Str& name : image_names_from_csv(product.get("imagesCSV"))) {
    rows.append(py::Dict{{"asin", asin},
                         {"imageIndex", index},
                         {"variant", legacy_variant(index)},
                         {"imageFilename", name},
                         {"imageUrl", image_url(name)}});
    ++index;
  }
  return rows;
}

py::List video_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  const auto videos = product.get("videos").try_as<py::List>();
  if (!videos) return rows;
  std::size_t index = 0;
  for (const py::Object& element : *videos) {
    py::Dict row{{"asin", asin}, {"videoIndex", index++}};
    if (const auto video = element.try_as<py::Dict>()) {
      merge_simple_members(row, *video);
      const py::Object image = video->get("image");
      // Unlike in the image rows, the imageUrl column is not set by this line when the video has
      // no image.
      if (image.truthy()) row.set("imageUrl", image_url(text_form(image)));
    } else {
      row.set("value", element);
    }
    rows.append(row);
  }
  return rows;
}

}  // namespace kelvra::keepa
