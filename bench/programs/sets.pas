{ Sets of an enumeration: random pairs of colour palettes are joined,
  intersected and subtracted, compared with =, and their members counted
  with in. }
const
  N = 1000;
  ColorCount = 12;
  PaletteCount = 8;

type
  TColor = (cBlack, cWhite, cRed, cGreen, cBlue, cCyan, cMagenta, cYellow, cOrange, cPurple, cBrown, cGrey);
  TColors = set of TColor;

var
  palettes: array[0..PaletteCount - 1] of TColors;
  seed: Integer;

{ Park and Miller's minimal standard generator (Schrage's method: no
  product leaves 32 bits). }
function NextRandom(limit: Integer): Integer;
var
  hi, lo: Integer;
begin
  hi := seed div 127773;
  lo := seed mod 127773;
  seed := 16807 * lo - 2836 * hi;
  if seed <= 0 then
    seed := seed + 2147483647;
  Result := seed mod limit;
end;

function CountOf(s: TColors): Integer;
var
  c: TColor;
  k: Integer;
begin
  Result := 0;
  c := cBlack;
  for k := 1 to ColorCount do
  begin
    if c in s then
      Result := Result + 1;
    if k < ColorCount then
      c := Succ(c);
  end;
end;

var
  a, b, both, either, onlyA: TColors;
  i, equal, subsets, sum: Integer;

begin
  palettes[0] := [cBlack, cWhite];
  palettes[1] := [cRed, cGreen, cBlue];
  palettes[2] := [cCyan, cMagenta, cYellow, cBlack];
  palettes[3] := [cRed, cOrange, cYellow, cBrown];
  palettes[4] := [cBlue, cPurple, cGrey, cWhite];
  palettes[5] := [];
  palettes[6] := [cGreen, cBrown, cGrey, cOrange, cRed];
  palettes[7] := [cBlack, cWhite, cRed, cGreen, cBlue, cCyan, cMagenta, cYellow, cOrange, cPurple, cBrown, cGrey];
  seed := 11;
  equal := 0;
  subsets := 0;
  sum := 0;
  for i := 1 to N do
  begin
    a := palettes[NextRandom(PaletteCount)];
    b := palettes[NextRandom(PaletteCount)];
    if NextRandom(2) = 0 then
      a := a - [cRed]
    else
      b := b + [cRed, cGrey];
    both := a * b;
    either := a + b;
    onlyA := a - b;
    if either = a then
      subsets := subsets + 1;
    if a = b then
      equal := equal + 1;
    sum := (sum * 3 + CountOf(both) * 100 + CountOf(either) * 10 + CountOf(onlyA)) mod 1000003;
  end;
  Mess('checksum sets ' + IntToStr(equal) + ' ' + IntToStr(subsets) + ' ' + IntToStr(sum));
end.
