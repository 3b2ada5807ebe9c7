#include "code_labels.h"

#include "../text.h"
#include "asins.h"
#include "outcomes.h"

namespace kelvra::corvane {
namespace {

// Longer words first where one holds another: 商品编号 before 编号.
constexpr std::u32string_view CODE_LABELS[] = {
    U"商品编号", U"产品编号", U"商品编码", U"产品编码", U"商品货号",
    U"产品货号", U"货号",     U"款号",     U"编号",     U"编码",
};
// What may stand between the label and its code: blanks, or a copula.
constexpr std::u32string_view BETWEEN = U" :：=为是";
// SKUQM10023: the word SKU written against the code, nothing between; apart (SKU QM10023), it is
// the field's word, which its own reader takes.
constexpr std::u32string_view GLUED_LABEL = U"sku";

constexpr const char* CODE_LABEL_ZH =
    "原文「{}」是其后编码“{}”的标签：本次按{}“{}”查询，不把「{}」当作指标、时间或商品名称。";

struct Code {
  py::Str folded;  // as the normalised question writes it
  py::Str value;   // as the filter holds it
  py::Str label;   // the field's label
};

std::vector<Code> filtered_codes(const py::Dict& contract) {
  std::vector<Code> codes;
  for (const py::Object& entry :
       list_at(dict_at(contract, "execution_ref"), "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    const py::Object resolved = record->get("resolved_value");
    const py::List values = resolved.is<py::List>() ? resolved.as<py::List>() : py::List{resolved};
    // An ASIN is taken as written, and no enumeration says it is one: only the Amazon form is a
    // product's code after such a label. 订单编号1234567890 numbers an order.
    const bool literal = record->get("field_name") == py::Str("asin");
    for (const py::Object& value : values) {
      const py::Str text = text_of(value);
      if (text.empty() || !text.is_ascii() || (literal && !is_strict_asin(text))) continue;
      codes.push_back({normalize(text), text, text_of(record->get("label_zh"))});
    }
  }
  return codes;
}

}  // namespace

bool labelled_code_at(planner::TextView text, std::size_t at) {
  while (at > 0 && BETWEEN.find(text[at - 1]) != BETWEEN.npos) --at;
  return std::ranges::any_of(CODE_LABELS, [&](std::u32string_view word) {
    return at >= word.size() && text.substr(at - word.size(), word.size()) == word;
  });
}

py::Dict read_code_labels(py::Dict contract, planner::Ledger& ledger) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const std::vector<Code> codes = filtered_codes(contract);
  if (codes.empty()) return contract;
  const planner::Text text = ledger.text().code_points();
  const planner::TextView view = text;
  std::vector<py::Str> told;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto label = std::ranges::find_if(CODE_LABELS, [&](std::u32string_view word) {
      return view.substr(at, word.size()) == word;
    });
    const bool glued = label == std::end(CODE_LABELS) && view.substr(at).starts_with(GLUED_LABEL) &&
                       (at == 0 || !py::is_ascii_alnum(text[at - 1]));
    if (label == std::end(CODE_LABELS) && !glued) continue;
    const std::size_t size = glued ? GLUED_LABEL.size() : label->size();
    std::size_t start = at + size;
    while (!glued && start < text.size() && BETWEEN.find(text[start]) != BETWEEN.npos) ++start;
    std::size_t end = start;
    while (end < text.size() && py::is_ascii_alnum(text[end])) ++end;
    const planner::TextView written = view.substr(start, end - start);
    const auto code = std::ranges::find_if(codes, [&](const Code& one) {
      return !written.empty() && one.folded.code_points() == written;
    });
    if (code == codes.end()) continue;
    // The code written against its label stands in no word of its own, where the filters read.
    ledger.read({at, glued ? end : start});
    const py::Str quoted = ledger.quoted({at, at + size});
    told.push_back(
        py::format(CODE_LABEL_ZH, quoted, code->value, code->label, code->value, quoted));
    at = end - 1;
  }
  disclose(contract, told);
  return contract;
}

}  // namespace kelvra::corvane
