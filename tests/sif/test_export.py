from pathlib import Path

import pytest
from kelvra.sif.export import save_sif_xlsx

from kelvra.sif.domain.exceptions import SifDownloadError
from kelvra.sif.domain.models import SifExportResult


def test_a_download_replaces_the_file_and_reports_where_it_is(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    relative = Path("new/dir/流量 词.xlsx")
    save_sif_xlsx(content=b"an older, longer file", output_path=relative)
    result = save_sif_xlsx(content=b"PK\0", output_path=relative)

    saved = tmp_path.resolve() / relative
    assert saved.read_bytes() == b"PK\0"
    assert result == SifExportResult(path=str(saved), filename="流量 词.xlsx", url=saved.as_uri())


@pytest.mark.parametrize(
    ("content", "error", "message"),
    [
        (None, SifDownloadError, "^Sif 下载文件为空：a.xlsx$"),
        (b"", SifDownloadError, "^Sif 下载文件为空：a.xlsx$"),
        (bytearray(b"PK"), TypeError, "'content'"),
    ],
)
def test_unusable_content_leaves_the_disk_untouched(tmp_path, content, error, message):
    with pytest.raises(error, match=message):
        save_sif_xlsx(content=content, output_path=tmp_path / "dir" / "a.xlsx")
    assert not list(tmp_path.iterdir())
