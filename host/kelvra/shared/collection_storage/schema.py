"""The MySQL tables of the collection storage."""

SCHEMA_VERSION = 1

_TABLE_OPTIONS = "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"
# Keys compare as exact bytes, on MySQL and MariaDB alike: a PAD SPACE collation such as
# utf8mb4_bin would take "J1 " for "J1". 764 bytes hold 191 characters of any kind.
_IDENTITY = "VARBINARY(764) NOT NULL"

SCHEMA_STATEMENTS = (
    f"""CREATE TABLE IF NOT EXISTS collection_schema_versions (
        module_name VARBINARY(256) NOT NULL,
        schema_version INT NOT NULL,
        updated_at DATETIME(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6)
            ON UPDATE CURRENT_TIMESTAMP(6),
        PRIMARY KEY (module_name)
    ) {_TABLE_OPTIONS}""",
    f"""CREATE TABLE IF NOT EXISTS collection_runs (
        id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
        data_environment {_IDENTITY},
        source_system {_IDENTITY},
        source_job_id {_IDENTITY},
        producer_service VARCHAR(64) NOT NULL,
        scenario VARCHAR(191) NOT NULL,
        site VARCHAR(64) NOT NULL,
        ingestion_mode VARCHAR(32) NOT NULL,
        collection_status VARCHAR(32) NOT NULL,
        request_params LONGTEXT NOT NULL,
        parser_version VARCHAR(64) NOT NULL,
        source_row_count BIGINT NOT NULL DEFAULT 0,
        started_at DATETIME(6) NULL,
        completed_at DATETIME(6) NULL,
        persistence_completed_at DATETIME(6) NULL DEFAULT NULL,
        created_at DATETIME(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6),
        PRIMARY KEY (id),
        UNIQUE KEY uq_collection_runs_task (source_system, source_job_id, data_environment)
    ) {_TABLE_OPTIONS}""",
    f"""CREATE TABLE IF NOT EXISTS collection_artifacts (
        id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
        run_id BIGINT UNSIGNED NOT NULL,
        artifact_type VARCHAR(64) NOT NULL,
        filename VARCHAR(255) NOT NULL,
        storage_uri TEXT NOT NULL,
        mime_type VARCHAR(191) NOT NULL,
        size_bytes BIGINT NOT NULL,
        sha256 CHAR(64) NOT NULL,
        PRIMARY KEY (id),
        KEY ix_collection_artifacts_run (run_id),
        CONSTRAINT fk_collection_artifacts_run FOREIGN KEY (run_id)
            REFERENCES collection_runs (id) ON DELETE CASCADE
    ) {_TABLE_OPTIONS}""",
    f"""CREATE TABLE IF NOT EXISTS collection_datasets (
        id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
        run_id BIGINT UNSIGNED NOT NULL,
        dataset_code VARCHAR(191) NOT NULL,
        dataset_name VARCHAR(255) NOT NULL,
        source_sheet VARCHAR(255) NOT NULL,
        columns_json LONGTEXT NOT NULL,
        row_count BIGINT NOT NULL DEFAULT 0,
        PRIMARY KEY (id),
        KEY ix_collection_datasets_run (run_id),
        CONSTRAINT fk_collection_datasets_run FOREIGN KEY (run_id)
            REFERENCES collection_runs (id) ON DELETE CASCADE
    ) {_TABLE_OPTIONS}""",
    f"""CREATE TABLE IF NOT EXISTS collection_records (
        id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
        dataset_id BIGINT UNSIGNED NOT NULL,
        source_row_number BIGINT NOT NULL,
        business_key VARCHAR(191) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NULL,
        record_hash CHAR(64) NOT NULL,
        payload LONGTEXT NOT NULL,
        PRIMARY KEY (id),
        KEY ix_collection_records_dataset (dataset_id, source_row_number),
        KEY ix_collection_records_key (business_key),
        CONSTRAINT fk_collection_records_dataset FOREIGN KEY (dataset_id)
            REFERENCES collection_datasets (id) ON DELETE CASCADE
    ) {_TABLE_OPTIONS}""",
)
