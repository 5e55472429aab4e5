{ Particles in a static array of records with nested records: every step
  reads fields of the particle and of its neighbour in expressions and
  writes the results back (positions wrap around a square). }
const
  N = 10;
  Count = 500;
  Side = 65536;

type
  TVec = record
    x, y: Integer;
  end;
  TParticle = record
    pos, vel: TVec;
    mass, energy: Integer;
  end;

var
  p: array[0..Count - 1] of TParticle;

procedure Init;
var
  i: Integer;
begin
  for i := 0 to Count - 1 do
  begin
    p[i].pos.x := (i * 7919) mod Side;
    p[i].pos.y := (i * 104729) mod Side;
    p[i].vel.x := i mod 13;
    p[i].vel.y := i mod 17;
    p[i].mass := 1 + i mod 5;
    p[i].energy := 0;
  end;
end;

procedure Advance;
var
  i, k: Integer;
begin
  for i := 0 to Count - 1 do
  begin
    k := (i + 1) mod Count;
    p[i].vel.x := (p[i].vel.x * p[i].mass + p[k].vel.y + 1) mod 64;
    p[i].vel.y := (p[i].vel.y + p[k].mass * 3 + p[i].pos.x mod 7) mod 64;
    p[i].pos.x := (p[i].pos.x + p[i].vel.x) mod Side;
    p[i].pos.y := (p[i].pos.y + p[i].vel.y) mod Side;
    p[i].energy := (p[i].energy + p[i].mass * (p[i].vel.x * p[i].vel.x + p[i].vel.y * p[i].vel.y)) mod 1000003;
  end;
end;

var
  i, pass, sum: Integer;

begin
  Init;
  for pass := 1 to N do
    Advance;
  sum := 0;
  for i := 0 to Count - 1 do
    sum := (sum + p[i].pos.x + p[i].pos.y * 3 + p[i].energy) mod 1000003;
  Mess('checksum particles ' + IntToStr(sum));
end.
