{ The n-body simulation of the Jovian planets: five bodies in a dynamic
  array of records of Doubles, advanced in small time steps; the energy
  before and after, in billionths. }
const
  N = 1000;
  SolarMass = 39.47841760435743;
  DaysPerYear = 365.24;

type
  TBody = record
    x, y, z, vx, vy, vz, mass: Double;
  end;

var
  bodies: array of TBody;

procedure SetBody(i: Integer; x, y, z, vx, vy, vz, mass: Double);
begin
  bodies[i].x := x;
  bodies[i].y := y;
  bodies[i].z := z;
  bodies[i].vx := vx * DaysPerYear;
  bodies[i].vy := vy * DaysPerYear;
  bodies[i].vz := vz * DaysPerYear;
  bodies[i].mass := mass * SolarMass;
end;

procedure OffsetMomentum;
var
  i: Integer;
  px, py, pz: Double;
begin
  px := 0;
  py := 0;
  pz := 0;
  for i := 0 to GetArrayLength(bodies) - 1 do
  begin
    px := px + bodies[i].vx * bodies[i].mass;
    py := py + bodies[i].vy * bodies[i].mass;
    pz := pz + bodies[i].vz * bodies[i].mass;
  end;
  bodies[0].vx := -px / SolarMass;
  bodies[0].vy := -py / SolarMass;
  bodies[0].vz := -pz / SolarMass;
end;

function Energy: Double;
var
  i, j: Integer;
  dx, dy, dz: Double;
begin
  Result := 0;
  for i := 0 to GetArrayLength(bodies) - 1 do
  begin
    Result := Result + 0.5 * bodies[i].mass *
      (bodies[i].vx * bodies[i].vx + bodies[i].vy * bodies[i].vy + bodies[i].vz * bodies[i].vz);
    for j := i + 1 to GetArrayLength(bodies) - 1 do
    begin
      dx := bodies[i].x - bodies[j].x;
      dy := bodies[i].y - bodies[j].y;
      dz := bodies[i].z - bodies[j].z;
      Result := Result - bodies[i].mass * bodies[j].mass / Sqrt(dx * dx + dy * dy + dz * dz);
    end;
  end;
end;

procedure Advance(dt: Double);
var
  i, j, count: Integer;
  dx, dy, dz, dist2, mag: Double;
begin
  count := GetArrayLength(bodies);
  for i := 0 to count - 1 do
    for j := i + 1 to count - 1 do
    begin
      dx := bodies[i].x - bodies[j].x;
      dy := bodies[i].y - bodies[j].y;
      dz := bodies[i].z - bodies[j].z;
      dist2 := dx * dx + dy * dy + dz * dz;
      mag := dt / (dist2 * Sqrt(dist2));
      bodies[i].vx := bodies[i].vx - dx * bodies[j].mass * mag;
      bodies[i].vy := bodies[i].vy - dy * bodies[j].mass * mag;
      bodies[i].vz := bodies[i].vz - dz * bodies[j].mass * mag;
      bodies[j].vx := bodies[j].vx + dx * bodies[i].mass * mag;
      bodies[j].vy := bodies[j].vy + dy * bodies[i].mass * mag;
      bodies[j].vz := bodies[j].vz + dz * bodies[i].mass * mag;
    end;
  for i := 0 to count - 1 do
  begin
    bodies[i].x := bodies[i].x + dt * bodies[i].vx;
    bodies[i].y := bodies[i].y + dt * bodies[i].vy;
    bodies[i].z := bodies[i].z + dt * bodies[i].vz;
  end;
end;

var
  i: Integer;
  before: Double;

begin
  SetArrayLength(bodies, 5);
  SetBody(0, 0, 0, 0, 0, 0, 0, 1);
  SetBody(1, 4.84143144246472090e+00, -1.16032004402742839e+00, -1.03622044471123109e-01,
          1.66007664274403694e-03, 7.69901118419740425e-03, -6.90460016972063023e-05,
          9.54791938424326609e-04);
  SetBody(2, 8.34336671824457987e+00, 4.12479856412430479e+00, -4.03523417114321381e-01,
          -2.76742510726862411e-03, 4.99852801234917238e-03, 2.30417297573763929e-05,
          2.85885980666130812e-04);
  SetBody(3, 1.28943695621391310e+01, -1.51111514016986312e+01, -2.23307578892655734e-01,
          2.96460137564761618e-03, 2.37847173959480950e-03, -2.96589568540237556e-05,
          4.36624404335156298e-05);
  SetBody(4, 1.53796971148509165e+01, -2.59193146099879641e+01, 1.79258772950371181e-01,
          2.68067772490389322e-03, 1.62824170038242295e-03, -9.51592254519715870e-05,
          5.15138902046611451e-05);
  OffsetMomentum;
  before := Energy;
  for i := 1 to N do
    Advance(0.01);
  Mess('checksum nbody ' + IntToStr(Round(before * 1000000000)) + ' ' + IntToStr(Round(Energy * 1000000000)));
end.
