{ The spectral norm of the infinite matrix A(i, j) = 1 / ((i + j)(i + j + 1)
  / 2 + i + 1), truncated to N x N: ten rounds of the power method on
  dynamic arrays of Doubles, the norm summed in Extended. }
const
  N = 20;

type
  TVector = array of Double;

function A(i, j: Integer): Double;
begin
  Result := 1.0 / ((i + j) * (i + j + 1) div 2 + i + 1);
end;

procedure MultiplyAv(var v, av: TVector);
var
  i, j: Integer;
  sum: Double;
begin
  for i := 0 to N - 1 do
  begin
    sum := 0;
    for j := 0 to N - 1 do
      sum := sum + A(i, j) * v[j];
    av[i] := sum;
  end;
end;

procedure MultiplyAtv(var v, atv: TVector);
var
  i, j: Integer;
  sum: Double;
begin
  for i := 0 to N - 1 do
  begin
    sum := 0;
    for j := 0 to N - 1 do
      sum := sum + A(j, i) * v[j];
    atv[i] := sum;
  end;
end;

procedure MultiplyAtAv(var v, w, atav: TVector);
begin
  MultiplyAv(v, w);
  MultiplyAtv(w, atav);
end;

var
  u, v, w: TVector;
  i: Integer;
  vBv, vv: Extended;

begin
  SetArrayLength(u, N);
  SetArrayLength(v, N);
  SetArrayLength(w, N);
  for i := 0 to N - 1 do
    u[i] := 1;
  for i := 1 to 10 do
  begin
    MultiplyAtAv(u, w, v);
    MultiplyAtAv(v, w, u);
  end;
  vBv := 0;
  vv := 0;
  for i := 0 to N - 1 do
  begin
    vBv := vBv + u[i] * v[i];
    vv := vv + v[i] * v[i];
  end;
  Mess('checksum spectral ' + IntToStr(Round(Sqrt(vBv / vv) * 1000000000)));
end.
