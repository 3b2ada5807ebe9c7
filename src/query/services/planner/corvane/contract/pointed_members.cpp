// 那个部门上月卖得最好的ASIN: 那个 before a field word may point at a member said earlier, which
// one question cannot tell, or stand for 哪个, where the rows beside another field's may be read
// as a rank of the field or a rank inside each of its members. None of them is guessed: it is
// asked, saying which. 那个部门上月销量多少, with the field's rows alone, is asked about by the
// filters, which know whether the question names the member after all (那个部门九部).
#include <span>

#include "../text.h"
#include "builder.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view POINTING[] = {U"那一个", U"那个", U"那家", U"那"};

struct Pointed {
  Span span;
  const FieldWord* word;
};

// The first pointing word right before a field word, unless it is the one row of a rank
// (最多的那个ASIN).
std::optional<Pointed> pointed_field(planner::TextView text) {
  for (const std::u32string_view pointing : POINTING) {
    for (const Span& found : planner::literal_spans(pointing, text)) {
      if (found.start > 0 && text[found.start - 1] == U'的') continue;
      const planner::TextView rest = text.substr(planner::skip_blanks(text, found.end));
      // 那个站 too, as 那个站点.
      for (const std::span<const FieldWord> words :
           {std::span<const FieldWord>(FIELD_WORDS), std::span<const FieldWord>(EACH_ONLY_WORDS)}) {
        for (const FieldWord& word : words) {
          if (rest.starts_with(word.word))
            return Pointed{{found.start, text.size() - rest.size() + word.word.size()}, &word};
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void ContractBuilder::ask_which_member_pointed(const Question& question) {
  if (status_ != "planned" || fields_.dimensions.size() < 2) return;
  const planner::Text text = question.text.code_points();
  const auto pointed = pointed_field(text);
  if (!pointed) return;
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : fields_.dimensions)
    labels.push_back(label_of(dimension).code_points());
  if (labels_named_by(*pointed->word, labels).at.size() != 1) return;
  const py::Str field(pointed->word->display);
  const std::size_t word_start = pointed->span.end - pointed->word->word.size();
  const py::Str written = question.text.slice(pointed->span.start, word_start) + field;
  clarify_worded(
      "grain",
      py::format(
          "原文「{0}」没有说出是哪个{1}：若指前面说过的某个{1}，请写明它的名称；若是问“哪个{1}”，请说明"
          "是要先按{1}排名、再看排第一的{1}，还是要每个{1}各自的结果。",
          written, field));
}

}  // namespace kelvra::corvane
