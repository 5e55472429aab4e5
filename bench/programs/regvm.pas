{ An interpreter loop: a register machine whose program is an array of
  opcodes with three operands each, run by a case statement on the
  opcode. The program sums j * j mod 7 + (1000 - j) div 7 over j = i mod 1000
  for i below the limit. }
const
  N = 1000;

  OpLoad = 0;   { r[a] := b }
  OpAdd = 1;    { r[a] := r[b] + r[c] }
  OpSub = 2;    { r[a] := r[b] - r[c] }
  OpMul = 3;    { r[a] := r[b] * r[c] }
  OpDiv = 4;    { r[a] := r[b] div r[c] }
  OpMod = 5;    { r[a] := r[b] mod r[c] }
  OpAddI = 6;   { r[a] := r[b] + c }
  OpJumpLess = 7;  { if r[a] < r[b] then pc := c }
  OpHalt = 8;

var
  code: array of Integer;
  r: array[0..7] of Integer;
  count: Integer;

procedure Emit(op, a, b, c: Integer);
begin
  SetArrayLength(code, count * 4 + 4);
  code[count * 4] := op;
  code[count * 4 + 1] := a;
  code[count * 4 + 2] := b;
  code[count * 4 + 3] := c;
  count := count + 1;
end;

function Run: Integer;
var
  pc, op, a, b, c, steps: Integer;
  running: Boolean;
begin
  pc := 0;
  steps := 0;
  running := True;
  while running do
  begin
    op := code[pc * 4];
    a := code[pc * 4 + 1];
    b := code[pc * 4 + 2];
    c := code[pc * 4 + 3];
    pc := pc + 1;
    steps := steps + 1;
    case op of
      OpLoad: r[a] := b;
      OpAdd: r[a] := r[b] + r[c];
      OpSub: r[a] := r[b] - r[c];
      OpMul: r[a] := r[b] * r[c];
      OpDiv: r[a] := r[b] div r[c];
      OpMod: r[a] := r[b] mod r[c];
      OpAddI: r[a] := r[b] + c;
      OpJumpLess:
        if r[a] < r[b] then
          pc := c;
      OpHalt: running := False;
    end;
  end;
  Result := steps;
end;

var
  steps: Integer;

begin
  count := 0;
  Emit(OpLoad, 0, 0, 0);        { sum }
  Emit(OpLoad, 1, 0, 0);        { i }
  Emit(OpLoad, 2, N, 0);        { limit }
  Emit(OpLoad, 3, 1000, 0);
  Emit(OpLoad, 4, 7, 0);
  Emit(OpLoad, 7, 1000003, 0);
  Emit(OpMod, 5, 1, 3);         { loop: j := i mod 1000 }
  Emit(OpMul, 6, 5, 5);
  Emit(OpMod, 6, 6, 4);
  Emit(OpAdd, 0, 0, 6);         { sum := sum + j * j mod 7 }
  Emit(OpSub, 6, 3, 5);
  Emit(OpDiv, 6, 6, 4);
  Emit(OpAdd, 0, 0, 6);         { sum := sum + (1000 - j) div 7 }
  Emit(OpMod, 0, 0, 7);
  Emit(OpAddI, 1, 1, 1);
  Emit(OpJumpLess, 1, 2, 6);
  Emit(OpHalt, 0, 0, 0);
  steps := Run;
  Mess('checksum regvm ' + IntToStr(steps) + ' ' + IntToStr(r[0]) + ' ' + IntToStr(r[6]));
end.
