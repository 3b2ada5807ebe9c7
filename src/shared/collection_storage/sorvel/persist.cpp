// Storing one parsed collection: the source task is the unit, replaced whole in one transaction.
#include "batches.h"
#include "repository.h"
#include "transaction.h"
#include "values.h"

namespace kelvra::collection_storage {
namespace {

constexpr const char* UPSERT_RUN =
    "INSERT INTO collection_runs (data_environment, source_system, source_job_id, "
    "producer_service, scenario, site, ingestion_mode, collection_status, request_params, "
    "parser_version, source_row_count, started_at, completed_at) "
    "VALUES (%s, %s, %s, %s, %s, %s, %s, 'succeeded', %s, %s, %s, %s, %s) "
    "ON DUPLICATE KEY UPDATE id = LAST_INSERT_ID(id), producer_service = VALUES(producer_service), "
    "scenario = VALUES(scenario), site = VALUES(site), ingestion_mode = VALUES(ingestion_mode), "
    "collection_status = 'succeeded', request_params = VALUES(request_params), "
    "parser_version = VALUES(parser_version), source_row_count = VALUES(source_row_count), "
    "started_at = VALUES(started_at), completed_at = VALUES(completed_at), "
    "persistence_completed_at = NULL";
constexpr const char* DELETE_ARTIFACTS = "DELETE FROM collection_artifacts WHERE run_id = %s";
constexpr const char* DELETE_DATASETS = "DELETE FROM collection_datasets WHERE run_id = %s";
constexpr const char* INSERT_ARTIFACT =
    "INSERT INTO collection_artifacts (run_id, artifact_type, filename, storage_uri, mime_type, "
    "size_bytes, sha256) VALUES (%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* INSERT_DATASET =
    "INSERT INTO collection_datasets (run_id, dataset_code, dataset_name, source_sheet, "
    "columns_json, row_count) VALUES (%s, %s, %s, %s, %s, %s)";
constexpr const char* INSERT_RECORD =
    "INSERT INTO collection_records (dataset_id, source_row_number, business_key, record_hash, "
    "payload) VALUES (%s, %s, %s, %s, %s)";
constexpr const char* COUNT_DATASET_ROWS =
    "UPDATE collection_datasets SET row_count = %s WHERE id = %s";
constexpr const char* FINISH_RUN =
    "UPDATE collection_runs SET source_row_count = %s, "
    "persistence_completed_at = UTC_TIMESTAMP(6) WHERE id = %s";

// A column entry is exactly a pair, as unpacking it would demand.
py::Dict column_of(const py::Object& entry) {
  const py::Tuple pair = py::Tuple::of(entry);
  if (pair.size() != 2) {
    const char* pattern = pair.size() > 2 ? "too many values to unpack (expected 2)"
                                          : "not enough values to unpack (expected 2, got {})";
    throw py::Error(py::ValueError, py::format(pattern, pair.size()));
  }
  return {{"name", pair[0]}, {"key", pair[1]}};
}

py::Str columns_json(const py::Object& dataset) {
  py::List columns;
  for (const py::Object& entry : py::each(dataset.attr("columns")))
    columns.append(column_of(entry));
  return json_dump(columns);
}

py::Int inserted_id(const py::Object& cursor, const char* table) {
  const py::Int id = last_row_id(cursor);
  if (id <= py::Int(0)) throw py::Error(py::RuntimeError, py::format("MySQL 未返回 {} ID", table));
  return id;
}

}  // namespace

void Repository::persist(const py::Object& document) const {
  in_transaction(connect_factory()(), [&](const py::Object& cursor) {
    const py::Int run_id = upsert_run(cursor, document);
    cursor.call("execute", DELETE_ARTIFACTS, py::Tuple{run_id});
    cursor.call("execute", DELETE_DATASETS, py::Tuple{run_id});
    insert_artifacts(cursor, run_id, document);
    const std::int64_t source_row_count = insert_datasets(cursor, run_id, document);
    cursor.call("execute", FINISH_RUN, py::Tuple{source_row_count, run_id});
  });
}

py::Int Repository::upsert_run(const py::Object& cursor, const py::Object& document) const {
  const py::Object submission = document.attr("submission");
  const py::Tuple parameters{submission.attr("data_environment"),
                             submission.attr("source_system"),
                             submission.attr("source_job_id"),
                             submission.attr("producer_service"),
                             submission.attr("scenario"),
                             submission.attr("site"),
                             submission.attr("ingestion_mode"),
                             json_dump(document.attr("request_params")),
                             document.attr("parser_version"),
                             0,
                             mysql_datetime(submission.attr("started_at")),
                             mysql_datetime(submission.attr("completed_at"))};
  cursor.call("execute", UPSERT_RUN, parameters);
  return inserted_id(cursor, "collection_runs");
}

void Repository::insert_artifacts(const py::Object& cursor, const py::Int& run_id,
                                  const py::Object& document) const {
  py::List rows;
  for (const py::Object& artifact : py::each(document.attr("artifacts"))) {
    rows.append(py::Tuple{run_id, artifact.attr("artifact_type"), artifact.attr("filename"),
                          artifact.attr("path").call("as_uri"), artifact.attr("mime_type"),
                          artifact.attr("size_bytes"), artifact.attr("sha256")});
  }
  if (!rows.empty()) cursor.call("executemany", INSERT_ARTIFACT, rows);
}

std::int64_t Repository::insert_datasets(const py::Object& cursor, const py::Int& run_id,
                                         const py::Object& document) const {
  std::int64_t source_row_count = 0;
  for (const py::Object& dataset : py::each(document.attr("datasets"))) {
    cursor.call("execute", INSERT_DATASET,
                py::Tuple{run_id, dataset.attr("dataset_code"), dataset.attr("dataset_name"),
                          dataset.attr("source_sheet"), columns_json(dataset), 0});
    const py::Int dataset_id = inserted_id(cursor, "collection_datasets");

    Batches batches(dataset.attr("records"), batch_size(), [dataset_id](const py::Object& record) {
      return py::Tuple{dataset_id, record.attr("row_number"), record.attr("business_key"),
                       record.attr("record_hash"), json_dump(record.attr("payload"))};
    });
    std::int64_t dataset_row_count = 0;
    while (const auto batch = batches.next()) {
      cursor.call("executemany", INSERT_RECORD, *batch);
      dataset_row_count += static_cast<std::int64_t>(batch->size());
    }
    cursor.call("execute", COUNT_DATASET_ROWS, py::Tuple{dataset_row_count, dataset_id});
    source_row_count += dataset_row_count;
  }
  return source_row_count;
}

}  // namespace kelvra::collection_storage
