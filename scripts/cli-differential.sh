#!/usr/bin/env bash
# cli-differential.sh SORVELA_CLI OUTDIR: runs every sorvela-cli command over the sample, generated
# full sets (short and nine-kanji names), a 2000-station set and broken sets, and writes each
# case's standard output, standard error and exit status under OUTDIR, so that the answers of two
# builds can be compared byte for byte with `diff -r OUTDIR1 OUTDIR2`.
# Every command runs inside its set's directory with relative names, so no path of this run's
# own appears in an answer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- The sets -------------------------------------------------------------------------------

cp -r "$root/data/sample" "$work/sample"

# Full capacity: 200 lines of 500 stations, 300 transfer points of 10 branches, 200 landmarks
# of 10 stations (short names like 駅12の345, or nine kanji each); and 40 lines of 50 stations
# with transfer points of two branches spread so that the whole is one connected mesh.
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
kanji = "東西南北上下中新大小高本若青赤白黒金銀桜松竹梅山川田野原島浜崎沢谷坂橋井森林丘岡宮寺津台町口前里門通園郷城関辺瀬江"

def write(directory, name, records, tail=""):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(("".join(r + "\r\n" for r in records) + tail).encode("cp932"))

# Names as the tests' full set has them (full_set_names.h), or nine kanji each; the transfer
# points as the search benchmarks lay them: at 15 positions the lines are cut into 20 points of
# ten consecutive lines, shifted by 7 lines from one position to the next so that they mix.
operators = ["北辰鉄道", "湊急行", "こもれび交通", "そよかぜ電鉄", "東雲電鉄",
             "西峰鉄道", "若葉交通", "白浜電気鉄道", "高嶺急行", "南風鉄道"]
line_names = ["本線", "東西線", "南北線", "中央線", "港線", "山手線", "海岸線", "環状線", "丘陵線",
              "湖西線", "北線", "南線", "空港線", "学園線", "桜線", "川辺線", "高原線", "新町線",
              "旧道線", "岬線"]
first = "東西南北上下中新大小高本若青赤白黒金銀桜松竹梅"
second = "山川田野原島浜崎沢谷坂橋井森林丘岡宮寺津"
third = [""] + list("台町口前東西南北中本元新里門通園郷城関辺瀬江内外")

def full_set(directory, length):
    def station(line, index):
        if length == "short":
            return (first[line % 23] + second[index % 20] + third[(index // 20) % 25]
                    + ("駅前" if index % 3 == 0 else ""))
        n, name = line * 1000 + index, ""
        for _ in range(9):
            name += kanji[n % len(kanji)]
            n //= len(kanji)
        return name
    def stop(line, index):
        return f"{operators[(line - 1) // 20]},{line_names[(line - 1) % 20]},{station(line, index)}"
    write(directory, "NUVA.EKI",
          [",".join([operators[(l - 1) // 20], line_names[(l - 1) % 20]]
                    + [station(l, s) for s in range(1, 501)] + ["//" if l % 3 == 0 else "/"]) for l in range(1, 201)])
    points = []
    for g in range(15):
        position = 17 + 33 * g
        for j in range(20):
            points.append(",+,".join(stop((j * 10 + b + g * 7) % 200 + 1, position)
                                     for b in range(10)) + ",/")
    write(directory, "NUVA.CHG", points)
    write(directory, "NUVA.LND",
          [f"名所{m}," + ",+,".join(stop((m * 11 + a * 17) % 200 + 1, (m + a * 29) % 500 + 1)
                                  for a in range(1, 11)) + ",/" for m in range(1, 201)])

def mesh(directory, line_count, station_count):
    def operator(line):
        return f"事業者{(line - 1) // 10 + 1}"
    def station(line, index):
        return f"駅{line}の{index}"
    write(directory, "NUVA.EKI",
          [",".join([operator(l), f"路線{l}"] + [station(l, s) for s in range(1, station_count + 1)] + ["//" if l % 7 == 0 else "/"])
           for l in range(1, line_count + 1)])
    used, points = set(), []
    for t in range(4000):
        if len(points) >= 300:
            break
        a, b = t % line_count + 1, (t * 7 + 3 + t // line_count) % line_count + 1
        sa, sb = t * 37 % station_count + 1, (t * 53 + 11) % station_count + 1
        if a == b or (a, sa) in used or (b, sb) in used:
            continue
        used |= {(a, sa), (b, sb)}
        points.append(f"{operator(a)},路線{a},{station(a, sa)},+,"
                      f"{operator(b)},路線{b},{station(b, sb)},/")
    write(directory, "NUVA.CHG", points)
    write(directory, "NUVA.LND",
          [f"名所{m},{operator(m)},路線{m},{station(m, 1)},+,"
           f"{operator(m + 1)},路線{m + 1},{station(m + 1, 2)},/" for m in range(1, 30)])

full_set(os.path.join(work, "full-short"), "short")
full_set(os.path.join(work, "full-long"), "long")
mesh(os.path.join(work, "mesh2000"), 40, 50)

# Broken sets: records cut short, references to no station, names that differ only in width,
# undecodable bytes, and files that are missing.
sample = os.path.join(work, "sample")
def sample_bytes(name):
    with open(os.path.join(sample, name), "rb") as f:
        return f.read()
def write_bytes(directory, name, data):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)
def sample_copy(directory, **replaced):
    for name in ("NUVA.EKI", "NUVA.CHG", "NUVA.LND"):
        data = replaced.get(name.replace(".", "_"), sample_bytes(name))
        if data is not None:
            write_bytes(directory, name, data)
eki, chg, lnd = sample_bytes("NUVA.EKI"), sample_bytes("NUVA.CHG"), sample_bytes("NUVA.LND")
broken = os.path.join(work, "broken")
sample_copy(os.path.join(broken, "line-file-cut"), NUVA_EKI=eki[: len(eki) * 2 // 3])
sample_copy(os.path.join(broken, "transfer-file-cut"), NUVA_CHG=chg[: len(chg) // 2])
sample_copy(os.path.join(broken, "landmark-file-cut"), NUVA_LND=lnd[: len(lnd) // 2])
sample_copy(os.path.join(broken, "no-transfer-file"), NUVA_CHG=None)
sample_copy(os.path.join(broken, "no-landmark-file"), NUVA_LND=None)
sample_copy(os.path.join(broken, "no-line-file"), NUVA_EKI=None)
sample_copy(os.path.join(broken, "undecodable-bytes"),
            NUVA_EKI=eki.replace("城北".encode("cp932"), b"\x81\xff\x82", 1))
sample_copy(os.path.join(broken, "unmatched-references"),
            NUVA_CHG=chg.replace("城北".encode("cp932"), "城南北".encode("cp932")),
            NUVA_LND=lnd.replace("瑞波空港".encode("cp932"), "瑞波空港X".encode("cp932")))
sample_copy(os.path.join(broken, "width-twins"),
            NUVA_EKI=eki + "北辰旅客鉄道,臨時線,城北,ｼﾞｮｳﾎｸ,ｼﾞｮｳ ﾎｸ,/\r\n".encode("cp932"))
sample_copy(os.path.join(broken, "empty-files"), NUVA_EKI=b"", NUVA_CHG=b"", NUVA_LND=b"")
PY

mkdir -p "$work/broken/line-file-is-a-directory/NUVA.EKI"
mkdir -p "$work/broken/line-file-linked-to-dev-zero"
ln -sf /dev/zero "$work/broken/line-file-linked-to-dev-zero/NUVA.EKI"
mkdir -p "$work/broken/line-file-over-the-limit"
truncate -s $((64 * 1024 * 1024 + 1)) "$work/broken/line-file-over-the-limit/NUVA.EKI"

# --- The cases ------------------------------------------------------------------------------

# run SET CASE ARGS...: one command in SET's directory, its three answers under OUTDIR/SET/CASE.
run() {
  local set=$1 name=$2
  shift 2
  local dir="$out/$set"
  mkdir -p "$dir"
  local status=0
  (cd "$work/$set" && exec "$cli" "$@") >"$dir/$name.out" 2>"$dir/$name.err" || status=$?
  echo "$status" >"$dir/$name.status"
}

# The route command over PAIRS (FROM TO ...), in every kind, mode and count, and with each
# condition in CONDITIONS (one per line; its words split on spaces).
routes() {
  local set=$1 pairs=$2 conditions=$3
  local -a ends
  read -r -a ends <<<"$pairs"
  local i kind mode count
  for ((i = 0; i < ${#ends[@]}; i += 2)); do
    local from=${ends[i]} to=${ends[i + 1]} tag="route-$((i / 2))"
    for kind in shortest fewest-transfers; do
      for mode in single strong weak; do
        for count in 1 3 10; do
          run "$set" "$tag-$kind-$mode-$count" route "$from" "$to" --kind "$kind" \
            --mode "$mode" --count "$count"
        done
      done
      run "$set" "$tag-$kind-json" --json route "$from" "$to" --kind "$kind" --mode weak \
        --count 3
    done
    local c=0 condition
    while IFS= read -r condition; do
      [ -n "$condition" ] || continue
      local -a words
      read -r -a words <<<"$condition"
      for mode in single weak; do
        run "$set" "$tag-cond$c-$mode" route "$from" "$to" --mode "$mode" --count 10 \
          "${words[@]}"
        run "$set" "$tag-cond$c-$mode-fewest" route "$from" "$to" --kind fewest-transfers \
          --mode "$mode" --count 10 "${words[@]}"
      done
      run "$set" "$tag-cond$c-json" --json route "$from" "$to" --mode weak --count 10 \
        --detail 1 "${words[@]}"
      c=$((c + 1))
    done <<<"$conditions"
  done
}

# Listings, search, reach and check over SET; the stations of lines LINES; texts TEXTS to find;
# places PLACES to reach from.
listings() {
  local set=$1 lines=$2 texts=$3 places=$4
  run "$set" lines lines
  run "$set" lines-json --json lines
  run "$set" landmarks landmarks
  run "$set" landmarks-json --json landmarks
  local line text place n=0
  for line in $lines; do
    run "$set" "stations-$line" stations "$line"
    run "$set" "stations-$line-json" --json stations "$line"
  done
  for text in $texts; do
    run "$set" "find-$n" find "$text"
    run "$set" "find-$n-json" --json find "$text"
    n=$((n + 1))
  done
  n=0
  for place in $places; do
    run "$set" "reach-$n" reach "$place"
    run "$set" "reach-$n-10" reach "$place" --max-transfers 10
    run "$set" "reach-$n-json" --json reach "$place" --max-transfers 2
    n=$((n + 1))
  done
  run "$set" check check
  run "$set" check-json --json check
  run "$set" check-structure check --structure
}

sample_conditions='--via 杉ノ木
--via 本町
--via 北瑞波
--via 1:5 --via 8:3
--via @14 --via 13:4 --via 2:3
--avoid 本町
--avoid 1:4 --avoid-line 8
--avoid-line 北辰旅客鉄道/瑞波環状線
--only-operator 瑞波市交通局 --only-operator 北辰旅客鉄道
--no-change-at 本町
--sort transfers
--sort stops --distinct
--distinct
--via 杉ノ木 --distinct --sort stops
--via 本町 --avoid 城北 --no-change-at 1:5'
sample_pairs='1:2 1:10 北瑞波 岬町 5:7 西瑞波 1:2 1:2 北瑞波 北瑞波 @1 @22 瑞波空港 @8
  2:1 15:6 1:2 @1 3:7 14:8 6:1 12:6'
listings sample "$(seq 1 16)" '瑞波 本町 城 公園 ﾐ 北瑞波 ZZZ' \
  '1:2 北瑞波 @1 本町 @22 5:7 杉ノ木'
routes sample "$sample_pairs" "$sample_conditions"
run sample route-fold route 'ｷﾀﾐｽﾞﾎ' 岬町
run sample route-unknown route 何処 岬町
run sample route-ambiguous route 瑞波 岬町
run sample route-bad-count route 1:2 1:10 --count 11
run sample route-detail-2 route 1:2 1:10 --mode weak --count 5 --detail 2
run sample route-detail-over route 1:2 1:10 --mode weak --count 5 --detail 9
run sample route-four-vias route 1:2 1:10 --via 1:3 --via 1:4 --via 1:5 --via 1:6
run sample route-via-unreachable route 1:2 1:10 --via 1:5 --avoid 1:5
run sample export-map-dot export map --format dot
run sample export-map-graphml export map --format graphml
run sample export-map-operator-dot export map --format dot --operator 汐風電鉄
run sample export-route-svg export route 1:2 1:10 --format svg
run sample export-route-svg-2 export route 北瑞波 岬町 --format svg --mode weak --count 3 --detail 2
run sample export-route-none export route 1:2 1:2 --format svg
run sample version --version
run sample help --help

full_conditions='--via 100:248
--via 3:50 --via 150:413
--avoid 1:50 --avoid-line 2
--only-operator 北辰鉄道 --only-operator 湊急行
--sort stops --distinct
--via 名所5 --distinct'
for set in full-short full-long; do
  listings "$set" '1 200' '東 名所1 駅前 山田' '1:1 @7 100:250'
  routes "$set" '1:17 200:50 1:1 @100 @3 @150 5:50 5:50' "$full_conditions"
done
run full-short route-by-name route 西山 東田駅前
run full-short find-none find 存在しない

mesh_conditions='--via 20:25
--via 名所3 --via 30:1
--avoid-line 1 --no-change-at 2:38
--sort transfers --distinct'
listings mesh2000 '1 7 40' '路線1 駅3の 名所' '1:1 @5'
routes mesh2000 '1:1 40:50 1:1 @29 7:3 7:3 駅2の38 駅9の9' "$mesh_conditions"
run mesh2000 export-map-dot export map --format dot
run mesh2000 export-map-graphml export map --format graphml

for set in "$work"/broken/*/; do
  set=broken/$(basename "$set")
  listings "$set" '1 16' '城' '1:2 北瑞波'
  routes "$set" '1:2 1:10 北瑞波 岬町' '--via 杉ノ木'
done
run sample broken-eki-name --eki NONE.EKI lines
run sample broken-dir --dir no-such-directory lines
