#!/usr/bin/env python3
# After the browser build's link: the service worker with this build's name
# (a digest of the files it keeps), and a gzip copy beside every file a
# server may send compressed.
#   web_files.py WWW_DIR SW_TEMPLATE
import gzip
import hashlib
import pathlib
import sys

www, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
kept = ['index.html', 'skymenagerie.js', 'skymenagerie.wasm', 'skymenagerie.data', 'manifest.webmanifest']
digest = hashlib.sha256()
for name in kept:
    digest.update((www / name).read_bytes())
(www / 'sw.js').write_text(template.read_text().replace('@SKY_WEB_BUILD@', digest.hexdigest()[:16]))
for name in kept + ['sw.js']:
    data = (www / name).read_bytes()
    # mtime 0: the same build gives the same bytes
    (www / (name + '.gz')).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
