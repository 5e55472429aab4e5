{ The eight queens problem, solved again and again: all solutions counted
  by recursive placement, row after row, with Boolean arrays marking the
  taken columns and diagonals. }
const
  N = 2;
  Size = 8;

var
  column: array[0..Size - 1] of Boolean;
  rising, falling: array[0..2 * Size] of Boolean;
  placed: array[0..Size - 1] of Integer;
  firstSolution: string;

function Solve(row: Integer): Integer;
var
  col, i: Integer;
begin
  if row = Size then
  begin
    if firstSolution = '' then
      for i := 0 to Size - 1 do
        firstSolution := firstSolution + IntToStr(placed[i] + 1);
    Result := 1;
    Exit;
  end;
  Result := 0;
  for col := 0 to Size - 1 do
    if not column[col] and not rising[row + col] and not falling[row - col + Size] then
    begin
      column[col] := True;
      rising[row + col] := True;
      falling[row - col + Size] := True;
      placed[row] := col;
      Result := Result + Solve(row + 1);
      column[col] := False;
      rising[row + col] := False;
      falling[row - col + Size] := False;
    end;
end;

var
  pass, total: Integer;

begin
  firstSolution := '';
  total := 0;
  for pass := 1 to N do
    total := total + Solve(0);
  Mess('checksum queens ' + IntToStr(total) + ' ' + firstSolution);
end.
