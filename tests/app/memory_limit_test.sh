#!/usr/bin/env bash
# Scripts under an address-space limit of about 2 GB (ulimit -v 2000000):
# the script memory budget, which follows the limit, ends a runaway
# recursion that passes an ever longer string with the run-time error
# "Out Of Memory" (exit status 1) instead of the process running out, and
# so it ends a string list that a file of line ends makes grow (the
# classes library's other growths are measured in its own tests); a try
# statement in the script takes the error like any other; and real work of
# a hundred megabytes and more still fits.
#   memory_limit_test.sh QUILLMARK LEVEL
set -uo pipefail
quillmark=$(realpath "$1")
levelFile=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.quarrex"
cd "$work"

cat > recursion.txt <<'PAS'
procedure F(n: Integer; s: string);
begin
  F(n + 1, s + 'x');
end;
PAS
{ cat recursion.txt; cat <<'PAS'; } > runaway.pas

begin
  F(0, '');
end.
PAS
{ cat recursion.txt; cat <<'PAS'; } > handled.pas

begin
  try
    F(0, '');
  except
    Mess('caught: ' + ExceptionToString(ExceptionType, ExceptionParam));
  end;
  Mess('after');
end.
PAS
cat > big.pas <<'PAS'
var
  s: string;
  i: Integer;
begin
  s := 'x';
  for i := 1 to 27 do
    s := s + s;
  Mess('length ' + IntToStr(Length(s)));
end.
PAS

head -c 41943040 /dev/zero | tr '\0' '\n' > lines.txt
cat > lines.pas <<'PAS'
var s: TStringList;
begin
  s := TStringList.Create; s.LoadFromFile('lines.txt');
end.
PAS

failed=0
# run SCRIPT STATUS TEXT...: runs SCRIPT under the limit and expects the
# exit status and each text somewhere in the output.
run() {
  local script=$1 expected=$2
  shift 2
  local status=0
  ( ulimit -v 2000000; HOME="$work/home" timeout 120 "$quillmark" -rund "$levelFile" "$script" ) > out.txt 2>&1 || status=$?
  local ok=1
  [ "$status" -eq "$expected" ] || ok=0
  for line in "$@"; do grep -qF "$line" out.txt || ok=0; done
  if [ $ok -eq 0 ]; then
    cat out.txt
    echo "--- $script: expected exit status $expected and the lines: $* (exit status $status)" >&2
    failed=1
  fi
}
run runaway.pas 1 "Out Of Memory"
run handled.pas 0 "caught: Out Of Memory" "after" "Script Executed"
run big.pas 0 "length 134217728"
run lines.pas 1 "Out Of Memory"
exit $failed
