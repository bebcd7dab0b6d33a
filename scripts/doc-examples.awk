# SPDX-License-Identifier: MIT
# Writes each fenced block of a document that follows a line "<!-- example: NAME -->" to
# DIR/NAME.inc, so that a test compiles exactly the code the document shows.
#
#     awk -v dir=DIR -f scripts/doc-examples.awk docs/embedding.md
/^<!-- example: / { name = $3; next }
name != "" && /^```/ && !inblock { inblock = 1; out = dir "/" name ".inc"; printf "" > out; next }
inblock && /^```/ { close(out); inblock = 0; name = ""; next }
inblock { print > out }
