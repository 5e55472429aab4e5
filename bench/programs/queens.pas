{ The n queens problem: all solutions counted by recursive placement, row
  after row, with Boolean arrays marking the taken columns and
  diagonals. }
const
  N = 6;
  MaxSize = 16;

var
  column: array[0..MaxSize - 1] of Boolean;
  rising, falling: array[0..2 * MaxSize - 1] of Boolean;
  placed: array[0..MaxSize - 1] of Integer;
  firstSolution: string;

function Solve(row, size: Integer): Integer;
var
  col, i: Integer;
begin
  if row = size then
  begin
    if firstSolution = '' then
      for i := 0 to size - 1 do
        firstSolution := firstSolution + IntToStr(placed[i] + 1);
    Result := 1;
    Exit;
  end;
  Result := 0;
  for col := 0 to size - 1 do
    if not column[col] and not rising[row + col] and not falling[row - col + size] then
    begin
      column[col] := True;
      rising[row + col] := True;
      falling[row - col + size] := True;
      placed[row] := col;
      Result := Result + Solve(row + 1, size);
      column[col] := False;
      rising[row + col] := False;
      falling[row - col + size] := False;
    end;
end;

begin
  firstSolution := '';
  Mess('checksum queens ' + IntToStr(Solve(0, N)) + ' ' + firstSolution);
end.
