/*
 * Reads the model configuration from a JSON file and turns it into an InsightModelConfig record.
 * load_model_config picks the file, read_document parses it, and the values are then checked one
 * after another: endpoint, API key, model, batch size. The first check that fails throws
 * InsightConfigError, so a file with several mistakes reports only the first in that order.
 */
#include "model_config.h"

#include "errors.h"

namespace kelvra::insight {
namespace {

constexpr py::Import urlsplit{"urllib.parse", "urlsplit"};

// urlsplit gives a hostname in lower case, without port or brackets, so the IPv6 loopback stands
// here bare.
constexpr const char* LOOPBACK_HOSTS[] = {"localhost", "127.0.0.1", "::1"};
constexpr std::int64_t MIN_BATCH_SIZE = 1;
constexpr std::int64_t MAX_BATCH_SIZE = 100;

py::Dict read_document(const py::Path& path) {
  const py::Str shown = path.str();
  const auto read = py::caught([&] { return path.read_text(); }, py::OSError);
  if (!read.ok()) {
    // FileNotFoundError is a kind of OSError, so the one catch above covers both cases and only
    // the message differs.
    const bool missing = read.error().is(py::FileNotFoundError);
    const py::Str message = missing ? "反馈洞察模型配置文件不存在: " + shown
                                    : "反馈洞察模型配置文件不可读取或不是合法 JSON: " + shown;
    throw py::Error(InsightConfigError, message).caused_by(read.error());
  }
  const auto parsed = py::caught([&] { return json::parse(read.value()); }, json::DecodeError);
  if (!parsed.ok()) {
    throw py::Error(InsightConfigError, "反馈洞察模型配置文件不可读取或不是合法 JSON: " + shown)
        .caused_by(parsed.error());
  }
  const auto document = parsed.value().try_as<py::Dict>();
  if (!document) fail(InsightConfigError, "反馈洞察模型配置必须是 JSON 对象");
  return *document;
}

py::Str text_field(const py::Dict& document, const char* key) {
  return document.get(key).text().strip();
}

void check_endpoint(const py::Str& endpoint) {
  const py::Object parts = urlsplit(endpoint);
  const py::Str scheme = parts.attr("scheme").as<py::Str>().lower();
  const py::Str host = parts.attr("hostname").text();
  const bool loopback = host.is_one_of(LOOPBACK_HOSTS);
  if (scheme != "https" && !(scheme == "http" && loopback)) {
    fail(InsightConfigError, "模型配置 endpoint 必须使用 HTTPS；仅本机回环地址允许 HTTP");
  }
  // An https endpoint without a host passes the scheme check and is stopped here.
  if (host.empty() || parts.attr("username").truthy() || parts.attr("password").truthy() ||
      parts.attr("fragment").truthy()) {
    fail(InsightConfigError, "模型配置 endpoint 格式无效");
  }
}

py::Int batch_size_of(const py::Dict& document) {
  const auto value = document.find("batch_size");
  if (!value) return py::Int(DEFAULT_BATCH_SIZE);
  const py::Int converted = integer_batch_size(*value);
  const auto size = converted.try_value();
  // A Python int has no upper bound; one that try_value cannot give as a native integer counts as
  // out of range. The check sees the truncated number, so 100.9 passes as 100 and 0.5 fails as 0.
  if (!size || *size < MIN_BATCH_SIZE || *size > MAX_BATCH_SIZE) fail_batch_size_range();
  return converted;
}

}  // namespace

py::Int integer_batch_size(const py::Object& value) {
  const auto convert = [&] {
    // Other types, such as a list, become a TypeError here and, like text that is no integer, end
    // as InsightConfigError with the cause attached.
    if (!value.is_number() && !value.is_bool() && !value.is<py::Str>()) {
      throw py::Error(py::TypeError, "batch_size 不是数字: " + value.type_name());
    }
    return py::Int::of(value);
  };
  const auto converted = py::caught(convert, py::TypeError, py::ValueError, py::OverflowError);
  if (!converted.ok()) {
    throw py::Error(InsightConfigError, "模型配置 batch_size 必须是整数")
        .caused_by(converted.error());
  }
  return converted.value();
}

void fail_batch_size_range() {
  fail(InsightConfigError, "模型配置 batch_size 必须在 1 到 100 之间");
}

std::vector<py::Field> model_config_fields() {
  return {py::field<py::Str>("endpoint"), py::field<py::Str>("api_key").secret(),
          py::field<py::Str>("model"),
          py::field<py::Int>("batch_size").defaults_to(DEFAULT_BATCH_SIZE)};
}

py::Object load_model_config(const std::optional<py::Path>& path) {
  // The default path is looked up during the call, and a leading ~ is expanded in either case.
  const py::Path file = path.value_or(py::Path(DEFAULT_INSIGHT_CONFIG.get())).expand_user();
  const py::Dict document = read_document(file);
  const py::Str endpoint = text_field(document, "endpoint");
  const py::Str api_key = text_field(document, "api_key");
  const py::Str model = text_field(document, "model");
  check_endpoint(endpoint);
  if (api_key.empty()) fail(InsightConfigError, "模型配置 api_key 不能为空");
  if (model.empty()) fail(InsightConfigError, "模型配置 model 不能为空");
  return InsightModelConfig(endpoint, api_key, model, batch_size_of(document));
}

}  // namespace kelvra::insight
