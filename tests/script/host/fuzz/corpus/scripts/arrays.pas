{ Static and dynamic arrays, open array parameters and records. }
type
  TPoint = record
    x, y: Integer;
  end;
var
  fixed: array[1..5] of Integer;
  points: array of TPoint;
  i: Integer;

function Sum(const values: array of Integer): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := 0 to GetArrayLength(values) - 1 do
    Result := Result + values[k];
end;

begin
  for i := 1 to 5 do
    fixed[i] := i * i;
  SetArrayLength(points, 3);
  for i := 0 to GetArrayLength(points) - 1 do
  begin
    points[i].x := i;
    points[i].y := fixed[i + 1];
  end;
  Mess(IntToStr(Sum([1, 2, 3])) + ' ' + IntToStr(points[2].y));
end.
