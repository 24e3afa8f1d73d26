# SPDX-License-Identifier: MIT
# Compares two JSON files as data (Python's own reader): exit 0 when equal, else prints both.
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    written = json.load(f)
with open(sys.argv[2], encoding="utf-8") as f:
    golden = json.load(f)
if written != golden:
    print("written:", json.dumps(written, indent=1))
    print("golden:", json.dumps(golden, indent=1))
    sys.exit(1)
