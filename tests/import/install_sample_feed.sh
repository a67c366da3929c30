#!/usr/bin/env bash
# Installs the published sample feed (npm package sample-gtfs-feed) for the import test; when npm
# is missing or cannot reach its registry it says so, and the test that needs the feed skips.
set -u
prefix=${1:?usage: install_sample_feed.sh PREFIX}
[ -f "$prefix/node_modules/sample-gtfs-feed/gtfs.zip" ] && exit 0
if ! command -v npm >/dev/null; then
  echo "npm is not installed: the sample feed test will be skipped"
  exit 0
fi
mkdir -p "$prefix"
if ! timeout 180 npm install --prefix "$prefix" --no-audit --no-fund --no-save --loglevel=error \
  sample-gtfs-feed@0.13.0; then
  echo "npm could not install sample-gtfs-feed: the sample feed test will be skipped"
fi
exit 0
