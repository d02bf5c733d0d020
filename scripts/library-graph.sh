#!/usr/bin/env bash
# Prints the dependency graph of KORVEN's room libraries (see
# cmake/KorvenRooms.cmake), one "library -> library it links" line each, from
# CMake's Graphviz output for a configured build folder, and fails when the
# graph has a cycle. The Windows build holds every library; a native build
# only the portable halves.
#   scripts/library-graph.sh [build-folder]        (default: build/win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "library-graph: $build is not a configured build folder" >&2
  exit 2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --graphviz="$scratch/graph.dot" "$build" >/dev/null

# Lines of the main graph file: node declarations and edges.
#     "node3" [ label = "korven_capture", shape = octagon ];
#     "node3" -> "node7"  // korven_capture -> korven_document
edges=$(awk -F'"' '
  function room(l) { return l ~ /^korven_/ && l !~ /^korven_(test_|resource_ids$)/ && l !~ /_tests$/ }
  $3 ~ /^ \[ label = $/ { label[$2] = $4; next }
  $3 ~ /^ -> $/ { from[++n] = $2; to[n] = $4 }
  END {
    for (i = 1; i <= n; ++i) {
      a = label[from[i]]; b = label[to[i]]
      if (room(a) && room(b)) print substr(a, 8) " -> " substr(b, 8)
    }
  }' "$scratch/graph.dot" | sort -u)

if [ -z "$edges" ]; then
  echo "library-graph: no room libraries found in $build" >&2
  exit 2
fi
echo "$edges"
if ! echo "$edges" | awk '{ print $1, $3 }' | tsort >/dev/null 2>"$scratch/tsort.err"; then
  echo "library-graph: the libraries depend on each other in a cycle:" >&2
  cat "$scratch/tsort.err" >&2
  exit 1
fi
