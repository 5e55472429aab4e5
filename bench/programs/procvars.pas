{ Procedural types: a table of functions is called by index in a loop,
  and a fold routine takes the function to apply as a parameter. }
const
  N = 1000;

type
  TBinOp = function(a, b: Integer): Integer;

function AddMod(a, b: Integer): Integer;
begin
  Result := (a + b) mod 1000003;
end;

function MulMod(a, b: Integer): Integer;
begin
  Result := (a mod 1000) * (b mod 1000) mod 1000003;
end;

function MaxOf(a, b: Integer): Integer;
begin
  if a > b then
    Result := a
  else
    Result := b;
end;

function Mix(a, b: Integer): Integer;
begin
  Result := (a * 31 + b) mod 65521;
end;

function Fold(op: TBinOp; start, count: Integer): Integer;
var
  i: Integer;
begin
  Result := start;
  for i := 1 to count do
    Result := op(Result, i);
end;

var
  ops: array[0..3] of TBinOp;
  i, acc, folded: Integer;

begin
  ops[0] := @AddMod;
  ops[1] := @MulMod;
  ops[2] := @MaxOf;
  ops[3] := @Mix;
  acc := 1;
  for i := 1 to N do
    acc := ops[i mod 4](acc, i);
  folded := 0;
  for i := 0 to 3 do
    folded := (folded * 7 + Fold(ops[i], i + 1, N div 4)) mod 1000003;
  Mess('checksum procvars ' + IntToStr(acc) + ' ' + IntToStr(folded));
end.
