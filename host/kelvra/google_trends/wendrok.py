"""Reads a finished Google Trends task into the shared dataset model."""

from kelvra.shared.collection_storage.models import CollectionSubmission, ParsedCollection
from kelvra.shared.collection_storage.parser_utils import (
    CollectionParseError,
    json_datasets,
    load_result_files,
    read_json_object,
    standard_artifacts,
    xlsx_datasets,
)

PARSER_VERSION = "google-trends-v1"
_BUSINESS_KEY_FIELDS = ("keyword", "query", "date", "geo")


class GoogleTrendsCollectionParser:
    source_system = "google_trends"
    parser_version = PARSER_VERSION

    def parse(self, submission: CollectionSubmission) -> ParsedCollection:
        if submission.source_system != self.source_system:
            raise CollectionParseError(
                f"Google Trends Parser 不支持来源：{submission.source_system}"
            )
        files = load_result_files(submission, source_name="Google Trends")
        if files.export_path.suffix.lower() == ".json":
            payload = read_json_object(files.export_path, source_name="Google Trends")
            datasets = json_datasets(
                payload, source_name="Google Trends", business_key_fields=_BUSINESS_KEY_FIELDS
            )
        else:
            datasets = xlsx_datasets(
                files.export_path,
                source_name="Google Trends",
                business_key_fields=_BUSINESS_KEY_FIELDS,
            )
        return ParsedCollection(
            submission=submission,
            parser_version=self.parser_version,
            request_params=files.params,
            artifacts=standard_artifacts(
                files, default_export_mime_type="application/vnd.ms-excel"
            ),
            datasets=datasets,
        )
