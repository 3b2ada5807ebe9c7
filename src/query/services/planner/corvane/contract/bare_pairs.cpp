#include "bare_pairs.h"

namespace kelvra::corvane {

py::Str bare_pairs_zh(const std::vector<py::Str>& written, const std::vector<py::Str>& labels,
                      const py::Object& limited) {
  const py::Str words = py::Str("」「").join(written);
  const py::Str fields = py::Str("”“").join(labels);
  if (limited.truthy()) {
    return py::format(
        "原文「{}」都只写了字段名，没有说明按哪一个逐行列出，本次按“{}”的组合逐行返回前 {} 行：排序、"
        "条件与名次都按每个组合计，不是其中一个字段的合计，作答时须这样说明；如问的是某一字段的合计，须按"
        "该字段返回全部行后相加再作答。",
        words, fields, limited);
  }
  return py::format(
      "原文「{}」都只写了字段名，没有说明按哪一个逐行列出，本次按“{}”的组合逐行返回：每行是一个组合的"
      "数值，条件与排序按每个组合判断，作答时须这样说明；如问的是其中一个字段的合计（例如每个“{}”一共多少），"
      "须把同一取值的各行相加后再判断，并说明这样读取。",
      words, fields, labels.front());
}

}  // namespace kelvra::corvane
